/*
 * Runs the brush bonus, which paints touched blocks of any number in their own colours. Enabling
 * it suspends the current colour number and switches on every collider; update then moves the
 * brush and opens or closes tap_, while trigger contacts do the painting. The timer falls by one
 * per painted block, not with time, and once it is used up update sets the active bonus to none.
 * Disabling restores the colour number and charges for a brush that was used.
 */
#include "Scripts/Bonus/BigBrush.h"

#include "Scripts/Block.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Controller/Controller.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/UI/Palette.h"
#include "Scripts/UI/TmierBigBrush.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"

void BigBrush::awake() {
    if (engine::SceneObject* camera = scene().find("Main Camera")) controller = camera->getComponent<Controller>();
    if (engine::SceneObject* bar = scene().find("Bonus Panel")) bonus = bar->getComponent<Bonus>();
    tap_.attach(object().getComponent<engine::CircleCollider>());
}


void BigBrush::onEnable() {
    // Saved before it is overwritten; onDisable falls back on it when there is no loadPrefab.
    saveDataNum = Data::currenNuber;
    Data::currenNuber = kNoNumber;
    countPalette = loadPrefab ? loadPrefab->PaletteCount() : 0;
    tap_.switchOff();
    timer = startTime;
    if (loadPrefab) loadPrefab->SetEveryCollider(true);
    if (timerUi) timerUi->object().setActive(true);
}

void BigBrush::onDisable() {
    // The palette's choice wins over the number remembered at arming: a choice or a finished
    // colour while the brush was armed must not leave the brush painting another number.
    Data::currenNuber = loadPrefab ? loadPrefab->currentNumber : saveDataNum;
    tap_.switchOff();
    // An unused brush costs nothing: with a startTime of 50, one painted block leaves 49 and takes
    // one brush from the count, however many more follow.
    if (timer != startTime && bonus) {
        Bonus::AddCount(bonus->progress(), Bonus::kBigBrush, -1);
        bonus->UpdateText();
    }
    if (loadPrefab) loadPrefab->SetOtherNumbersColliders(false);
    if (timerUi) timerUi->object().setActive(false);
    if (loadPrefab) loadPrefab->ChoiseColor();
}

void BigBrush::fixedUpdate() { tap_.countStep(); }

void BigBrush::release() {
    tap_.release();
    if (controller) controller->canClick = false;
}

void BigBrush::followPointer() {
    if (!controller || !controller->camera()) return;
    const engine::Vec2 p = engine::App::get().input().pointerPosition();
    transform().setPosition(controller->camera()->screenToWorld({p.x, p.y, 10}));
}

void BigBrush::update() {
    const engine::Input& input = engine::App::get().input();
    tap_.settle();
    if (input.pointerHeld()) {
        // A palette count that changes during a hold makes every collider switch on again, as at
        // arming.
        if (const int count = loadPrefab ? loadPrefab->PaletteCount() : 0; count != countPalette) {
            countPalette = count;
            if (loadPrefab) loadPrefab->SetEveryCollider(true);
        }
        followPointer();
        if (timerUi) timerUi->Upgrade(startTime, timer);
    }
    if (timer > 0 && Bonus::PressOnArt(scene())) tap_.switchOn();
    // A second finger takes precedence over a release, so in that frame release does not run and
    // canClick keeps its value.
    if (input.touchCount() > 1)
        tap_.switchOff();
    else if (input.pointerReleased())
        release();
    // Tests for zero or less because paint does not stop at zero: two contacts in one step can
    // take the timer from 1 to -1.
    if (timer <= 0 && bonus) {
        bonus->activeBonus = Bonus::kNone;
        bonus->Active(Bonus::kNone);
        bonus->UpdateText();
    }
}

void BigBrush::paint(engine::Collider& other) {
    if (other.object().tag() != "block") return;
    Block* block = other.object().getComponent<Block>();
    if (!block) return;
    timer -= 1;
    // Fill does not set this flag itself; without it a later SetColor would treat the block as
    // unpainted.
    block->fill = true;
    block->Fill();
}

void BigBrush::onTriggerEnter(engine::Collider& other) {
    if (controller) controller->canClick = true;
    paint(other);
}

// Blocks the brush already overlaps are painted too, without waiting for a new enter.
void BigBrush::onTriggerStay(engine::Collider& other) { paint(other); }
