/*
 * Keeps the player progress record as JSON text in the preference store. Loading parses the text
 * and moves one that fails to a second key, so the next load finds no record.
 */
#include "Scripts/Save/GetAndSetData.h"

#include <iostream>

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

void GetAndSetData::Save(const AllProgress& record) {
    engine::App::get().services().prefs().setString(kKey, record.toJson());
}

std::optional<AllProgress> GetAndSetData::Load() {
    engine::Prefs& prefs = engine::App::get().services().prefs();
    const std::string text = prefs.getString(kKey);
    if (text.empty()) return std::nullopt;
    std::string error;
    if (auto record = AllProgress::fromJson(text, &error)) return record;
    std::cerr << "tessera: the player progress record does not read (" << error << "); kept under "
              << kCorruptKey << ", starting afresh\n";
    // The copy is written before the original is deleted, so the text is under at least one key
    // throughout.
    prefs.setString(kCorruptKey, text);
    prefs.deleteKey(kKey);
    return std::nullopt;
}
