/*
 * Assembles the constructor scene from a SourceImage, usable or not. The art object is made first,
 * because the settings panel takes its GetPixels from it and binds the save to it; the blocks
 * themselves appear later, when GetPixels starts. A refused source still gives a full scene: its
 * reason goes into SettingsArt, which then declines to apply or save, and onto a card above the
 * panel. Camera, grid and save share one assumption, a grid square 5 units wide centred on the
 * origin.
 */
#include "Scenes/ConstuktScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Edit/Scripts/ConstructorSave.h"
#include "Edit/Scripts/Pixels/ConvertPixel.h"
#include "Edit/Scripts/Pixels/GetPixels.h"
#include "Edit/Scripts/SettingsArt.h"
#include "Edit/Scripts/SourceImage.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Translate/GetLanguage.h"
#include "Scripts/BlockTemplate.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/Black.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// Side of the square the grid fills, in world units: also the scale the save gives the main object.
constexpr float kGridSide = 5;
// Height of the settings panel and its margin, in canvas units.
constexpr float kPanelHeight = 1010, kPanelInset = 28;
// kRowGap is the distance from one row's top to the next, not the space between them: with rows 96
// high, 14 units stay free.
constexpr float kRowHeight = 96, kRowGap = 110;

// The constructor's folders follow the running App's data folder.
void pointDataAtDataFolder() {
    const std::string root = engine::App::get().services().dataFolder().rootString();
    // Init runs again only when the folder has changed, so settings already held in Data are not
    // touched by a second call for the same root.
    if (Data::pathJsonConstruct != root + "/MySave/Json/") Data::init(root);
}

SourceImage sourceFromCommandLine() {
    auto& app = engine::App::get();
    // A source named on the command line wins even if it turns out unreadable: its refusal is
    // returned, and the sample is not tried in its place.
    if (!app.options().sourceImage.empty()) return SourceImage::load(app.options().sourceImage);
    if (auto sample = app.services().resources().pngPath("Constructor/1")) return SourceImage::load(*sample);
    return SourceImage::refused("The packaged sample image Constructor/1.png is missing: start with --source FILE.png.");
}

// Places the camera so the grid sits centred in the screen above the panel, with a margin.
void fitCamera(SceneObject& cameraObject) {
    const Vec2 screen = engine::App::get().screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0.5f;
    // The canvas is taken as 1080 units wide, so its height follows from the aspect: a 1080 by
    // 1920 screen has aspect 0.5625 and a canvas 1920 high.
    const float canvasHeight = 1080.0f / std::max(aspect, 0.01f);
    // The share of the screen left above the panel: (1920 - 1010 - 28) / 1920 is about 0.46. On a
    // 1920 by 1080 screen the canvas is 607.5 high, less than the panel needs, and the negative
    // result is held at 0.3, so the later division stays finite and positive.
    const float above = std::clamp((canvasHeight - kPanelHeight - kPanelInset) / canvasHeight, 0.3f, 1.0f);
    // Half the grid is 2.5 units; 0.56 instead of 0.5 makes it 2.8, which is the margin around the
    // grid.
    const float half = kGridSide * 0.56f;
    // The larger size wins so the grid fits both ways: for the 1080 by 1920 screen the width asks
    // for about 4.98 and the height above the panel for about 6.10, so 6.10 is used.
    const float size = std::max(half / aspect, half / above);
    cameraObject.getComponent<engine::Camera>()->setOrthographicSize(size);
    // Lowering the camera lifts the grid out from behind the panel. In the same example y is about
    // -3.30, the view spans -9.39 to 2.80, and its top 46 percent spans -2.80 to 2.80, centred on
    // the origin.
    cameraObject.transform().setLocalPosition({0, size * (above - 1), -10});
}

