// Pointer routing of the user-interface toolkit: clicks, drags, the over-UI
// test, number fields and multi-touch, driven frame by frame without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A live scene with an event system and one canvas on a screen of the given size.
struct UiScene {
    SceneManager manager;
    Input input;
    Scene* scene = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;

    // At the default size one canvas unit is one pixel, so tests can mix the two; at 540 by 960 a
    // unit is half a pixel.
    explicit UiScene(Vec2 screen = {1080, 1920}) {
        manager.registerScene("Ui", [](Scene&) {});
        scene = &manager.loadSceneNow("Ui");
        // The event system reads the same input object that the tests feed.
        events = &scene->createObject("EventSystem").addComponent<EventSystem>(input);
        SceneObject& c = scene->createObject("Canvas");
        c.addComponent<Rect>();
        canvas = &c.addComponent<Canvas>();
        canvas->setScreenSize(screen);
    }
    // A child with a Rect hanging at `anchor` of its parent.
    SceneObject& add(std::string name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        // A null parent means the canvas itself.
        SceneObject& o = scene->createObject(std::move(name), parent ? parent : &canvas->object());
        Rect& r = o.addComponent<Rect>();
        r.setAnchor(anchor);
        r.setAnchoredPosition(position);
        r.setSizeDelta(size);
        return o;
    }
    SceneObject& button(std::string name, SceneObject* parent, Vec2 position, Vec2 size = {300, 120}) {
        SceneObject& o = add(std::move(name), parent, {0.5f, 0.5f}, position, size);
        o.addComponent<Image>(Color{0.3f, 0.6f, 0.9f, 1});
        o.addComponent<Button>();
        return o;
    }
    // Runs one frame in a fixed order. Tests queue pointer, key or text input first;
    // input.beginFrame then comes before the scene's updates, and objects marked for destruction
    // are freed last.
    void frame() {
        manager.time().beginFrame(1.0 / 60.0);
        input.beginFrame();
        scene->runStarts();
        scene->runUpdate();
        scene->resumeRoutines();
        scene->runDelayedCalls();
        scene->runLateUpdate();
        scene->flushDestroyed();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Gives screen pixels, the unit pressPointer and movePointer take, not canvas units.
    Vec2 centreOf(const SceneObject& o) { return o.getComponent<Rect>()->pixelRect().center(); }
};

// Counts clicks in its own update, to show that handlers already ran earlier in the frame.
struct ClickWatcher : Component {
    // Must be set before the first frame, because update reads through it without a check.
    const int* clicks = nullptr;
    int seenInUpdate = 0;
    void update() override { seenInUpdate = *clicks; }
};

// A component that only owns click handlers.
struct HandlerOwner : Component {};

}  // namespace

