// NumberFill: the number-fill booster, every block of one number at once.
//
// What it does: once armed, a tap on any block of the art paints every block
// of that block's number in play, 20 blocks a frame (the first 20 in the frame
// of the tap); when all are done one number fill is used up and the ordinary
// brush comes back. A tap on empty space, on a painted block or on a
// user-interface control does nothing and the tool keeps waiting; taps during
// the filling are ignored. Switched off before the filling ends (another
// booster armed), it stops there and nothing is used up.
// What it assumes: it is child 2 of the tools container, without a collider
// of its own; `bonus` and `loadPrefab` are set by the scene.
// How it works: while armed, the colliders of the blocks of the other numbers
// are switched on, so the point query under a tap finds a block of any
// number. The fill is a stepwise routine on this object over a list of the
// number's blocks taken at its start.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Bonus;
class LoadPrefab;

class NumberFill : public engine::Component {
public:
    static constexpr int kBatch = 20;

    Bonus* bonus = nullptr;
    LoadPrefab* loadPrefab = nullptr;

    // Armed: waits for a tap, the other numbers' blocks touchable.
    void onEnable() override;
    // Disarmed: the other numbers' blocks untouchable again.
    void onDisable() override;
    void update() override;

    // The tap: fills the number of the block under the pointer, if there is one.
    void Check();
    // Fills the blocks of `num` now (0 until a block was tapped, which fills nothing) and uses one up.
    void StartBonus();
    // Switches the colliders of the blocks whose number is not the current one on or off.
    void ActiveBoxCillider2D(bool on);

    int number() const { return num; }
    bool waiting() const { return canClick; }

private:
    // Paints the blocks of `num`, 20 a frame, then uses one number fill up.
    engine::Routine FillBlocks();

    int num = 0;
    bool canClick = false;
};
