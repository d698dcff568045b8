// BlockTemplate: the object template of a block, shared by the level and the constructor.
//
// Root: Block, a sprite renderer drawing a square a little smaller than the
// block (a hairline gap shows between neighbours), a box trigger collider
// covering the whole unit square; tag "block". Child 0, "Number": the
// world-space text that shows the number. Nothing else.
#pragma once
#include "engine/core/Template.h"

struct BlockTemplate {
    // Side of the drawn square in block units: the rest is the gap between blocks.
    static constexpr float kDrawnSide = 0.94f;
    // The template, with the given root scale.
    static engine::Template make(engine::Vec3 scale = {1, 1, 1});
};
