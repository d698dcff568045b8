#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

RenderWorld::Id RenderWorld::addSprite(const SceneObject& object) {
    Id id;
    if (!freeSprites_.empty()) {
        id = freeSprites_.back();
        freeSprites_.pop_back();
    } else {
        id = static_cast<Id>(sprites_.size());
        sprites_.emplace_back();
    }
    sprites_[id] = SpriteSlot{};
    sprites_[id].object = &object;
    sprites_[id].transform = &object.transform();
    ++liveSprites_;
    return id;
}

void RenderWorld::removeSprite(Id id) {
    if (id >= sprites_.size() || !sprites_[id].object) return;
    sprites_[id] = SpriteSlot{};
    freeSprites_.push_back(id);
    --liveSprites_;
}

RenderWorld::Id RenderWorld::addText(const SceneObject& object, TextLabel& label) {
    Id id;
    if (!freeTexts_.empty()) {
        id = freeTexts_.back();
        freeTexts_.pop_back();
    } else {
        id = static_cast<Id>(texts_.size());
        texts_.emplace_back();
    }
    texts_[id] = TextSlot{&object, &object.transform(), &label};
    ++liveTexts_;
    return id;
}

void RenderWorld::removeText(Id id) {
    if (id >= texts_.size() || !texts_[id].object) return;
    texts_[id] = TextSlot{};
    freeTexts_.push_back(id);
    --liveTexts_;
}

void RenderWorld::addCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderWorld::removeCamera(Camera& camera) { std::erase(cameras_, &camera); }

std::span<Camera* const> RenderWorld::camerasByDepth() {
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    for (std::size_t i = 1; i < sortedCameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && sortedCameras_[j]->depth() < sortedCameras_[j - 1]->depth(); --j)
            std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
    return sortedCameras_;
}

RenderWorld::Id RenderWorld::addOverlay(int order, std::function<void(Painter&)> draw) {
    const Id id = nextOverlay_++;
    Overlay overlay{id, order, std::move(draw)};
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const Overlay& e) { return o < e.order; });
    overlays_.insert(at, std::move(overlay));
    return id;
}

void RenderWorld::removeOverlay(Id id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

bool RenderWorld::empty() const { return liveSprites_ == 0 && liveTexts_ == 0 && cameras_.empty() && overlays_.empty(); }

}  // namespace engine
