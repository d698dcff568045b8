/*
 * Keeps the reason before showing it, so shownReason() returns it even when no reason label is
 * set.
 */
#include "Scripts/UI/ArtMessage.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

void ArtMessage::Show(std::string_view why) {
    shown_ = std::string(why);
    if (reason) reason->setText(shown_);
    object().setActive(true);
}

void ArtMessage::BackToMenu() { scene().manager().loadScene("Menu"); }
