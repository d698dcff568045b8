/*
 * Builds cards and reacts to taps on them, with the card itself carrying the state between the
 * two. CreateLevel writes the name, percentage text and markers into a card, and Open later reads
 * them back to choose between the warning, the ads panel and the level scene. closeArts, set in
 * awake, must be known before the first card, since both sides use it.
 */
#include "Scripts/Menu/LoadMenu.h"

#include "Scripts/ArtName.h"
#include "Scripts/Menu/CanvasAds.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LoadMenu::awake() {
    dataProgress.emplace();
    // With 4 pictures in progress untouched ones stay open; with 5 they lock.
    closeArts = dataProgress->CountNoFillArts() >= kLockLimit;
}

engine::SceneObject* LoadMenu::childAt(const engine::SceneObject& o, std::size_t index) {
    return index < o.childCount() ? &o.child(index) : nullptr;
}

void LoadMenu::showChild(engine::SceneObject& o, std::size_t index, bool shown) {
    if (engine::SceneObject* c = childAt(o, index)) c->setActive(shown);
}

engine::SceneObject* LoadMenu::CreateLevel(const std::string& name, int procent, engine::Sprite sprite, int countColors,
                                           int ads, int money) {
    if (!content) return nullptr;
    engine::SceneObject& card = scene().instantiate(panelLevel, content);
    if (engine::SceneObject* image = childAt(card, kImage)) {
        if (auto* picture = image->getComponent<engine::Image>()) picture->setSprite(std::move(sprite));
        // Overlay and markers are only ever switched on here, so the template has to hold them
        // hidden for the cards that need none.
        if (closeArts && procent == 0) showChild(*image, 0, true);
    }
    if (engine::SceneObject* label = childAt(card, kProcent))
        if (auto* text = label->getComponent<engine::Text>()) text->setText(std::to_string(procent) + "%");
    if (engine::SceneObject* badge = childAt(card, kColors))
        if (engine::SceneObject* label = childAt(*badge, 0))
            if (auto* text = label->getComponent<engine::Text>()) text->setText(std::to_string(countColors));
    // The name is more than a label: the category filter reads the art number from it, and Open
    // passes it to the level scene or the ads panel.
    card.setName(name);
    if (ads == 1 && procent == 0) showChild(card, kAdsMarker, true);
    if (money == 1 && procent == 0) showChild(card, kCoinMarker, true);
    // The listener receives no card, so OpenLevel asks the event system which object is selected;
    // without one, the tap does nothing.
    if (auto* button = card.getComponent<engine::Button>()) button->addListener(this, [this] { OpenLevel(); });
    return &card;
}

void LoadMenu::OpenLevel() {
    engine::EventSystem* events = engine::EventSystem::find(scene());
    if (engine::SceneObject* card = events ? events->currentSelectedObject() : nullptr) Open(*card);
}

void LoadMenu::Open(engine::SceneObject& card) {
    const engine::SceneObject* label = childAt(card, kProcent);
    const engine::Text* procent = label ? label->getComponent<engine::Text>() : nullptr;
    // Tested before the ads marker, so a locked picture at "0%" leads to the warning even if it
    // also asks for an advert. At "1%" the lock no longer applies.
    if (closeArts && procent && procent->text() == "0%") {
        if (warningPanel) warningPanel->setActive(true);
        return;
    }
    const engine::SceneObject* adsMarker = childAt(card, kAdsMarker);
    if (adsMarker && adsMarker->activeSelf()) {
        if (CanvasAds* panel = adsPanel.get()) {
            panel->object().setActive(true);
            // Set on every opening, so the panel's reward applies to the card tapped last.
            panel->nameLevel = card.name();
        }
        return;
    }
    // Card names are art numbers; anything else never reaches the level scene.
    if (!ArtName::valid(card.name())) return;
    engine::App::get().services().prefs().setString("level", card.name());
    scene().manager().loadScene("Level");
}
