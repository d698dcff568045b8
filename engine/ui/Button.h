// Button: a control that runs its click handlers when the player taps it.
//
// Handlers are kept in an engine event: each is subscribed with the component
// that owns it, so a handler whose owner has been destroyed is never called.
// The event system makes the button the current selection before it clicks
// it, so a handler shared by many buttons (the palette, the gallery cards)
// asks the event system which one was pressed.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // The click handlers.
    Event& onClick() { return onClick_; }
    // Adds a click handler owned by `owner` (null: lives as long as the button).
    Event::Id addListener(const Component* owner, std::function<void()> handler) {
        return onClick_.subscribe(owner, std::move(handler));
    }
    // Runs the click handlers once (an interactable button only).
    void click() override;

private:
    Event onClick_;
};

}  // namespace engine
