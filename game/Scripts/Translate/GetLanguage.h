// GetLanguage: stores the system language under "language" at its first frame,
// then releases every label waiting to be translated.
#pragma once
#include "engine/core/Component.h"

class GetLanguage : public engine::Component {
public:
    void start() override;
};
