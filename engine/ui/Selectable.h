// Selectable: a control the player presses (a button, an input field).
//
// The event system tells a selectable when the pointer hovers it, presses it,
// leaves it and clicks it, and when it becomes or stops being the current
// selection. The selectable shows those states by tinting its target graphic
// (by default the image or text on its own object), so game code stays free
// to set the graphic's colour. A control that is not interactable ignores the
// pointer and shows its disabled look.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tints of the four looks; they multiply the target graphic's colour.
struct SelectableLooks {
    Color normal{1, 1, 1, 1};
    Color hovered{0.95f, 0.95f, 0.95f, 1};
    Color pressed{0.82f, 0.82f, 0.82f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The graphic that shows the looks (default: the first graphic on this object).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_.reset(g), applyLook(); }
    const SelectableLooks& looks() const { return looks_; }
    void setLooks(const SelectableLooks& looks) { looks_ = looks, applyLook(); }

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    // Pointer states, set by the event system.
    void setHovered(bool on);
    void setPressed(bool on);
    // The pointer was pressed and released over this control.
    virtual void click() {}
    // This control became / stopped being the current selection.
    virtual void select() {}
    virtual void deselect() {}

    void onEnable() override { applyLook(); }
    void onDisable() override;

protected:
    void applyLook();

private:
    mutable ComponentRef<Graphic> target_;
    SelectableLooks looks_;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
