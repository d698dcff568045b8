/*
 * Passes each button's action straight on: panels are switched by their active flag, quitting and
 * the web page go to the system service.
 */
#include "Scripts/Menu/MySettings.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

void MySettings::Open(engine::SceneObject& panel) { panel.setActive(true); }

void MySettings::Close(engine::SceneObject& panel) { panel.setActive(false); }

void MySettings::Exit() { engine::App::get().services().system().requestQuit(); }

void MySettings::Privacy() { engine::App::get().services().system().openUrl(kPrivacyUrl); }
