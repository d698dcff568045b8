// Theme: the game's one visual design, shared by the three scenes.
//
// A calm, warm palette: an off-white ground, white rounded cards with soft
// shadows, one soft blue accent, coral for warnings and gold for coins.
#pragma once
#include "engine/core/Math.h"

struct Theme {
    static constexpr engine::Color ground{0.955f, 0.945f, 0.925f, 1};     // scene background
    static constexpr engine::Color surface{1, 1, 1, 1};                   // cards and panels
    static constexpr engine::Color surfaceSoft{0.985f, 0.975f, 0.96f, 1}; // bars
    static constexpr engine::Color accent{0.33f, 0.52f, 0.82f, 1};        // primary controls
    static constexpr engine::Color accentSoft{0.84f, 0.89f, 0.97f, 1};    // selection, tracks
    static constexpr engine::Color coral{0.94f, 0.50f, 0.43f, 1};         // warnings, restart
    static constexpr engine::Color gold{0.98f, 0.77f, 0.29f, 1};          // coins
    static constexpr engine::Color green{0.39f, 0.72f, 0.52f, 1};         // success
    static constexpr engine::Color ink{0.20f, 0.22f, 0.28f, 1};           // text
    static constexpr engine::Color inkSoft{0.46f, 0.49f, 0.56f, 1};       // secondary text
    static constexpr engine::Color onAccent{1, 1, 1, 1};                  // text on accent
    static constexpr engine::Color dim{0.08f, 0.09f, 0.12f, 0.45f};       // behind modal panels

    static constexpr float radius = 36;       // card corners, canvas units
    static constexpr float radiusSmall = 22;  // buttons
    static constexpr float textLarge = 64;
    static constexpr float textMedium = 46;
    static constexpr float textSmall = 36;
    static constexpr float textShrinkLimit = 0.55f;  // labels shrink to fit down to this share of their size
};
