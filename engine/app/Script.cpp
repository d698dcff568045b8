/*
 * Parses a text script into a flat list with one action per frame, then plays that list into
 * Input. Steps that last several frames are expanded while parsing, so the player needs nothing
 * but an index. In each frame the caller runs beginFrame, then asks outputDue, then calls
 * endFrame; the first two look at the same action, and only endFrame moves on. Errors in the text
 * refuse the whole script, while a click whose target cannot be found is noted during play and the
 * script continues.
 */
#include "engine/app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The longest script we play: about four and a half hours at 60 frames a
// second. A larger count is a typing slip, and would fill memory before the
// run starts.
constexpr std::size_t kMaxFrames = 1'000'000;

// A finite number: "nan" and "inf" are no place on the screen.
bool toFloat(const std::string& s, float& out) {
    // from_chars stops at the first character that does not fit, so the end check refuses "12px".
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers only: for "3.5" parsing stops at the point and the end check fails. A number too
// large for int is refused through ec.
bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Returns what follows the step's name with its inner spaces kept, so a scene path or typed text
// may hold several words. Leading blanks are cut, trailing ones stay.
std::string restOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    const auto first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : rest.substr(first);
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
    ScriptParse out;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNo = 0;
    using K = ScriptAction::Kind;
    // Drops the frames gathered so far, so a refused script can't be played in part. lineNo is
    // captured by reference and names the line being read at the time of the call.
    auto refuse = [&](const std::string& why) {
        out.frames.clear();
        out.error = "line " + std::to_string(lineNo) + ": " + why;
        return out;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        // The comment is cut before the step is read, so '#' also ends the text of a type or click
        // step.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string step;
        // Blank lines and lines with only a comment take no frame.
        if (!(words >> step)) continue;
        // Whether `n` more frames keep the script within kMaxFrames.
        auto room = [&](std::size_t n) { return n <= kMaxFrames - std::min(out.frames.size(), kMaxFrames); };
        auto tooLong = [&] { return refuse("the script runs longer than " + std::to_string(kMaxFrames) + " frames"); };
        // Stamps the source line on the action; the player quotes it when a click finds no target.
        auto add = [&](ScriptAction a) {
            a.line = lineNo;
            out.frames.push_back(std::move(a));
        };
        std::vector<std::string> args;
        // These steps take the rest of the line as one argument, so they are handled before the
        // line is split into words.
        if (step == "click" || step == "screenshot" || step == "dump" || step == "type" || step == "key") {
            const std::string rest = restOfLine(words);
            if (rest.empty()) return refuse(step + " needs an argument");
            const K kind = step == "click" ? K::ClickPress
                           : step == "screenshot" ? K::Screenshot
                           : step == "dump"       ? K::Dump
                           : step == "type"       ? K::Type
                                                  : K::Key;
            ScriptAction a{kind};
            a.text = rest;
            add(a);
            // The release fills a frame of its own, so a click lasts two frames.
            if (kind == K::ClickPress) add(ScriptAction{K::Release});
            continue;
        }
        for (std::string w; words >> w;) args.push_back(w);
        // The count must match exactly. It also guards the indexing of args in floats() and
        // toInt(), so it has to stay first in each condition.
        auto needs = [&](std::size_t n) { return args.size() == n; };
        float f[5] = {};
        auto floats = [&](std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                if (!toFloat(args[i], f[i])) return false;
            return true;
        };
        if (step == "wait") {
            int n = 0;
            if (!needs(1) || !toInt(args[0], n) || n < 0) return refuse("wait needs a number of frames");
            // Asked before the loop, so a huge count is refused without allocating its frames.
            // With 999,990 frames gathered, "wait 20" fails because only 10 are left.
            if (!room(static_cast<std::size_t>(n))) return tooLong();
            for (int i = 0; i < n; ++i) add(ScriptAction{K::None});
        } else if (step == "press" || step == "move" || step == "tap") {
            if (!needs(2) || !floats(2)) return refuse(step + " needs X Y");
            ScriptAction a{step == "move" ? K::Move : K::Press};
            a.position = {f[0], f[1]};
            add(a);
            if (step == "tap") add(ScriptAction{K::Release});
        } else if (step == "release") {
            if (!needs(0)) return refuse("release takes no arguments");
            add(ScriptAction{K::Release});
        } else if (step == "drag") {
            int n = 0;
            if (!needs(5) || !floats(4) || !toInt(args[4], n) || n < 1) return refuse("drag needs X1 Y1 X2 Y2 N");
            // Widened before the 2 is added for press and release, so the largest int cannot
            // overflow.
            if (!room(static_cast<std::size_t>(n) + 2)) return tooLong();
            ScriptAction press{K::Press};
            press.position = {f[0], f[1]};
            add(press);
            // Counting from 1 to n skips the start, where the press already is, and makes t
            // exactly 1 on the last move. "drag 0 0 100 0 4" presses at x 0, moves to 25, 50, 75
            // and 100, then releases: 6 frames.
            for (int i = 1; i <= n; ++i) {
                // In double: the span between two far-apart floats can overflow a float.
                const double t = static_cast<double>(i) / n;
                auto between = [t](float from, float to) { return static_cast<float>(from + (double(to) - from) * t); };
                ScriptAction move{K::Move};
                move.position = {between(f[0], f[2]), between(f[1], f[3])};
                add(move);
            }
            add(ScriptAction{K::Release});
        } else if (step == "touch") {
            int id = 0;
            if (!needs(3) || !toInt(args[0], id)) return refuse("touch needs ID X Y");
            std::string xs = args[1], ys = args[2];
            if (!toFloat(xs, f[0]) || !toFloat(ys, f[1])) return refuse("touch needs ID X Y");
            ScriptAction a{K::TouchDown};
            a.finger = id;
            a.position = {f[0], f[1]};
            add(a);
        } else if (step == "untouch") {
            int id = 0;
            if (!needs(1) || !toInt(args[0], id)) return refuse("untouch needs ID");
            ScriptAction a{K::TouchUp};
            a.finger = id;
            add(a);
        } else if (step == "wheel") {
            if (!needs(1) || !floats(1)) return refuse("wheel needs a value");
            ScriptAction a{K::Wheel};
            a.value = f[0];
            add(a);
        } else {
            return refuse("unknown step '" + step + "'");
        }
        if (out.frames.size() > kMaxFrames) return tooLong();
    }
    // A text with no steps gives no frames and no error, and its player is finished from the
    // start.
    return out;
}

