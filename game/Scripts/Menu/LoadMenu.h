// LoadMenu: builds the gallery's level cards and opens the picture a card names.
//
// What it does: CreateLevel adds one card at the end of the card container,
// showing the thumbnail, the percentage ("0%" .. "100%"), the colour count and
// the markers: the lock (5 or more pictures in progress, untouched picture),
// the ads marker and the coin marker (both only at 0 %). Tapping a card opens
// its picture in the level scene, shows the warning panel when it is locked,
// or shows the ads panel when it asks for an advert first (the lock wins).
// What it assumes: the card template's children, by position: 0 thumbnail
// image (its child 0 the lock overlay), 1 percentage text, 2 ads marker,
// 3 coin marker, 4 colour-count badge (its child 0 a text). The card is named
// with the art name, which is how it is found again.
// How it works: the lock state is read once, before any card exists, so every
// card of one visit agrees; a card never changes after it was made.
#pragma once
#include <optional>
#include <string>

#include "Scripts/Save/DataProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ComponentRef.h"

class CanvasAds;

class LoadMenu : public engine::Component {
public:
    // Pictures in progress at which untouched pictures lock.
    static constexpr int kLockLimit = 5;
    // Child positions in a card.
    enum CardChild { kImage = 0, kProcent = 1, kAdsMarker = 2, kCoinMarker = 3, kColors = 4 };

    engine::SceneObject* content = nullptr;
    engine::Template panelLevel;
    engine::ComponentRef<CanvasAds> adsPanel;
    engine::SceneObject* warningPanel = nullptr;
    std::optional<DataProgress> dataProgress;
    bool closeArts = false;

    // Reads the lock state before any card is made.
    void awake() override;
    // Adds a card for the art `name` at the end of the card container.
    engine::SceneObject* CreateLevel(const std::string& name, int procent, engine::Sprite sprite, int countColors,
                                     int ads, int money);
    // Click handler of every card: acts on the card just clicked.
    void OpenLevel();

    // The child at `index` of `o`, or null when there is none.
    static engine::SceneObject* childAt(const engine::SceneObject& o, std::size_t index);

private:
    // Opens, warns about or offers an advert for the picture of `card`.
    void Open(engine::SceneObject& card);
    static void showChild(engine::SceneObject& o, std::size_t index, bool shown);
};
