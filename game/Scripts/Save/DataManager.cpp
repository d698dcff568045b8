#include "Scripts/Save/DataManager.h"

#include <algorithm>
#include <span>

#include "Edit/Scripts/ConstructorSave.h"
#include "Scripts/Block.h"
#include "Scripts/Level/Prefab/BlackArt.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Save/ArtRecordText.h"
#include "Scripts/Save/DataProgress.h"
#include "Scripts/Save/GamesData/ArtRecordReader.h"
#include "Scripts/Save/SavePP.h"
#include "Scripts/UI/ArtMessage.h"
#include "Scripts/UI/Progress.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/ComponentKind.h"
#include "engine/platform/Json.h"

namespace {
engine::Prefs& prefs() { return engine::App::get().services().prefs(); }

// The object's Block, as getComponent<Block> finds it (the first one not being removed), or null.
const Block* blockOf(const engine::SceneObject& o, engine::ComponentKind<Block>& kind) {
    for (const auto& c : o.components())
        if (const Block* block = kind.of(*c); block && !c->destroyRequested()) return block;
    return nullptr;
}
}  // namespace

void DataManager::start() {
    platform = engine::App::get().input().mobile();
    blockDataCollection = BlockDataCollection{};
    sceneName = scene().name();
    if (!prefab) prefab = &object();
    pref = prefab->getComponent<LoadPrefab>();
    if (sceneName != "Constukt") LoadBlocks();
}

void DataManager::onApplicationQuit() {
    if (sceneName == "Constukt") return;
    SaveBlocks();
}

void DataManager::LoadBlocks() {
    Unsubscribe();
    SaveData.emplace();
    reading_ = true;
    startRoutine(LoadArt());
}

engine::Routine DataManager::LoadArt() {
    std::optional<BlockDataCollection> record;
    {
        std::string why;
        const std::optional<ArtRecordText> found = ArtRecordText::Find(SaveData->name(), &why);
        if (!found) co_return RefuseArt(why);
        // A large record is read in a frame of its own and indexed in the next, then parsed a slice of
        // blocks per frame; a small one is read at once, in this frame.
        const bool large = found->Size() > recordBytesAtOnce;
        if (large) co_await engine::WaitFrame{};
        // The file is read straight into the buffer the reader indexes, so the text is in memory once.
        std::optional<engine::JsonText> text = found->Read(&why);
        if (!text) co_return RefuseArt(why);
        if (large) co_await engine::WaitFrame{};
        ArtRecordReader reader(std::move(*text));
        text.reset();
        if (large) co_await engine::WaitFrame{};
        while (!reader.step(std::max<std::size_t>(recordBlocksPerFrame, 1))) co_await engine::WaitFrame{};
        record = reader.take(&why);
        if (!record) co_return RefuseArt("the art " + found->name + " does not read: " + why);
        if (record->blocks.empty()) co_return RefuseArt("the art " + SaveData->name() + " has no blocks");
    }
    const SavePP savePP;
    SavePP::Loaded stored = savePP.Load();
    // The progress record was the last text parsed: the parser's buffers go now.
    engine::JsonDocument::releaseParserBuffers();
    if (stored.state == SavePP::State::Unreadable)
        co_return RefuseArt("the saved progress of art " + savePP.name() + " does not read: " + stored.error);
    std::optional<std::vector<int>> saveBlock;
    if (stored.state == SavePP::State::Started) {
        if (stored.record->blocks.size() < record->blocks.size())
            co_return RefuseArt("the saved progress of art " + savePP.name() + " lists " +
                                std::to_string(stored.record->blocks.size()) + " blocks, the art has " +
                                std::to_string(record->blocks.size()));
        saveBlock = std::move(stored.record->blocks);
    }
    blockDataCollection = std::move(*record);
    countAllBlock = static_cast<int>(blockDataCollection.blocks.size());
    reading_ = false;
    if (blockDataCollection.mon == 1) rewardActive = true;
    ColorTable colorDictionary;
    for (const ColorEntry& entry : blockDataCollection.col) {
        if (pref) pref->allColor.push_back(entry.Color);
        colorDictionary[entry.Key] = entry.Color;
    }
    const int pass = finishedMarker() ? 1 : 0;
    // The loader takes the block list: nothing reads it once the blocks are being made.
    co_await LoadBlocksAsync(pref, std::move(saveBlock), std::move(blockDataCollection.blocks),
                             std::move(colorDictionary), blockDataCollection.size, pass);
    co_await FinishLoad();
}

