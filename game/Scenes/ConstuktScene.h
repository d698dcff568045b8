// Builds the "Constukt" scene: the constructor that turns an image into a new art.
//
// Tree: "Main Camera"; "EventSystem"; the main object, named with the art
// name, carrying GetPixels, ConvertPixel, DataManager, Black and ScreenPrefab,
// whose children are exactly the blocks; "Canvas" with the settings panel
// (SettingsArt: five whole-number fields, apply, block count, save, message).
#pragma once

namespace engine {
class Scene;
}
struct SourceImage;

// The scene from the command line's --source image, or the packaged sample.
void buildConstuktScene(engine::Scene& scene);
// The scene for a given source (the art tool names its art itself).
void buildConstuktSceneFrom(engine::Scene& scene, const SourceImage& source);
