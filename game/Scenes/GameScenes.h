// Registers the game's three scenes with the scene manager, in build order:
// "Menu" (0), "Level" (1), "Constukt" (2).
#pragma once

namespace engine {
class SceneManager;
}

void registerGameScenes(engine::SceneManager& scenes);
