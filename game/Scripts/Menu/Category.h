// Category: the gallery's four categories, their counters and the opening choice.
//
// What it does: the bar's four buttons show 0 the newest release (art number
// at least numOneNewImage), 1 all pictures, 2 those in progress (neither "0%"
// nor "100%") and 3 the untouched ones ("0%"); the cards of the category are
// shown and the others hidden, also as new cards arrive. The counters show
// the number of packaged arts and the pictures in progress against the lock
// limit ("2/5"). The gallery opens on the newest release once for each new
// release ("openCategory" remembers the release it opened on), on all
// pictures at every other visit.
// What it assumes: the bar's children are the four buttons in index order,
// each with its selection marker as child 1; a card's child 1 is its
// percentage text and its name the art number; LoadJson starts first.
// How it works: `count` is the number of cards last counted, refreshed on
// each new card and at the end of each catalogue run; a filter visits that
// many cards. The cards that exist when the bar starts are counted and
// filtered at once, so none shows in the wrong category.
#pragma once
#include <optional>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Text.h"

namespace engine {
class Resources;
}

class LoadJson;

class Category : public engine::Component {
public:
    static constexpr const char* kOpenCategoryKey = "openCategory";
    enum Index { kNewArts = 0, kAll = 1, kContinue = 2, kNoFill = 3 };

    engine::SceneObject* allArts = nullptr;
    engine::ComponentRef<LoadJson> loadJson;
    engine::ComponentRef<engine::Text> countAllArts;
    engine::ComponentRef<engine::Text> countContinueArts;
    std::optional<DataProgress> dataProgress;
    int count = 0;
    int activeCategory = kAll;
    int numOneNewImage = 1;

    // Writes the counters, picks the opening category and follows the loader's cards.
    void start() override;
    // A category button was pressed.
    void ClickButton(int num);
    // Counts the cards.
    void GetData();
    // Filters the cards again for the category shown.
    void UpdateArtsCreateArt();

    // The first art number of the newest packaged release ("Start/newest": {"numOneNewImage": N}); 1 when absent.
    static int PackagedNumOneNewImage(const engine::Resources& resources);

private:
    void OpenCategory();
    void ActiveButton(int num);
    void GetCategory(int num);
    // Shows each of the first `count` cards for which `shown(card)` holds and hides the others.
    template <class Pred>
    void ShowCards(Pred shown);
};
