/*
 * Reads and edits the player record kept in the store behind `data`. The constructor loads the
 * record or creates it; after that getters go through current() and setters through change(), and
 * both read the store again first. `progress` is just this holder's latest copy.
 */
#include "Scripts/Save/DataProgress.h"

#include <algorithm>

#include "Scripts/ArtName.h"

AllProgress DataProgress::startingRecord() {
    AllProgress p;
    p.money = 700;
    p.countBomb = 3;
    p.countFill = 3;
    p.countBigBrush = 3;
    return p;
}

DataProgress::DataProgress() { Load(); }

void DataProgress::Load() {
    if (auto stored = data.Load()) {
        progress = *stored;
        return;
    }
    progress = startingRecord();
    data.Save(progress);
}

AllProgress DataProgress::current() const {
    // When the store gives no record, the copy held here is the answer.
    if (auto stored = data.Load()) progress = *stored;
    return progress;
}

void DataProgress::change(const std::function<void(AllProgress&)>& edit) {
    // Starting from the stored record keeps the other fields fresh: if another holder has set
    // money to 500, Bomb(2) here writes 500 back beside the new count.
    progress = current();
    edit(progress);
    data.Save(progress);
}

void DataProgress::Money(int value) { change([&](AllProgress& p) { p.money = value; }); }
void DataProgress::Bomb(int value) { change([&](AllProgress& p) { p.countBomb = value; }); }
void DataProgress::Fill(int value) { change([&](AllProgress& p) { p.countFill = value; }); }
void DataProgress::BigBrush(int value) { change([&](AllProgress& p) { p.countBigBrush = value; }); }
void DataProgress::LastDailyTask(int value) { change([&](AllProgress& p) { p.lastDailyTask = value; }); }
void DataProgress::Rate(int value) { change([&](AllProgress& p) { p.rate = value; }); }

void DataProgress::Save() { change([](AllProgress&) {}); }

void DataProgress::ContinueFillArts(std::string_view num, int operation) {
    const std::optional<int> art = ArtName::number(num);
    change([&](AllProgress& p) {
        // Leaves only the edit; change() still saves the record.
        if (!art) return;  // only decimal art names can be listed
        auto it = std::find(p.continueFill.begin(), p.continueFill.end(), *art);
        if (operation != 0) {
            // Adding a listed art changes nothing: [4, 9] plus 9 stays [4, 9].
            if (it == p.continueFill.end()) p.continueFill.push_back(*art);
        } else if (it != p.continueFill.end()) {
            p.continueFill.erase(it);
        }
    });
}
