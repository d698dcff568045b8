// EventSystem: routes the pointer to the user interface, one per scene.
//
// Each frame, before any game update (it runs first in the frame), it lays
// out the scene's canvases and reads the primary pointer from Input:
// - a press goes to the topmost shown graphic that takes pointer input (or a
//   scroll viewport); the control above it (a button, an input field) becomes
//   the pressed control and the current selection; a press on no control
//   clears the selection;
// - a release over the same control clicks it, in the same frame;
// - a pointer that moves more than a few pixels while pressed over a scroll
//   view starts a drag: the press no longer clicks, the content follows the
//   finger, and on release glides on;
// - the wheel scrolls the scroll view under the pointer; typed text and edit
//   keys go to the focused input field; hover looks follow the mouse.
// It answers whether a screen point is over the user interface (any graphic
// that takes pointer input, or a scroll viewport) and hands that test to
// Input, so world input (the camera, the brush) can leave such presses alone.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Input;
class Scene;
class ScrollView;
class UiPainter;

class EventSystem : public Component {
public:
    explicit EventSystem(Input& input) : input_(input) {}
    ~EventSystem() override;

    // The scene's event system (looked for on the root objects first), or null.
    static EventSystem* find(const Scene& scene);

    Input& input() const { return input_; }
    // Runs before every game update, so clicks reach their handlers in the frame of the release.
    int executionOrder() const override { return -1000; }

    // Whether a screen point is over a shown graphic that takes pointer input (or a scroll viewport).
    bool isPointerOverUI(Vec2 screen) const;
    // The currently selected control's object (the button just pressed), or null.
    SceneObject* currentSelectedObject() const;
    Selectable* currentSelection() const { return selected_.get(); }
    // Makes `s` the current selection (null clears); the old one is told it lost it.
    void setSelected(Selectable* s);
    // Pixels the pointer must move while pressed before a scroll view takes it as a drag.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Adds a canvas to route to and draw (canvases do this themselves when enabled).
    void addCanvas(Canvas& canvas);
    // Lays out every shown canvas.
    void layout();
    // Draws every shown canvas, lowest sort order first; call after the world is drawn.
    void draw(UiPainter& painter);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Hit {
        const Canvas::Element* element = nullptr;
    };
    // The topmost element under a screen point over all canvases.
    Hit raycast(Vec2 screen) const;
    // The interactable control at or above the hit object, or null.
    Selectable* selectableAt(Hit hit) const;
    ScrollView* scrollViewAt(Hit hit) const;
    void pressAt(Vec2 p);
    void dragTo(Vec2 p);
    void releaseAt(Vec2 p);
    void hoverAt(Vec2 p);
    void wheelAt(Vec2 p, float value);
    void sendKeys();
    void installHitTest();
    void removeHitTest();

    Input& input_;
    std::vector<ComponentRef<Canvas>> canvases_;
    ComponentRef<Selectable> selected_, pressed_, hovered_;
    ComponentRef<ScrollView> dragCandidate_, dragging_;
    Vec2 pressPosition_{}, lastPointer_{};
    float dragThreshold_ = 12;
    bool pressActive_ = false;
    UiMesh mesh_;
};

}  // namespace engine
