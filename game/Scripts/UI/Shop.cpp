/*
 * Spends coins and adds boosters through the progress holder of the booster bar. Buy checks the
 * index and the price, then UpdateMoney takes the coins and AddCount adds the booster; an advert
 * reward adds boosters without touching the coins.
 */
#include "Scripts/UI/Shop.h"

#include <string>

#include "Scripts/Ads/Ads.h"
#include "Scripts/Bonus/Bonus.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void Shop::start() {
    if (ads) ads->OnReward.subscribe(this, [this] { Reward(); });
    UpdateMoney(0);
}

void Shop::Buy(int c) {
    if (!bonus || c < 0 || c >= static_cast<int>(kPrices.size())) return;
    const int price = kPrices[static_cast<std::size_t>(c)];
    // Having exactly the price is enough: 150 coins buy booster 0 and leave 0.
    if (bonus->progress().Money() < price) return;
    UpdateMoney(price);
    Bonus::AddCount(bonus->progress(), c, 1);
}

// An amount of 0 only refreshes the label and writes no coins.
void Shop::UpdateMoney(int amount) {
    if (!bonus) return;
    DataProgress& progress = bonus->progress();
    if (amount != 0) progress.Money(progress.Money() - amount);
    if (money) money->setText(std::to_string(progress.Money()));
}

void Shop::ClickAdsBonus() {
    if (ads && ads->ReadyRewarded()) ads->PlayRewarded();
}

void Shop::Reward() {
    if (!bonus) return;
    Bonus::AddCount(bonus->progress(), Bonus::kBigBrush, 1);
    Bonus::AddCount(bonus->progress(), Bonus::kBomb, 1);
    Bonus::AddCount(bonus->progress(), Bonus::kNumberFill, 1);
}

void Shop::Close() {
    if (bonus) bonus->UpdateText();
    object().setActive(false);
}
