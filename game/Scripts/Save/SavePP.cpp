/*
 * Sorts the text stored under the art name into one of four states, testing for absent, then the
 * marker, then a progress record. Loading changes nothing in the store.
 */
#include "Scripts/Save/SavePP.h"

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"

SavePP::SavePP() : art_(StoredArt::current()) {}

SavePP::Loaded SavePP::Load() const {
    auto& services = engine::App::get().services();
    const std::string stored = services.prefs().getString(art_.nameFile);
    Loaded out;
    if (stored.empty()) return out;
    // Tested before parsing, because "1" is not a JSON object and would come back as Unreadable.
    if (stored == "1") {
        out.state = State::Finished;
        if (ArtName::valid(art_.nameFile))
            if (auto text = services.resources().loadText(Data::pathJsonGame + art_.nameFile))
                out.record = BlockDataPP::fromJson(*text);
        // The state stays Finished even when the packaged flags are missing or do not read;
        // `record` is then empty.
        return out;
    }
    std::string why;
    out.record = BlockDataPP::fromJson(stored, &why);
    out.state = out.record ? State::Started : State::Unreadable;
    out.error = why;
    return out;
}

void SavePP::Save(const BlockDataPP& record) const {
    engine::App::get().services().prefs().setString(art_.nameFile, record.toJson());
}

void SavePP::ResetArt() const { art_.ResetArt(); }
