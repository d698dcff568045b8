/*
 * Waits for a press on a block, remembers that block's number and starts a routine that paints the
 * matching blocks in batches. `canClick` closes as soon as a block is accepted, so one arming
 * starts one fill by press. The booster is paid for after the last batch, through
 * Bonus::UpdateData.
 */
#include "Scripts/Bonus/NumberFill.h"

#include <algorithm>
#include <vector>

#include "Scripts/Block.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

void NumberFill::ActiveBoxCillider2D(bool on) {
    if (loadPrefab) loadPrefab->SetOtherNumbersColliders(on);
}

void NumberFill::onEnable() {
    canClick = true;
    ActiveBoxCillider2D(true);
}

void NumberFill::onDisable() { ActiveBoxCillider2D(false); }

void NumberFill::update() {
    if (canClick && Bonus::PressOnArt(scene())) Check();
}

void NumberFill::Check() {
    const std::optional<engine::Vec3> point = Bonus::PointerWorld(scene());
    engine::Collider* under = point ? Bonus::ColliderAt(scene(), *point) : nullptr;
    const Block* block = under ? under->object().getComponent<Block>() : nullptr;
    if (!block) return;
    num = block->number;
    canClick = false;
    startRoutine(FillBlocks());
}

void NumberFill::StartBonus() { startRoutine(FillBlocks()); }

engine::Routine NumberFill::FillBlocks() {
    std::vector<Block*> blocks;
    if (loadPrefab)
        std::copy_if(loadPrefab->allBlock.begin(), loadPrefab->allBlock.end(), std::back_inserter(blocks),
                     [this](const Block* b) { return b->number == num; });
    for (std::size_t i = 0; i < blocks.size(); i += kBatch) {
        // The last batch may be short: 45 blocks go as 0 to 19, 20 to 39 and 40 to 44, over three
        // frames, and the payment follows one frame later.
        const std::size_t end = std::min(blocks.size(), i + kBatch);
        for (std::size_t j = i; j < end; ++j) {
            blocks[j]->fill = true;
            blocks[j]->Fill();
        }
        co_await engine::WaitFrame{};
    }
    // Has to stay the last step, because it switches this tool's own object off.
    if (bonus) bonus->UpdateData(Bonus::kNumberFill);
}
