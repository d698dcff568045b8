// Object templates: a recipe that builds a fresh object tree with its components.
//
// Root properties (the local scale) are applied to every instance after the
// recipe ran, so changing them changes later instances (the constructor sets
// the block template's scale before each build).
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    Vec3 rootScale{1, 1, 1};
};

}  // namespace engine
