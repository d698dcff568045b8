// ActivePlatform: marks a scene object as belonging to one build.
//
// What it does: an object marked WebGL belongs to the web build and is
// destroyed the moment it is enabled in this one; an Android object stays.
// What it assumes: the scene sets `platform`.
// How it works: the test runs in every enabled call, so an object shown late
// goes as soon as it is shown.
#pragma once
#include "engine/core/Component.h"

class ActivePlatform : public engine::Component {
public:
    enum class Platform { Android = 0, WebGL = 1 };

    Platform platform = Platform::Android;

    ActivePlatform() = default;
    explicit ActivePlatform(Platform p) : platform(p) {}

    // Removes an object of the web build.
    void onEnable() override;
};
