// InputField: a box the player types a whole number into.
//
// A click focuses the field (the event system keeps at most one focused) and
// puts the caret at the end. While focused, typed text is inserted at the
// caret and Backspace / Delete / Left / Right / Home / End edit and move as
// usual; Return (or a press anywhere else) ends editing. Only whole numbers
// get in: digits, and one minus sign at the very front; every other
// character is refused. The number of digits is limited (9 by default) so the
// text always reads back as a 32-bit integer, whatever the player types. The
// field shows its text through a Text component (by default the first Text
// below it) and draws a blinking caret while focused.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Input;

class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    // Sets the text as given (game code writes decimal numbers); the caret moves to the end.
    void setText(std::string text);
    // The label that shows the text (default: the first Text on or below this object).
    Text* textComponent() const;
    void setTextComponent(Text* t) { label_.reset(t), showText(); }
    int digitLimit() const { return digitLimit_; }
    void setDigitLimit(int digits) { digitLimit_ = digits < 1 ? 1 : digits; }
    std::size_t caret() const { return caret_; }
    bool focused() const { return focused_; }

    // Raised after every change of the text by the player.
    Event& onValueChanged() { return onValueChanged_; }
    // Raised when editing ends (Return, or focus moved elsewhere).
    Event& onEndEdit() { return onEndEdit_; }

    // Inserts what the player typed at the caret, keeping only what makes a whole number.
    void insert(std::string_view typed);
    // Handles this frame's keys and typed text (called by the event system while focused).
    void handleKeys(const Input& input);
    // Whether `c` may go in at position `at` of the current text.
    bool accepts(char c, std::size_t at) const;
    // Whether the caret shows now (it blinks twice a second while focused).
    bool caretVisible() const;

    void click() override;
    void select() override;
    void deselect() override;
    void start() override { showText(); }

private:
    void eraseBefore();
    void eraseAfter();
    void showText();
    int digits() const;

    std::string text_;
    mutable ComponentRef<Text> label_;
    Event onValueChanged_, onEndEdit_;
    std::size_t caret_ = 0;
    int digitLimit_ = 9;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine
