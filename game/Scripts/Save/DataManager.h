// DataManager: brings an art into the level and takes the player's work out again.
//
// What it does: at its first frame it reads the art record named under
// "level" (or the picture of the day under "bonusLevel") and the art's stored
// state, then creates the blocks a batch per frame (30 on a phone, 150
// elsewhere) while the loading screen counts `countLoadBlock`. A large record
// is read over a few frames first (read in one, indexed in the next, then
// parsed 8,192 blocks a frame),
// so no loading frame parses megabytes. When the last block exists it sets up
// the palette and the percentage bar, shades the art (8,192 blocks a frame),
// then starts the completion check, allows saving and raises OnLoad. SaveBlocks stores the art's progress
// record, its place in the unfinished-arts list and its thumbnail, or the
// completion marker "1" once it is finished; ResetArt forgets the art.
// What it assumes: it sits on the art object (tag "art") beside LoadPrefab,
// BlackArt, AdaptiveArt and ScreenPrefab, and starts before AdaptiveArt and
// Progress (they read what its start sets up).
// Bad data: an art record that is missing or does not read, or a stored
// progress record that does not read or has fewer entries than the art has
// blocks, creates no blocks: the message panel opens and nothing is ever
// saved or reset in this visit, so the player's stored work stays as it was.
#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "Scripts/Save/SaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class ScreenPrefab;
class LoadPrefab;
class ArtMessage;

class DataManager : public engine::Component {
public:
    // Raised once, when every block of the art exists.
    engine::Event OnLoad;

    ScreenPrefab* screenPrefab = nullptr;
    engine::SceneObject* prefab = nullptr;
    LoadPrefab* pref = nullptr;
    // The panel that explains bad art data (the level scene sets it).
    ArtMessage* artMessage = nullptr;
    int countAllBlock = 0;
    int countLoadBlock = 0;
    bool rewardActive = false;
    std::string sceneName;
    // How loading is spread: record files up to `recordBytesAtOnce` are read and parsed in the first
    // frame, larger ones over frames with `recordBlocksPerFrame` blocks parsed a frame; the finished
    // art is shaded `shadedPerFrame` blocks a frame.
    std::size_t recordBytesAtOnce = 256 * 1024;
    std::size_t recordBlocksPerFrame = 8192;
    std::size_t shadedPerFrame = 8192;

    // Starts before AdaptiveArt and Progress.
    int executionOrder() const override { return -100; }
    void start() override;
    void onApplicationQuit() override;

    // Reads the art and its stored state and starts creating the blocks.
    void LoadBlocks();
    // Stores the player's work (level) or the new art (constructor); sets the art object's scale to 5.
    void SaveBlocks();
    // Forgets the art's stored state, thumbnail and place in the unfinished-arts list.
    void ResetArt();

    // Whether every block exists and is shaded (saving is allowed).
    bool loaded() const { return canSave; }
    // Whether the art record is still being read (the number of blocks is not known yet).
    bool reading() const { return reading_; }
    // Whether loading has ended: the art is loaded, or it was refused.
    bool settled() const { return canSave || refused_; }
    // Why the art could not be opened; empty when it could.
    const std::string& loadError() const { return loadError_; }

private:
    using ColorTable = std::unordered_map<int, engine::Color>;
    // Reads the record and the stored state, creates the blocks and finishes the load.
    engine::Routine LoadArt();
    // Creates the blocks, a batch per frame.
    engine::Routine LoadBlocksAsync(LoadPrefab* pref, std::optional<std::vector<int>> saveBlock,
                                    std::vector<BlockData> blocks, ColorTable colorDictionary, float size, int pass);
    // Sets up the palette and bar, shades the blocks a slice per frame, then starts the check and raises OnLoad.
    engine::Routine FinishLoad();
    // Drops every subscriber of OnLoad.
    void Unsubscribe() { OnLoad.clear(); }
    // Stores the level's progress record or completion marker.
    void SaveGame();
    // The progress record of the art's children in child order; hides each block's number for the thumbnail.
    BlockDataPP RecordHidingNumbers(int percent);
    // Hands the constructor's grid to the constructor save.
    void SaveConstructor();
    // Opens the message panel and keeps the level from ever saving.
    void RefuseArt(std::string why);
    // Whether the string under the art name is the completion marker.
    bool finishedMarker() const;

    std::optional<::SaveData> SaveData;
    BlockDataCollection blockDataCollection;
    bool canSave = false;
    bool platform = false;
    bool refused_ = false;
    bool reading_ = false;
    std::string loadError_;
    const int speedLoadIsMobile = 30;
    const int speedLoadIsDesktop = 150;
};
