/*
 * Turns the pointer, the wheel and the keys into presses, clicks, drags, hover looks and edits on
 * the listed canvases. update() lays the canvases out first, because raycast() reads the list that
 * layout builds, then handles press, drag, release, hover, wheel and keys in that order, so a
 * press and release reported in one frame still click. A press fills pressed_ and dragCandidate_;
 * dragTo() may turn it into a drag, which fills dragging_ and empties pressed_, and releaseAt()
 * ends whichever is left. Targets are held as ComponentRefs, so one destroyed between frames reads
 * as null.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// The hit test handed to Input; it names its event system so only that one removes it.
struct HitTestHook {
    const EventSystem* owner;
    bool operator()(Vec2 p) const { return owner->isPointerOverUI(p); }
};

// The first enabled component of type T on `o` or above it.
template <class T>
T* findUpwards(SceneObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->getComponent<T>(); t && t->enabled()) return t;
    return nullptr;
}
}  // namespace

// The hook in Input holds a bare pointer to this object, so it has to go before the object does.
EventSystem::~EventSystem() { removeHitTest(); }

EventSystem* EventSystem::find(const Scene& scene) {
    for (const auto& root : scene.roots())
        if (EventSystem* es = root->getComponent<EventSystem>()) return es;
    // No event system sits on a root, so the whole scene is walked. The walk is not cut short; the
    // test on `found` keeps the first match.
    EventSystem* found = nullptr;
    scene.forEachObject([&](SceneObject& o) {
        if (!found) found = o.getComponent<EventSystem>();
    });
    return found;
}

void EventSystem::installHitTest() { input_.uiHitTest = HitTestHook{this}; }

void EventSystem::removeHitTest() {
    // target() is null when Input holds no hook or another kind of callable. The owner check
    // leaves in place a hook that another event system installed since.
    if (const auto* hook = input_.uiHitTest.target<HitTestHook>(); hook && hook->owner == this) input_.uiHitTest = nullptr;
}

void EventSystem::onEnable() {
    installHitTest();
    // Gathers the canvases that are already enabled. addCanvas() ignores one it has, so enabling
    // this system again adds no duplicates.
    scene().forEachObject([this](SceneObject& o) {
        if (Canvas* c = o.getComponent<Canvas>(); c && c->isActiveAndEnabled()) addCanvas(*c);
    });
}

// Drops a gesture halfway without clicking, so no control keeps its pressed or hovered look and no
// scroll view stays in a drag. The selection and the canvas list are kept.
void EventSystem::onDisable() {
    removeHitTest();
    if (ScrollView* sv = dragging_.get()) sv->endDrag();
    if (Selectable* s = pressed_.get()) s->setPressed(false);
    if (Selectable* s = hovered_.get()) s->setHovered(false);
    pressed_.reset(nullptr);
    hovered_.reset(nullptr);
    dragging_.reset(nullptr);
    dragCandidate_.reset(nullptr);
    pressActive_ = false;
}

void EventSystem::addCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [](const ComponentRef<Canvas>& c) { return !c; });
    if (std::any_of(canvases_.begin(), canvases_.end(), [&](const ComponentRef<Canvas>& c) { return c.is(&canvas); })) return;
    canvases_.emplace_back(&canvas);
    // Sort orders are read at this point. The sort is stable, so canvases of equal order stay as
    // they were added, the later one drawn over the earlier.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const ComponentRef<Canvas>& a, const ComponentRef<Canvas>& b) {
                         return (a ? a->sortOrder() : 0) < (b ? b->sortOrder() : 0);
                     });
}

void EventSystem::layout() {
    for (const auto& c : canvases_)
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) canvas->layout();
}

void EventSystem::draw(UiPainter& painter) {
    for (const auto& c : canvases_)
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) canvas->draw(painter, mesh_);
}

EventSystem::Hit EventSystem::raycast(Vec2 p) const {
    // The list is sorted for drawing, so the topmost canvas is last and the walk goes backward.
    // Testing i before lowering it keeps the unsigned index from wrapping, also for an empty list.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        const Canvas* canvas = canvases_[i].get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (const Canvas::Element* e = canvas->hitTest(p)) return {e};
    }
    return {};
}

bool EventSystem::isPointerOverUI(Vec2 screen) const { return raycast(screen).element != nullptr; }

SceneObject* EventSystem::currentSelectedObject() const {
    const Selectable* s = selected_.get();
    return s ? &s->object() : nullptr;
}

void EventSystem::setSelected(Selectable* s) {
    Selectable* old = selected_.get();
    if (old == s) return;
    // The new selection is stored before either control is told, so a handler run by deselect()
    // already sees it.
    selected_.reset(s);
    if (old) old->deselect();
    if (s) s->select();
}

Selectable* EventSystem::selectableAt(Hit hit) const {
    if (!hit.element) return nullptr;
    Selectable* s = findUpwards<Selectable>(&hit.element->component->object());
    // The search stops at the nearest enabled control. If that one is not interactable the answer
    // is null, and a control further up does not get the press instead.
    return s && s->interactable() ? s : nullptr;
}

ScrollView* EventSystem::scrollViewAt(Hit hit) const {
    return hit.element ? findUpwards<ScrollView>(&hit.element->component->object()) : nullptr;
}

void EventSystem::update() {
    layout();
    const Vec2 p = input_.pointerPosition();
    if (input_.pointerPressed()) pressAt(p);
    if (input_.pointerHeld() && pressActive_) dragTo(p);
    if (input_.pointerReleased() && pressActive_) releaseAt(p);
    hoverAt(p);
    if (input_.wheel() != 0) wheelAt(p, input_.wheel());
    sendKeys();
}

void EventSystem::pressAt(Vec2 p) {
    const Hit hit = raycast(p);
    Selectable* s = selectableAt(hit);
    pressActive_ = true;
    pressPosition_ = lastPointer_ = p;
    pressed_.reset(s);
    // Control and scroll view are both remembered, since a press on a button inside a list may
    // still become either a click or a drag.
    dragCandidate_.reset(scrollViewAt(hit));
    if (s) s->setPressed(true);
    setSelected(s);
}

void EventSystem::dragTo(Vec2 p) {
    if (!dragging_) {
        ScrollView* candidate = dragCandidate_.get();
        // With the default threshold of 12, a pointer 9 pixels from the press is still a press; at
        // 15 pixels the drag starts, and the first dragBy() covers all 15.
        if (candidate && (p - pressPosition_).length() >= dragThreshold_) {
            // The press becomes a drag: the control under it will not be clicked.
            dragging_.reset(candidate);
            candidate->beginDrag();
            lastPointer_ = pressPosition_;  // the content follows the finger from where it went down
            if (Selectable* s = pressed_.get()) s->setPressed(false);
            pressed_.reset(nullptr);
        }
    }
    if (ScrollView* sv = dragging_.get()) {
        const Rect* rect = sv->object().getComponent<Rect>();
        // Pointer moves are in pixels, scrolling is in canvas units: at 2 pixels per unit, 30
        // pixels scroll 15 units. The fallback of 1 avoids dividing by zero.
        const float scale = rect && rect->canvasScale() > 0 ? rect->canvasScale() : 1.0f;
        sv->dragBy((p - lastPointer_) * (1 / scale), scene().time().deltaTime());
    } else if (Selectable* s = pressed_.get()) {
        // Sliding off the control drops its pressed look but not pressed_, so sliding back
        // restores it.
        s->setPressed(selectableAt(raycast(p)) == s);
    }
    lastPointer_ = p;
}

void EventSystem::releaseAt(Vec2 p) {
    pressActive_ = false;
    dragCandidate_.reset(nullptr);
    if (ScrollView* sv = dragging_.get()) {
        sv->endDrag();
        dragging_.reset(nullptr);
        return;
    }
    Selectable* s = pressed_.get();
    // Cleared before click(), so a click handler finds no press in progress.
    pressed_.reset(nullptr);
    if (!s) return;
    s->setPressed(false);
    if (selectableAt(raycast(p)) != s) return;
    setSelected(s);  // a handler of an earlier click may have moved the selection
    s->click();
}

void EventSystem::hoverAt(Vec2 p) {
    // Touch screens have no hover; a mouse hovers whatever control is under it.
    Selectable* now = input_.mobile() ? nullptr : selectableAt(raycast(p));
    Selectable* old = hovered_.get();
    if (now == old) return;
    if (old) old->setHovered(false);
    hovered_.reset(now);
    if (now) now->setHovered(true);
}

void EventSystem::wheelAt(Vec2 p, float value) {
    if (ScrollView* sv = scrollViewAt(raycast(p))) sv->scrollWheel(value);
}

void EventSystem::sendKeys() {
    auto* field = dynamic_cast<InputField*>(selected_.get());
    if (!field) return;
    field->handleKeys(input_);
    // The field has ended its own editing but is still selected here. Clearing the selection calls
    // its deselect() again, which does nothing once focus is gone.
    if (!field->focused()) setSelected(nullptr);  // Return ended the editing
}

}  // namespace engine
