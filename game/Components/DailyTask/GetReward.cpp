/*
 * Derives the day's bonus from the divisors of the day of the month, so the same day number gives
 * the same bonus. start() loads the data, date and scene kind, then DefineBonus() either shows the
 * amounts in the menu or adds them to the saved totals elsewhere. Both ways use the one result of
 * Bonus(), so what is shown matches what is paid on that day.
 */
#include "Components/DailyTask/GetReward.h"

#include <array>
#include <string>

#include "Components/DailyTask/GetDate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

// The amount text of an item: `depth` 1 is child 0, 2 is child 0 of child 0.
engine::Text* amountText(engine::SceneObject* item, int depth) {
    for (int i = 0; i < depth; ++i) {
        if (!item || item->childCount() == 0) return nullptr;
        item = &item->child(0);
    }
    return item ? item->getComponent<engine::Text>() : nullptr;
}

}  // namespace

// The order of the tests decides: 30 divides by 3, 5 and 2 but gives 300, while 10 gives 500, 4
// gives 200 and 7 gives 400.
int GetReward::Money(int d) {
    if (d % 3 == 0) return 300;
    if (d % 5 == 0) return 500;
    if (d % 2 == 0) return 200;
    return 400;
}

// Bonus() asks on multiples of 5 only: day 5 gives 2, days 10 and 15 give 1.
int GetReward::Bomb(int d) { return (d % 2 != 0 && d % 3 != 0) ? 2 : 1; }

int GetReward::Fill(int d) { return (d % 2 == 0 && d % 3 != 0) ? 1 : 2; }

int GetReward::BigBrush(int d) { return (d % 2 != 0 && d % 3 != 0) ? 1 : 2; }

GetReward::DayBonus GetReward::Bonus(int d) {
    DayBonus b;
    if (d % 2 == 0) b.money = Money(d);
    if (d % 5 == 0) b.bomb = Bomb(d);
    if (d % 4 == 0) b.fill = Fill(d);
    if (d % 3 == 0) b.bigBrush = BigBrush(d);
    // Days such as 7 that none of the four divisors fits would get nothing, so they receive money
    // and fill: 400 and 2. Day 12 skips this, with money 300, fill 2 and bigBrush 2.
    if (b == DayBonus{}) {
        b.money = Money(d);
        b.fill = Fill(d);
    }
    return b;
}

void GetReward::start() {
    data.emplace();
    date = GetDate::Today();
    sceneMenu = scene().name() == "Menu";
    DefineBonus();
}

void GetReward::DefineBonus() {
    const DayBonus bonus = Bonus(date);
    // Counts the divisors that do not fit: 1 on day 12 (only 5 fails), 4 on day 7.
    countCloseBonus = (date % 2 != 0) + (date % 5 != 0) + (date % 4 != 0) + (date % 3 != 0);
    if (sceneMenu)
        ShowBonus(bonus);
    else
        PayBonus(bonus);
}

void GetReward::ShowBonus(const DayBonus& bonus) {
    const std::array<std::pair<engine::SceneObject*, int>, 4> items{
        {{money, bonus.money}, {bomb, bonus.bomb}, {fill, bonus.fill}, {bigBrush, bonus.bigBrush}}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto [item, amount] = items[i];
        if (!item) continue;
        item->setActive(amount > 0);
        if (amount <= 0) continue;
        // The money text sits on the item's first child, the others one level deeper. An item
        // without that text is still switched on.
        if (engine::Text* text = amountText(item, i == 0 ? 1 : 2)) text->setText(std::to_string(amount));
    }
}

void GetReward::PayBonus(const DayBonus& bonus) {
    // An ordinary level leaves "bonusLevel" empty and is paid nothing here.
    if (engine::App::get().services().prefs().getString("bonusLevel").empty()) return;
    if (bonus.money > 0) data->Money(data->Money() + bonus.money);
    if (bonus.bomb > 0) data->Bomb(data->Bomb() + bonus.bomb);
    if (bonus.fill > 0) data->Fill(data->Fill() + bonus.fill);
    if (bonus.bigBrush > 0) data->BigBrush(data->BigBrush() + bonus.bigBrush);
}
