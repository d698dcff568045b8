// BlockTemplate: the object template of a block, shared by the level and the constructor.
//
// Root: Block, a sprite renderer drawing the unit square with a hairline gap
// of screen pixels around it once blocks are large enough on screen to show
// one (small blocks, as in thumbnails, touch their neighbours), a box trigger
// collider covering the unit square; tag "block". Child 0, "Number": the
// world-space text that shows the number. Nothing else.
#pragma once
#include "engine/core/Template.h"

struct BlockTemplate {
    // Screen pixels left out on each side of a block drawn large: neighbours show a hairline between them.
    static constexpr float kGapPixels = 0.75f;
    // The template, with the given root scale.
    static engine::Template make(engine::Vec3 scale = {1, 1, 1});
};
