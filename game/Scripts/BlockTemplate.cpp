/*
 * Builds the template whose build function assembles a block's parts on a given root. The label
 * starts empty and gets its number once Block::OneLoad runs.
 */
#include "Scripts/BlockTemplate.h"

#include "Scripts/Block.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

engine::Template BlockTemplate::make(engine::Vec3 scale) {
    engine::Template t;
    t.name = "Block";
    t.rootScale = scale;
    t.build = [](engine::SceneObject& root) {
        root.setTag("block");
        // The order of these additions matters: Block looks for its collider at index 2, after
        // itself and the sprite renderer.
        root.addComponent<Block>();
        root.addComponent<engine::SpriteRenderer>(engine::Sprite::solidSquare(1.0f), engine::Color{1, 1, 1, 1})
            .setPixelInset(kGapPixels);
        root.addComponent<engine::BoxCollider>();
        engine::SceneObject& number = root.createChild("Number");
        auto& label = number.addComponent<engine::TextLabel>("", Block::kNumberInk, 0.55f);
        label.setSortingOrder(1);
    };
    return t;
}
