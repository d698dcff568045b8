// InitializeAdMob: starts the ads platform once, at its first frame.
#pragma once
#include "engine/core/Component.h"

class InitializeAdMob : public engine::Component {
public:
    void start() override;
};
