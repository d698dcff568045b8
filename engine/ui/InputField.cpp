/*
 * Edits a whole number, digits with an optional leading minus, at a caret. Keys act only between
 * select() and deselect(), and an edit that changes the text updates the label before it raises
 * onValueChanged_. setText() stores what it is given: it does not filter characters and raises no
 * event.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void InputField::setText(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
    showText();
}

Text* InputField::textComponent() const {
    // Looked up on first use, and again if the label found earlier has been destroyed.
    if (!label_) label_.reset(object().getComponentInChildren<Text>(true));
    return label_.get();
}

int InputField::digits() const {
    return static_cast<int>(std::count_if(text_.begin(), text_.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

bool InputField::accepts(char c, std::size_t at) const {
    const bool leadingMinus = !text_.empty() && text_[0] == '-';
    if (c == '-') return at == 0 && !leadingMinus;
    if (c < '0' || c > '9') return false;
    if (at == 0 && leadingMinus) return false;  // nothing goes in front of the sign
    return digits() < digitLimit_;
}

void InputField::insert(std::string_view typed) {
    bool changed = false;
    for (char c : typed) {
        // Each character is tested against the text so far: with a limit of 3, typing 12a45 into
        // an empty field leaves 124. The minus does not count as a digit.
        if (!accepts(c, caret_)) continue;
        text_.insert(caret_, 1, c);
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    showText();
    onValueChanged_.raise();
}

void InputField::eraseBefore() {
    if (caret_ == 0) return;
    text_.erase(--caret_, 1);
    showText();
    onValueChanged_.raise();
}

void InputField::eraseAfter() {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, 1);
    showText();
    onValueChanged_.raise();
}

void InputField::handleKeys(const Input& input) {
    if (!focused_) return;
    if (input.keyPressed("Backspace")) eraseBefore();
    if (input.keyPressed("Delete")) eraseAfter();
    // Moving the caret restarts its blink, so it shows at once in its new place.
    if (input.keyPressed("Left") && caret_ > 0) --caret_, focusTime_ = scene().time().time();
    if (input.keyPressed("Right") && caret_ < text_.size()) ++caret_, focusTime_ = scene().time().time();
    if (input.keyPressed("Home")) caret_ = 0;
    if (input.keyPressed("End")) caret_ = text_.size();
    if (!input.typedText().empty()) insert(input.typedText());
    // Handled last, so characters typed in the same frame still go in before editing ends.
    if (input.keyPressed("Return") || input.keyPressed("Keypad Enter")) deselect();
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    // Shown for the first half of each second: 1.3 seconds after focusTime_ it shows, at 1.7 it is
    // hidden.
    return std::fmod(scene().time().time() - focusTime_, 1.0) < 0.5;
}

void InputField::click() {
    if (interactable()) select();
}

void InputField::select() {
    if (focused_ || !interactable()) return;
    focused_ = true;
    caret_ = text_.size();
    focusTime_ = scene().time().time();
}

void InputField::deselect() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls deselect() again does not raise it twice.
    focused_ = false;
    onEndEdit_.raise();
}

void InputField::showText() {
    if (Text* t = textComponent()) t->setText(text_);
}

}  // namespace engine
