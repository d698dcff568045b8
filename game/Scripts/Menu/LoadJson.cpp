/*
 * Turns packaged art records into gallery cards through three routines that meet in ListArt.
 * ListArt lets Prepare read the record, the stored state and the picture, then CreateArtAsync
 * hands the result to LoadMenu and raises OnCreateArt. The routines address arts by index, so
 * start fills allJson and numbers_ before launching any of them. They share allNumberArts to see
 * which arts are already dealt with. Only a catalogue run passes n = 0 and so moves currentI; it
 * ends by raising OnLoad, after which ScrollLoad can start another.
 */
#include "Scripts/Menu/LoadJson.h"

#include <algorithm>
#include <iostream>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "Scripts/Menu/Category.h"
#include "Scripts/Menu/LoadMenu.h"
#include "Scripts/Menu/UI/GetImage.h"
#include "Scripts/Menu/UI/PPinTexture.h"
#include "Scripts/Save/DataProgress.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "Scripts/Save/OneLoad/AndroidOneLoad.h"
#include "Scripts/Save/OneLoad/OneOpenApp.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"

namespace {

engine::AppServices& services() { return engine::App::get().services(); }

// A packaged picture ("Start/ImageBlack/17") as a texture, or null when it is missing or unreadable.
std::shared_ptr<engine::Texture> packagedTexture(const std::string& path) {
    auto bytes = services().resources().loadPngBytes(path);
    return bytes ? engine::Texture::fromPng(*bytes) : nullptr;
}

void note(const std::string& name, const std::string& what) {
    std::cerr << "tessera: gallery: art " << name << ": " << what << "\n";
}

}  // namespace

void LoadJson::start() {
    getImage.reset(object().getComponent<GetImage>());
    pPinTexture.reset(object().getComponent<PPinTexture>());
    // Only records named by an art number can be ordered, compared and used in paths.
    allJson.clear();
    numbers_.clear();
    for (engine::TextAsset& art : services().resources().listTexts(Data::pathJsonGame)) {
        if (auto number = ArtName::number(art.name)) {
            // Both vectors grow under the same test, which keeps numbers_[i] the number of
            // allJson[i]; indexOf and Prepare depend on that pairing, so any sorting or removal
            // must treat them alike.
            numbers_.push_back(*number);
            allJson.push_back(std::move(art));
        }
    }
    countAllArts = static_cast<int>(allJson.size());
    // The import is called before the routines start, so LoadContinueArt builds its list of
    // unfinished arts after that call.
    runImportIfDue();
    startRoutine(LoadContinueArt());
    startRoutine(NewArts());
}

void LoadJson::runImportIfDue() {
    // A stored 1 skips the import. Otherwise it needs both the scene object and its component; if
    // either is absent, start simply carries on.
    if (services().prefs().getInt(OneOpenApp::kKey) == 1) return;
    if (engine::SceneObject* holder = scene().find("OneLoadAndroid"))
        if (auto* import = holder->getComponent<AndroidOneLoad>()) import->OneLoad();
}

void LoadJson::onDisable() {
    OnLoad.clear();
    OnCreateArt.clear();
}

void LoadJson::StartCorot() { startRoutine(GetJsonDataCoroutine()); }

std::optional<std::size_t> LoadJson::indexOf(long long number) const {
    auto it = std::find(numbers_.begin(), numbers_.end(), number);
    if (it == numbers_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - numbers_.begin());
}

bool LoadJson::listed(int number) const {
    return std::find(allNumberArts.begin(), allNumberArts.end(), number) != allNumberArts.end();
}

std::optional<engine::Sprite> LoadJson::Thumbnail(const std::string& name, bool finished, bool started) const {
    std::shared_ptr<engine::Texture> texture;
    // A failed load in either branch leaves the texture null and falls through to the outline,
    // while an untouched art goes there directly without a note. The result is empty only when the
    // outline fails too, and Prepare then skips the art.
    if (finished) {
        texture = packagedTexture(Data::pathImageFill + name);
        if (!texture) note(name, "colour image missing or unreadable, showing its outline");
    } else if (started) {
        if (const PPinTexture* reader = pPinTexture.get()) texture = reader->LoadTextureFromPreferences(name + ".png");
        if (!texture) note(name, "stored thumbnail missing or unreadable, showing its outline");
    }
    if (!texture) texture = packagedTexture(Data::pathImageBlack + name);
    if (!texture) return std::nullopt;
    return GetImage::Get(texture);
}

