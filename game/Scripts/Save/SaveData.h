// SaveData: finds, reads and removes the art record of the art being played.
//
// The level reads packaged records only: the picture of the day from
// "DailyTask/Json/" while "bonusLevel" is set, otherwise the gallery art named
// under "level" from "Start/Json/" (ArtRecordText finds and reads the file
// for it and for the level's loader). The constructor writes new records into
// the data folder (MySave/Json/N.json).
#pragma once
#include <optional>
#include <string>

#include "Scripts/Save/StoredArt.h"

#include "Scripts/Save/GamesData/BlockDataCollection.h"

class SaveData {
public:
    // Reads the art name under "level" and the active scene's name.
    SaveData();

    // The art record to play; none (with a message in `error`) when it is missing or does not read.
    std::optional<BlockDataCollection> Load(std::string* error = nullptr) const;
    // Writes the record as JSON to its file in the data folder; false with a message when it cannot.
    bool Save(const BlockDataCollection& record, std::string* error = nullptr) const;
    // Forgets the art's stored state and thumbnail.
    void ResetArt() const;

    const std::string& name() const { return art_.nameFile; }

private:
    StoredArt art_;
};
