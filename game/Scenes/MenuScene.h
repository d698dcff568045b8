// Builds the "Menu" scene's tree.
#pragma once

namespace engine {
class Scene;
}

void buildMenuScene(engine::Scene& scene);
