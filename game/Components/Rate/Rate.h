// Rate: the star panel of the rating canvas.
//
// What it does: the five stars pass their number to RateButton, which lights
// stars up to it (white, fully opaque) and dims the rest (half transparent).
// Yes with four or five stars shows the follow-up panel with the store link
// and hides the star panel; the prompting goes on. Yes with three stars or
// fewer (none included) ends the prompting for good and hides the canvas. No
// hides the canvas and starts the day count again.
// What it assumes: it sits on the star panel; the scene sets canvas, stars
// (left to right), androidPanel and webGLPanel (which nothing shows).
// How it works: the player progress record is read each time the panel is
// shown; only a confirmed low rating writes `rate` = 1.
#pragma once
#include <optional>
#include <vector>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Image.h"

class Rate : public engine::Component {
public:
    static constexpr int kHighRating = 3;  // ratings above this lead to the store page

    std::optional<DataProgress> progress;
    engine::SceneObject* canvas = nullptr;
    std::vector<engine::ComponentRef<engine::Image>> stars;
    int rate = 0;
    engine::SceneObject* androidPanel = nullptr;
    engine::SceneObject* webGLPanel = nullptr;

    // Reads the player progress record afresh.
    void onEnable() override;
    // A star was pressed: `n` stars (1 to 5) are chosen.
    void RateButton(int n);
    // Confirms the chosen rating.
    void Yes();
    // Declines: the count starts again.
    void No();
};
