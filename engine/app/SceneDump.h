// The scene dump: every object of the scene in tree order, as one JSON document
// {"scene": NAME, "frame": N, "screen": [W, H], "objects": [...]}, for tests and tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;

struct DumpExtras {
    std::vector<std::string> openedUrls;  // addresses the game asked to open (headless runs)
};

// The scene as a JSON text.
std::string dumpScene(const Scene& scene, std::uint64_t frame, Vec2 screen, const DumpExtras& extras = {});

}  // namespace engine
