/*
 * Sends the player to the address that fits the build; Yes opens it first and hides the parent
 * after, and a control without a parent still opens the page.
 */
#include "Components/Rate/GoogleRate.h"

#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

std::string GoogleRate::WebPage() { return TESSERA_WEB_URL; }

std::string GoogleRate::StoreAddress(std::string_view packageId, bool desktop) {
    if (desktop) return WebPage();
    return std::string(kStorePrefix) + std::string(packageId);
}

void GoogleRate::Yes() {
    auto& system = engine::App::get().services().system();
    system.openUrl(StoreAddress(system.packageId(), kDesktop));
    if (engine::SceneObject* panel = object().parent()) panel->setActive(false);
}
