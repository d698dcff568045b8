/*
 * Stores the language before raising the event, so labels woken by it find the new value in place.
 */
#include "Scripts/Translate/GetLanguage.h"

#include "Scripts/Translate/LoadTranslate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"

void GetLanguage::start() {
    auto& services = engine::App::get().services();
    services.prefs().setString("language", services.system().systemLanguage());
    LoadTranslate::LoadData();
}
