// BigBrush: the big brush booster, a wide brush that paints any number.
//
// What it does: while armed it replaces the ordinary brush. Dragged over the
// art it paints every block it touches in the block's own colour, whatever
// its number, until its budget of 200 block contacts is spent; the gauge
// shows the share left. It is used up (one fewer big brush) when it is
// switched off after painting at least one block; a spent budget switches it
// off by itself and brings the ordinary brush back.
// What it assumes: it is child 1 of the tools container, with a circle
// trigger collider and a Body; "Main Camera" carries the Controller and
// "Bonus Panel" the Bonus; `loadPrefab` and `timerUi` are set by the scene.
// How it works: while armed the current colour number is set to 1000, which
// no block has, so the blocks' own contact rule paints nothing and this
// brush alone decides; every block's collider is switched on. Its collider
// is on only during a press that starts over the art (never over a control),
// at least for one physics step (a tap paints too), and goes off for the rest
// of a press as soon as a second finger touches (pinching never paints). A
// block is painted from the first step it touches the brush. Switched off, it
// gives the blocks back the colliders the current number's shading wants:
// the current number's blocks keep theirs, the others lose theirs.
#pragma once
#include "Scripts/Brush/TapCollider.h"
#include "engine/core/Component.h"

class Bonus;
class Controller;
class LoadPrefab;
class TmierBigBrush;

class BigBrush : public engine::Component {
public:
    // The colour number no block has: while armed, blocks do not paint themselves.
    static constexpr int kNoNumber = 1000;

    LoadPrefab* loadPrefab = nullptr;
    TmierBigBrush* timerUi = nullptr;

    // First activation: finds the controller, the bar and its own collider.
    void awake() override;
    // Armed: full budget, every block touchable, the gauge shown.
    void onEnable() override;
    // Disarmed: uses one up if it painted, restores the current number and the blocks' colliders.
    void onDisable() override;
    void update() override;
    // Counts the physics steps its collider has been on for.
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    // The budget left, in block contacts.
    float budgetLeft() const { return timer; }
    float budget() const { return startTime; }

private:
    // Paints the block behind a collider and spends one unit of budget; other objects are ignored.
    void paint(engine::Collider& other);
    void followPointer();
    // The press ended: the collider goes off (after its first physics step) and the drag stops painting.
    void release();

    Controller* controller = nullptr;
    TapCollider tap_;
    Bonus* bonus = nullptr;
    const float startTime = 200;
    float timer = 200;
    int countPalette = 0;
    int saveDataNum = 0;
};
