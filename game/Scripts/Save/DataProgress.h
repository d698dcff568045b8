// DataProgress: the way every part of the game reads and changes the player
// progress record (coins, boosters, the next picture of the day, the rating
// state and the unfinished-arts list).
//
// Every holder shares the one record kept in the preference store: reads take
// the stored record, and each change re-reads it, changes the one field and
// stores it at once, so a holder made earlier can never write an older copy
// over a newer change (coins spent in the shop stay spent when a reward is
// added through another holder). Creating one on the very first run stores
// the starting record: 700 coins and 3 of each booster.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "Scripts/Save/GamesData/AllProgress.h"
#include "Scripts/Save/GetAndSetData.h"

class DataProgress {
public:
    DataProgress();

    int Money() const { return current().money; }
    void Money(int value);
    int Bomb() const { return current().countBomb; }
    void Bomb(int value);
    int Fill() const { return current().countFill; }
    void Fill(int value);
    int BigBrush() const { return current().countBigBrush; }
    void BigBrush(int value);
    int LastDailyTask() const { return current().lastDailyTask; }
    void LastDailyTask(int value);
    int Rate() const { return current().rate; }
    void Rate(int value);
    int CountNoFillArts() const { return static_cast<int>(current().continueFill.size()); }
    std::vector<int> ObjNoFillArts() const { return current().continueFill; }

    // Adds (operation != 0) or removes (0) an art in the unfinished-arts list; stores the record either way.
    void ContinueFillArts(std::string_view num, int operation);
    // Stores the record as it is now.
    void Save();

    // The starting record of a new player.
    static AllProgress startingRecord();

private:
    void Load();
    AllProgress current() const;
    void change(const std::function<void(AllProgress&)>& edit);

    mutable GetAndSetData data;
    mutable AllProgress progress;
};
