// GetAndSetData: reads and writes the player progress record under "progress".
//
// A text that does not parse is kept under "progress.corrupt" (so nothing the
// player had is silently overwritten) and reads as no record.
#pragma once
#include <optional>

#include "Scripts/Save/GamesData/AllProgress.h"

class GetAndSetData {
public:
    static constexpr const char* kKey = "progress";
    static constexpr const char* kCorruptKey = "progress.corrupt";

    // Stores the record as JSON text under "progress".
    void Save(const AllProgress& record);
    // The stored record; none when the key is absent or its text was set aside as corrupt.
    std::optional<AllProgress> Load();
};
