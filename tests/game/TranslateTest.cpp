// Labels in seven languages: the language table, waiting for the language,
// labels in later scenes, destroyed labels, and every gallery label fitting
// its box in the longest languages.
#include <gtest/gtest.h>

#include <memory>

#include "Scenes/SceneKit.h"
#include "Scripts/Translate/GetLanguage.h"
#include "Scripts/Translate/LoadTranslate.h"
#include "Scripts/Translate/Translate.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLines.h"
#include "engine/ui/UiPainter.h"
#include "game/DailyTest.h"

using daily_test::Game;

namespace {

// The order is English, Russian, Spanish, Turkish, French, Italian, German. The Italian text is
// empty, which lets the tests tell a text that is empty from a language that is not listed.
const Texts kWords{"Close", "Закрыть", "Cerrar", "Kapat", "Fermer", "", "Schließen"};

// A scene holding one translated label, "Canvas/Label".
void labelScene(engine::Scene& scene) {
    SceneKit::eventSystem(scene);
    engine::SceneObject& canvas = SceneKit::canvas(scene, "Canvas");
    SceneKit::label(canvas, "Label", kWords, Layout::at({0.5f, 0.5f}, {0, 0}, {400, 100}));
}

std::string labelText(engine::Scene& scene, std::string_view path = "Canvas/Label") {
    return scene.findByPath(path)->getComponent<engine::Text>()->text();
}

// Each test starts a run in which the language is not known yet.
class Translation : public ::testing::Test {
protected:
    // Both members are static and outlive a test. A flag left true would translate labels at once,
    // and subscribers left over could belong to labels of an earlier game.
    void SetUp() override {
        LoadTranslate::loadData = false;
        LoadTranslate::OnLoad.clear();
    }
};

}  // namespace

struct LanguageCase {
    const char* stored;
    const char* shown;
};

class LanguageTable : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTable, PicksTheTextOfTheStoredLanguage) {
    // The label belongs to no scene here: textFor needs nothing but the words and the language
    // name.
    const Translate label(kWords);
    EXPECT_EQ(label.textFor(GetParam().stored), GetParam().shown);
}

// Full names and two-letter codes lead to the same text, and matching is case-sensitive, so
// "russian" and "RU" fall back to English like any unlisted language. Italian is listed and gives
// its own empty text instead of falling back.
INSTANTIATE_TEST_SUITE_P(
    Values, LanguageTable,
    ::testing::Values(LanguageCase{"Russian", "Закрыть"}, LanguageCase{"ru", "Закрыть"},
                      LanguageCase{"Spanish", "Cerrar"}, LanguageCase{"es", "Cerrar"}, LanguageCase{"tr", "Kapat"},
                      LanguageCase{"Turkish", "Kapat"}, LanguageCase{"fr", "Fermer"}, LanguageCase{"German", "Schließen"},
                      LanguageCase{"de", "Schließen"}, LanguageCase{"Italian", ""}, LanguageCase{"it", ""},
                      LanguageCase{"English", "Close"}, LanguageCase{"en", "Close"}, LanguageCase{"Ukrainian", "Close"},
                      LanguageCase{"Portuguese", "Close"}, LanguageCase{"Chinese", "Close"},
                      LanguageCase{"Unknown", "Close"}, LanguageCase{"", "Close"}, LanguageCase{"russian", "Close"},
                      LanguageCase{"RU", "Close"}));

TEST_F(Translation, GalleryShowsTheSystemLanguageOnceItIsKnown) {
    Game game({.language = "Russian"});
    // The scene is loaded directly, so the label can be read before the first frame, while the
    // language is still unknown.
    engine::Scene& menu = game.h().app().scenes().loadSceneNow("Menu");
    const char* all = "Canvas/Category/Button1/Label";
    EXPECT_EQ(labelText(menu, all), "All") << "English until the language is known";
    // One frame is enough to store the system language and to update the labels that wait for it.
    game.frames(1);
    EXPECT_EQ(game.prefs().getString("language"), "Russian");
    EXPECT_EQ(labelText(menu, all), "Все");
    game.frames(10);
    EXPECT_EQ(labelText(menu, "Canvas/Gallery/DailyPanel/Card/Title"), "Рисунок дня") << "shown later, translated at once";
    // The panel's title is read with no frame in between, so translation has to happen while the
    // panel is being activated.
    menu.findByPath("Popups/SettingsPanel")->setActive(true);
    EXPECT_EQ(labelText(menu, "Popups/SettingsPanel/Card/Title"), "Настройки");
}

