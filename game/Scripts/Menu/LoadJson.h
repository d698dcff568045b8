// LoadJson: decides which pictures of the gallery get a card, in which order and when.
//
// What it does: at its first frame it lists the packaged arts, runs the
// first-run import when it is due, then starts two listing routines side by
// side: the pictures in progress (in the order of the unfinished-arts list)
// and the newest release (ascending from Category.numOneNewImage, stepping
// over at most six missing numbers in a row, trying no more numbers than
// there are arts). The catalogue routine lists the rest, in art-number order,
// one run at a time as the scroll position asks for more (ScrollLoad), and
// stops before its next picture when `activeLoad` is set.
// Each card shows, by the art's stored state ("1": finished; another text: a
// progress record; absent: untouched), the colour image, the stored thumbnail
// or the outline image, the percentage, the colour count and the markers.
// What it assumes: the packaged records are named by their art number; a
// PPinTexture and a GetImage sit on the same object; `menu` and `category`
// are set by the scene.
// How it works: every routine makes at most one card per frame, and reads
// and decodes a picture's record and image only in the frame that makes its
// card. `allNumberArts` keeps every picture to one card per visit, whichever
// routine reaches it first. Bad data never stops a routine: a record that
// does not read, or a picture without any image, is skipped with a note on
// stderr; a missing or damaged thumbnail, or a missing colour image, falls
// back to the outline image.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ComponentRef.h"

class Category;
class GetImage;
class LoadMenu;
class PPinTexture;

class LoadJson : public engine::Component {
public:
    // Most missing art numbers in a row that the newest-arts routine steps over.
    static constexpr int kNewArtsMisses = 6;

    engine::Event OnLoad;       // a catalogue run ended
    engine::Event OnCreateArt;  // a card was made (by any routine)
    std::vector<engine::TextAsset> allJson;  // packaged art records, by art number
    int currentI = 0;           // cards made by the catalogue routine this visit
    engine::ComponentRef<LoadMenu> menu;
    engine::ComponentRef<Category> category;
    bool activeLoad = false;    // true: the catalogue run stops before its next art
    int countAllArts = 0;
    std::vector<int> allNumberArts;  // art numbers that already have a card

    // The loader starts before the category bar, which reads countAllArts.
    int executionOrder() const override { return -10; }
    // Lists the arts, runs the import when due, starts the in-progress and newest routines.
    void start() override;
    // Drops every subscriber of both events.
    void onDisable() override;
    // Starts one run of the catalogue routine.
    void StartCorot();
    // One catalogue run, from currentI, until the end or a stop request; raises OnLoad.
    engine::Routine GetJsonDataCoroutine();
    // Cards for the pictures in progress.
    engine::Routine LoadContinueArt();
    // Cards for the newest release.
    engine::Routine NewArts();

    // The art number of allJson[index].
    int artNumber(std::size_t index) const { return numbers_[index]; }

private:
    // What one card shows.
    struct Card {
        std::string name;
        int procent = 0;
        engine::Sprite sprite;
        int countColors = 0;
        int ads = 0;
        int money = 0;
    };

    // Makes the card prepared in this frame, then waits a frame.
    engine::Routine CreateArtAsync(Card card, int n);
    // Marks the art as listed and reads what its card shows; nothing when the art cannot be shown.
    std::optional<Card> Prepare(std::size_t index);
    // The card's picture by the art's state, with the outline image as the fallback.
    std::optional<engine::Sprite> Thumbnail(const std::string& name, bool finished, bool started) const;
    // Prepares and makes one card (or skips the art), waiting a frame either way.
    engine::Routine ListArt(std::size_t index, int n);
    // Position in allJson of the art with this number.
    std::optional<std::size_t> indexOf(long long number) const;
    bool listed(int number) const;
    void runImportIfDue();

    engine::ComponentRef<GetImage> getImage;
    engine::ComponentRef<PPinTexture> pPinTexture;
    std::vector<int> numbers_;  // art number of each entry of allJson
};