engine::Routine DataManager::LoadBlocksAsync(LoadPrefab* loader, std::optional<std::vector<int>> saveBlock,
                                             std::vector<BlockData> blocks, ColorTable colorDictionary, float size,
                                             int pass) {
    const int batch = platform ? speedLoadIsMobile : speedLoadIsDesktop;
    // The list of blocks in play is made the art's size at once rather than doubled up to it, so it
    // keeps no spare room for the rest of the level.
    if (loader) loader->allBlock.reserve(loader->allBlock.size() + blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const BlockData& entry = blocks[i];
        if (auto colour = colorDictionary.find(entry.num); colour != colorDictionary.end() && loader) {
            const bool painted = pass == 1 ? true : saveBlock ? (*saveBlock)[i] == 1 : entry.fill;
            loader->CreateBlocks(size, static_cast<float>(entry.x), static_cast<float>(entry.y), entry.num, painted,
                                 colour->second);
        }
        if (i % static_cast<std::size_t>(batch) == 0) {
            countLoadBlock += batch;
            co_await engine::WaitFrame{};
        }
    }
}

engine::Routine DataManager::FinishLoad() {
    BlackArt* blackArt = prefab->getComponent<BlackArt>();
    const bool byNumber = pref && pref->BrushOut();
    if (pref) pref->GetData();
    if (blackArt) blackArt->BeginGreying();
    // Shading every block is a walk over scattered memory: a slice per frame while the loading screen
    // is up. Each block is shaded for the current number, then greyed for the outline look, as the
    // two whole passes would leave it; the completion check starts once every block is shaded.
    const std::size_t count = pref ? pref->allBlock.size() : 0;
    const std::size_t slice = std::max<std::size_t>(shadedPerFrame, 1);
    for (std::size_t from = 0; from < count; from += slice) {
        if (from > 0) co_await engine::WaitFrame{};
        const std::size_t to = std::min(count, from + slice);
        if (byNumber) LoadPrefab::ShadeBlocks(std::span(pref->allBlock).subspan(from, to - from));
        if (blackArt) blackArt->GreyBlocks(from, to);
    }
    canSave = true;
    if (pref) pref->StartCheck();
    if (OnLoad.hasSubscribers()) OnLoad.raise();
}

void DataManager::RefuseArt(std::string why) {
    refused_ = true;
    reading_ = false;
    loadError_ = std::move(why);
    if (artMessage) artMessage->Show(loadError_);
}

bool DataManager::finishedMarker() const { return prefs().getString(prefab->name()) == "1"; }

void DataManager::SaveBlocks() {
    prefab->transform().setLocalScale({5, 5, 0});
    if (sceneName == "Level" && prefs().getString("bonusLevel").empty())
        SaveGame();
    else if (sceneName == "Constukt")
        SaveConstructor();
}

void DataManager::SaveGame() {
    DataProgress progress;
    const SavePP savePP;
    if (!canSave || refused_ || !pref || !pref->progress) return;
    const int p = pref->progress->procent;
    if (p == 0) return;
    const std::string& name = prefab->name();
    if (p < 100) {
        progress.ContinueFillArts(name, 1);
        const BlockDataPP record = RecordHidingNumbers(p);
        savePP.Save(record);
        if (auto* blackArt = prefab->getComponent<BlackArt>()) {
            blackArt->levelBlack = 0.05f;
            blackArt->Zoom();
        }
        if (screenPrefab) screenPrefab->AddScreen(false);
        return;
    }
    prefs().setString(name, "1");
    prefs().deleteKey(name + ".png");
    progress.ContinueFillArts(name, 0);
}

BlockDataPP DataManager::RecordHidingNumbers(int percent) {
    BlockDataPP record;
    record.procent = percent;
    record.blocks.reserve(prefab->childCount());
    engine::ComponentKind<Block> blocks;
    const auto children = prefab->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        prefab->prefetchAhead(i);
        engine::SceneObject* child = children[i].get();
        const Block* block = blockOf(*child, blocks);
        record.blocks.push_back(block && block->fill ? 1 : 0);
        if (child->childCount() > 0) child->child(0).setActive(false);
    }
    return record;
}

void DataManager::SaveConstructor() { ConstructorSave::Save(*this); }

void DataManager::ResetArt() {
    if (refused_ || !SaveData) return;
    const int p = pref && pref->progress ? pref->progress->procent : 0;
    if (p != 0 && p != 100) DataProgress().ContinueFillArts(prefab->name(), 0);
    SaveData->ResetArt();
}
