#include "Scripts/Block.h"

#include <string>

#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

void Block::OneLoad() {
    if (object().childCount() > 0) numberText = object().child(0).getComponent<engine::TextLabel>();
    ink_ = Ink::Unset;
    color = object().getComponent<engine::SpriteRenderer>();
    bc = object().getComponent<engine::BoxCollider>();
    SetText();
    SetColor();
}

void Block::SetText() {
    if (numberText) numberText->setText(std::to_string(number));
}

void Block::SetColor() {
    if (fill) {
        Fill();
        return;
    }
    const bool current = number == Data::currenNuber;
    if (color) color->setColor(current ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{1, 1, 1, 1});
    setNumberInk(false);
    if (bc) bc->setEnabled(current);
}

void Block::ShowGrey(float v) {
    if (color) color->setColor({v, v, v, 1});
    setNumberInk(v < 0.45f);
}

void Block::setNumberInk(bool onDark) {
    const Ink ink = onDark ? Ink::Dark : Ink::Light;
    if (!numberText || ink == ink_) return;
    numberText->setColor(onDark ? kNumberInkOnDark : kNumberInk);
    ink_ = ink;
}

void Block::Fill() {
    if (color) color->setColor(originalColor);
    if (bc) {
        bc->destroy();
        bc = nullptr;
    }
    if (numberText) {
        numberText->destroy();
        numberText = nullptr;
    }
}

void Block::SetColliderEnabled(bool on) {
    if (bc) bc->setEnabled(on);
}

void Block::onTriggerEnter(engine::Collider& other) {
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
