/*
 * Flattens the object tree under a canvas into a list of elements in paint order, then draws and
 * hit-tests from that list. The layout walk hands each object its parent's rectangle, clip and
 * zoom mapping, and stores the results in pixels. Drawing reads the list forwards and hit-testing
 * reads it backwards, so the topmost element gets the click. Both use positions from the last
 * layout but check afresh whether each component is alive and active.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelMotion.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {
Rect2 toPixels(const Rect2& r, float s) { return {r.x * s, r.y * s, r.w * s, r.h * s}; }

Rect2 intersect(const Rect2& a, const Rect2& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not overlap give a zero size, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool sameRect(const Rect2& a, const Rect2& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The token is tested first: the component pointer may dangle if its owner was destroyed since the
// last layout.
bool live(const Canvas::Element& e) { return !e.alive.expired() && e.component->isActiveAndEnabled(); }
}  // namespace

Vec2 Canvas::screenSize() const {
    if (screen_) return *screen_;
    if (App::exists()) return App::get().screenSize();
    return {kReferenceWidth, kReferenceHeight};
}

float Canvas::scale() const {
    const float w = screenSize().x;
    // The fallback keeps size() from dividing by zero.
    return w > 0 ? w / kReferenceWidth : 1.0f;
}

// The width in units is fixed and the height follows the screen: at scale 2, 1600 pixels of height
// are 800 units.
Vec2 Canvas::size() const { return {kReferenceWidth, screenSize().y / scale()}; }

void Canvas::onEnable() {
    if (EventSystem* es = EventSystem::find(scene())) es->addCanvas(*this);
}

void Canvas::layout() {
    elements_.clear();
    const float s = scale();
    const Vec2 sz = size();
    const Rect2 whole{0, 0, sz.x, sz.y};
    if (Rect* own = object().getComponent<Rect>()) {
        // Reset at each layout, so the canvas's own rectangle keeps no offset set elsewhere.
        own->stretch();
        own->setSizeDelta({});
        own->setAnchoredPosition({});
    }
    visit(object(), whole, whole.center(), toPixels(whole, s), false, s, Mapping{{0, 0}, s, 1});
}

Rect2 Canvas::Mapping::toPixels(const Rect2& r) const {
    return {offset.x + r.x * pixelsPerUnit, offset.y + r.y * pixelsPerUnit, r.w * pixelsPerUnit, r.h * pixelsPerUnit};
}

// With offset 0, 2 pixels per unit, centre 100 and zoom 0.5, the fixed point is 200, k is 1 and
// the new offset is 100, so the centre still lands on 200.
Canvas::Mapping Canvas::Mapping::zoomedAbout(Vec2 centre, float zoom) const {
    const Vec2 fixed{offset.x + centre.x * pixelsPerUnit, offset.y + centre.y * pixelsPerUnit};  // stays in place
    const float k = pixelsPerUnit * zoom;
    return {{fixed.x - centre.x * k, fixed.y - centre.y * k}, k, fade};
}

void Canvas::visit(SceneObject& o, const Rect2& parent, Vec2 parentPivot, const Rect2& clip, bool clipped, float scale,
                   Mapping map) {
    if (&o != &object() && o.getComponent<Canvas>()) return;  // a canvas of its own lays itself out
    Rect2 own = parent;
    Vec2 pivot = parentPivot;
    if (Rect* r = o.getComponent<Rect>()) {
        r->place(parent, parentPivot, scale);
        own = r->canvasRect();
        pivot = r->pivotPoint();
    }
    const PanelMotion* motion = o.getComponent<PanelMotion>();
    if (motion && !(motion->enabled() && motion->moving())) motion = nullptr;
    if (motion) {
        // Fades multiply down the tree: 0.5 inside 0.5 gives 0.25. The mapping is passed by value,
        // so siblings are unaffected.
        map.fade *= motion->opacity();
        if (motion->zoom() == PanelMotion::Zoom::Panel) map = map.zoomedAbout(own.center(), motion->scale());
    }
    const Rect2 pixels = map.toPixels(own);
    const float zoom = map.pixelsPerUnit / scale;
    if (Graphic* g = o.getComponent<Graphic>(); g && g->enabled())
        elements_.push_back({Element::Kind::Graphic, g, g->aliveToken(), pixels, clip, clipped, zoom, map.fade});
    // Applied after the object's own pixels are computed, so its background keeps its size and
    // only the children zoom; a Panel zoom, applied earlier, scales both.
    if (motion && motion->zoom() == PanelMotion::Zoom::Contents) map = map.zoomedAbout(own.center(), motion->scale());

    Rect2 childClip = clip;
    bool childClipped = clipped;
    if (ScrollView* sv = o.getComponent<ScrollView>(); sv && sv->enabled()) {
        sv->fitContent(own);
        elements_.push_back({Element::Kind::ScrollArea, sv, sv->aliveToken(), pixels, clip, clipped, zoom, map.fade});
        // Only the children get the narrower clip, and nested scroll views can only shrink it
        // further.
        childClip = intersect(clip, pixels);
        childClipped = true;
    }
    if (GridLayout* grid = o.getComponent<GridLayout>(); grid && grid->enabled()) grid->arrange(own);

    for (const auto& child : o.children())
        if (child->activeSelf()) visit(*child, own, pivot, childClip, childClipped, scale, map);

    // Added after the children so that the caret is painted over them.
    if (InputField* field = o.getComponent<InputField>(); field && field->enabled() && field->focused())
        elements_.push_back({Element::Kind::Caret, field, field->aliveToken(), pixels, clip, clipped, zoom, map.fade});
}

// The result points into the element list, so the next layout invalidates it.
const Canvas::Element* Canvas::hitTest(Vec2 p) const {
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (e.kind == Element::Kind::Caret || !e.pixels.contains(p) || (e.clipped && !e.clip.contains(p))) continue;
        if (!live(e)) continue;
        // A graphic that is no raycast target lets the point fall through to what lies beneath.
        if (e.kind == Element::Kind::Graphic && !static_cast<const Graphic*>(e.component)->raycastTarget()) continue;
        return &e;
    }
    return nullptr;
}

void Canvas::draw(UiPainter& painter, UiMesh& mesh) const {
    const float s = scale();
    bool clipOn = false;
    Rect2 clipNow{};
    for (const Element& e : elements_) {
        if (e.kind == Element::Kind::ScrollArea || !live(e)) continue;
        // The painter's clip is changed only when it differs from the previous element's.
        if (e.clipped != clipOn || (e.clipped && !sameRect(e.clip, clipNow))) {
            painter.setClip(e.clipped ? &e.clip : nullptr);
            clipOn = e.clipped;
            clipNow = e.clip;
        }
        if (e.kind == Element::Kind::Graphic) {
            const auto* g = static_cast<const Graphic*>(e.component);
            g->setFade(e.fade);
            g->draw(painter, mesh, e.pixels, s * e.zoom);
            // Restored so that the fade does not linger on the graphic after this pass.
            g->setFade(1);
        } else {
            drawCaret(painter, mesh, e);
        }
    }
    if (clipOn) painter.setClip(nullptr);
}

void Canvas::drawCaret(UiPainter& painter, UiMesh& mesh, const Element& e) const {
    const auto* field = static_cast<const InputField*>(e.component);
    const Text* label = field->textComponent();
    if (!field->caretVisible() || !label) return;
    const Rect* labelRect = label->object().getComponent<Rect>();
    const Rect2 area = labelRect ? labelRect->pixelRect() : e.pixels;
    mesh.clear();
    mesh.addRoundedRect(label->caretRect(painter, area, scale(), field->caret()), 0, label->drawColor());
    painter.drawTriangles(nullptr, mesh.vertices());
}

}  // namespace engine
