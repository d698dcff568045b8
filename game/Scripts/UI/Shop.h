// Shop: the level's shop panel, where boosters are bought.
//
// What it does: a booster costs coins (bomb 150, big brush 100, number fill
// 130); with too few coins a purchase does nothing. A rewarded advert gives
// one of each booster. The coin label shows the coins when the shop first
// opens and after every purchase; the booster bar's counters are refreshed
// when the shop is closed.
// What it assumes: the panel is hidden until the booster bar opens it;
// `money`, `ads` and `bonus` are set by the scene.
// How it works: coins and counters change through the booster bar's one
// player progress holder, so every change is stored at once. The reward
// handler is subscribed at the shop's first showing and stays for the visit.
#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class Ads;
class Bonus;

class Shop : public engine::Component {
public:
    // Price in coins of each booster, by booster index.
    static constexpr std::array<int, 3> kPrices{150, 100, 130};

    engine::Text* money = nullptr;
    Ads* ads = nullptr;
    Bonus* bonus = nullptr;

    // First showing: listens for advert rewards and shows the coins.
    void start() override;
    // Buys one booster c when the coins allow it.
    void Buy(int c);
    // Takes `amount` coins (stored) and shows the coins left.
    void UpdateMoney(int amount);
    // Plays a rewarded advert when one is ready.
    void ClickAdsBonus();
    // The advert's reward: one big brush, one bomb, one number fill.
    void Reward();
    // Refreshes the booster bar and hides the shop.
    void Close();
};