TEST(UiButton, ClickRunsHandlersOnceWithTheButtonSelected) {
    int clicks = 0;
    UiScene ui({540, 960});  // half the reference width: canvas units are half a pixel
    auto& watcher = ui.scene->createObject("Watcher").addComponent<ClickWatcher>();
    watcher.clicks = &clicks;
    SceneObject& other = ui.button("Other", nullptr, {0, 300});
    SceneObject& target = ui.button("Target", nullptr, {0, -300});
    SceneObject* selectedDuringClick = nullptr;
    // Both buttons share one counter, so a click that also reached the wrong one would show. The
    // selection then tells which button was hit. A null owner ties the handler to no component.
    for (SceneObject* b : {&other, &target})
        b->getComponent<Button>()->addListener(nullptr, [&] {
            ++clicks;
            selectedDuringClick = ui.events->currentSelectedObject();
        });
    ui.frame();

    const Vec2 at = ui.centreOf(target);
    EXPECT_FLOAT_EQ(at.y, 480 - 150);  // -300 canvas units below the centre is 150 pixels
    ui.input.pressPointer(at);
    ui.frame();
    // Pressing alone only marks the button as pressed; the click waits for the release.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(target.getComponent<Button>()->pressed());
    ui.input.releasePointer();
    ui.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selectedDuringClick, &target);
    EXPECT_EQ(watcher.seenInUpdate, 1) << "the click ran before the game's updates of the release frame";
    // Idle frames show that one release is not handled again.
    ui.frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(UiButton, ReleaseAwayFromThePressedButtonDoesNotClick) {
    struct Case {
        const char* what;
        // Measured in pixels from the button's centre. The button reaches 150 sideways and 60 up
        // or down, so (20, 10) is still on it and (0, 400) is well off.
        Vec2 releaseOffset;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"released over it", {20, 10}, true, 1},
        {"slid off before release", {0, 400}, true, 0},
        {"not interactable", {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps pointer state and selection from carrying over.
        UiScene ui;
        SceneObject& b = ui.button("B", nullptr, {0, 0});
        b.getComponent<Button>()->setInteractable(c.interactable);
        int clicks = 0;
        b.getComponent<Button>()->addListener(nullptr, [&] { ++clicks; });
        ui.frame();
        const Vec2 at = ui.centreOf(b);
        ui.input.pressPointer(at);
        // Press, move and release each get their own frame, so the event system sees them as
        // separate steps.
        ui.frame();
        ui.input.movePointer(at + c.releaseOffset);
        ui.frame();
        ui.input.releasePointer();
        ui.frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST(UiButton, HandlerOfDestroyedOwnerIsNeverCalled) {
    UiScene ui;
    SceneObject& b = ui.button("B", nullptr, {0, 0});
    SceneObject& ownerObject = ui.scene->createObject("Owner");
    auto& owner = ownerObject.addComponent<HandlerOwner>();
    int kept = 0, dropped = 0;
    b.getComponent<Button>()->addListener(nullptr, [&] { ++kept; });
    b.getComponent<Button>()->addListener(&owner, [&] { ++dropped; });
    // The owner is freed at the end of the next frame, before the press. The listener without an
    // owner sits on the same button and must still run, which shows that the click itself arrived.
    ownerObject.destroy();
    ui.frame();
    ui.input.pressPointer(ui.centreOf(b));
    ui.frame();
    ui.input.releasePointer();
    ui.frame();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(UiButton, PressOnEmptyCanvasClearsTheSelection) {
    UiScene ui;
    SceneObject& b = ui.button("B", nullptr, {0, 0});
    ui.frame();
    ui.input.pressPointer(ui.centreOf(b));
    ui.frame();
    ui.input.releasePointer();
    ui.frame();
    ASSERT_EQ(ui.events->currentSelectedObject(), &b);
    // The button spans x 390 to 690 and y 900 to 1020, so this point is on bare canvas. The press
    // is enough to clear the selection; no release follows.
    ui.input.pressPointer({10, 10});
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedObject(), nullptr);
}

namespace {
// A vertical list of ten 300-unit cards in a 1000-unit viewport.
struct CardList {
    SceneObject* view;
    SceneObject* content;
    ScrollView* scroll;
    std::vector<int> clicks = std::vector<int>(10, 0);

    explicit CardList(UiScene& ui) {
        // On the default screen the view spans y 460 to 1460, the bounds that the scroll and hit
        // tests below rely on.
        view = &ui.add("Scroll", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1000});
        // Hung from the view's top edge with no size of its own; the layout gives it its height
        // from the cards.
        content = &ui.add("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
        scroll = &view->addComponent<ScrollView>();
        scroll->setContent(content->getComponent<Rect>());
        auto& grid = content->addComponent<GridLayout>();
        // A cell is as wide as the view, so the cards form one column: ten of 300 make 3000.
        grid.setCellSize({1080, 300});
        for (int i = 0; i < 10; ++i) {
            SceneObject& card = ui.button("Card" + std::to_string(i), content, {0, 0});
            // The handler keeps this pointer, so a CardList must not be copied or moved, and must
            // outlive any click on its cards.
            card.getComponent<Button>()->addListener(nullptr, [this, i] { ++clicks[static_cast<std::size_t>(i)]; });
        }
    }
    float offset() const { return scroll->offset().y; }
};
}  // namespace

TEST(UiScrollView, DragMovesTheContentAndCountsAsOverUI) {
    UiScene ui;
    CardList list(ui);
    ui.frame();
    EXPECT_FLOAT_EQ(list.content->getComponent<Rect>()->height(), 3000) << "content grows with its cards";

    const Vec2 start{540, 960};
    ui.input.pressPointer(start);
    ui.frame();
    EXPECT_TRUE(ui.input.pointerOverUI()) << "the world camera must leave this press alone";
    // Ten steps of 30 pixels make 300, and the offset must match in full, with nothing lost at the
    // start of the drag.
    for (int step = 1; step <= 10; ++step) {
        ui.input.movePointer(start + Vec2{0, 30.0f * step});
        ui.frame();
    }
    EXPECT_TRUE(list.scroll->dragging());
    EXPECT_FLOAT_EQ(list.offset(), 300) << "the content follows the finger";
    ui.input.releasePointer();
    ui.frame();
    EXPECT_FALSE(list.scroll->dragging());
    for (int c : list.clicks) EXPECT_EQ(c, 0) << "a drag does not open the card it started on";

    const float atRelease = list.offset();
    // Five seconds at 60 frames a second, enough for the glide to die out before the offset is
    // compared again.
    ui.frames(300);
    EXPECT_GT(list.offset(), atRelease) << "the content glides on after the release";
    const float settled = list.offset();
    ui.frames(10);
    EXPECT_FLOAT_EQ(list.offset(), settled) << "and comes to rest";

    // The content's local position reads like any toolkit: y grows as the list scrolls down.
    const Transform& t = list.content->transform();
    // The view's top edge is 500 units above its centre, so the content starts at 500 and rises by
    // the offset.
    EXPECT_FLOAT_EQ(t.localPosition().y, 500 + list.offset());
}

TEST(UiScrollView, ScrollingIsClampedAtBothEnds) {
    UiScene ui;
    CardList list(ui);
    ui.frame();
    const Vec2 start{540, 700};
    // Moves the pointer by dy over 20 frames, lets go, then waits 200 frames so that the glide
    // ends before the offset is read. Positive values push the content up, towards the end of the
    // list.
    auto drag = [&](float dy) {
        ui.input.pressPointer(start);
        ui.frame();
        for (int step = 1; step <= 20; ++step) {
            ui.input.movePointer(start + Vec2{0, dy * step / 20});
            ui.frame();
        }
        ui.input.releasePointer();
        ui.frames(200);
    };
    // The list is already at its top, so this pull has nowhere to go and must leave the offset at
    // 0.
    drag(-500);
    EXPECT_FLOAT_EQ(list.offset(), 0) << "the top of the list stays at the top of the view";
    // The offset can reach 3000 - 1000 = 2000. Three drags of 800 ask for 2400 even without any
    // glide, so the limit is surely met.
    drag(800);
    drag(800);
    drag(800);
    EXPECT_FLOAT_EQ(list.offset(), 2000) << "the end of the list stops at the bottom of the view";
}

TEST(UiScrollView, WheelScrollsTheViewUnderThePointer) {
    UiScene ui;
    CardList list(ui);
    ui.frame();
    ui.input.movePointer({540, 960});
    ui.input.addWheel(-0.1f);  // one notch down
    ui.frame();
    EXPECT_FLOAT_EQ(list.offset(), 120);
    // A notch of 0.1 is worth 120 units, so this asks for 360 upwards from 120 and stops at 0.
    ui.input.addWheel(0.3f);
    ui.frame();
    EXPECT_FLOAT_EQ(list.offset(), 0);
    // The offset is 0 here, so the downward notch that follows would show as 120 if the view took
    // it.
    ui.input.movePointer({540, 100});  // outside the view
    ui.input.addWheel(-0.1f);
    ui.frame();
    EXPECT_FLOAT_EQ(list.offset(), 0);
}

TEST(UiPointerOver, TrueOverAnImageFalseOverEmptyCanvas) {
    UiScene ui({540, 960});
    // Canvas units are half a pixel here, so the image covers pixels 50 to 150 both ways, and the
    // case at (50, 50) hits its very corner.
    SceneObject& panel = ui.add("Panel", nullptr, {0, 0}, {200, 200}, {200, 200});  // pivot centre at (200, 200)
    panel.addComponent<Image>();
    // Its centre is 200 units in from the top-right corner, (880, 1720) in units and (440, 860) in
    // pixels, the point tested below.
    SceneObject& label = ui.add("Label", nullptr, {1, 1}, {-200, -200}, {200, 200});
    label.addComponent<Text>("Score");
    ui.frame();
    struct Case {
        const char* what;
        Vec2 screen;
        bool over;
    };
    const Case cases[] = {
        {"inside the image", {100, 100}, true},
        {"on the image's edge", {50, 50}, true},
        {"empty canvas", {300, 500}, false},
        {"a label that takes no pointer input", {440, 860}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ui.events->isPointerOverUI(c.screen), c.over) << c.what;

    // No frame runs between these changes and the questions, so the answer has to follow the
    // current state at once.
    panel.setActive(false);
    EXPECT_FALSE(ui.events->isPointerOverUI({100, 100})) << "a hidden image takes nothing";
    panel.setActive(true);
    // The image is shown again but no longer takes the pointer, which is separate from being
    // hidden.
    panel.getComponent<Image>()->setRaycastTarget(false);
    EXPECT_FALSE(ui.events->isPointerOverUI({100, 100}));
}

TEST(UiPointerOver, CardsScrolledOutOfTheViewDoNotCatchThePointer) {
    UiScene ui;
    CardList list(ui);
    ui.frame();
    // Card 5 lies below the viewport's bottom edge (y 460 on screen): not over UI there.
    EXPECT_FALSE(ui.events->isPointerOverUI({540, 200}));
    // Card 3 spans y 260 to 560 and is cut by the view's edge at 460; the part above still catches
    // the pointer. The point at y 200 falls on card 4, wholly below that edge.
    EXPECT_TRUE(ui.events->isPointerOverUI({540, 500}));
}

TEST(UiInputField, KeepsOnlyWholeNumbers) {
    struct Case {
        const char* typed;
        const char* text;
    };
    // Digits stay, a minus stays only in front, and the rest is dropped. The number stops at nine
    // digits, not counting the minus, so it fits a 32-bit integer. The last case is a two-byte
    // letter; its literal is split so that the "4" does not join the hex escape.
    const Case cases[] = {
        {"123", "123"},    {"12a3", "123"},          {"abc", ""},     {"-5", "-5"},
        {"5-", "5"},       {"--1", "-1"},            {"1.5e3", "153"}, {" 7 ", "7"},
        {"1234567890123", "123456789"}, {"-1234567890", "-123456789"}, {"\xc3\xa9" "4", "4"},
    };
    for (const Case& c : cases) {
        UiScene ui;
        SceneObject& box = ui.add("Field", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 100});
        box.addComponent<Image>();
        auto& field = box.addComponent<InputField>();
        // Nothing links this label to the field by hand: being a child of the field's box is
        // enough for it to show the text.
        SceneObject& label = ui.add("Text", &box, {0.5f, 0.5f}, {0, 0}, {380, 90});
        auto& text = label.addComponent<Text>();
        ui.frame();
        // Typing goes only to a focused field, so a full click comes first, and the test stops if
        // that fails.
        ui.input.pressPointer(ui.centreOf(box));
        ui.frame();
        ui.input.releasePointer();
        ui.frame();
        ASSERT_TRUE(field.focused());
        ui.input.typeText(c.typed);
        ui.frame();
        EXPECT_EQ(field.text(), c.text) << "typed " << c.typed;
        EXPECT_EQ(text.text(), c.text) << "the label shows the field's text";
    }
}

TEST(UiInputField, EditsOnlyWhileFocused) {
    UiScene ui;
    SceneObject& box = ui.add("Field", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 100});
    box.addComponent<Image>();
    auto& field = box.addComponent<InputField>();
    int ended = 0;
    field.onEndEdit().subscribe(nullptr, [&] { ++ended; });
    // Text set from code goes in without focus, unlike typed text.
    field.setText("14");
    ui.frame();
    ui.input.typeText("9");
    ui.frame();
    EXPECT_EQ(field.text(), "14") << "nothing goes in before the field is clicked";

    ui.input.pressPointer(ui.centreOf(box));
    ui.frame();
    ui.input.releasePointer();
    // Release, Backspace and typing share one frame. The key has to act before the text: "14"
    // becomes "1", then "12". The other way round would leave "14".
    ui.input.pressKey("Backspace");
    ui.input.typeText("2");
    ui.frame();
    EXPECT_EQ(field.text(), "12");
    // The press alone ends editing, and the end is announced once.
    ui.input.pressPointer({20, 20});  // elsewhere: editing ends
    ui.frame();
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, 1);
    ui.input.typeText("7");
    ui.frame();
    EXPECT_EQ(field.text(), "12");
}

TEST(UiTouches, TwoFingerPinchReportsEachFingersPositionAndMovement) {
    UiScene ui;
    ui.input.touchDown(0, {400, 900});
    ui.input.touchDown(1, {600, 1000});
    ui.frame();
    ASSERT_EQ(ui.input.touchCount(), 2);
    // A second touchDown for a finger already down moves it, so the count stays at two.
    ui.input.touchDown(0, {350, 880});
    ui.input.touchDown(1, {660, 1030});
    ui.frame();
    ASSERT_EQ(ui.input.touchCount(), 2);
    const Touch& a = ui.input.touch(0);
    const Touch& b = ui.input.touch(1);
    EXPECT_EQ(a.fingerId, 0);
    EXPECT_EQ(b.fingerId, 1);
    EXPECT_EQ(a.position, (Vec2{350, 880}));
    EXPECT_EQ(b.position, (Vec2{660, 1030}));
    // The movement is the new position minus that of the frame before: 350 - 400 = -50 and 880 -
    // 900 = -20.
    EXPECT_EQ(a.deltaPosition, (Vec2{-50, -20}));
    EXPECT_EQ(b.deltaPosition, (Vec2{60, 30}));
    // Taking each movement away gives back the earlier positions, as a pinch handler would. The
    // distance grows from about 224 to about 344.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    EXPECT_GT((a.position - b.position).length(), before) << "spreading the fingers grows their distance";

    ui.frame();
    EXPECT_EQ(ui.input.touch(0).deltaPosition, (Vec2{})) << "fingers that hold still report no movement";
    // Two frames pass before the count is read; what the first one reports for the lifted finger
    // is left unchecked.
    ui.input.touchUp(1);
    ui.frame();
    ui.frame();
    ASSERT_EQ(ui.input.touchCount(), 1);
    EXPECT_EQ(ui.input.touch(0).fingerId, 0);
}
