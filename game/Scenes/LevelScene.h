// Builds the "Level" scene's tree: the art, the camera, the tools, the
// palette, the top panel with the percentage bar, the booster bar, the win
// and reward panels, the loading screen, the bad-art message and the adverts.
//
// The booster bar, the tools' booster components, the shop and the big-brush
// gauge are added on top of this tree: buildLevelObjects gives every object
// they attach to, and buildToolsContainer keeps the tools' child order.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class Ads;
class ArtMessage;
class Controller;
class DataManager;
class LoadPrefab;
class Loading;
class Palette;
class Progress;

// The tools container ("Tools"): children 0 bomb, 1 big brush, 2 number fill, 3 "Brush".
struct LevelTools {
    engine::SceneObject* container = nullptr;
    engine::SceneObject* bomb = nullptr;        // tag "bomb", circle trigger + body, hidden
    engine::SceneObject* bigBrush = nullptr;    // circle trigger + body, hidden
    engine::SceneObject* numberFill = nullptr;  // no collider, hidden
    engine::SceneObject* brush = nullptr;       // "Brush": Brush, circle trigger (off) + body, shown
};

// What the level builder made, for the parts added on top of it.
struct LevelObjects {
    engine::SceneObject* art = nullptr;  // tag "art"; DataManager, LoadPrefab, BlackArt, AdaptiveArt, ScreenPrefab
    DataManager* dataManager = nullptr;
    LoadPrefab* loadPrefab = nullptr;
    engine::SceneObject* camera = nullptr;  // "Main Camera"
    Controller* controller = nullptr;
    LevelTools tools;
    engine::SceneObject* canvas = nullptr;      // "Canvas": the level's user interface
    engine::SceneObject* topPanel = nullptr;    // "Top Panel": Panels, buttons, sound, search, percentage bar
    engine::SceneObject* searchButton = nullptr;  // "Top Panel/Search": plain button, no handler yet
    engine::SceneObject* bonusPanel = nullptr;  // "Bonus Panel": buttons 0 bomb, 1 big brush, 2 number fill
    Palette* palette = nullptr;
    Progress* progress = nullptr;
    Loading* loading = nullptr;
    ArtMessage* artMessage = nullptr;
    Ads* ads = nullptr;
};

// Builds the tools container with its four children in order.
LevelTools buildToolsContainer(engine::Scene& scene);
// Builds the whole tree and returns its objects.
LevelObjects buildLevelObjects(engine::Scene& scene);
void buildLevelScene(engine::Scene& scene);
