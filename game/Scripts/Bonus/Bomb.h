// Bomb: the bomb booster, a blast that grows from a tapped block.
//
// What it does: once armed, a press on a block of the art places the bomb
// there (one bomb is used up) and its blast circle grows by one unit of scale
// a second, from 0.3 to its full size; every unpainted block it reaches, of
// any number, paints itself. At full size the bomb disarms itself and the
// ordinary brush comes back. A press on empty space, on a painted block or on
// a user-interface control places nothing and uses up nothing; a second press
// while the blast grows does nothing.
// What it assumes: it is child 0 of the tools container, tagged "bomb", with a
// circle trigger collider and a Body; its scale when first armed is its full
// size (set by SizeBonus); `bonus` and `loadPrefab` are set by the scene. The
// blocks paint themselves on contact with a collider tagged "bomb".
// How it works: while armed, the colliders of the blocks of the other numbers
// are switched on (the current number's have theirs on already), so the blast
// and the placement find every unpainted block; they are switched on again
// whenever a colour is finished during the blast, and off when disarmed.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class CircleCollider;
}
class Bonus;
class LoadPrefab;

class Bomb : public engine::Component {
public:
    Bonus* bonus = nullptr;
    LoadPrefab* loadPrefab = nullptr;

    // First activation: its scale now is the full blast size.
    void awake() override;
    // Armed: a small blast, not placed, the other numbers' blocks touchable.
    void onEnable() override;
    // Disarmed: the blast stops, the other numbers' blocks untouchable again.
    void onDisable() override;
    void update() override;

    // Places the bomb on the block under the pointer, if there is one.
    void Check();
    // Grows the blast for this frame, or brings the ordinary brush back at full size.
    void Height();
    // Switches the colliders of the blocks whose number is not the current one on or off.
    void ActiveBoxCillider2D(bool on);

    bool placed() const { return active; }
    float fullSize() const { return maxSize; }

private:
    int paletteCount() const;

    engine::CircleCollider* cc = nullptr;
    const float minSize = 0.3f;
    float maxSize = 1;
    bool active = false;
    int countPalette = 0;
};