// The main object: the builder, the quantiser, the greying and the capture, parent of the blocks.
SceneObject& mainObject(engine::Scene& scene, const SourceImage& source) {
    SceneObject& art = scene.createObject(source.name.empty() ? std::string("Art") : source.name);
    // GetPixels divides the x scale by the larger cell count to get its cell size, so this scale
    // sets the width of the grid.
    art.transform().setLocalScale({kGridSide, kGridSide, 1});
    auto& pixels = art.addComponent<GetPixels>();
    // The builder parents blocks to its own object, so SettingsArt can count and clear them as the
    // children of the art. Any other child added to the art would be counted and destroyed with
    // them.
    pixels.panels = &art;
    pixels.block = BlockTemplate::make();
    pixels.imageName = source.name;
    if (source.usable()) pixels.img = source.image;
    // GetPixels::start() looks for this component on its own object; without it the builder makes
    // no blocks.
    art.addComponent<ConvertPixel>();
    auto& manager = art.addComponent<DataManager>();
    art.addComponent<Black>();
    manager.prefab = &art;
    manager.screenPrefab = &art.addComponent<ScreenPrefab>();
    return art;
}

// The save control's action: DataManager.SaveBlocks as the constructor runs it (the art at scale
// (5, 5, 0), then the constructor save), keeping the reason of a refusal for the panel.
std::function<bool(std::string*)> saveFor(SceneObject& art) {
    // The art is captured by reference, so it must outlive the panel that holds this action; both
    // belong to the same scene.
    return [&art](std::string* error) {
        auto* manager = art.getComponent<DataManager>();
        if (!manager) return *error = "The art has no data manager: nothing was saved.", false;
        // x and y keep the value they were built with, so a rebuild after a save gets the same
        // cell size; only z changes, from 1 to 0.
        art.transform().setLocalScale({5, 5, 0});
        return ConstructorSave::Save(*manager, error);
    };
}

Texts texts(std::string en, std::string ru, std::string es, std::string tr, std::string fr, std::string it,
            std::string de) {
    // The order is English, Russian, Spanish, Turkish, French, Italian, German. Since all seven
    // are plain strings, swapping two compiles and shows the wrong language.
    return Texts{std::move(en), std::move(ru), std::move(es), std::move(tr), std::move(fr), std::move(it), std::move(de)};
}

