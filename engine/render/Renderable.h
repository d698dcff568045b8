// The common face of components that draw something in the world (sprites, world text).
//
// Code that measures what an object shows (the thumbnail capture fits its
// camera to it) finds these with dynamic_cast and asks for their world bounds.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Renderable : public Component {
public:
    // The axis-aligned world box around what this component draws.
    virtual Bounds worldBounds() const = 0;
    // Higher orders draw on top of lower ones.
    virtual int sortingOrder() const = 0;
};

}  // namespace engine
