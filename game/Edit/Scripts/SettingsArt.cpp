/*
 * Moves numbers between the panel's fields and Data and drives the rebuild. UpdateImage() checks
 * the fields through FindRefusal(), stores them, empties the palette and the grid, then delays
 * Create(), which calls the builder; the builder's OnLoad brings control back to UpdateText().
 * pending_ spans the gap between clearing and building, and Save() refuses during it. A non-empty
 * sourceProblem blocks both applying and saving.
 */
#include "Edit/Scripts/SettingsArt.h"

#include <array>
#include <charconv>

#include "Edit/Scripts/Pixels/ConvertPixel.h"
#include "Edit/Scripts/Pixels/GetPixels.h"
#include "Scripts/Data.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// One editable setting: its field and the Data value it sets.
struct Setting {
    engine::InputField* field;
    int* value;
};

}  // namespace

std::optional<int> SettingsArt::ParseWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so comparing end with the end of the
    // text is what rejects "12a". A leading space, a plus sign or a number too large for int is
    // reported through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void SettingsArt::start() {
    if (createArt) createArt->OnLoad.subscribe(this, [this] { UpdateText(); });
    ShowSettings();
    UpdateText();  // the first build may already have run
    if (!sourceProblem.empty()) ShowMessage(sourceProblem);
}

void SettingsArt::ShowSettings() {
    const std::array<std::pair<engine::InputField*, int>, 5> shown{
        {{countNumbers, Data::maxNumbers}, {step, Data::maxStepPixels}, {h, Data::h}, {s, Data::s}, {v, Data::v}}};
    for (const auto& [field, value] : shown)
        if (field) field->setText(std::to_string(value));
}

std::optional<std::string> SettingsArt::FindRefusal() const {
    const std::array<std::pair<engine::InputField*, const char*>, 5> fields{{{countNumbers, "The number of colours"},
                                                                             {step, "The step"},
                                                                             {h, "The hue levels"},
                                                                             {s, "The saturation levels"},
                                                                             {v, "The value levels"}}};
    for (const auto& [field, label] : fields) {
        if (!field || field->text().empty()) continue;
        const auto value = ParseWholeNumber(field->text());
        if (!value) return std::string(label) + " must be a whole number.";
        if (*value < 1) return std::string(label) + " must be at least 1.";
    }
    return std::nullopt;
}

void SettingsArt::UpdateImage() {
    if (!sourceProblem.empty()) return ShowMessage(sourceProblem);
    if (auto refusal = FindRefusal()) return ShowMessage(*refusal + " Nothing was rebuilt.");
    const std::array<Setting, 5> settings{
        {{countNumbers, &Data::maxNumbers}, {step, &Data::maxStepPixels}, {h, &Data::h}, {s, &Data::s}, {v, &Data::v}}};
    // FindRefusal() has already passed the filled fields, so a parse that gives nothing here means
    // an empty field, and its setting stays.
    for (const Setting& setting : settings)
        if (setting.field)
            if (auto value = ParseWholeNumber(setting.field->text())) *setting.value = *value;

    // Without this the rebuild would extend the old palette, and colours from the previous
    // settings would keep their numbers.
    if (createArt && createArt->convertPixel) createArt->convertPixel->saveColors.clear();
    // Counting down keeps the indices still to visit valid whether or not destroy() takes the
    // child out of the list at once.
    if (art)
        for (std::size_t i = art->childCount(); i-- > 0;) art->child(i).destroy();
    cancelInvoke();
    pending_ = true;
    invoke([this] { Create(); }, 0.2);
    ShowMessage("Rebuilding...");
}

void SettingsArt::Create() {
    pending_ = false;
    if (createArt) createArt->CreatePixelArt();
    ShowMessage("");
}

void SettingsArt::UpdateText() {
    if (countBlock && art) countBlock->setText(std::to_string(art->childCount()));
}

bool SettingsArt::Save() {
    if (!sourceProblem.empty()) return ShowMessage(sourceProblem), false;
    // Between UpdateImage() and Create() the old blocks are gone and the new ones not yet made, so
    // a save now would not hold the picture.
    if (pending_) return ShowMessage("The grid is being rebuilt: save again in a moment."), false;
    if (!saveAction) return ShowMessage("Saving is not available here."), false;
    std::string why;
    if (!saveAction(&why)) return ShowMessage(why), false;
    ShowMessage("Saved art " + (art ? art->name() : std::string()) + ": its record, colour image and outline.");
    return true;
}

void SettingsArt::ShowMessage(std::string text) {
    if (message) message->setText(std::move(text));
}
