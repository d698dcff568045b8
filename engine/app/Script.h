// Scripts: input steps for headless runs and end-to-end tests.
//
// One step per line, '#' starts a comment; screen pixels with the origin at
// the bottom-left. Every step takes one frame unless it says otherwise:
//   wait N                  N frames with no input
//   press X Y | move X Y | release
//   tap X Y                 press, release in the next frame (2 frames)
//   drag X1 Y1 X2 Y2 N      press, N frames of moves, release (N + 2 frames)
//   touch ID X Y | untouch ID   a finger goes down or moves / goes up
//   wheel V                 the wheel axis (0.1 is one notch up)
//   click PATH              press and release at the centre of the UI object with that scene path
//   key NAME                a key press (SDL key name: Escape, F11, Backspace, 5 ...)
//   type TEXT               text typed into the focused field
//   screenshot FILE | dump FILE   written at the end of that frame
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;
class Scene;

// One frame's worth of script input.
struct ScriptAction {
    enum class Kind { None, Press, Move, Release, TouchDown, TouchUp, Wheel, ClickPress, Key, Type, Screenshot, Dump };
    Kind kind = Kind::None;
    Vec2 position;
    int finger = 0;
    float value = 0;
    std::string text;  // path, key name, typed text or file
    int line = 0;
    ScriptAction() = default;
    explicit ScriptAction(Kind k) : kind(k) {}
};

struct ScriptParse {
    std::vector<ScriptAction> frames;  // one action per frame, in order
    std::string error;                 // "line N: ..." when the script is refused
};

// Parses a script; a malformed line refuses the whole script with its line number.
ScriptParse parseScript(std::string_view text);

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptAction> frames) : frames_(std::move(frames)) {}

    // Queues this frame's input; call before Input::beginFrame().
    void beginFrame(Input& input, const Scene* scene);
    // The screenshot or dump file due at the end of this frame, if any.
    const ScriptAction* outputDue() const;
    // Moves on to the next frame's action.
    void endFrame();
    bool finished() const { return next_ >= frames_.size(); }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<ScriptAction> frames_;
    std::size_t next_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace engine
