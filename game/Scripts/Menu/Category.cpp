/*
 * Filters the gallery's cards by category and picks the category shown first. Filtering goes
 * through GetCategory, which chooses a test, and ShowCards, which applies it to the first `count`
 * children of allArts. During start, OpenCategory sets activeCategory before the existing cards
 * are counted and filtered. From then on the loader's events drive the recount and the new
 * filtering, while a button press changes the category through ActiveButton.
 */
#include "Scripts/Menu/Category.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <string>

#include "Scripts/ArtName.h"
#include "Scripts/Menu/LoadJson.h"
#include "Scripts/Menu/LoadMenu.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"

namespace {

// The text of a card's percentage label ("" when the card has none).
std::string_view procentText(const engine::SceneObject& card) {
    const engine::SceneObject* label = LoadMenu::childAt(card, LoadMenu::kProcent);
    const engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    return text ? std::string_view(text->text()) : std::string_view();
}

}  // namespace

int Category::PackagedNumOneNewImage(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.loadText("Start/newest");
    // A missing text quietly gives 1; one that does not parse or holds an unusable number also
    // gives 1, but with a note on stderr.
    if (!text) return 1;
    std::string error;
    if (auto doc = engine::JsonDocument::parse(*text, &error)) {
        const std::optional<std::int64_t> n = doc->root()["numOneNewImage"].getInt();
        // The range is checked before the cast because the number is read as 64 bits: 3000000000
        // does not fit an int, so it is reported and 1 is returned.
        if (n && *n >= 0 && *n <= std::numeric_limits<int>::max()) return static_cast<int>(*n);
        error = "numOneNewImage is not a whole number";
    }
    std::cerr << "tessera: Start/newest.json: " << error << "; the newest release starts at art 1\n";
    return 1;
}

void Category::start() {
    dataProgress.emplace();
    LoadJson* loader = loadJson.get();
    if (engine::Text* t = countAllArts.get()) t->setText(std::to_string(loader ? loader->countAllArts : 0));
    if (engine::Text* t = countContinueArts.get())
        t->setText(std::to_string(dataProgress->CountNoFillArts()) + "/" + std::to_string(LoadMenu::kLockLimit));
    // `count` is still 0 here unless it was set beforehand, so this call mainly settles the
    // markers and activeCategory; the GetData and UpdateArtsCreateArt calls at the end filter the
    // cards already made.
    OpenCategory();
    if (loader) {
        loader->OnLoad.subscribe(this, [this] { GetData(); });
        // The count has to be renewed before the filter runs: ShowCards stops at `count`, so with
        // the old value the newest card would keep whatever visibility it was created with.
        loader->OnCreateArt.subscribe(this, [this] { GetData(); });
        loader->OnCreateArt.subscribe(this, [this] { UpdateArtsCreateArt(); });
    }
    GetData();
    UpdateArtsCreateArt();
}

void Category::OpenCategory() {
    engine::Prefs& prefs = engine::App::get().services().prefs();
    // With 40 stored and a release that starts at 52, the values differ, so 52 is stored and the
    // newest arts open; at the next visit 52 equals 52 and all pictures open.
    if (prefs.getInt(kOpenCategoryKey) == numOneNewImage) {
        ActiveButton(kAll);
        return;
    }
    prefs.setInt(kOpenCategoryKey, numOneNewImage);
    ActiveButton(kNewArts);
}

void Category::ClickButton(int num) { ActiveButton(num); }

void Category::ActiveButton(int num) {
    const engine::SceneObject& bar = object();
    for (std::size_t i = 0; i < bar.childCount(); ++i)
        if (engine::SceneObject* marker = LoadMenu::childAt(bar.child(i), 1))
            marker->setActive(static_cast<int>(i) == num);
    // Kept so that UpdateArtsCreateArt can repeat this filter for later cards; ScrollLoad also
    // reads it to decide whether to list more.
    activeCategory = num;
    GetCategory(num);
}

void Category::GetData() { count = allArts ? static_cast<int>(allArts->childCount()) : 0; }

void Category::UpdateArtsCreateArt() { GetCategory(activeCategory); }

template <class Pred>
void Category::ShowCards(Pred shown) {
    if (!allArts) return;
    // The smaller number wins, so a count of 12 with 10 children visits 10 and a negative count
    // visits none. Cards past `count` are left as they are.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, count)), allArts->childCount());
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject& card = allArts->child(i);
        card.setActive(shown(card));
    }
}

void Category::GetCategory(int num) {
    switch (num) {
        case kNewArts:
            ShowCards([this](const engine::SceneObject& card) {
                const std::optional<int> number = ArtName::number(card.name());
                // A card whose name is not an art number has nothing to compare and is hidden
                // here.
                return number && *number >= numOneNewImage;
            });
            break;
        case kAll:
            ShowCards([](const engine::SceneObject&) { return true; });
            break;
        case kContinue:
            ShowCards([](const engine::SceneObject& card) {
                const std::string_view p = procentText(card);
                // The test relies on the exact text CreateLevel writes, the number followed by
                // "%"; a change of that format must be made here, in the untouched category and in
                // LoadMenu::Open together.
                return p != "0%" && p != "100%";
            });
            break;
        case kNoFill:
            ShowCards([](const engine::SceneObject& card) { return procentText(card) == "0%"; });
            break;
        default:
            break;  // not a category: nothing changes
    }
}
