// Block: one numbered square of an art.
//
// A block knows its colour number and the colour it takes when painted. It
// shows its number until it is painted, and decides by itself whether a touch
// paints it: only blocks of the current colour number (Data::currenNuber)
// have their collider switched on, and they are shaded darker so the player
// sees them. A contact with a collider tagged "bomb" paints a block of any
// number. Painting is one-way: a painted block loses its collider and its
// number and shows its colour for good.
// Memory: an art has up to 65,536 blocks, so a block keeps no pointers to the
// parts the template puts at fixed places (the collider is the object's third
// component, the number's text the first component of child 0): it looks them
// up there when it needs them, and a removed part reads as absent.
#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextLabel;
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

class Block : public engine::Component {
public:
    // The number's colour on light blocks, and on dark ones.
    static constexpr engine::Color kNumberInk{0.28f, 0.30f, 0.36f, 1};
    static constexpr engine::Color kNumberInkOnDark{0.94f, 0.94f, 0.96f, 1};

    // The sprite renderer that draws the square.
    engine::SpriteRenderer* color = nullptr;
    // The colour once painted: its palette colour.
    engine::Color originalColor{1, 1, 1, 1};
    int number = 0;
    bool fill = false;

private:
    // The ink the number was last given; the outline shading of a whole art sets most numbers to
    // the ink they already have, and remembering it spares touching their labels. Declared beside
    // `fill` so the flags share the padding after `number` (a block is one of 65,536).
    enum class Ink : unsigned char { Unset, Light, Dark };
    Ink ink_ = Ink::Unset;
    // Whether OneLoad has taken the block's parts: until then (the constructor's blocks) the block
    // leaves its collider and number alone.
    bool partsTaken_ = false;

public:

    // Takes its parts (number text, sprite, collider), then shows the number and shades or paints the block.
    void OneLoad();
    // Shows the number in decimal.
    void SetText();
    // Shades the block for the current colour number, or paints it when it is filled.
    void SetColor();
    // Paints the block in its colour and removes its collider and number.
    void Fill();
    // Shows the block in a grey of value `v` (the outline look); its number turns light on dark greys.
    void ShowGrey(float v);
    // Whether ShowGrey(v) gives the number a new ink, and so reaches the number's text.
    bool InkChangesAt(float v) const { return partsTaken_ && inkFor(v < kDarkBelow) != ink_; }
    // What a new ink reads lies behind two objects, each needed to find the next: a walk over many
    // blocks asks for each step for a batch of blocks before the next step, so the fetches overlap.
    // Asks ahead for the block's object.
    void PrefetchObject() const;
    // Asks ahead for the number's object (the block's object should be in the cache).
    void PrefetchNumberObject() const;
    // Asks ahead for the number's text (the number's object should be in the cache).
    void PrefetchNumberText() const;
    // Switches the collider on or off (boosters); does nothing once the block is painted.
    void SetColliderEnabled(bool on);
    // Whether it still has its collider (it is not painted).
    bool HasCollider() const { return collider() != nullptr; }

    void onTriggerEnter(engine::Collider& other) override;

private:
    // Where the template puts the collider among the block's components, and the number's text among its child's.
    static constexpr std::size_t kColliderPlace = 2;
    static constexpr std::size_t kNumberTextPlace = 0;

    // Greys below this take the light ink.
    static constexpr float kDarkBelow = 0.45f;
    // The ink of a number on a dark or a light block.
    static Ink inkFor(bool onDark) { return onDark ? Ink::Dark : Ink::Light; }
    // Gives the number the ink for a light or a dark block, unless it already has it.
    void setNumberInk(bool onDark);
    // The block's collider while it has one and its parts are taken, else null.
    engine::BoxCollider* collider() const;
    // The number's text while it has one and the parts are taken, else null.
    engine::TextLabel* numberText() const;
};
