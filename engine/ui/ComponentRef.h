// A non-owning reference to a component that notices when it is destroyed.
//
// UI pieces point at each other (a button at the image it tints, a scroll view
// at its content, the event system at the selected control). Those targets may
// be destroyed by game code at any time; the reference keeps the component's
// alive token and answers null once the component is gone, so no one ever
// touches a destroyed component.
#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) { reset(component); }  // NOLINT: implicit from a pointer reads naturally

    // Points at `component` (null clears).
    void reset(T* component) {
        ptr_ = component;
        alive_ = component ? component->aliveToken() : std::weak_ptr<const void>{};
    }
    // The component, or null when it was never set or has been destroyed.
    T* get() const { return (ptr_ && !alive_.expired() && !ptr_->destroyRequested()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is(const T* other) const { return other && get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace engine
