/*
 * Polls the painted share of the art and, at 100 %, runs the end of the level in steps: one poll
 * switches the zoom on, fixedUpdate widens the view, and a poll that finds it wide enough
 * schedules GameOver. Two flags carry this between calls: startOrtographicSize runs the zoom, and
 * oneOpenPanel stops later polls from ending the level again.
 */
#include "Scripts/UI/Progress.h"

#include <string>

#include "Scripts/Ads/Ads.h"
#include "Scripts/Block.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

void Progress::start() {
    progress.emplace();
    rt = object().getComponent<engine::Rect>();
    // When the preference named after the data manager's object is "1", rewardActive keeps its
    // default of false and GameOver pays nothing.
    if (dataManager &&
        engine::App::get().services().prefs().getString(dataManager->object().name()) != "1")
        rewardActive = dataManager->rewardActive;
}

engine::Camera* Progress::mainCamera() const {
    engine::SceneObject* o = scene().find("Main Camera");
    return o ? o->getComponent<engine::Camera>() : nullptr;
}

void Progress::GetData() {
    if (dataManager) startCountBlock = static_cast<int>(dataManager->object().childCount());
    invokeRepeating([this] { UpdateProcent(); }, 0.1, 1);
}

int Progress::CountFillBlock() const {
    if (!loadPrefab) return 0;
    int painted = 0;
    for (const Block* b : loadPrefab->allBlock) painted += b->fill ? 1 : 0;
    // Blocks no longer listed count as painted: with 100 at the start, 60 still listed and 15 of
    // those filled, the result is 100 - 60 + 15 = 55.
    return startCountBlock - static_cast<int>(loadPrefab->allBlock.size()) + painted;
}

void Progress::UpdateProcent() {
    // The cast below drops the fraction, so 199 of 200 blocks show 99 and the level does not end
    // early.
    const int f = CountFillBlock();
    // An art without blocks has nothing left to paint.
    procent = startCountBlock == 0
                  ? 100
                  : static_cast<int>(static_cast<float>(f) / static_cast<float>(startCountBlock) * 100.0f);
    if (text) text->setText(std::to_string(procent) + "%");
    Band(static_cast<float>(procent));
    if (procent < 100 || oneOpenPanel) return;
    startOrtographicSize = true;
    engine::Camera* cam = mainCamera();
    if (!cam) return;
    if (cam->transform().position().x != 0) cam->transform().setPosition({0, 0, -10});
    // A view already at 5 or more passes on the first poll at 100 %, so the zoom flag is cleared
    // before it has any effect.
    if (cam->orthographicSize() >= 5) {
        oneOpenPanel = true;
        invoke([this] { GameOver(); }, 1.5);
        startOrtographicSize = false;
    }
}

void Progress::fixedUpdate() {
    if (!startOrtographicSize) return;
    if (engine::Camera* cam = mainCamera())
        cam->setOrthographicSize(cam->orthographicSize() + scene().time().deltaTime() * 3.5f);
}

void Progress::Band(float p) {
    if (!rt || !rt_band_2) return;
    const float w = rt->width();
    const float h = rt->height();
    const float band = w / 100 * p;
    rt_band_2->setSize({band, h});
    // The band is placed by its centre: at 25 % of a bar 400 wide it is 100 wide and sits at 50 -
    // 200 = -150, which puts its left edge at -200.
    rt_band_2->setAnchoredPosition({band * 0.5f - w * 0.5f, 0});
}

void Progress::GameOver() {
    if (panelGameWin && panelGameWin->childCount() > 0) panelGameWin->child(0).setActive(true);
    engine::App::get().services().audio().play(engine::Sound::Chime);
    if (rewardActive) {
        if (panelReward) {
            panelReward->setActive(true);
            if (panelReward->childCount() > 0 && panelReward->child(0).childCount() > 0)
                if (auto* amount = panelReward->child(0).child(0).getComponent<engine::Text>())
                    amount->setText(std::to_string(kReward));
        }
        progress->Money(progress->Money() + kReward);
        if (dataManager) dataManager->SaveBlocks();
    }
    if (ads && ads->ReadyInterstitial()) ads->Interstitial();
}
