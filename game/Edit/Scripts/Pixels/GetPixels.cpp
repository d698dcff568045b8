/*
 * Turns the source image into blocks: CreatePixelArt() works out a cell size and a centred
 * starting corner and walks the cells, and CreateBlock() stamps one template instance per opaque
 * sample. The palette in ConvertPixel is not cleared here, so numbering goes on from the previous
 * build unless the caller empties it first. OnLoad is raised even when nothing could be built.
 */
#include "Edit/Scripts/Pixels/GetPixels.h"

#include <algorithm>
#include <string>

#include "Edit/Scripts/Pixels/ConvertPixel.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

GetPixels::GetPixels() : step(Data::maxStepPixels) {}

void GetPixels::start() {
    convertPixel = object().getComponent<ConvertPixel>();
    CreatePixelArt();
}

void GetPixels::CreatePixelArt() {
    if (panels && !imageName.empty()) panels->setName(imageName);
    step = Data::maxStepPixels;
    const bool buildable = panels && convertPixel && hasImage() && step > 0;
    // Whole division drops a partial cell at the right or top edge: 17 pixels at step 4 give 4
    // columns, sampled at 0, 4, 8 and 12.
    const int cols = buildable ? img.width / step : 0;
    const int rows = buildable ? img.height / step : 0;
    if (cols > 0 && rows > 0) {
        const float size = panels->transform().localScale().x / static_cast<float>(std::max(cols, rows));
        block.rootScale = {size, size, 0};
        // With scale 5 and 10 by 5 cells, size is 0.5, so column centres run from -2.25 to 2.25
        // and rows from -1 to 1.
        const float x0 = size * 0.5f + (size * static_cast<float>(cols)) * -0.5f;
        const float y0 = size * 0.5f - (size * static_cast<float>(rows)) * 0.5f;
        float x = x0;
        for (int i = 0; i < cols; ++i) {
            float y = y0;
            for (int j = 0; j < rows; ++j) {
                const engine::Color color = convertPixel->GetColorPixel(i * step, j * step, img);
                // A skipped sample leaves a gap, since x and y advance regardless.
                if (color.a == 1.0f) CreateBlock(color, convertPixel->currentNumber + 1, x, y);
                y += size;
            }
            x += size;
        }
    }
    if (OnLoad.hasSubscribers()) OnLoad.raise();
}

void GetPixels::CreateBlock(engine::Color color, int number, float x, float y) {
    engine::SceneObject& o = scene().instantiate(block);
    const engine::Color opaque{color.r, color.g, color.b, 1};
    if (auto* sprite = o.getComponent<engine::SpriteRenderer>()) sprite->setColor(opaque);
    if (auto* b = o.getComponent<Block>()) {
        b->number = number;
        b->originalColor = opaque;
    }
    if (o.childCount() > 0)
        if (auto* label = o.child(0).getComponent<engine::TextLabel>()) label->setText(std::to_string(number));
    o.transform().setPosition({x, y, 0});
    o.setParent(panels, true);
}
