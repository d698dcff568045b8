// BlackArt: the outline look of the art while the view is zoomed out.
//
// What it does: every unpainted block is drawn in a grey taken from the red
// part of its own colour plus a brightening (`levelBlack`), so from afar the
// player sees the whole picture in light grey; zoomed in far enough, the
// palette's normal display (white blocks, the current number darker) returns.
// What it assumes: it sits on the art object; the main camera is named
// "Main Camera"; LoadPrefab.allBlock holds the blocks in play.
// How it works: at each fixed step it looks only at the whole part of the
// camera's orthographic size and acts when that changes (a crossing of a
// whole number), so the shading walk over the blocks runs at crossings, at
// the end of loading (a slice per frame there) and before a thumbnail, never
// every step.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine
class Block;
class LoadPrefab;

class BlackArt : public engine::Component {
public:
    float levelBlack = 0;

    // The sprite renderers of the blocks in play, in the order of LoadPrefab.allBlock: listed when
    // asked, so the art keeps no second list of its 65,536 sprites.
    std::vector<engine::SpriteRenderer*> sr() const;

    void start() override;
    // Watches the zoom for a crossing of a whole number.
    void fixedUpdate() override;
    // Greys every unpainted block in play; painted blocks keep their colour.
    void Zoom();
    // Starts a greying in slices: finds the block owner and the camera if they are not known yet.
    void BeginGreying();
    // Greys the unpainted blocks in play from index `from` up to `to`.
    void GreyBlocks(std::size_t from, std::size_t to);

    // The grey of a block's colour with the brightening, capped at 1.
    static float GreyOf(float red, float brightening);

private:
    // Blocks waiting to be greyed whose numbers change ink, with their greys.
    static constexpr std::size_t kInkBatch = 32;
    struct InkBatch {
        std::array<Block*, kInkBatch> blocks{};
        std::array<float, kInkBatch> greys{};
        std::size_t count = 0;
    };

    // Finds the block owner and the camera if they are not known yet.
    void findParts();
    // Greys the batch's blocks, their memory asked for a step at a time for all of them; empties the batch.
    static void GreyInkBatch(InkBatch& batch);

    LoadPrefab* loadPrefab = nullptr;
    engine::Camera* cam = nullptr;
    float saveZoom = 0;
};
