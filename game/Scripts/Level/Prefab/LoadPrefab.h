// LoadPrefab: the blocks of the art and the colour numbers still in play.
//
// What it does: names the art object after the art at wake, creates each
// block as the next child of the art object (CreateBlocks), keeps the blocks
// still in play in creation order (`allBlock`) and the palette colours
// (`allColor`), re-shades every block when the current colour number changes
// (ChoiseColor), and once a second from StartCheck on (Check) takes the colour numbers whose
// blocks are all painted out of play: the current number moves to the number
// of the earliest block still in play and the palette drops their buttons.
// What it assumes: it sits on the art object, a root object without rotation,
// whose children are exactly the blocks; `palette`, `progress` and `brush` are
// set by the scene. Art records hold block positions in world units with the
// art object at scale kCreationScale where it stands; a block is placed at
// the matching position in the art's own frame, so it lands where the record
// says whatever scale the art has meanwhile been fitted to.
// How it works: the check is one pass over `allBlock` counting unpainted
// blocks per number (numbers found by binary search in a sorted list made
// once), then one pass that drops the finished numbers; its work arrays are
// kept between checks, so a check allocates nothing once they have grown.
#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

class Block;
class DataManager;
class Palette;
class Progress;

class LoadPrefab : public engine::Component {
public:
    // The art object's scale the records' block positions are taken at.
    static constexpr float kCreationScale = 5;

    std::vector<engine::Color> allColor;
    std::vector<Block*> allBlock;
    DataManager* dataManager = nullptr;
    Palette* palette = nullptr;
    Progress* progress = nullptr;
    engine::SceneObject* brush = nullptr;
    engine::Template block;
    int currentNumber = 1;

    // Names the art object with the art name under "level".
    void awake() override;

    // Creates one block as the last child of the art object and puts it in play.
    void CreateBlocks(float size, float x, float y, int num, bool fill, engine::Color color);
    // Lists the colour numbers, then sets up the palette (current number 1) and the percentage bar.
    // The blocks are not re-shaded here: the loader shades them next, once.
    void GetData();
    // Starts the completion check: now, then every second.
    void StartCheck();
    // Re-shades every block in play for the current colour number (only while the ordinary brush is out).
    void ChoiseColor();
    // Whether the ordinary brush is out (or there is none), the only time blocks are shaded by number.
    bool BrushOut() const;
    // Shades the given blocks for the current colour number (painted ones show their colour).
    static void ShadeBlocks(std::span<Block* const> blocks);
    // Switches the colliders of the blocks in play whose number is not the current one on or off.
    void SetOtherNumbersColliders(bool on);
    // Switches the collider of every block in play on or off.
    void SetEveryCollider(bool on);
    // How many colour buttons the palette shows (0 without a palette).
    int PaletteCount() const;

private:
    // Lists the distinct colour numbers of the blocks in play, sorted, in `numbers_`.
    void CollectNumbers();
    // A record's block position in the art object's frame.
    engine::Vec3 RecordToLocal(float x, float y) const;
    // Takes finished colour numbers out of play and moves the current number on.
    void Check();
    // Index of a colour number in `numbers_`.
    std::size_t slotOf(int number) const;

    std::vector<int> numbers_;          // distinct colour numbers of the art, sorted
    std::vector<int> unpainted_;        // per slot: unpainted blocks in play
    std::vector<int> firstSeen_;        // slots in order of first occurrence in allBlock
    std::vector<unsigned char> seen_;   // per slot: already listed in firstSeen_
    std::vector<unsigned char> done_;   // per slot: finished in this check
    std::vector<int> finished_;         // numbers finished in this check, in order
    std::vector<int> nextNumber_;       // per finished number: the number of the first block left, or 0
    std::vector<char> hasNext_;
};
