/*
 * Greys unpainted blocks as the camera zooms. fixedUpdate picks the brightening and Zoom runs
 * GreyBlocks over the whole list; a caller can instead call BeginGreying and then GreyBlocks slice
 * by slice. Blocks whose number keeps its ink are shaded at once, the others through GreyInkBatch.
 */
#include "Scripts/Level/Prefab/BlackArt.h"

#include <algorithm>
#include <span>
#include <cmath>

#include "Scripts/Block.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/UI/Palette.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

float BlackArt::GreyOf(float red, float brightening) { return std::min(red + brightening, 1.0f); }

void BlackArt::start() { findParts(); }

void BlackArt::findParts() {
    // Parts already found are kept, so a repeated call searches only for what is missing.
    if (!cam)
        if (engine::SceneObject* camera = scene().find("Main Camera")) cam = camera->getComponent<engine::Camera>();
    if (!loadPrefab)
        if (engine::SceneObject* art = scene().findWithTag("art")) loadPrefab = art->getComponent<LoadPrefab>();
}

void BlackArt::fixedUpdate() {
    // Leaves before saveZoom is written, so the crossing is still noticed once both parts are
    // known.
    if (!cam || !loadPrefab) return;
    const float s = cam->orthographicSize();
    const float w = std::trunc(s);
    if (w == saveZoom) return;
    // The brightening depends on the size at the crossing step: 5.1 to 4.9 sets 0.05, 3.9 to 4.1
    // sets 0.1, and going on from 4.1 to 4.6 changes nothing.
    saveZoom = w;
    if (s < 4) {
        if (loadPrefab->palette) loadPrefab->palette->Active();
    } else if (s > 4 && s <= 4.5f) {
        levelBlack = 0.1f;
    } else if (s > 4.5f && s <= 5) {
        levelBlack = 0.05f;
    }
    if (s >= 3 && s <= 6) Zoom();
}

void BlackArt::Zoom() {
    BeginGreying();
    if (loadPrefab) GreyBlocks(0, loadPrefab->allBlock.size());
}

void BlackArt::BeginGreying() { findParts(); }

std::vector<engine::SpriteRenderer*> BlackArt::sr() const {
    std::vector<engine::SpriteRenderer*> sprites;
    if (!loadPrefab) return sprites;
    sprites.reserve(loadPrefab->allBlock.size());
    for (const Block* b : loadPrefab->allBlock) sprites.push_back(b->color);
    return sprites;
}

void BlackArt::GreyBlocks(std::size_t from, std::size_t to) {
    if (!loadPrefab) return;
    // Each block's sprite is greyed unless the block is painted. The blocks and their sprites lie
    // scattered in memory, so later ones are asked for ahead of the pass. A block whose number changes
    // ink reaches the number's text through two more objects: such blocks are greyed in batches whose
    // fetches overlap.
    const std::vector<Block*>& blocks = loadPrefab->allBlock;
    // Lets a slice's end lie past the list.
    to = std::min(to, blocks.size());
    InkBatch batch;
    for (std::size_t i = from; i < to; ++i) {
        if (i + 8 < to) __builtin_prefetch(blocks[i + 8]);
        if (i + 4 < to) __builtin_prefetch(blocks[i + 4]->color);
        Block* b = blocks[i];
        if (b->fill || !b->color) continue;
        const float grey = GreyOf(b->originalColor.r, levelBlack);
        if (!b->InkChangesAt(grey)) {
            b->ShowGrey(grey);
            continue;
        }
        batch.blocks[batch.count] = b;
        batch.greys[batch.count] = grey;
        if (++batch.count == kInkBatch) GreyInkBatch(batch);
    }
    // Greys the fewer than 32 blocks still waiting; an empty batch passes through harmlessly.
    GreyInkBatch(batch);
}

// The fetches run as separate passes so that those of different blocks overlap before ShowGrey
// needs the memory. Resetting the count lets GreyBlocks refill the same batch.
void BlackArt::GreyInkBatch(InkBatch& batch) {
    const std::span<Block* const> blocks(batch.blocks.data(), batch.count);
    for (const Block* b : blocks) b->PrefetchObject();
    for (const Block* b : blocks) b->PrefetchNumberObject();
    for (const Block* b : blocks) b->PrefetchNumberText();
    for (std::size_t k = 0; k < blocks.size(); ++k) blocks[k]->ShowGrey(batch.greys[k]);
    batch.count = 0;
}
