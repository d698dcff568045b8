// Builds the "Constukt" scene's tree.
#pragma once

namespace engine {
class Scene;
}

void buildConstuktScene(engine::Scene& scene);
