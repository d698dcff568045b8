/*
 * Holds the last pressed star count in rate until Yes or No acts on it; Yes before any press
 * counts as 0 stars.
 */
#include "Components/Rate/Rate.h"

#include "Components/Rate/OpenRate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

void Rate::onEnable() { progress.emplace(); }

void Rate::RateButton(int n) {
    rate = n;
    // Star indexes start at 0, so n = 3 lights indexes 0 to 2 and dims the rest.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* star = stars[i].get())
            star->setColor({1, 1, 1, static_cast<int>(i) < rate ? 1.0f : 0.5f});
}

void Rate::Yes() {
    if (rate > kHighRating) {
        if (androidPanel) androidPanel->setActive(true);
        object().setActive(false);
        return;
    }
    // Covers a Yes that arrives before onEnable has filled the record.
    if (!progress) progress.emplace();
    progress->Rate(1);
    if (canvas) canvas->setActive(false);
}

void Rate::No() {
    engine::App::get().services().prefs().setInt(OpenRate::kCountKey, 0);
    if (canvas) canvas->setActive(false);
}
