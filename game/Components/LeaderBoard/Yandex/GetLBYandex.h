// GetLBYandex: the web build's leaderboard reader.
//
// What it does: nothing in this build; the web build fills the leaderboard
// from its platform. What it assumes: nothing. How it works: it exists so the
// scene has the same shape in every build.
#pragma once
#include "engine/core/Component.h"

class GetLBYandex : public engine::Component {};
