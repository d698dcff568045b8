// Progress: the percentage bar, and the end of the level.
//
// What it does: once a second, from 0.1 s after the art is loaded, it counts
// the painted blocks (blocks of finished numbers have left play and count as
// painted) and shows the percentage as text and as a band filling the bar
// from the left. At 100 % it centres the camera and zooms out at 3.5 size
// units per second; 1.5 s after a count finds the size at 5 or more it opens
// the win panel with a chime, pays the 300-coin reward of an art that carries
// one (and stores the art as finished at once), and shows an interstitial
// advert when one is ready.
// What it assumes: DataManager has started (its reward flag is set); the
// band is anchored at the bar's centre; the main camera is "Main Camera".
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
class Rect;
class Text;
}  // namespace engine
class Ads;
class DataManager;
class LoadPrefab;

class Progress : public engine::Component {
public:
    static constexpr int kReward = 300;

    engine::SceneObject* panelGameWin = nullptr;
    DataManager* dataManager = nullptr;
    LoadPrefab* loadPrefab = nullptr;
    engine::Rect* rt_band_2 = nullptr;
    engine::Text* text = nullptr;
    engine::SceneObject* panelReward = nullptr;
    Ads* ads = nullptr;
    int procent = 0;
    bool rewardActive = false;

    void start() override;
    // Grows the camera's size while the end-of-level zoom-out runs.
    void fixedUpdate() override;

    // Takes the art's block count and starts the counts.
    void GetData();
    // Painted blocks of the art.
    int CountFillBlock() const;
    // Counts, shows the percentage and ends the level at 100 %.
    void UpdateProcent();

private:
    // Sizes the band to `p` per cent of the bar, its left edge on the bar's.
    void Band(float p);
    // Opens the win panel and pays the reward.
    void GameOver();
    engine::Camera* mainCamera() const;

    std::optional<DataProgress> progress;
    engine::Rect* rt = nullptr;
    int startCountBlock = 0;
    bool oneOpenPanel = false;
    bool startOrtographicSize = false;
};
