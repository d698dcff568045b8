// Builds the "Level" scene's tree.
#pragma once

namespace engine {
class Scene;
}

void buildLevelScene(engine::Scene& scene);
