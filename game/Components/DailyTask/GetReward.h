// GetReward: the bonus of the picture of the day, by the day of the month.
//
// What it does: at its first frame it works out what today pays. In the
// gallery it only shows it: each paid item shows its amount, the others hide.
// In the level, in daily mode, it adds the amounts to the player progress
// record. The rules for a day d: coins when d is even, bombs when d is a
// multiple of 5, number fills when d is a multiple of 4, big brushes when d is
// a multiple of 3; a day that pays none of them pays coins and number fills.
// What it assumes: in the gallery the scene sets the four items (money: child
// 0 is the amount text; bomb, fill, bigBrush: child 0 -> child 0 is it); in
// the level it sits on the win panel, which opens once the art is finished.
// How it works: Bonus(d) turns the rules into the four amounts paid (0: not
// paid), so showing and paying read the same table.
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"

class GetReward : public engine::Component {
public:
    // What a day pays; 0 for an item it does not pay.
    struct DayBonus {
        int money = 0, bomb = 0, fill = 0, bigBrush = 0;
        friend bool operator==(const DayBonus&, const DayBonus&) = default;
    };

    int date = 0;
    std::optional<DataProgress> data;
    engine::SceneObject* money = nullptr;
    engine::SceneObject* bomb = nullptr;
    engine::SceneObject* fill = nullptr;
    engine::SceneObject* bigBrush = nullptr;
    int countCloseBonus = 0;
    bool sceneMenu = false;

    // Takes today's day and shows (gallery) or pays (level) its bonus.
    void start() override;

    // Coins a day pays when it pays coins.
    static int Money(int d);
    // Bombs a day pays when it pays bombs.
    static int Bomb(int d);
    // Number fills a day pays when it pays them.
    static int Fill(int d);
    // Big brushes a day pays when it pays them.
    static int BigBrush(int d);
    // Everything day `d` pays, the fallback included.
    static DayBonus Bonus(int d);

private:
    // Shows or pays the day's bonus, by the scene.
    void DefineBonus();
    // Writes each paid amount into its item and hides the others.
    void ShowBonus(const DayBonus& bonus);
    // Adds the day's bonus to the player progress record (daily mode only).
    void PayBonus(const DayBonus& bonus);
};