// One labelled whole-number field, row `index` from the top of the panel.
engine::InputField* settingRow(SceneObject& panel, int index, std::string name, const Texts& caption) {
    // Rows start at -150, -260, -370, -480 and -590; the last one ends at -686, just above the
    // block count at -700, so a sixth row would overlap it.
    const float y = -150.0f - kRowGap * static_cast<float>(index);
    SceneObject& row = SceneKit::node(panel, name + "Row", Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-80, kRowHeight}});
    SceneKit::label(row, "Label", caption, Layout{{0, 0}, {0.62f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, Theme::textMedium,
                    Theme::ink, engine::TextAnchor::Left);
    // The name is moved here, so the row above, which builds its own name from it, has to be made
    // first.
    SceneObject& field = SceneKit::panel(row, std::move(name), Layout{{0.64f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                         Theme::accentSoft, Theme::radiusSmall, false);
    SceneKit::text(field, "Text", "", Layout::fill(8), Theme::textMedium, Theme::ink);
    return &field.addComponent<engine::InputField>();
}

// The settings panel along the bottom of the screen.
SettingsArt& settingsPanel(SceneObject& canvas, SceneObject& art, const SourceImage& source) {
    SceneObject& panel =
        SceneKit::panel(canvas, "SettingsPanel", Layout::bottom(kPanelHeight, kPanelInset), Theme::surface);
    auto& settings = panel.addComponent<SettingsArt>();
    settings.art = &art;
    settings.createArt = art.getComponent<GetPixels>();
    // Empty for a usable source; SettingsArt reads any other text as the reason to refuse.
    settings.sourceProblem = source.error;

    SceneKit::label(panel, "Title", texts("Constructor", "Конструктор", "Constructor", "Oluşturucu", "Constructeur",
                                          "Costruttore", "Konstruktor"),
                    Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-80, 84}}, Theme::textLarge, Theme::ink,
                    engine::TextAnchor::Left);
    const std::string about = source.usable() ? "Art " + source.name + " · " + std::to_string(source.image.width) +
                                                    " × " + std::to_string(source.image.height) + " px"
                                              : std::string("No source image");
    SceneKit::text(panel, "Source", about, Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-80, 70}}, Theme::textSmall,
                   Theme::inkSoft, engine::TextAnchor::Right);

    // The fields are made blank and stay so until SettingsArt::start() fills them from Data.
    settings.countNumbers = settingRow(panel, 0, "countNumbers",
                                       texts("Colours", "Цвета", "Colores", "Renkler", "Couleurs", "Colori", "Farben"));
    settings.step = settingRow(panel, 1, "step",
                               texts("Step (pixels)", "Шаг (пиксели)", "Paso (píxeles)", "Adım (piksel)",
                                     "Pas (pixels)", "Passo (pixel)", "Schritt (Pixel)"));
    settings.h = settingRow(panel, 2, "h",
                            texts("Hue levels", "Уровни тона", "Niveles de tono", "Ton seviyeleri",
                                  "Niveaux de teinte", "Livelli di tinta", "Farbtonstufen"));
    settings.s = settingRow(panel, 3, "s",
                            texts("Saturation levels", "Уровни насыщенности", "Niveles de saturación",
                                  "Doygunluk seviyeleri", "Niveaux de saturation", "Livelli di saturazione",
                                  "Sättigungsstufen"));
    settings.v = settingRow(panel, 4, "v",
                            texts("Brightness levels", "Уровни яркости", "Niveles de brillo", "Parlaklık seviyeleri",
                                  "Niveaux de luminosité", "Livelli di luminosità", "Helligkeitsstufen"));

    SceneObject& count = SceneKit::node(panel, "BlocksRow", Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -700}, {-80, 70}});
    SceneKit::label(count, "Label", texts("Blocks", "Блоки", "Bloques", "Bloklar", "Blocs", "Blocchi", "Blöcke"),
                    Layout{{0, 0}, {0.62f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, Theme::textMedium, Theme::inkSoft,
                    engine::TextAnchor::Left);
    settings.countBlock = SceneKit::text(count, "countBlock", "0", Layout{{0.64f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                         Theme::textMedium, Theme::ink)
                              .getComponent<engine::Text>();

    SettingsArt* owner = &settings;
    SceneObject& apply = SceneKit::button(panel, "Apply", Layout{{0, 1}, {0.5f, 1}, {0.5f, 1}, {0, -800}, {-70, 116}},
                                          Theme::accent, [owner] { owner->UpdateImage(); }, owner);
    SceneKit::label(apply, "Text", texts("Apply", "Применить", "Aplicar", "Uygula", "Appliquer", "Applica", "Anwenden"),
                    Layout::fill(), Theme::textMedium, Theme::onAccent);
    SceneObject& save = SceneKit::button(panel, "Save", Layout{{0.5f, 1}, {1, 1}, {0.5f, 1}, {0, -800}, {-70, 116}},
                                         Theme::green, [owner] { owner->Save(); }, owner);
    SceneKit::label(save, "Text", texts("Save", "Сохранить", "Guardar", "Kaydet", "Enregistrer", "Salva", "Speichern"),
                    Layout::fill(), Theme::textMedium, Theme::onAccent);

    settings.message = SceneKit::text(panel, "Message", "", Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 22}, {-80, 72}},
                                      Theme::textSmall, Theme::ink)
                           .getComponent<engine::Text>();
    settings.saveAction = saveFor(art);
    return settings;
}

// A card above the panel saying why there is no grid.
void sourceProblemCard(SceneObject& canvas, const SourceImage& source) {
    SceneObject& card = SceneKit::panel(canvas, "SourceProblem", Layout::top(300, 60), Theme::surface);
    SceneKit::text(card, "Text", source.error, Layout::fill(36), Theme::textMedium, Theme::coral);
}

}  // namespace

void buildConstuktScene(engine::Scene& scene) {
    pointDataAtDataFolder();
    buildConstuktSceneFrom(scene, sourceFromCommandLine());
}

void buildConstuktSceneFrom(engine::Scene& scene, const SourceImage& source) {
    // Repeated here because this function is also an entry point of its own; after
    // buildConstuktScene() it finds the path already set.
    pointDataAtDataFolder();
    fitCamera(SceneKit::mainCamera(scene));
    SceneKit::eventSystem(scene);
    scene.createObject("Language").addComponent<GetLanguage>();  // labels show the system language here too
    SceneObject& art = mainObject(scene, source);
    SceneObject& canvas = SceneKit::canvas(scene, "Canvas");
    settingsPanel(canvas, art, source);
    if (!source.usable()) sourceProblemCard(canvas, source);
}
