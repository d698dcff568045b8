/*
 * Chooses one of seven strings by the stored language and puts it in the Text on the same object.
 * Enabling either translates at once or leaves one subscription behind; the event then runs the
 * same update, which drops that subscription first.
 */
#include "Scripts/Translate/Translate.h"

#include "Scripts/Translate/LoadTranslate.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

const std::string& Translate::textFor(std::string_view language) const {
    if (language == "ru" || language == "Russian") return russia;
    if (language == "es" || language == "Spanish") return espan;
    if (language == "tr" || language == "Turkish") return turetskiy;
    if (language == "fr" || language == "French") return french;
    if (language == "it" || language == "Italian") return italian;
    if (language == "de" || language == "German") return german;
    return english;
}

void Translate::onEnable() {
    currentTextComponent.reset(object().getComponent<engine::Text>());
    if (LoadTranslate::loadData) {
        UpdateLang();
        return;
    }
    // A waiting_ of 0 means no wait exists, so disabling and enabling the label again before the
    // load does not subscribe twice.
    if (waiting_ == 0) waiting_ = LoadTranslate::OnLoad.subscribe(this, [this] { UpdateLang(); });
}

void Translate::onDestroy() { StopWaiting(); }

void Translate::StopWaiting() {
    if (waiting_ == 0) return;
    LoadTranslate::OnLoad.unsubscribe(waiting_);
    waiting_ = 0;
}

void Translate::UpdateLang() {
    StopWaiting();
    lang = engine::App::get().services().prefs().getString("language");
    if (engine::Text* text = currentTextComponent.get()) text->setText(textFor(lang));
}
