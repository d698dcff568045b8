/*
 * Carries the waiting picture through the reward: start hooks RewardLevel to the reward event, Yes
 * plays the advert, and RewardLevel stores nameLevel under "level" before it asks for the level
 * scene.
 */
#include "Scripts/Menu/CanvasAds.h"

#include "Scripts/ArtName.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void CanvasAds::start() {
    if (Ads* a = ads.get()) rewardSubscription = a->OnReward.subscribe(this, [this] { RewardLevel(); });
}

void CanvasAds::RewardLevel() {
    // The subscription is dropped first, so a further reward does not load the scene again.
    if (Ads* a = ads.get()) a->OnReward.unsubscribe(rewardSubscription);
    // Only a card's name (an art number) is ever opened.
    if (!ArtName::valid(nameLevel)) return;
    engine::App::get().services().prefs().setString("level", nameLevel);
    scene().manager().loadScene("Level");
}

void CanvasAds::Yes() {
    if (Ads* a = ads.get()) a->PlayRewarded();
}

void CanvasAds::No() { object().setActive(false); }
