#include "Scripts/Save/SaveData.h"

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"

SaveData::SaveData() : art_(StoredArt::current()) {}

std::optional<BlockDataCollection> SaveData::Load(std::string* error) const {
    auto& services = engine::App::get().services();
    const std::string daily = services.prefs().getString("bonusLevel");
    const std::string name = daily.empty() ? art_.nameFile : daily;
    const std::string folder = daily.empty() ? Data::pathJsonGame : Data::jsonPathDailyTask;
    if (!ArtName::valid(name)) {
        if (error) *error = "the art name '" + name + "' is not a number";
        return std::nullopt;
    }
    auto text = services.resources().loadText(folder + name);
    if (!text) {
        if (error) *error = "the art " + name + " is missing";
        return std::nullopt;
    }
    std::string why;
    auto record = BlockDataCollection::fromJson(*text, &why);
    if (!record && error) *error = "the art " + name + " does not read: " + why;
    return record;
}

bool SaveData::Save(const BlockDataCollection& record, std::string* error) const {
    if (!ArtName::valid(art_.nameFile)) {
        if (error) *error = "the art name '" + art_.nameFile + "' is not a number";
        return false;
    }
    auto& folder = engine::App::get().services().dataFolder();
    return folder.writeFile("MySave/Json/" + art_.nameFile + ".json", record.toJson(), error);
}

void SaveData::ResetArt() const { art_.ResetArt(); }
