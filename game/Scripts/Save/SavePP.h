// SavePP: reads and writes the stored state of the art being played.
//
// The stored state under the art name is absent (never played), the
// completion marker "1" (finished), or a progress record (started).
#pragma once
#include <optional>
#include <string>

#include "Scripts/Save/StoredArt.h"

#include "Scripts/Save/GamesData/BlockDataPP.h"

class SavePP {
public:
    // Reads the art name under "level" and the active scene's name.
    SavePP();

    enum class State { None, Finished, Started, Unreadable };
    struct Loaded {
        State state = State::None;
        std::optional<BlockDataPP> record;  // for Started (and for Finished: the packaged flags)
        std::string error;                   // for Unreadable
    };
    // The stored state of the art; a stored text that does not read comes back as Unreadable, untouched.
    Loaded Load() const;
    // Stores the record as JSON text under the art name.
    void Save(const BlockDataPP& record) const;
    // Forgets the art's stored state and thumbnail.
    void ResetArt() const;

    const std::string& name() const { return art_.nameFile; }

private:
    StoredArt art_;
};
