#include "Scripts/Save/OneLoad/AndroidOneLoad.h"

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

void AndroidOneLoad::OneLoad() {
    engine::AppServices& services = engine::App::get().services();
    oneOpen = OneOpenApp{};
    allJson = services.resources().listTexts(Data::pathJsonGame);
    if (oneOpen.OneOpen()) {
        object().destroy();
        return;
    }
    for (const engine::TextAsset& art : allJson)
        if (ArtName::valid(art.name)) ImportArt(services.prefs(), art.name);
}

bool AndroidOneLoad::IsWholeArtRecord(std::string_view stored) {
    // A progress record lists its blocks as 0/1 integers and so never reads as an art record,
    // unless its block list is empty; then it reads as both and is kept as the newer form.
    return BlockDataCollection::fromJson(stored).has_value() && !BlockDataPP::fromJson(stored).has_value();
}

void AndroidOneLoad::ImportArt(engine::Prefs& prefs, const std::string& name) {
    if (!prefs.hasKey(name)) return;
    const std::string stored = prefs.getString(name);
    if (!IsWholeArtRecord(stored)) return;
    const auto record = BlockDataCollection::fromJson(stored);
    if (record->procent == 100)
        prefs.setString(name, "1");
    else
        prefs.deleteKey(name);
    prefs.deleteKey(name + ".png");
}
