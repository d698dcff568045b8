// Black: turns the art's blocks grey for its outline image.
//
// What it does: BlackArt() gives every direct child of the object a grey of
// its own red channel: a sprite coloured (r, g, b, a) becomes (r, r, r, 1).
// What it assumes: the object's children are the blocks, each drawing its
// square with a sprite renderer on its root; children without one are left
// alone.
// How it works: one pass over the children, in order.
#pragma once
#include "engine/core/Component.h"

class Black : public engine::Component {
public:
    // Greys every direct child's sprite by its red channel.
    void BlackArt();
};
