// ScreenPrefab: off-screen captures of the art it sits on.
//
// AddScreen(false) stores a 150 x 150 Base64 PNG thumbnail of the object's
// hierarchy under its name + ".png" in the preference store; AddScreen(true)
// writes the capture as a PNG file into the constructor's folders, the colour
// image first and the outline image second (the two alternate).
#pragma once
#include "engine/core/Component.h"

class ScreenPrefab : public engine::Component {
public:
    int layerToRender = 8;

    // Captures the object: to a constructor file (device true) or as the stored thumbnail (false).
    void AddScreen(bool device);

private:
    int imageWidth = 150;
    int imageHeight = 150;
    bool blackAndColorScreen = false;
};
