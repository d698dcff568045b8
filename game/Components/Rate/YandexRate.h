// YandexRate: the web build's rating hook.
//
// What it does: nothing in this build; the web build asks its platform for a
// rating instead. What it assumes: the scene sets `openRate`. How it works: it
// only holds the reference, so the scene has the same shape in every build.
#pragma once
#include "Components/Rate/OpenRate.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"

class YandexRate : public engine::Component {
public:
    engine::ComponentRef<OpenRate> openRate;
};
