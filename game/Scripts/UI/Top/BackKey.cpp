/*
 * Turns a press of either key into at most one action per frame. The update polls the input and
 * hands over to Back(), which asks topPanel() for a panel to close and, failing that, starts the
 * move to the menu through Panels. Closing therefore takes priority over leaving.
 */
#include "Scripts/UI/Top/BackKey.h"

#include "Scripts/UI/Loading.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/app/App.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PanelMotion.h"

void BackKey::update() {
    const engine::Input& input = engine::App::get().input();
    for (std::string_view key : kKeys)
        if (input.keyPressed(key)) {
            Back();
            return;  // Escape and back in one frame are one press
        }
}

BackKey::Closable* BackKey::topPanel() {
    for (auto it = closable.rbegin(); it != closable.rend(); ++it) {
        if (!it->panel || !it->panel->activeInHierarchy()) continue;
        // A hiding panel can still be active, so it is skipped and a second press reaches the one
        // below.
        const auto* motion = it->panel->getComponent<engine::PanelMotion>();
        if (motion && motion->hiding()) continue;
        return &*it;
    }
    return nullptr;
}

bool BackKey::Back() {
    if (Closable* top = topPanel()) {
        if (top->close)
            top->close();
        else if (auto* motion = top->panel->getComponent<engine::PanelMotion>())
            motion->hide();
        else
            top->panel->setActive(false);
        return true;
    }
    if (!panels || leaving_) return false;
    if (loading && loading->object().activeInHierarchy()) return false;
    leaving_ = true;
    panels->InMenu();
    return true;
}
