/*
 * Shades, labels and paints one numbered square. OneLoad takes the parts first; after that
 * SetColor picks between the numbered look and Fill, and trigger contacts set the fill flag that
 * leads to painting. Collider and text are looked up by place on each use, so every step tolerates
 * their absence.
 */
#include "Scripts/Block.h"

#include <string>
#include <typeinfo>

#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace {
// The component at `place` on `o` when it is exactly a T and not being removed, else null.
template <class T>
T* partAt(const engine::SceneObject& o, std::size_t place) {
    const auto parts = o.components();
    if (place >= parts.size()) return nullptr;
    engine::Component* part = parts[place].get();
    // The exact type test guards the static_cast, and a derived class reads as absent. A part
    // already asked to go also reads as absent, so a second Fill finds nothing to destroy.
    return typeid(*part) == typeid(T) && !part->destroyRequested() ? static_cast<T*>(part) : nullptr;
}
}  // namespace

void Block::OneLoad() {
    // Must come before SetText and SetColor, because numberText and collider answer null until it
    // is set.
    partsTaken_ = true;
    ink_ = Ink::Unset;
    color = object().getComponent<engine::SpriteRenderer>();
    SetText();
    SetColor();
}

engine::BoxCollider* Block::collider() const {
    return partsTaken_ ? partAt<engine::BoxCollider>(object(), kColliderPlace) : nullptr;
}

engine::TextLabel* Block::numberText() const {
    if (!partsTaken_ || object().childCount() == 0) return nullptr;
    return partAt<engine::TextLabel>(object().child(0), kNumberTextPlace);
}

void Block::PrefetchObject() const { __builtin_prefetch(&object()); }

void Block::PrefetchNumberObject() const {
    if (object().childCount() > 0) __builtin_prefetch(&object().child(0));
}

void Block::PrefetchNumberText() const {
    if (object().childCount() == 0) return;
    const auto parts = object().child(0).components();
    if (kNumberTextPlace < parts.size()) __builtin_prefetch(parts[kNumberTextPlace].get());
}

void Block::SetText() {
    if (engine::TextLabel* label = numberText()) label->setText(std::to_string(number));
}

void Block::SetColor() {
    if (fill) {
        Fill();
        return;
    }
    // The current number's grey of 0.6 is above kDarkBelow, so both shades here take the ink for
    // light blocks.
    const bool current = number == Data::currenNuber;
    if (color) color->setColor(current ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{1, 1, 1, 1});
    setNumberInk(false);
    if (engine::BoxCollider* bc = collider()) bc->setEnabled(current);
}

void Block::ShowGrey(float v) {
    if (color) color->setColor({v, v, v, 1});
    // A grey of 0.44 takes the pale ink, while exactly 0.45 still counts as light.
    setNumberInk(v < kDarkBelow);
}

void Block::setNumberInk(bool onDark) {
    const Ink ink = inkFor(onDark);
    if (ink == ink_) return;
    engine::TextLabel* label = numberText();
    // Returns before ink_ is recorded, so ink_ names only an ink that a label was really given.
    if (!label) return;
    label->setColor(onDark ? kNumberInkOnDark : kNumberInk);
    ink_ = ink;
}

void Block::Fill() {
    if (color) color->setColor(originalColor);
    if (engine::BoxCollider* bc = collider()) bc->destroy();
    if (engine::TextLabel* label = numberText()) label->destroy();
}

void Block::SetColliderEnabled(bool on) {
    if (engine::BoxCollider* bc = collider()) bc->setEnabled(on);
}

void Block::onTriggerEnter(engine::Collider& other) {
    // Remembered so the sound plays only on the contact that turns fill from false to true. A bomb
    // on a block of the current number runs Fill twice but pops once.
    const bool wasFilled = fill;
    if (number == Data::currenNuber) {
        fill = true;
        SetColor();
    }
    if (other.object().tag() == "bomb") {
        fill = true;
        Fill();
    }
    if (fill && !wasFilled) engine::App::get().services().audio().play(engine::Sound::Pop);
}
