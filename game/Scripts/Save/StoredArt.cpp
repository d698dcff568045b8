/*
 * Takes a snapshot of the current art from the preferences and the active scene. A later change of
 * "level" does not reach it, so a reset clears the art it was made for.
 */
#include "Scripts/Save/StoredArt.h"

#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"

StoredArt StoredArt::current() {
    auto& app = engine::App::get();
    StoredArt art;
    art.nameFile = app.services().prefs().getString("level");
    art.path = Data::pathJsonConstruct + art.nameFile + ".json";
    // Without an active scene the name is empty.
    art.sceneName = app.scene() ? app.scene()->name() : std::string();
    return art;
}

void StoredArt::ResetArt() const {
    auto& prefs = engine::App::get().services().prefs();
    prefs.deleteKey(nameFile);
    prefs.deleteKey(nameFile + ".png");
}