// Feeds the current action to Input. With mobile input the pointer steps become finger 0, where a
// move is another touchDown at the new place; otherwise they drive the mouse pointer. Calling it
// twice without endFrame would queue the same action twice.
void ScriptPlayer::beginFrame(Input& input, const Scene* scene) {
    if (finished()) return;
    const ScriptAction& a = frames_[next_];
    using K = ScriptAction::Kind;
    const bool asTouch = input.mobile();
    switch (a.kind) {
        case K::Press:
            if (asTouch) input.touchDown(0, a.position);
            else input.pressPointer(a.position);
            break;
        case K::Move:
            if (asTouch) input.touchDown(0, a.position);
            else input.movePointer(a.position);
            break;
        case K::Release:
            if (asTouch) input.touchUp(0);
            else input.releasePointer();
            break;
        case K::TouchDown: input.touchDown(a.finger, a.position); break;
        case K::TouchUp: input.touchUp(a.finger); break;
        case K::Wheel: input.addWheel(a.value); break;
        case K::Key: input.pressKey(a.text); break;
        case K::Type: input.typeText(a.text); break;
        case K::ClickPress: {
            // The path is looked up when the frame plays, not when the script is parsed, because
            // the object need only exist by then.
            const SceneObject* target = scene ? scene->findByPath(a.text) : nullptr;
            std::optional<Rect2> rect;
            if (target)
                for (auto& c : target->components())
                    if ((rect = c->screenRect())) break;
            if (!rect) {
                // A missing scene, a missing object and an object without a rectangle all end
                // here. The release in the next frame is still played.
                errors_.push_back("script line " + std::to_string(a.line) + ": no user-interface object at '" + a.text + "'");
                break;
            }
            if (asTouch) input.touchDown(0, rect->center());
            else {
                input.movePointer(rect->center());
                input.pressPointer(rect->center());
            }
            break;
        }
        case K::None:
        case K::Screenshot:
        case K::Dump: break;
    }
}

// The pointer refers to the player's own list, so it must not outlive the player. Call this before
// endFrame, which would move on to the next action.
const ScriptAction* ScriptPlayer::outputDue() const {
    if (finished()) return nullptr;
    const ScriptAction& a = frames_[next_];
    return (a.kind == ScriptAction::Kind::Screenshot || a.kind == ScriptAction::Kind::Dump) ? &a : nullptr;
}

void ScriptPlayer::endFrame() {
    if (!finished()) ++next_;
}

}  // namespace engine
