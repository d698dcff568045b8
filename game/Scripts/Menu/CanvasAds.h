// CanvasAds: the panel that unlocks an ads-marked picture with a rewarded advert.
//
// What it does: the gallery shows it and names the picture waiting to open
// (`nameLevel`); "Yes" plays a rewarded advert, and when its reward arrives
// the picture opens in the level scene. "No" hides the panel; the next card
// that opens it names its own picture.
// What it assumes: `ads` is the scene's Ads; the panel is hidden until a card
// opens it, so its first frame is the first time it is shown.
// How it works: it listens to Ads.OnReward from its first frame on and stops
// listening when the reward has opened the picture.
#pragma once
#include <string>

#include "Scripts/Ads/Ads.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ComponentRef.h"

class CanvasAds : public engine::Component {
public:
    engine::ComponentRef<Ads> ads;
    std::string nameLevel;

    // Starts listening for the advert's reward.
    void start() override;
    // The reward arrived: opens the waiting picture.
    void RewardLevel();
    // Plays the rewarded advert (nothing happens while none is ready).
    void Yes();
    // Hides the panel.
    void No();

private:
    engine::Event::Id rewardSubscription = 0;
};
