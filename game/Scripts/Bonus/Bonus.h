// Bonus: the booster bar, on the object named "Bonus Panel".
//
// What it does: its three buttons (0 bomb, 1 big brush, 2 number fill) show
// how many of each booster the player owns, or "+" when none is left. A
// press on a button arms that booster: its marker shows and its tool
// replaces the ordinary brush in the tools container; pressing it again
// disarms it. A booster with none left opens the shop instead and changes
// nothing else. The tools call Active(3) when they are done, which brings
// the ordinary brush back.
// What it assumes: `brush` is the tools container with exactly four children
// (0 bomb, 1 big brush, 2 number fill, 3 the ordinary brush); each bar button
// has child 0 whose child 0 carries the counter text, and child 1, the
// selection marker; `shop` and `loadPrefab` are set by the scene.
// How it works: the counters live in the player progress record, reached
// through one DataProgress (`data`) that the shop and the tools share. When
// the tools are switched, every tool that goes off does so before the armed
// one comes on, so the armed tool always sets up the blocks' colliders last;
// when the ordinary brush comes back the blocks are re-shaded, so it can
// paint the current number at once.
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}
class LoadPrefab;

class Bonus : public engine::Component {
public:
    // Booster indices, shared by the bar, the shop and the tools.
    static constexpr int kBomb = 0, kBigBrush = 1, kNumberFill = 2, kNone = 3;
    static constexpr int kBoosters = 3;

    engine::SceneObject* brush = nullptr;
    std::optional<DataProgress> data;
    engine::SceneObject* shop = nullptr;
    LoadPrefab* loadPrefab = nullptr;
    int activeBonus = kNone;

    void start() override;

    // Shows each counter, or "+" when none is left.
    void UpdateText();
    // Arms booster c, disarms it when it is armed already, or opens the shop when none is left; 3 brings the brush back.
    void Active(int c);
    // Whether booster c is one of the three and has none left.
    bool Check(int c);
    // Shows the tool of the armed booster and hides the others.
    void Brush();
    // Uses up one booster c and brings the ordinary brush back.
    void UpdateData(int c);

    // The player progress record the bar, the shop and the tools change.
    DataProgress& progress();
    // How many of booster c the record holds (0 for any other index).
    static int Count(const DataProgress& progress, int c);
    // Changes the count of booster c by `delta` (stored at once); other indices are ignored.
    static void AddCount(DataProgress& progress, int c, int delta);

    // Whether the primary pointer went down in this frame away from the user interface.
    static bool PressOnArt(const engine::Scene& scene);
    // The world point under the pointer through the main camera (in the camera's plane), if there is a camera.
    static std::optional<engine::Vec3> PointerWorld(const engine::Scene& scene);
    // The switched-on collider at a world point, or null.
    static engine::Collider* ColliderAt(const engine::Scene& scene, engine::Vec3 world);

private:
    engine::SceneObject* marker(int i) const;
};
