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
    cc = object().getComponent<engine::CircleCollider>();
}

int BigBrush::paletteCount() const {
    if (!loadPrefab || !loadPrefab->palette || !loadPrefab->palette->panelPalette) return 0;
    return static_cast<int>(loadPrefab->palette->panelPalette->childCount());
}

void BigBrush::setEveryBlockCollider(bool on) {
    if (!loadPrefab) return;
    for (Block* b : loadPrefab->allBlock) b->SetColliderEnabled(on);
}

void BigBrush::keepCurrentNumberColliders() {
    if (!loadPrefab) return;
    const int current = loadPrefab->currentNumber;
    for (Block* b : loadPrefab->allBlock)
        if (b->number != current) b->SetColliderEnabled(false);
}

void BigBrush::onEnable() {
    saveDataNum = Data::currenNuber;
    Data::currenNuber = kNoNumber;
    countPalette = paletteCount();
    switchOff();
    timer = startTime;
    setEveryBlockCollider(true);
    if (timerUi) timerUi->object().setActive(true);
}

void BigBrush::onDisable() {
    // The palette's choice wins over the number remembered at arming: a choice or a finished
    // colour while the brush was armed must not leave the brush painting another number.
    Data::currenNuber = loadPrefab ? loadPrefab->currentNumber : saveDataNum;
    switchOff();
    if (timer != startTime && bonus) {
        Bonus::AddCount(bonus->progress(), Bonus::kBigBrush, -1);
        bonus->UpdateText();
    }
    keepCurrentNumberColliders();
    if (timerUi) timerUi->object().setActive(false);
    if (loadPrefab) loadPrefab->ChoiseColor();
}

void BigBrush::fixedUpdate() {
    if (cc && cc->enabled()) ++stepsOn_;
}

void BigBrush::switchOn() {
    if (!cc) return;
    cc->setEnabled(true);
    stepsOn_ = 0;
    offPending_ = false;
}

void BigBrush::switchOff() {
    if (cc) cc->setEnabled(false);
    offPending_ = false;
}

void BigBrush::release() {
    if (cc && cc->enabled() && stepsOn_ == 0)
        offPending_ = true;
    else
        switchOff();
    if (controller) controller->canClick = false;
}

void BigBrush::followPointer() {
    if (!controller || !controller->camera()) return;
    const engine::Vec2 p = engine::App::get().input().pointerPosition();
    transform().setPosition(controller->camera()->screenToWorld({p.x, p.y, 10}));
}

void BigBrush::update() {
    const engine::Input& input = engine::App::get().input();
    if (offPending_ && stepsOn_ > 0) switchOff();
    if (input.pointerHeld()) {
        if (const int count = paletteCount(); count != countPalette) {
            countPalette = count;
            setEveryBlockCollider(true);
        }
        followPointer();
        if (timerUi) timerUi->Upgrade(startTime, timer);
    }
    if (timer > 0 && Bonus::PressOnArt(scene())) switchOn();
    if (input.touchCount() > 1)
        switchOff();
    else if (input.pointerReleased())
        release();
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
    block->fill = true;
    block->Fill();
}

void BigBrush::onTriggerEnter(engine::Collider& other) {
    if (controller) controller->canClick = true;
    paint(other);
}

void BigBrush::onTriggerStay(engine::Collider& other) { paint(other); }