std::optional<LoadJson::Card> LoadJson::Prepare(std::size_t index) {
    const engine::TextAsset& art = allJson[index];
    // The number is recorded before anything can fail, so an art with a bad record or no image is
    // tried once and not again by another routine.
    allNumberArts.push_back(numbers_[index]);

    const std::optional<std::string> text = engine::Resources::text(art);
    std::string error;
    const std::optional<BlockDataCollection> packaged = text ? BlockDataCollection::fromJson(*text, &error) : std::nullopt;
    if (!packaged) {
        note(art.name, text ? "record does not read (" + error + "), skipped" : "record cannot be read, skipped");
        return std::nullopt;
    }

    const engine::Prefs& prefs = services().prefs();
    const std::string stored = prefs.getString(art.name);
    const bool finished = stored == "1";
    // Started means that the key exists with any text other than "1", even an empty one; an absent
    // key leaves both flags false.
    const bool started = !finished && prefs.hasKey(art.name);

    Card card;
    card.name = art.name;
    card.countColors = static_cast<int>(packaged->col.size());
    if (finished) {
        // The ads and money flags keep their default 0, so a finished picture gets no markers.
        card.procent = 100;
    } else {
        card.procent = packaged->procent;
        card.ads = packaged->ads;
        card.money = packaged->mon;
        if (started) {
            // The progress record gives the percentage and the ads flag; the coin flag is the art's.
            if (auto progress = BlockDataPP::fromJson(stored)) {
                card.procent = progress->procent;
                card.ads = progress->ads;
            } else {
                note(art.name, "stored progress does not read, shown as not started (the stored text is kept)");
            }
        }
    }
    std::optional<engine::Sprite> sprite = Thumbnail(art.name, finished, started);
    if (!sprite) {
        note(art.name, "no image to show, skipped");
        return std::nullopt;
    }
    card.sprite = std::move(*sprite);
    return card;
}

engine::Routine LoadJson::CreateArtAsync(Card card, int n) {
    // currentI counts cards rather than positions: arts that were skipped, or listed by the other
    // routines, do not move it.
    if (n == 0) ++currentI;
    if (LoadMenu* builder = menu.get())
        builder->CreateLevel(card.name, card.procent, std::move(card.sprite), card.countColors, card.ads, card.money);
    // Raised after CreateLevel, so subscribers that count or filter the container find the new
    // card in it.
    OnCreateArt.raise();
    co_await engine::WaitFrame{};
}

engine::Routine LoadJson::ListArt(std::size_t index, int n) {
    if (std::optional<Card> card = Prepare(index))
        co_await CreateArtAsync(std::move(*card), n);
    else
        co_await engine::WaitFrame{};  // a skipped art still takes its frame: the work was done
}

engine::Routine LoadJson::LoadContinueArt() {
    const std::vector<int> inProgress = DataProgress().ObjNoFillArts();
    for (const int number : inProgress) {
        const std::optional<std::size_t> index = indexOf(number);
        if (!index) {
            note(std::to_string(number), "in progress but not packaged, skipped");
            continue;
        }
        // Checked just before each art, because the other routines can list it while this one
        // waits for its frame.
        if (listed(number)) continue;
        co_await ListArt(*index, 1);
    }
}

engine::Routine LoadJson::NewArts() {
    // A 64-bit number can step past the largest int without overflowing, and indexOf compares it
    // without narrowing.
    long long next = category ? category->numOneNewImage : 1;
    int misses = 0;
    for (std::size_t i = 0; i < allJson.size(); ++i) {
        const std::optional<std::size_t> index = indexOf(next);
        ++next;
        if (!index) {
            // Six misses are stepped over and the seventh ends the routine. After art 40 with 41
            // to 46 missing, 47 is still found and resets the count; if 47 is missing too, the
            // routine stops and 48 is not tried.
            if (misses >= kNewArtsMisses) co_return;
            ++misses;
            continue;
        }
        misses = 0;
        if (!listed(numbers_[*index])) co_await ListArt(*index, 1);
    }
}

engine::Routine LoadJson::GetJsonDataCoroutine() {
    // Starting from a card count is never too far ahead, as each counted card used up one
    // position. If positions 1 and 3 were listed elsewhere and this routine made 0, 2 and 4,
    // currentI is 3: the next run passes over 3 and 4 without waiting and continues at 5.
    std::size_t i = static_cast<std::size_t>(std::max(0, currentI));
    while (i < allJson.size() && !activeLoad) {
        if (!listed(numbers_[i])) co_await ListArt(i, 0);
        ++i;
    }
    // Reached both at the end of the list and after a stop request, so a subscriber must look at
    // currentI to learn how far the listing got.
    OnLoad.raise();
}
