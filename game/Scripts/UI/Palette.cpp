/*
 * Builds the colour buttons and keeps the loader's current number, its copy in Data and the
 * selection markers in step. A button's name is its link to a colour: presses, marking and removal
 * parse the number back out of it. GetData needs the loader's colours to be filled already, as it
 * makes one button per entry.
 */
#include "Scripts/UI/Palette.h"

#include <algorithm>
#include <string>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

void Palette::start() { rt = object().getComponent<engine::Rect>(); }

void Palette::GetData() {
    if (!loadPrefab) return;
    loadPrefab->currentNumber = 1;
    Data::currenNuber = 1;
    AddPalette();
    SizeContentBox();
    MarkCurrent();
}

// Uses the largest channel as brightness and the spread divided by it as saturation. (1, 0.8, 0.8)
// has brightness 1 and saturation 0.2, so its text is black; (1, 0, 0) has saturation 1, so its
// text is white. Pure black takes saturation 0 rather than dividing by zero.
engine::Color Palette::HSV(engine::Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float v = max;
    const float s = max <= 0 ? 0 : (max - min) / max;
    return (s < 0.3f && v > 0.75f) ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

void Palette::AddPalette() {
    if (!panelPalette) return;
    for (std::size_t i = 0; i < loadPrefab->allColor.size(); ++i) {
        const engine::Color colour = loadPrefab->allColor[i];
        // Colour numbers count from 1 and list indices from 0, so allColor[0] belongs to button
        // "1".
        const std::string name = std::to_string(i + 1);
        engine::SceneObject& button = scene().instantiate(buttonPalette, panelPalette);
        button.setName(name);
        if (auto* image = button.getComponent<engine::Image>()) image->setColor(colour);
        if (button.childCount() > 0)
            if (auto* text = button.child(0).getComponent<engine::Text>()) {
                text->setText(name);
                text->setColor(HSV(colour));
            }
        if (auto* b = button.getComponent<engine::Button>()) b->addListener(this, [this] { GetNumber(); });
    }
}

void Palette::SizeContentBox() {
    invoke([this] { SizeDelay(); }, 0.2);
}

void Palette::SizeDelay() {
    if (!panelPalette) return;
    auto* grid = panelPalette->getComponent<engine::GridLayout>();
    auto* box = panelPalette->getComponent<engine::Rect>();
    if (!grid || !box) return;
    const float n = static_cast<float>(panelPalette->childCount());
    // Each button takes one cell plus one gap: 10 buttons of width 150 with spacing 10 make the
    // box 1600 wide.
    box->setSize({(grid->cellSize().x + grid->spacing().x) * n, box->size().y});
}

void Palette::GetNumber() {
    // The buttons share one listener without an argument, so the pressed one is found through the
    // event system's selection.
    auto* events = engine::EventSystem::find(scene());
    engine::SceneObject* pressed = events ? events->currentSelectedObject() : nullptr;
    if (!pressed || !loadPrefab) return;
    const auto number = ArtName::number(pressed->name());
    if (!number) return;
    loadPrefab->currentNumber = *number;
    Active();
}

void Palette::Active() {
    if (!loadPrefab) return;
    Data::currenNuber = loadPrefab->currentNumber;
    loadPrefab->ChoiseColor();
    MarkCurrent();
}

void Palette::MarkCurrent() {
    if (!panelPalette || !loadPrefab) return;
    for (const auto& button : panelPalette->children()) {
        if (button->childCount() < 2) continue;
        const auto number = ArtName::number(button->name());
        button->child(1).setActive(number && *number == loadPrefab->currentNumber);
    }
}

void Palette::DestroyPalette(int c) {
    if (panelPalette)
        for (const auto& button : panelPalette->children()) {
            const auto number = ArtName::number(button->name());
            // A destroyed button stays among the children until the frame ends, so a second call
            // in that frame must pass over it.
            if (!number || *number != c || button->destroyRequested()) continue;
            button->destroy();
            if (panelPalette->childCount() > 0) Active();
            break;
        }
    SizeContentBox();
}
