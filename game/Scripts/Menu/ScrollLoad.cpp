/*
 * Matches catalogue listing to the scroll position: fixedUpdate starts or halts a run, and the
 * loader's OnLoad clears `load` through CanLoad.
 */
#include "Scripts/Menu/ScrollLoad.h"

#include "Scripts/Menu/Category.h"
#include "Scripts/Menu/LoadJson.h"
#include "engine/core/SceneObject.h"

void ScrollLoad::start() {
    rt.reset(object().getComponent<engine::Rect>());
    if (LoadJson* loader = loadJson.get()) loader->OnLoad.subscribe(this, [this] { CanLoad(); });
}

void ScrollLoad::fixedUpdate() {
    const Category* bar = category.get();
    LoadJson* loader = loadJson.get();
    const engine::Rect* content = rt.get();
    if (!bar || !loader || !content) return;
    if (bar->activeCategory == Category::kNewArts || bar->activeCategory == Category::kContinue) return;
    const float y = content->anchoredPosition().y;
    const float h = content->size().y;
    // With h = 4000 the limit is 1000: y = 1500 starts a run, y = 500 requests a stop. Content
    // shorter than 3000 gives a negative limit, so listing starts even at y = 0.
    if (y > h - kAhead) {
        if (!load) Play();
    } else {
        loader->activeLoad = true;
    }
}

void ScrollLoad::Play() {
    LoadJson* loader = loadJson.get();
    if (!loader) return;
    // Set before the routine starts, so an OnLoad raised during that call would still leave it
    // false.
    load = true;
    loader->activeLoad = false;
    loader->startRoutine(loader->GetJsonDataCoroutine());
}

void ScrollLoad::CanLoad() {
    load = false;
    const LoadJson* loader = loadJson.get();
    if (loader && loader->currentI >= static_cast<int>(loader->allJson.size())) destroy();
}
