// YandexData: a component of the web build, carried by the menu scene.
//
// What it does: nothing in this build; the web build keeps the player's data
// with its web platform. What it assumes: nothing. How it works: it exists so
// the scene has the same shape in every build.
#pragma once
#include "engine/core/Component.h"

class YandexData : public engine::Component {};