TEST_F(Translation, UnlistedSystemLanguageShowsEnglish) {
    Game game({.language = "Ukrainian"});
    game.startMenu();
    // The language is stored under its own name although there is no text for it. The fallback to
    // English happens when a label picks its text, not when the language is saved.
    EXPECT_EQ(game.prefs().getString("language"), "Ukrainian");
    EXPECT_EQ(labelText(game.scene(), "Canvas/Gallery/DailyPanel/Card/Title"), "Picture of the day");
}

TEST_F(Translation, LabelInALaterSceneIsTranslatedAtOnce) {
    Game game({.language = "German"});
    game.startMenu();
    // The scene is registered and loaded after the menu has run, so its label finds the language
    // already known and never has to wait.
    game.h().app().scenes().registerScene("Labels", labelScene);
    engine::Scene& later = game.h().app().scenes().loadSceneNow("Labels");
    EXPECT_EQ(labelText(later), "Schließen") << "no event needed once the language is known";
}

TEST_F(Translation, EmptyTextForTheLanguageShowsAnEmptyLabel) {
    Game game({.language = "Italian"});
    game.startMenu();
    game.h().app().scenes().registerScene("Labels", labelScene);
    EXPECT_EQ(labelText(game.h().app().scenes().loadSceneNow("Labels")), "");
}

TEST_F(Translation, StoredTwoLetterCodeWorksLikeTheName) {
    Game game;
    game.h().app().scenes().registerScene("Labels", labelScene);
    // Stands in for a run in which the language was loaded earlier. Both the flag and the stored
    // code must be set before the scene loads, because the label reads them as it comes up.
    LoadTranslate::loadData = true;
    game.prefs().setString("language", "tr");
    EXPECT_EQ(labelText(game.h().app().scenes().loadSceneNow("Labels")), "Kapat");
}

TEST_F(Translation, ReleasingTheLanguageNeverReachesLabelsThatAreGone) {
    Game game({.language = "French"});
    game.h().app().scenes().registerScene("Labels", labelScene);
    engine::Scene& first = game.h().app().scenes().loadSceneNow("Labels");
    EXPECT_TRUE(LoadTranslate::OnLoad.hasSubscribers()) << "the label waits for the language";
    // The object goes away during the next frame, which is why the subscription is checked after
    // one.
    first.findByPath("Canvas/Label")->destroy();
    game.frames(1);
    EXPECT_FALSE(LoadTranslate::OnLoad.hasSubscribers()) << "a destroyed label stops waiting";

    // Loading twice leaves one live label. If the first had stayed subscribed, LoadData below
    // would call into an object that no longer exists.
    game.h().app().scenes().loadSceneNow("Labels");
    game.h().app().scenes().loadSceneNow("Labels");  // the previous scene's label is gone with its scene
    EXPECT_EQ(labelText(game.scene()), "Close");
    // This scene holds just an event system, a canvas and the label, so nothing in it loads the
    // language. The test stores it and calls LoadData itself.
    game.prefs().setString("language", "French");
    LoadTranslate::LoadData();
    EXPECT_EQ(labelText(game.scene()), "Fermer");
}

TEST_F(Translation, LabelWhoseTextWasRemovedIsLeftAlone) {
    Game game({.language = "French"});
    game.h().app().scenes().registerScene("Labels", labelScene);
    engine::Scene& scene = game.h().app().scenes().loadSceneNow("Labels");
    // Removes the Text but keeps the Translate beside it, which was still waiting for the language
    // when its target went away.
    scene.findByPath("Canvas/Label")->getComponent<engine::Text>()->destroy();
    game.frames(1);
    game.prefs().setString("language", "French");
    LoadTranslate::LoadData();  // must not touch the destroyed text
    EXPECT_EQ(scene.findByPath("Canvas/Label")->getComponent<engine::Text>(), nullptr);
}

TEST_F(Translation, TextTheGameWritesStaysUntilTheLabelIsEnabledAgain) {
    Game game({.language = "Spanish"});
    // Starting the menu first makes the language known, so the label is translated on loading and
    // does not subscribe.
    game.startMenu();
    game.h().app().scenes().registerScene("Labels", labelScene);
    engine::Scene& scene = game.h().app().scenes().loadSceneNow("Labels");
    engine::SceneObject& label = *scene.findByPath("Canvas/Label");
    label.getComponent<engine::Text>()->setText("12");
    LoadTranslate::LoadData();  // the language stored again: this label is not waiting
    EXPECT_EQ(labelText(scene), "12");
    // Enabling the label again writes the translation over the "12". Code that puts its own text
    // into a translated label must therefore write it again after each activation.
    label.setActive(false);
    label.setActive(true);
    EXPECT_EQ(labelText(scene), "Cerrar");
}

