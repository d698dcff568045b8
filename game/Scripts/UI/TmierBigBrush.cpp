/*
 * Drives an image's fill share from a remaining amount and its starting amount.
 */
#include "Scripts/UI/TmierBigBrush.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void TmierBigBrush::awake() { image = object().getComponent<engine::Image>(); }

void TmierBigBrush::onEnable() {
    if (image) image->setFillAmount(1);
}

void TmierBigBrush::Upgrade(float startTime, float time) {
    // A start of zero or less leaves the gauge unchanged and avoids dividing by zero; 3 of 12
    // shows 0.25.
    if (!image || startTime <= 0) return;
    image->setFillAmount(time / startTime * 100 / 100);
}

float TmierBigBrush::share() const { return image ? image->fillAmount() : 1; }
