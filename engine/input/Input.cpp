/*
 * Collects input events in a queue and turns them into one frame's state. The feeding calls only
 * append to the queue; beginFrame() clears what lasted a single frame, then replays the events in
 * order through apply(), which alone changes the pointer, touches, wheel, keys and text. When an
 * event would put a press and its release in one frame, it and everything after it are held over,
 * and the next beginFrame() replays them before newer events. The query methods read the state
 * that results.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

float Input::axis(std::string_view name) const { return name == "Mouse ScrollWheel" ? wheel_ : 0.0f; }

bool Input::keyPressed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

// Without a hit test installed, nothing counts as over the UI.
bool Input::pointerOverUI() const { return uiHitTest && uiHitTest(pointer_); }

bool Input::touchOverUI(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return uiHitTest && uiHitTest(t.position);
    // A finger that is not in the touch list is over nothing.
    return false;
}

void Input::pressPointer(Vec2 screen) { queue_.push_back({Event::Kind::Press, screen}); }
void Input::movePointer(Vec2 screen) { queue_.push_back({Event::Kind::Move, screen}); }
// The position is a filler: apply() does not read it for a release.
void Input::releasePointer() { queue_.push_back({Event::Kind::Release, pointer_}); }
void Input::touchDown(int fingerId, Vec2 screen) { queue_.push_back({Event::Kind::TouchDown, screen, fingerId}); }
void Input::touchUp(int fingerId) { queue_.push_back({Event::Kind::TouchUp, {}, fingerId}); }
void Input::addWheel(float value) { queue_.push_back({Event::Kind::Wheel, {}, 0, value}); }
void Input::pressKey(std::string name) { queue_.push_back({Event::Kind::Key, {}, 0, 0, std::move(name)}); }
void Input::typeText(std::string_view text) { queue_.push_back({Event::Kind::Text, {}, 0, 0, std::string(text)}); }

void Input::beginFrame() {
    pressed_ = released_ = false;
    wheel_ = 0;
    keys_.clear();
    text_.clear();
    // Ended touches stay listed for the frame in which they ended, so readers can see the phase,
    // and go here.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {};
    }
    // Worked out before the events run, and a release does not clear it, so held_ stays true
    // through the release frame and drops in the next.
    held_ = mouseDown_ || touchPointer_;

    std::vector<Event> events;
    events.swap(deferred_);
    events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();

    auto touchIndex = [this](int finger) {
        for (std::size_t i = 0; i < touches_.size(); ++i)
            if (touches_[i].fingerId == finger) return static_cast<int>(i);
        return -1;
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        // Looked up anew for each event, because the events applied before it may have added
        // touches.
        const int ti = (e.kind == Event::Kind::TouchDown || e.kind == Event::Kind::TouchUp) ? touchIndex(e.finger) : -1;
        // A press and its release never share a frame: the rest waits for the next one.
        const bool split = (e.kind == Event::Kind::Release && pressed_) || (e.kind == Event::Kind::Press && released_) ||
                           (e.kind == Event::Kind::TouchUp && ti >= 0 && touches_[ti].phase == Touch::Phase::Began) ||
                           (e.kind == Event::Kind::TouchDown && ti >= 0 && touches_[ti].phase == Touch::Phase::Ended);
        if (split) {
            // The whole tail moves, not just the blocked event, so order is kept: press, release,
            // press queued together take three frames.
            deferred_.assign(std::make_move_iterator(events.begin() + static_cast<long>(i)),
                             std::make_move_iterator(events.end()));
            break;
        }
        apply(e);
    }
}

void Input::apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Press:
            mouseDown_ = true;
            pressed_ = held_ = true;
            pointer_ = e.position;
            break;
        case Event::Kind::Move:
            pointer_ = e.position;
            break;
        case Event::Kind::Release:
            // A release with no mouse press before it is ignored, so released_ is not raised for
            // it.
            if (!mouseDown_) break;
            mouseDown_ = false;
            released_ = true;
            break;
        case Event::Kind::TouchDown: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
            if (it == touches_.end()) {
                touches_.push_back({e.finger, e.position, {}, Touch::Phase::Began});
                if (touches_.size() == 1) {
                    touchPointer_ = true;
                    pressed_ = held_ = true;
                    pointer_ = e.position;
                }
            } else {
                // Several moves in one frame add up: from x 10 to 13 to 18 gives a delta of 8.
                it->deltaPosition = it->deltaPosition + (e.position - it->position);
                it->position = e.position;
                // A finger that lands and moves in the same frame still reads as Began.
                if (it->phase != Touch::Phase::Began) it->phase = Touch::Phase::Moved;
                if (it == touches_.begin() && touchPointer_) pointer_ = e.position;
            }
            break;
        }
        case Event::Kind::TouchUp: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
            if (it == touches_.end()) break;
            it->phase = Touch::Phase::Ended;
            const bool anyLeft = std::any_of(touches_.begin(), touches_.end(),
                                             [](const Touch& t) { return t.phase != Touch::Phase::Ended; });
            // The pointer is released only when the last finger has lifted, not when one of
            // several does.
            if (touchPointer_ && !anyLeft) {
                touchPointer_ = false;
                released_ = true;
            }
            break;
        }
        case Event::Kind::Wheel:
            // Summed, so two notches of 0.1 in a frame read as 0.2.
            wheel_ += e.value;
            break;
        case Event::Kind::Key:
            keys_.push_back(e.text);
            break;
        case Event::Kind::Text:
            text_ += e.text;
            break;
    }
}

}  // namespace engine
