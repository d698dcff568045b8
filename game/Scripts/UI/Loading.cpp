#include "Scripts/UI/Loading.h"

#include <cmath>
#include <string>

#include "Scripts/Ads/Ads.h"
#include "Scripts/Save/DataManager.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

int Loading::Percent(int loaded, int all) {
    if (all == 0) return 100;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<float>(loaded) / static_cast<float>(all) * 100.0f));
}

void Loading::start() { enableCovered(false); }

void Loading::onEnable() {
    if (started()) enableCovered(false);
}

void Loading::onDisable() { enableCovered(true); }

void Loading::enableCovered(bool on) {
    // Only what has had its first frame: a component switched off before it starts would start late, after
    // the screen goes, and miss that frame (a canvas not yet laid out takes no press).
    for (const auto& ref : covered)
        if (engine::Component* c = ref.get(); c && c->started()) c->setEnabled(on);
}

void Loading::fixedUpdate() {
    if (active || !dataManager) return;
    if (waitingForLoad_ && dataManager->settled()) return Hide();
    // While the record is still read the number of blocks is not known: nothing is counted yet.
    int p = dataManager->reading() ? 0 : Percent(dataManager->countLoadBlock, dataManager->countAllBlock);
    if (p >= 100) {
        if (!offUpdate) {
            offUpdate = true;
            p = 100;
            invoke([this] { Disable(); }, 0.3);
        } else if (p > 100) {
            return;
        }
    }
    if (procentLoad) procentLoad->setText(std::to_string(p) + "%");
}

void Loading::Disable() {
    // The last blocks may still be shaded: the screen then goes at the first step after.
    if (dataManager && !dataManager->settled()) {
        waitingForLoad_ = true;
        return;
    }
    Hide();
}

void Loading::Hide() {
    waitingForLoad_ = false;
    object().setActive(false);
    if (ads && ads->ReadyInterstitial()) ads->Interstitial();
}

void Loading::Save() {
    if (!engine::App::get().services().prefs().getString("bonusLevel").empty()) object().setActive(false);
    active = true;
    if (object().childCount() == 0) return;
    engine::SceneObject& looks = object().child(0);
    if (looks.childCount() < 3) return;
    looks.child(0).setActive(false);
    looks.child(1).setActive(true);
    looks.child(2).setActive(false);
}