// ---------------------------------------------------------------------------------------------
// Every label of the gallery fits its box in Russian and German, with every panel shown.

namespace {

// Measures text with the bundled font, as the canvas does when it draws.
class FontMeasure : public engine::UiPainter {
public:
    // Takes over the font, which must not be null: the measuring methods use it without a check.
    explicit FontMeasure(std::unique_ptr<engine::Font> font) : font_(std::move(font)) {}
    // The drawing methods do nothing, since laying out lines needs measurements alone.
    void drawTriangles(const engine::Texture*, std::span<const engine::UiVertex>) override {}
    void drawText(std::string_view, engine::Vec2, float, engine::Color) override {}
    float measureText(std::string_view utf8, float size) override {
        // The layout is expressed in units of the font size, hence the multiplication below: a
        // width of 3.5 at size 40 gives 140.
        font_->layout(utf8, font_->atlasForPixelSize(size), scratch_, engine::TextAlign::Left);
        return scratch_.width * size;
    }
    float lineHeight(float size) override {
        // The sample joins a capital with a letter that reaches below the baseline, so the height
        // covers both. If the layout reports no height, 1.2 times the size is used, such as 24 for
        // size 20.
        font_->layout("Ag", font_->atlasForPixelSize(size), scratch_, engine::TextAlign::Left);
        return scratch_.height > 0 ? scratch_.height * size : size * 1.2f;
    }
    void setClip(const engine::Rect2*) override {}

private:
    std::unique_ptr<engine::Font> font_;
    // Shared by both measuring methods and overwritten by every call, so a result has to be read
    // before the next measurement.
    engine::TextLayout scratch_;
};

// Activates the parent before its children, all the way down, so panels that normally take turns
// are visible together.
void showEverything(engine::SceneObject& o) {
    o.setActive(true);
    for (const auto& child : o.children()) showEverything(*child);
}

}  // namespace

class LabelsFit : public ::testing::TestWithParam<const char*> {};

TEST_P(LabelsFit, EveryGalleryLabelFitsItsBox) {
    // This suite does not use the Translation fixture, so it resets the flag itself. Otherwise an
    // earlier test could leave the language marked as known.
    LoadTranslate::loadData = false;
    Game game({.language = GetParam(), .width = 1080, .height = 1920});
    game.startMenu();
    FontMeasure measure(engine::Font::open(std::string(TESSERA_TEST_FIXTURES) + "/resources/fonts/DejaVuSans.ttf"));
    for (const auto& root : game.scene().roots()) showEverything(*root);
    // The boxes are computed after everything has been switched on, and by a direct call, with no
    // further frame in between.
    for (const auto& root : game.scene().roots())
        if (auto* canvas = root->getComponent<engine::Canvas>()) canvas->layout();
    int labels = 0;
    game.scene().forEachObject([&](engine::SceneObject& o) {
        auto* label = o.getComponent<Translate>();
        auto* text = o.getComponent<engine::Text>();
        auto* rect = o.getComponent<engine::Rect>();
        // Texts without a Translate are not measured, nor are objects already marked for
        // destruction.
        if (!label || !text || !rect || o.destroyRequested()) return;
        ++labels;
        const engine::Rect2 box = rect->canvasRect();
        engine::TextLines lines;
        // Breaks the text at the box width if the label wraps. A label that does not wrap has to
        // fit by its width alone.
        lines.build(measure, text->text(), box.w, text->fontSize(), text->wrap());
        // Starts at zero, so a text without lines passes the width check.
        float widest = 0;
        for (const auto& line : lines.lines()) widest = std::max(widest, line.width);
        // The height is the number of lines times the line height: three lines of 24 need a box of
        // at least 71.5, given the half unit of tolerance below.
        const float height = measure.lineHeight(text->fontSize()) * static_cast<float>(lines.lines().size());
        EXPECT_LE(widest, box.w + 0.5f) << o.path() << ": \"" << text->text() << "\"";
        EXPECT_LE(height, box.h + 0.5f) << o.path() << ": \"" << text->text() << "\" takes "
                                         << lines.lines().size() << " lines";
    });
    // Without this, a walk that found no labels would pass, because the checks above would never
    // run.
    EXPECT_GT(labels, 30) << "the walk reached the labels";
}

// All seven languages are run, each name serving as the system language of its own game.
INSTANTIATE_TEST_SUITE_P(Longest, LabelsFit, ::testing::Values("Russian", "German", "English", "Spanish", "Turkish",
                                                               "French", "Italian"));
