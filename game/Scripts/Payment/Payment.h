// Payment: the marker of the gallery's daily payment object.
//
// What it does: nothing of its own; PaymentEveryDay beside it opens the
// every-day panel. What it assumes: nothing. How it works: it exists so the
// gallery's payment object is found by its component.
#pragma once
#include "engine/core/Component.h"

class Payment : public engine::Component {};
