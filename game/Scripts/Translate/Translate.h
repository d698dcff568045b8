// Translate: a label that carries its text in the game's seven languages.
//
// Every time its object is enabled it shows the text for the stored language
// ("language"), or waits for LoadTranslate::OnLoad when the language is not
// known yet. Unknown languages (Ukrainian, Portuguese, Chinese ...) show the
// English text. The wait is held with the label's own token, so a label that
// no longer exists is never called.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

// The seven texts of one label.
struct Texts {
    std::string english, russia, espan, turetskiy, french, italian, german;
};

class Translate : public engine::Component {
public:
    std::string russia, english, espan, turetskiy, french, italian, german;

    Translate() = default;
    explicit Translate(const Texts& t)
        : russia(t.russia), english(t.english), espan(t.espan), turetskiy(t.turetskiy), french(t.french),
          italian(t.italian), german(t.german) {}

    void onEnable() override;

    // The text for a stored language value, by the language table.
    const std::string& textFor(std::string_view language) const;

private:
    void UpdateLang();

    engine::Text* currentTextComponent = nullptr;
    std::string lang;
    engine::Event::Id waiting_ = 0;
};
