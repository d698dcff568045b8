/*
 * Tests and sets one integer preference, so the first call answers false and later ones true.
 */
#include "Scripts/Save/OneLoad/OneOpenApp.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

bool OneOpenApp::OneOpen() {
    engine::Prefs& prefs = engine::App::get().services().prefs();
    const bool before = prefs.getInt(kKey) == 1;
    if (!before) prefs.setInt(kKey, 1);
    return before;
}
