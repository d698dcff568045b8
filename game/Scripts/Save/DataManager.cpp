#include "Scripts/Save/DataManager.h"

#include "Edit/Scripts/ConstructorSave.h"
#include "Scripts/Block.h"
#include "Scripts/Level/Prefab/BlackArt.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Save/DataProgress.h"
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
    const SavePP savePP;
    std::string why;
    auto record = SaveData->Load(&why);
    if (!record) return RefuseArt(why);
    if (record->blocks.empty()) return RefuseArt("the art " + SaveData->name() + " has no blocks");
    SavePP::Loaded stored = savePP.Load();
    // The art record is by far the largest text the game parses: the parser's buffers for it go now.
    engine::JsonDocument::releaseParserBuffers();
    if (stored.state == SavePP::State::Unreadable)
        return RefuseArt("the saved progress of art " + savePP.name() + " does not read: " + stored.error);
    std::optional<std::vector<int>> saveBlock;
    if (stored.state == SavePP::State::Started) {
        if (stored.record->blocks.size() < record->blocks.size())
            return RefuseArt("the saved progress of art " + savePP.name() + " lists " +
                             std::to_string(stored.record->blocks.size()) + " blocks, the art has " +
                             std::to_string(record->blocks.size()));
        saveBlock = std::move(stored.record->blocks);
    }
    blockDataCollection = std::move(*record);
    countAllBlock = static_cast<int>(blockDataCollection.blocks.size());
    if (blockDataCollection.mon == 1) rewardActive = true;
    ColorTable colorDictionary;
    for (const ColorEntry& entry : blockDataCollection.col) {
        if (pref) pref->allColor.push_back(entry.Color);
        colorDictionary[entry.Key] = entry.Color;
    }
    const int pass = finishedMarker() ? 1 : 0;
    // The loader takes the block list: nothing reads it once the blocks are being made.
    startRoutine(LoadBlocksAsync(pref, std::move(saveBlock), std::move(blockDataCollection.blocks),
                                 std::move(colorDictionary), blockDataCollection.size, pass));
}

engine::Routine DataManager::LoadBlocksAsync(LoadPrefab* loader, std::optional<std::vector<int>> saveBlock,
                                             std::vector<BlockData> blocks, ColorTable colorDictionary, float size,
                                             int pass) {
    const int batch = platform ? speedLoadIsMobile : speedLoadIsDesktop;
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
    FinishLoad();
}

void DataManager::FinishLoad() {
    canSave = true;
    if (pref) {
        pref->GetData();
        pref->ChoiseColor();
    }
    if (auto* blackArt = prefab->getComponent<BlackArt>()) blackArt->Zoom();
    if (OnLoad.hasSubscribers()) OnLoad.raise();
}

void DataManager::RefuseArt(std::string why) {
    refused_ = true;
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
