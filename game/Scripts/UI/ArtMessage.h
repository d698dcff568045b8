// ArtMessage: the panel that says an art cannot be opened.
//
// Shown by the level loader when the art record is missing or does not read,
// or when the art's stored progress does not fit it. It covers the level
// (taking every press, so nothing behind it can be painted or pressed), says
// in the player's language that the picture cannot be opened and that their
// saved pictures are safe, shows the reason in small print, and offers one
// button back to the gallery. Nothing stored is changed on the way.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class ArtMessage : public engine::Component {
public:
    // The small-print line that names the reason.
    engine::Text* reason = nullptr;

    // Opens the panel with the reason.
    void Show(std::string_view why);
    // Goes back to the gallery.
    void BackToMenu();

    const std::string& shownReason() const { return shown_; }

private:
    std::string shown_;
};
