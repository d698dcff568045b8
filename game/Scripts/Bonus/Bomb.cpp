/*
 * Runs one blast per arming: a press on a block moves the tool there and enables its trigger, and
 * the following updates enlarge it until Bonus switches the tool off. `active` separates waiting
 * for a press from growing, so further presses are not looked at once it is set. Bonus does the
 * counting and the tool switching, and LoadPrefab handles the block colliders.
 */
#include "Scripts/Bonus/Bomb.h"

#include "Scripts/Block.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/UI/Palette.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"

void Bomb::awake() {
    // Has to be read before onEnable shrinks the scale to 0.3, or the blast would count as
    // full-grown at once.
    maxSize = transform().localScale().x;
    cc = object().getComponent<engine::CircleCollider>();
}

int Bomb::paletteCount() const { return loadPrefab ? loadPrefab->PaletteCount() : 0; }

void Bomb::ActiveBoxCillider2D(bool on) {
    if (loadPrefab) loadPrefab->SetOtherNumbersColliders(on);
}

void Bomb::onEnable() {
    countPalette = paletteCount();
    transform().setLocalScale({minSize, minSize, 0});
    // Not placed yet: the blast must not paint where the bomb was left last time.
    if (cc) cc->setEnabled(false);
    ActiveBoxCillider2D(true);
}

void Bomb::onDisable() {
    active = false;
    if (cc) cc->setEnabled(false);
    ActiveBoxCillider2D(false);
}

void Bomb::update() {
    if (!active && Bonus::PressOnArt(scene())) Check();
    if (!active) return;
    if (const int count = paletteCount(); count != countPalette) {
        countPalette = count;
        ActiveBoxCillider2D(true);
    }
    Height();
}

void Bomb::Check() {
    const std::optional<engine::Vec3> point = Bonus::PointerWorld(scene());
    if (!point) return;
    engine::Collider* under = Bonus::ColliderAt(scene(), *point);
    if (!under || !under->object().getComponent<Block>()) return;
    transform().setPosition(*point);
    if (cc) cc->setEnabled(true);
    active = true;
    if (!bonus) return;
    // Paid for at placement rather than at full size, so disarming in mid-blast does not give the
    // bomb back.
    Bonus::AddCount(bonus->progress(), Bonus::kBomb, -1);
    bonus->UpdateText();
}

void Bomb::Height() {
    // The size is tested before the step, so the last step may slightly overshoot maxSize and the
    // disarming comes one update later. With a full size of 12, growing from 0.3 takes about 11.7
    // seconds.
    const float x = transform().localScale().x;
    if (x < maxSize) {
        const float t = scene().time().deltaTime();
        transform().setLocalScale({x + t, x + t, 0});
    } else if (bonus) {
        bonus->Active(Bonus::kNone);
    }
}
