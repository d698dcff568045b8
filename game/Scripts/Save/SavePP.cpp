#include "Scripts/Save/SavePP.h"

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"

SavePP::SavePP() {
    auto& app = engine::App::get();
    nameFile = app.services().prefs().getString("level");
    path = Data::pathJsonConstruct + nameFile + ".json";
    sceneName = app.scene() ? app.scene()->name() : std::string();
}

SavePP::Loaded SavePP::Load() const {
    auto& services = engine::App::get().services();
    const std::string stored = services.prefs().getString(nameFile);
    Loaded out;
    if (stored.empty()) return out;
    if (stored == "1") {
        out.state = State::Finished;
        if (ArtName::valid(nameFile))
            if (auto text = services.resources().loadText(Data::pathJsonGame + nameFile))
                out.record = BlockDataPP::fromJson(*text);
        return out;
    }
    std::string why;
    out.record = BlockDataPP::fromJson(stored, &why);
    out.state = out.record ? State::Started : State::Unreadable;
    out.error = why;
    return out;
}

void SavePP::Save(const BlockDataPP& record) const {
    engine::App::get().services().prefs().setString(nameFile, record.toJson());
}

void SavePP::ResetArt() const {
    auto& prefs = engine::App::get().services().prefs();
    prefs.deleteKey(nameFile);
    prefs.deleteKey(nameFile + ".png");
}
