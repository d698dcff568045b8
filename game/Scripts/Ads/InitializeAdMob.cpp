/*
 * Asks the ads platform to initialise and ignores its completion callback.
 */
#include "Scripts/Ads/InitializeAdMob.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"

void InitializeAdMob::start() { engine::App::get().services().ads().initialise([] {}); }
