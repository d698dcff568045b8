/*
 * Scales the tool objects from the size of the art's first block, then removes itself. While
 * AdaptiveArt exists it waits for OnLoad; otherwise it sizes at once, provided the data manager
 * has loaded.
 */
#include "Scripts/Bonus/SizeBonus.h"

#include "Scripts/Block.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/AdaptiveArt.h"
#include "engine/core/SceneObject.h"

void SizeBonus::start() {
    if (AdaptiveArt* fitting = adaptiveArt.get()) {
        subscription_ = fitting->OnLoad.subscribe(this, [this] { SetSize(); });
        return;
    }
    if (dataManager && dataManager->loaded()) SetSize();
}

// The loaded block list is asked first and the prefab's first child second. On 0 SetSize leaves
// the tools' scales alone.
float SizeBonus::blockScale() const {
    if (!dataManager) return 0;
    if (dataManager->pref && !dataManager->pref->allBlock.empty())
        return dataManager->pref->allBlock.front()->transform().localScale().x;
    if (dataManager->prefab && dataManager->prefab->childCount() > 0)
        return dataManager->prefab->child(0).transform().localScale().x;
    return 0;
}

void SizeBonus::SetSize() {
    const float s = blockScale();
    if (s > 0) {
        if (brush) brush->transform().setLocalScale({4 * s, 4 * s, 0});
        if (bigBrush) bigBrush->transform().setLocalScale({15 * s, 15 * s, 0});
        // Has to be set before the bomb is first armed, when Bomb takes this scale as its full
        // size; a block scale of 0.1 gives 12.
        if (bomb) bomb->transform().setLocalScale({120 * s, 120 * s, 0});
        if (fill) fill->transform().setLocalScale({10, 10, 0});
    }
    // The callback captures this component, so it must be withdrawn before the component goes.
    if (AdaptiveArt* fitting = adaptiveArt.get()) fitting->OnLoad.unsubscribe(subscription_);
    destroy();
}
