// Feeds arbitrary text to the script reader, then plays what it accepts.
//
// A refused script names its line and keeps no steps; an accepted one is played
// frame by frame into the input state, with "click" steps looked up in a small
// scene, the way a headless run does it.
#include <algorithm>
#include <cmath>

#include "engine/app/Script.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "fuzz/RecordRoundTrip.h"

namespace {

// Playing costs a little per frame; long scripts are checked for what the reader gives only.
constexpr std::size_t kPlayedFrames = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    engine::ScriptParse parsed = engine::parseScript(text);
    if (!parsed.error.empty()) {
        if (!parsed.frames.empty()) fuzz::fail("a refused script kept its steps");
        if (!parsed.error.starts_with("line ")) fuzz::fail("a refusal does not name its line:", parsed.error);
        return 0;
    }
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const engine::ScriptAction& a : parsed.frames) {
        if (a.line < 1 || a.line > lines) fuzz::fail("a step has a line number outside the script");
        if (!std::isfinite(a.position.x) || !std::isfinite(a.position.y) || !std::isfinite(a.value))
            fuzz::fail("a step has a position or value that is not a finite number");
    }
    if (parsed.frames.size() > kPlayedFrames) return 0;

    engine::SceneManager manager;
    engine::Scene scene(manager, "Fuzz", 0);
    engine::SceneObject& canvas = scene.createObject("Canvas");
    scene.createObject("Button", &canvas);
    engine::Input input;
    input.setMobile(size % 2 == 1);
    engine::ScriptPlayer player(std::move(parsed.frames));
    while (!player.finished()) {
        player.beginFrame(input, &scene);
        input.beginFrame();
        player.outputDue();
        player.endFrame();
    }
    return 0;
}
