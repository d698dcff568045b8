// Translate: a label that carries its text in the game's seven languages.
//
// What it does: every time its object is enabled it shows the text for the
// stored language ("language"), or, while the language is not known yet,
// waits for LoadTranslate::OnLoad. Unknown languages (Ukrainian, Portuguese,
// Chinese ...) and no value at all show the English text; an empty text for
// the chosen language shows an empty label.
// What it assumes: the Text it translates is on the same object.
// How it works: the wait is one subscription owned by this label: it ends at
// the label's first translation and when the label is destroyed, and the
// event never calls a component that is gone. The label's text is reached
// through a reference that notices when the Text is destroyed.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Text.h"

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

    // Shows the stored language's text, or waits until the language is known.
    void onEnable() override;
    // Stops waiting.
    void onDestroy() override;

    // The text for a stored language value, by the language table.
    const std::string& textFor(std::string_view language) const;

private:
    // Reads the stored language and shows its text.
    void UpdateLang();
    // Ends the wait for the language, if any.
    void StopWaiting();

    engine::ComponentRef<engine::Text> currentTextComponent;
    std::string lang;
    engine::Event::Id waiting_ = 0;
};
