#include "Scripts/Level/Prefab/LoadPrefab.h"

#include <algorithm>

#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "Scripts/UI/Palette.h"
#include "Scripts/UI/Progress.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"

void LoadPrefab::awake() { object().setName(engine::App::get().services().prefs().getString("level")); }

void LoadPrefab::CreateBlocks(float size, float x, float y, int num, bool fill, engine::Color color) {
    engine::SceneObject& created = scene().instantiate(block, &object());
    created.transform().setLocalRotation(0);
    created.transform().setLocalPosition(RecordToLocal(x, y));
    created.transform().setLocalScale({size, size, 0});
    Block* b = created.getComponent<Block>();
    if (!b) return;
    b->number = num;
    b->originalColor = color;
    b->fill = fill;
    b->OneLoad();
    allBlock.push_back(b);
}

engine::Vec3 LoadPrefab::RecordToLocal(float x, float y) const {
    const engine::Vec3 origin = object().transform().localPosition();
    return {(x - origin.x) / kCreationScale, (y - origin.y) / kCreationScale, 0};
}

void LoadPrefab::GetData() {
    CollectNumbers();
    if (palette) palette->GetData();
    if (progress) progress->GetData();
}

void LoadPrefab::StartCheck() { invokeRepeating([this] { Check(); }, 0, 1); }

bool LoadPrefab::BrushOut() const { return !brush || brush->activeInHierarchy(); }

void LoadPrefab::ChoiseColor() {
    if (BrushOut()) ShadeBlocks(allBlock);
}

void LoadPrefab::ShadeBlocks(std::span<Block* const> blocks) {
    // The blocks, their sprites and their objects (where a block finds its collider) lie scattered in
    // memory, so later ones are asked for ahead of the pass.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i + 8 < blocks.size()) __builtin_prefetch(blocks[i + 8]);
        if (i + 4 < blocks.size()) {
            __builtin_prefetch(blocks[i + 4]->color);
            __builtin_prefetch(&blocks[i + 4]->object());
        }
        blocks[i]->SetColor();
    }
}

void LoadPrefab::SetOtherNumbersColliders(bool on) {
    for (Block* b : allBlock)
        if (b->number != currentNumber) b->SetColliderEnabled(on);
}

void LoadPrefab::SetEveryCollider(bool on) {
    for (Block* b : allBlock) b->SetColliderEnabled(on);
}

int LoadPrefab::PaletteCount() const {
    if (!palette || !palette->panelPalette) return 0;
    return static_cast<int>(palette->panelPalette->childCount());
}

void LoadPrefab::CollectNumbers() {
    // An art has a handful of numbers and long runs of blocks with the same one: a binary search into the
    // short sorted list, skipped while the number repeats, instead of sorting a copy of every block's number.
    numbers_.clear();
    int last = 0;
    bool any = false;
    for (const Block* b : allBlock) {
        if (any && b->number == last) continue;
        any = true;
        last = b->number;
        const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), last);
        if (at == numbers_.end() || *at != last) numbers_.insert(at, last);
    }
}

std::size_t LoadPrefab::slotOf(int number) const {
    return static_cast<std::size_t>(std::lower_bound(numbers_.begin(), numbers_.end(), number) - numbers_.begin());
}

void LoadPrefab::Check() {
    const std::size_t slots = numbers_.size();
    unpainted_.assign(slots, 0);
    seen_.assign(slots, 0);
    done_.assign(slots, 0);
    firstSeen_.clear();
    for (const Block* b : allBlock) {
        const std::size_t s = slotOf(b->number);
        if (!seen_[s]) {
            seen_[s] = 1;
            firstSeen_.push_back(static_cast<int>(s));
        }
        if (!b->fill) ++unpainted_[s];
    }
    finished_.clear();
    for (int s : firstSeen_)
        if (unpainted_[static_cast<std::size_t>(s)] == 0) finished_.push_back(numbers_[static_cast<std::size_t>(s)]);
    if (finished_.empty()) return;

    // The first block left in play after each finished number is taken out, found by one forward walk.
    nextNumber_.clear();
    hasNext_.clear();
    std::size_t walk = 0;
    for (int n : finished_) {
        done_[slotOf(n)] = 1;
        while (walk < allBlock.size() && done_[slotOf(allBlock[walk]->number)]) ++walk;
        hasNext_.push_back(walk < allBlock.size() ? 1 : 0);
        nextNumber_.push_back(walk < allBlock.size() ? allBlock[walk]->number : 0);
    }
    std::erase_if(allBlock, [this](const Block* b) { return done_[slotOf(b->number)] != 0; });

    for (std::size_t i = 0; i < finished_.size(); ++i) {
        if (hasNext_[i]) {
            currentNumber = nextNumber_[i];
            Data::currenNuber = nextNumber_[i];
        }
        if (palette) palette->DestroyPalette(finished_[i]);
    }
}
