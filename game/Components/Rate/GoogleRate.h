// GoogleRate: the store-link control of the rating follow-up panel.
//
// What it does: Yes opens the game's store page and hides the follow-up panel
// (its object's parent). On a phone the page is the Android store's,
// "market://details?id=" + the package identifier; on a desktop system no
// application answers that address, so the project's web page opens instead.
// What it assumes: it sits on a control that is a direct child of the panel.
// How it works: StoreAddress picks the address for the system the game was
// built for; the platform opens it (a headless run only records it).
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class GoogleRate : public engine::Component {
public:
    static constexpr std::string_view kStorePrefix = "market://details?id=";
#if defined(__ANDROID__)
    static constexpr bool kDesktop = false;
#else
    static constexpr bool kDesktop = true;
#endif

    // Opens the store page and hides the follow-up panel.
    void Yes();

    // The store page for a package: the Android store link on a phone, the web page on a desktop.
    static std::string StoreAddress(std::string_view packageId, bool desktop);
    // The project's web page.
    static std::string WebPage();
};
