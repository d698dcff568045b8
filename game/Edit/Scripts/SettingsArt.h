// SettingsArt: the constructor's settings panel.
//
// What it does: shows the five editor settings of Data (most colours, the
// sampling step in pixels, hue, saturation and value levels) in whole-number
// fields; UpdateImage() (the apply control) stores what was entered and
// rebuilds the grid 0.2 s later; the block-count label follows every build;
// Save() (the save control) runs the bound save and says how it went.
// What it assumes: `art` is the parent of the blocks and `createArt` the
// builder on it; the scene sets `saveAction` to the art's save.
// How it works: every field is checked before anything changes: a text that
// is not a whole number, or a value below 1, is refused with a message in
// the panel and nothing is stored or rebuilt, so the quantiser never sees a
// setting that makes no sense. An empty field keeps its setting. A second
// apply before the rebuild ran replaces the pending rebuild instead of adding
// a second grid on top of the first.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class InputField;
class SceneObject;
class Text;
}  // namespace engine

class GetPixels;

class SettingsArt : public engine::Component {
public:
    engine::SceneObject* art = nullptr;
    GetPixels* createArt = nullptr;
    engine::InputField* countNumbers = nullptr;
    engine::InputField* step = nullptr;
    engine::InputField* h = nullptr;
    engine::InputField* s = nullptr;
    engine::InputField* v = nullptr;
    engine::Text* countBlock = nullptr;
    // Where refusals and save results are shown.
    engine::Text* message = nullptr;
    // The art's save (bound to DataManager.SaveBlocks in the scene); false with a reason when nothing was saved.
    std::function<bool(std::string*)> saveAction;
    // Why there is nothing to build (the source image could not be used), shown instead of rebuilding.
    std::string sourceProblem;

    // Subscribes the block count to the builder and shows the settings.
    void start() override;
    // Stores the entered settings, clears the grid and rebuilds it 0.2 s later; refuses settings that make no sense.
    void UpdateImage();
    // Saves the grid through saveAction, refusing an empty grid or one still being rebuilt; true when saved.
    bool Save();
    // Shows a line in the panel's message label.
    void ShowMessage(std::string text);
    // Whether a rebuild is waiting for its delay.
    bool rebuildPending() const { return pending_; }

    // A field's whole number when it is one; nothing for an empty field or a text that is not a whole number.
    static std::optional<int> ParseWholeNumber(std::string_view text);

private:
    // Runs the build (the delayed part of UpdateImage).
    void Create();
    // Shows the number of blocks of the last build.
    void UpdateText();
    // Checks every field; a message naming the first one that makes no sense, or nothing when all do.
    std::optional<std::string> FindRefusal() const;
    // Shows the current settings in the fields.
    void ShowSettings();

    bool pending_ = false;
};
