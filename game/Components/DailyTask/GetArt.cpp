/*
 * Chooses the daily art by using the count of finished ones as an index into arts. start() fills
 * arts before the delayed Get() reads the count, and nameLevel then carries the result: empty
 * means no offer, otherwise Yes() stores it and opens the level.
 */
#include "Components/DailyTask/GetArt.h"

#include <algorithm>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "Scripts/Menu/UI/GetImage.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

std::vector<engine::TextAsset> GetArt::Series() {
    auto all = engine::App::get().services().resources().listTexts(Data::jsonPathDailyTask);
    std::erase_if(all, [](const engine::TextAsset& a) { return !ArtName::valid(a.name); });
    return all;
}

void GetArt::start() {
    engine::App::get().services().prefs().setString("bonusLevel", "");
    arts = Series();
    invoke([this] { Get(); }, kDelay);
}

void GetArt::Get() {
    data.emplace();
    date.emplace();
    lastArt = data->LastDailyTask();
    if (Check()) {
        Create();
        ShowOffer(true);
    } else {
        // offered() and Yes() both take an empty name as no offer.
        nameLevel.clear();
        ShowOffer(false);
    }
}

bool GetArt::Check() {
    // This bound protects the index in Create(): with 5 arts, counts 0 to 4 pass and 5 offers
    // nothing.
    if (lastArt < 0 || lastArt >= static_cast<int>(arts.size())) return false;
    return date->Get();
}

void GetArt::Create() {
    nameLevel = arts[static_cast<std::size_t>(lastArt)].name;
    AddArt(LoadImage());
}

std::shared_ptr<engine::Texture> GetArt::LoadImage() const {
    auto bytes = engine::App::get().services().resources().loadPngBytes(Data::blackPathDailyTask + nameLevel);
    return bytes ? engine::Texture::fromPng(*bytes) : nullptr;
}

void GetArt::AddArt(const std::shared_ptr<engine::Texture>& texture) {
    auto sprite = GetImage::Get(texture);
    // Without a sprite the image keeps its previous picture, and Get() still shows the panel.
    if (image && sprite) image->setSprite(std::move(sprite));
}

void GetArt::ShowOffer(bool on) {
    if (panelDailyTask) panelDailyTask->setActive(on);
    if (logo) logo->setActive(!on);
}

void GetArt::Play() {
    if (lastArt <= 0 && info) {
        info->setActive(true);
        return;
    }
    Yes();
}

void GetArt::Yes() {
    if (nameLevel.empty()) return;  // nothing on offer (the play control is hidden then)
    auto& prefs = engine::App::get().services().prefs();
    // Stored before the scene change because CheckPP and GetReward recognise a daily run by this
    // key.
    prefs.setString("bonusLevel", nameLevel);
    prefs.setString("level", nameLevel);
    engine::App::get().scenes().loadScene("Level");
}
