/*
 * Carries out both buttons through the scene manager, putting the time scale back to 1 before each
 * load is requested; the dataManager and loading pointers are optional, and without them those
 * steps are skipped.
 */
#include "Scripts/UI/Top/Panels.h"

#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/Loading.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void Panels::Restart() {
    if (dataManager) dataManager->ResetArt();
    scene().manager().time().setTimeScale(1);
    scene().manager().loadScene(scene().buildIndex());
}

void Panels::InMenu() {
    if (loading) {
        loading->object().setActive(true);
        loading->Save();
    }
    scene().manager().time().setTimeScale(1);
    invoke([this] { InMenuInvoke(); }, 0.1);
}

void Panels::InMenuInvoke() {
    if (dataManager) dataManager->SaveBlocks();
    scene().manager().loadScene("Menu");
}
