/*
 * Turns requests from the bar and the tools into one armed tool, and keeps the owned counts.
 * Active sets the markers and `activeBonus`, then Brush makes the tools container match;
 * UpdateData spends one booster and takes the same way back to the ordinary brush. Counts are read
 * and written through member pointers picked by booster index. The static pointer helpers let the
 * tools share one rule for what counts as a press on the art and what lies under it.
 */
#include "Scripts/Bonus/Bonus.h"

#include <array>
#include <string>

#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

// The counter of each booster in the player progress record, by booster index.
struct Counter {
    // DataProgress uses one name for both the getter and the setter of a counter; these member
    // types pick the right overload in the table below.
    int (DataProgress::*get)() const;
    void (DataProgress::*set)(int);
};
constexpr std::array<Counter, Bonus::kBoosters> kCounters{{
    {&DataProgress::Bomb, &DataProgress::Bomb},
    {&DataProgress::BigBrush, &DataProgress::BigBrush},
    {&DataProgress::Fill, &DataProgress::Fill},
}};

// kNone (3) falls outside the range, so the counting functions ignore the ordinary brush.
bool isBooster(int c) { return c >= 0 && c < Bonus::kBoosters; }

}  // namespace

void Bonus::start() {
    data.emplace();
    UpdateText();
}

DataProgress& Bonus::progress() {
    // Creates the record on demand, so a call that comes before start still gets one.
    if (!data) data.emplace();
    return *data;
}

int Bonus::Count(const DataProgress& progress, int c) {
    if (!isBooster(c)) return 0;
    return (progress.*kCounters[static_cast<std::size_t>(c)].get)();
}

// No lower bound is applied here: a spend of -1 relies on Active, which arms a booster only while
// its count is at least 1.
void Bonus::AddCount(DataProgress& progress, int c, int delta) {
    if (!isBooster(c)) return;
    const Counter& counter = kCounters[static_cast<std::size_t>(c)];
    (progress.*counter.set)((progress.*counter.get)() + delta);
}

void Bonus::UpdateText() {
    const std::size_t buttons = object().childCount();
    for (std::size_t i = 0; i < buttons && i < kBoosters; ++i) {
        engine::SceneObject& button = object().child(i);
        if (button.childCount() == 0 || button.child(0).childCount() == 0) continue;
        auto* label = button.child(0).child(0).getComponent<engine::Text>();
        if (!label) continue;
        const int n = Count(progress(), static_cast<int>(i));
        // A count of 0 or below reads as "+".
        label->setText(n >= 1 ? std::to_string(n) : "+");
    }
}

// True means that none is left. For kNone it is false, so Active(kNone) gets past the shop branch
// and can bring the brush back.
bool Bonus::Check(int c) { return isBooster(c) && Count(progress(), c) < 1; }

// The index must be below the bar's child count; a button without a second child gives null, which
// Active skips.
engine::SceneObject* Bonus::marker(int i) const {
    engine::SceneObject& button = object().child(static_cast<std::size_t>(i));
    return button.childCount() > 1 ? &button.child(1) : nullptr;
}

void Bonus::Active(int c) {
    if (Check(c)) {
        if (shop) shop->setActive(true);
        return;
    }
    bool disarm = false;
    const int buttons = static_cast<int>(object().childCount());
    for (int i = 0; i < buttons; ++i) {
        engine::SceneObject* m = marker(i);
        if (!m) continue;
        // With booster 1 armed, a press on 1 turns its marker off and leaves `activeBonus` at
        // kNone, while a press on 0 turns marker 1 off and marker 0 on. With c = 3 none of the
        // three buttons matches, so their markers all go off.
        if (i == c && c == activeBonus) {
            m->setActive(!m->activeSelf());
            disarm = true;
        } else {
            m->setActive(i == c);
        }
    }
    activeBonus = disarm ? kNone : c;
    Brush();
}

void Bonus::Brush() {
    if (!brush) return;
    const std::size_t tools = brush->childCount();
    const std::size_t armed = static_cast<std::size_t>(activeBonus);
    engine::SceneObject* ordinary = tools > static_cast<std::size_t>(kNone) ? &brush->child(kNone) : nullptr;
    // Has to be read before the switching below: once the brush is on, a return from a booster
    // would look like a brush that had never been away, and the re-shading would be skipped.
    const bool brushWasOut = ordinary && ordinary->activeSelf();
    for (std::size_t i = 0; i < tools; ++i)
        if (i != armed) brush->child(i).setActive(false);
    if (armed < tools) brush->child(armed).setActive(true);
    if (activeBonus == kNone && !brushWasOut && loadPrefab) loadPrefab->ChoiseColor();
}

void Bonus::UpdateData(int c) {
    AddCount(progress(), c, -1);
    activeBonus = kNone;
    Active(kNone);
    UpdateText();
}

bool Bonus::PressOnArt(const engine::Scene& scene) {
    const engine::Input& input = engine::App::get().input();
    if (!input.pointerPressed()) return false;
    const engine::EventSystem* events = engine::EventSystem::find(scene);
    // In a scene without an event system every press counts as one on the art.
    return !events || !events->isPointerOverUI(input.pointerPosition());
}

std::optional<engine::Vec3> Bonus::PointerWorld(const engine::Scene& scene) {
    engine::SceneObject* cameraObject = scene.find("Main Camera");
    auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    const engine::Vec2 p = engine::App::get().input().pointerPosition();
    return camera->screenToWorld({p.x, p.y, 0});
}

engine::Collider* Bonus::ColliderAt(const engine::Scene& scene, engine::Vec3 world) {
    engine::Physics* physics = engine::Physics::of(scene);
    // A scene without physics gives null, which the bomb and the number fill treat as empty space.
    return physics ? physics->overlapPoint(world.xy()) : nullptr;
}
