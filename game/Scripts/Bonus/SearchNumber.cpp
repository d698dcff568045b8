/*
 * Takes the camera to a block that is still to be painted. Search only chooses the target and sets
 * `active`; lateUpdate then makes one MoveCamera step a frame until arrival clears the flag.
 * Without the art or the camera found in start, a search does nothing.
 */
#include "Scripts/Bonus/SearchNumber.h"

#include <cmath>

#include "Scripts/Block.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

void SearchNumber::start() {
    if (engine::SceneObject* art = scene().findWithTag("art")) loadPrefab = art->getComponent<LoadPrefab>();
    if (engine::SceneObject* camera = scene().find("Main Camera")) cam = camera->getComponent<engine::Camera>();
}

void SearchNumber::lateUpdate() {
    if (active) MoveCamera();
}

void SearchNumber::Search() {
    if (!loadPrefab || !cam) return;
    for (Block* b : loadPrefab->allBlock) {
        if (b->number == loadPrefab->currentNumber && !b->fill) {
            block = &b->object();
            active = true;
            return;
        }
    }
}

void SearchNumber::MoveCamera() {
    if (!block || !cam) {
        active = false;
        return;
    }
    engine::Transform& camera = cam->transform();
    const engine::Vec3 c = camera.position();
    const engine::Vec3 b = block->transform().position();
    const float dx = b.x - c.x, dy = b.y - c.y;
    if (std::abs(dx) <= kArrival && std::abs(dy) <= kArrival) {
        cam->setOrthographicSize(kCloseSize);
        active = false;
        return;
    }
    const float distance = std::hypot(dx, dy);
    // Landing exactly on the block avoids stepping past it: a distance of 1.3 shrinks to 0.8, then
    // 0.3, then 0. The zoom follows in the next frame, when the arrival test passes.
    if (distance <= kStep) {
        camera.setPosition({b.x, b.y, -10});
        return;
    }
    // Scales the offset to a length of kStep: for dx = 3 and dy = 4 the distance is 5 and the
    // share 0.1, so the camera moves by 0.3 and 0.4.
    const float share = kStep / distance;
    camera.setPosition({c.x + dx * share, c.y + dy * share, -10});
}
