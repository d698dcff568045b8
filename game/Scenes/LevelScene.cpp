/*
 * Builds the level scene in code and wires its components by pointer. buildLevelObjects() makes
 * the camera, art, tools, adverts, canvases and panels, filling a LevelObjects bundle as it goes;
 * later builders read earlier entries from it, so their order matters. addBoosters() then puts
 * behaviour on the bare booster buttons and search button and adds the gauge and shop, and
 * addBackKey() comes last because it looks up the shop. Panels that appear on demand are built at
 * once and left inactive, so the pointers to them are valid from the start.
 */
#include "Scenes/LevelScene.h"

#include <string>

#include "Components/DailyTask/CheckPP.h"
#include "Components/DailyTask/GetReward.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Ads/Ads.h"
#include "Scripts/Ads/InitializeAdMob.h"
#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/BlockTemplate.h"
#include "Scripts/Bonus/BigBrush.h"
#include "Scripts/Bonus/Bomb.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Bonus/NumberFill.h"
#include "Scripts/Bonus/SearchNumber.h"
#include "Scripts/Bonus/SizeBonus.h"
#include "Scripts/Brush/Brush.h"
#include "Scripts/Controller/Controller.h"
#include "Scripts/Level/Prefab/BlackArt.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/AdaptiveArt.h"
#include "Scripts/UI/AdaptivePalette.h"
#include "Scripts/UI/ArtMessage.h"
#include "Scripts/UI/Loading.h"
#include "Scripts/UI/Palette.h"
#include "Scripts/UI/Progress.h"
#include "Scripts/UI/Shop.h"
#include "Scripts/UI/Top/BackKey.h"
#include "Scripts/Translate/GetLanguage.h"
#include "engine/ui/PanelMotion.h"
#include "Scripts/UI/TmierBigBrush.h"
#include "Scripts/UI/Top/Panels.h"
#include "Scripts/UI/Top/SoundActive.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The level's labels in the game's seven languages.
namespace Words {
// Entries go by position: English, Russian, Spanish, Turkish, French, Italian, German. Every new
// text must keep that order.
const Texts loading{"Loading", "Загрузка", "Cargando", "Yükleniyor", "Chargement", "Caricamento", "Wird geladen"};
const Texts saving{"Saving your picture", "Сохраняем рисунок", "Guardando tu dibujo", "Resmin kaydediliyor",
                   "Enregistrement du dessin", "Salvataggio del disegno", "Bild wird gespeichert"};
const Texts wellDone{"Well done!", "Отлично!", "¡Muy bien!", "Harika!", "Bravo !", "Ben fatto!", "Gut gemacht!"};
const Texts finished{"The picture is finished", "Рисунок готов", "El dibujo está terminado", "Resim tamamlandı",
                     "Le dessin est terminé", "Il disegno è finito", "Das Bild ist fertig"};
const Texts toGallery{"Back to the gallery", "В галерею", "Volver a la galería", "Galeriye dön",
                      "Retour à la galerie", "Torna alla galleria", "Zurück zur Galerie"};
const Texts cannotOpen{"This picture cannot be opened", "Не удалось открыть этот рисунок",
                       "Este dibujo no se puede abrir", "Bu resim açılamıyor", "Ce dessin ne peut pas être ouvert",
                       "Questo disegno non si può aprire", "Dieses Bild lässt sich nicht öffnen"};
const Texts stillSafe{"Your saved pictures are safe. Choose another one in the gallery.",
                      "Ваши сохранённые рисунки в порядке. Выберите другой в галерее.",
                      "Tus dibujos guardados están a salvo. Elige otro en la galería.",
                      "Kaydedilmiş resimlerin güvende. Galeriden başka birini seç.",
                      "Tes dessins enregistrés sont intacts. Choisis-en un autre dans la galerie.",
                      "I tuoi disegni salvati sono al sicuro. Scegline un altro nella galleria.",
                      "Deine gespeicherten Bilder sind sicher. Wähle ein anderes in der Galerie."};
const Texts reward{"Reward", "Награда", "Premio", "Ödül", "Récompense", "Premio", "Belohnung"};
const Texts boosters{"Boosters", "Бонусы", "Potenciadores", "Güçlendiriciler", "Bonus", "Potenziamenti", "Booster"};
const Texts bomb{"Bomb", "Бомба", "Bomba", "Bomba", "Bombe", "Bomba", "Bombe"};
const Texts bigBrush{"Big brush", "Большая кисть", "Pincel grande", "Büyük fırça", "Grand pinceau", "Pennello grande",
                     "Großer Pinsel"};
const Texts numberFill{"Number fill", "Заливка номера", "Rellenar número", "Numara doldurma", "Remplir un numéro",
                       "Riempi numero", "Nummer füllen"};
const Texts watchAd{"Watch a video: one of each", "Видео: по одному каждого", "Mira un vídeo: uno de cada",
                    "Video izle: her birinden bir", "Une vidéo : un de chaque", "Guarda un video: uno per tipo",
                    "Video ansehen: je einer"};
}  // namespace Words

// These heights in canvas units also place neighbours: the booster bar starts at 240 + 10 = 250
// from the bottom and the big brush's gauge sits at 240 + 170 + 40 = 450, so a change to the
// palette height moves both.
constexpr float kTopHeight = 210;
constexpr float kPaletteHeight = 240;
constexpr float kBonusHeight = 170;
constexpr float kCellHeight = 150;

// An icon button: a soft round button with a picture from resources/ui on it.
SceneObject& iconButton(SceneObject& parent, std::string name, std::string_view picture, const Layout& layout) {
    // A corner radius of half the width makes a square button round: 128 wide gives radius 64, and
    // the picture on it is about 79 wide. The click action is left empty for the caller to
    // connect.
    SceneObject& b = SceneKit::button(parent, std::move(name), layout, Theme::surface, {}, nullptr, layout.size.x * 0.5f);
    SceneKit::icon(b, "Icon", picture, Layout::at({0.5f, 0.5f}, {0, 0}, layout.size * 0.62f), Theme::inkSoft);
    return b;
}

// A palette button: the colour with its number (child 0) and the selection marker below it (child 1).
engine::Template paletteButtonTemplate() {
    // The build function captures nothing and runs on the root it is given, so buttons made from
    // the template share no state. The number must be made before the marker, since their child
    // positions are how they are told apart.
    engine::Template t;
    t.name = "PaletteButton";
    t.build = [](SceneObject& root) {
        root.addComponent<engine::Rect>().setSizeDelta({kCellHeight, kCellHeight});
        auto& image = root.addComponent<engine::Image>(Color{1, 1, 1, 1});
        image.setCornerRadius(34);
        image.setShadow(engine::Shadow{{0, 0, 0, 0.16f}, 10, {0, -4}});
        root.addComponent<engine::Button>();
        SceneKit::text(root, "Number", "", Layout::fill(), Theme::textLarge, {1, 1, 1, 1});
        SceneObject& marker = SceneKit::panel(root, "Selected", Layout::at({0.5f, 0}, {0, -22}, {86, 12}), Theme::ink, 6,
                                              false);
        // Starts hidden, so a new button shows as not selected.
        marker.setActive(false);
    };
    return t;
}

// A sprite of a packaged icon, when it exists.
std::optional<engine::Sprite> iconSprite(std::string_view path) {
    // Nothing is returned for a missing picture, which lets the sound button fall back to a plain
    // shape instead of failing.
    if (auto texture = SceneKit::picture(path)) return engine::Sprite::fromTexture(texture);
    return std::nullopt;
}

// The art object starts at the scale the constructor saves at: the records hold world positions
// taken at that scale. The screen fitting rescales it in the first frame, as loading begins.
constexpr engine::Vec3 kCreationScale{LoadPrefab::kCreationScale, LoadPrefab::kCreationScale, 0};

// Only the components and the block template are set here. The links between DataManager,
// LoadPrefab, palette, progress and brush are made in buildLevelObjects(), once those objects
// exist.
SceneObject& buildArt(engine::Scene& scene) {
    SceneObject& art = scene.createObject("Art");
    art.setTag("art");
    art.transform().setLocalScale(kCreationScale);
    art.addComponent<DataManager>();
    auto& loadPrefab = art.addComponent<LoadPrefab>();
    loadPrefab.block = BlockTemplate::make();
    art.addComponent<BlackArt>();
    art.addComponent<AdaptiveArt>();
    art.addComponent<ScreenPrefab>();
    return art;
}

// Restart and menu on the left, the percentage bar in the middle, sound and number search on the right.
SceneObject& buildTopPanel(SceneObject& canvas, LevelObjects& level) {
    // Needs level.dataManager, level.loadPrefab and level.ads filled beforehand, because the
    // pointers are copied here and a later change to the bundle would not reach the components. In
    // return it fills level.progress and level.searchButton. Panels::loading is set later, as the
    // loading screen is built after this panel.
    SceneObject& top = SceneKit::panel(canvas, "Top Panel", Layout::top(kTopHeight), Theme::surfaceSoft, 0, true);
    auto& panels = top.addComponent<Panels>();
    panels.dataManager = level.dataManager;
    panels.ads = level.ads;
    const Vec2 buttonSize{128, 128};
    SceneObject& menu = iconButton(top, "Menu", "ui/menu", Layout::at({0, 0.5f}, {94, -10}, buttonSize));
    // The handler refers to the Panels component itself, not to a local variable, so it stays
    // valid after this function returns for as long as the component exists.
    SceneKit::onClick(menu, &panels, [&panels] { panels.InMenu(); });
    SceneObject& restart = iconButton(top, "Restart", "ui/restart", Layout::at({0, 0.5f}, {244, -10}, buttonSize));
    SceneKit::onClick(restart, &panels, [&panels] { panels.Restart(); });

    SceneObject& bar = SceneKit::panel(top, "Progress", Layout::at({0.5f, 0.5f}, {0, -10}, {330, 60}),
                                       Theme::accentSoft, 30, false);
    bar.getComponent<engine::Image>()->setRaycastTarget(false);
    // The band begins with no width at -165, the left edge of the 330 wide bar, so progress reads
    // as empty until the Rect handed to Progress is resized.
    SceneObject& band = SceneKit::panel(bar, "Band", Layout::at({0.5f, 0.5f}, {-165, 0}, {0, 60}), Theme::accent, 30,
                                        false);
    band.getComponent<engine::Image>()->setRaycastTarget(false);
    SceneObject& percent = SceneKit::text(bar, "Percent", "0%", Layout::fill(), Theme::textSmall, Theme::ink);
    auto& progress = bar.addComponent<Progress>();
    progress.dataManager = level.dataManager;
    progress.loadPrefab = level.loadPrefab;
    progress.rt_band_2 = band.getComponent<engine::Rect>();
    progress.text = percent.getComponent<engine::Text>();
    progress.ads = level.ads;
    // buildEndPanels() and LoadPrefab use this pointer, so the top panel has to be built before
    // either is given it.
    level.progress = &progress;

    SceneObject& sound = SceneKit::button(top, "Sound", Layout::at({1, 0.5f}, {-244, -10}, buttonSize), Theme::surface,
                                          {}, nullptr, 64);
    auto& soundActive = sound.addComponent<SoundActive>();
    // Off: the muted icon greyed; on: the loud icon as drawn (plain shapes when the icons are missing).
    soundActive.sprites[0] = SoundIcon{iconSprite("ui/sound_off"), Theme::inkSoft};
    const std::optional<engine::Sprite> on = iconSprite("ui/sound_on");
    // White leaves the loud icon in its own colours; when the picture is missing, the accent
    // colour makes the plain shape visible on the light button.
    soundActive.sprites[1] = SoundIcon{on, on ? Color{1, 1, 1, 1} : Theme::accent};
    SceneKit::onClick(sound, &soundActive, [&soundActive] { soundActive.Button(); });

    // The number search: a plain button; its behaviour is added with the boosters.
    level.searchButton = &iconButton(top, "Search", "ui/search", Layout::at({1, 0.5f}, {-94, -10}, buttonSize));
    return top;
}

// The booster bar: three buttons 0 bomb, 1 big brush, 2 number fill; each child 0 -> child 0 the counter,
// child 1 the selection marker, child 2 the icon. Its behaviour is added with the boosters.
SceneObject& buildBonusPanel(SceneObject& canvas) {
    SceneObject& bar = SceneKit::node(canvas, "Bonus Panel",
                                      Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, kPaletteHeight + 10}, {0, kBonusHeight}});
    // The position in this list is the booster's index everywhere: addBoosters() passes the
    // child's index to Bonus::Active(), and the shop uses the same order for its prices and Buy().
    // Reordering one list means reordering them all.
    const char* names[] = {"Bomb", "BigBrush", "NumberFill"};
    const char* icons[] = {"ui/bomb", "ui/brush", "ui/fill"};
    for (int i = 0; i < 3; ++i) {
        const Vec2 size{136, 136};
        // Counted back from the right edge, the buttons stand at -440, -270 and -100; at 136 wide
        // they leave 34 between them.
        SceneObject& b = SceneKit::button(bar, names[i], Layout::at({1, 0.5f}, {-100.0f - 170.0f * (2 - i), 0}, size),
                                          Theme::surface, {}, nullptr, 68);
        SceneObject& badge = SceneKit::panel(b, "Badge", Layout::at({1, 1}, {-14, -14}, {58, 58}), Theme::accent, 29,
                                             false);
        // The badge overlaps the button's corner, and with its raycast off it does not take the
        // taps meant for the button.
        badge.getComponent<engine::Image>()->setRaycastTarget(false);
        SceneKit::text(badge, "Count", "", Layout::fill(), Theme::textSmall * 0.8f, Theme::onAccent);
        SceneObject& marker = SceneKit::panel(b, "Selected", Layout::at({0.5f, 0}, {0, -16}, {70, 10}), Theme::accent, 5,
                                              false);
        // The marker keeps its place as child 1 while hidden, so the icon stays child 2.
        marker.setActive(false);
        SceneKit::icon(b, "Icon", icons[i], Layout::at({0.5f, 0.5f}, {0, 0}, {84, 84}), Theme::inkSoft);
    }
    return bar;
}

// The palette along the bottom: a horizontal scroll view whose content box holds only the buttons.
Palette& buildPalette(SceneObject& canvas, LoadPrefab& loadPrefab) {
    SceneObject& holder = SceneKit::panel(canvas, "Palette", Layout::bottom(kPaletteHeight), Theme::surface, 0, true);
    auto& palette = holder.addComponent<Palette>();
    auto& scroll = holder.addComponent<engine::ScrollView>();
    // The box is pinned to the left edge with full height and no width of its own, so a width must
    // be set before its content can be scrolled through.
    SceneObject& box = SceneKit::node(holder, "panelPalette", Layout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    auto& grid = box.addComponent<engine::GridLayout>();
    grid.setConstraint(engine::GridConstraint::OneRow);
    // The cell has the size the button template sets on its root. With 18 between cells, a button
    // starts every 168 units, so ten of them take 1662 before padding.
    grid.setCellSize({kCellHeight, kCellHeight});
    grid.setSpacing({18, 0});
    grid.setPadding({24, 24, 30, 30});
    box.addComponent<AdaptivePalette>();
    scroll.setContent(box.getComponent<engine::Rect>());
    scroll.setAxes(true, false);
    // The width of the box is left to the components on it; the scroll view is not asked to fit
    // the content itself.
    scroll.setContentFit(engine::ContentFit::Fixed);
    // The palette gets the inner box, not the holder, so the buttons it makes become grid cells
    // and scroll together.
    palette.panelPalette = &box;
    palette.buttonPalette = paletteButtonTemplate();
    palette.loadPrefab = &loadPrefab;
    return palette;
}

// The win panel (a light card over the bottom, the finished picture stays in view) and the reward panel.
void buildEndPanels(SceneObject& canvas, LevelObjects& level, Panels& panels) {
    // Needs level.progress, which buildTopPanel() sets: CheckPP takes it here and the last lines
    // write through it, so a null pointer would crash.
    SceneObject& holder = SceneKit::node(canvas, "panelGameWin", Layout::fill());
    SceneObject& win = SceneKit::panel(holder, "Win Panel", Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 520}},
                                       Theme::surface);
    win.addComponent<engine::PanelMotion>();
    win.addComponent<CheckPP>().progress.reset(level.progress);
    win.addComponent<GetReward>();
    SceneKit::label(win, "Title", Words::wellDone, Layout::row(120, 50), Theme::textLarge, Theme::ink);
    SceneKit::label(win, "Subtitle", Words::finished, Layout::row(80, 170), Theme::textMedium, Theme::inkSoft);
    SceneObject& back = SceneKit::button(win, "Gallery", Layout::at({0.5f, 0}, {0, 130}, {620, 140}), Theme::accent);
    SceneKit::label(back, "Label", Words::toGallery, Layout::fill(), Theme::textMedium, Theme::onAccent);
    // The same action as the menu button of the top panel, so finishing and leaving early take one
    // path.
    SceneKit::onClick(back, &panels, [&panels] { panels.InMenu(); });
    win.setActive(false);

    SceneObject& rewardPanel =
        SceneKit::node(canvas, "panelReward", Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 600}, {0, 200}});
    SceneObject& card = SceneKit::panel(rewardPanel, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, {420, 150}), Theme::surface);
    SceneKit::text(card, "Amount", "300", Layout::at({0.5f, 0.5f}, {-40, 0}, {200, 110}), Theme::textLarge, Theme::ink,
                   engine::TextAnchor::Right);
    SceneKit::icon(card, "Coin", "ui/coin", Layout::at({0.5f, 0.5f}, {110, 0}, {96, 96}), Theme::gold);
    SceneKit::label(rewardPanel, "Label", Words::reward, Layout::at({0.5f, 1}, {0, 10}, {400, 60}), Theme::textSmall,
                    Theme::inkSoft);
    rewardPanel.setActive(false);

    // The two panels start differently: panelGameWin is an active holder whose card is hidden,
    // while panelReward is itself hidden. Code that shows the win card has to activate the child,
    // not just the holder.
    level.progress->panelGameWin = &holder;
    level.progress->panelReward = &rewardPanel;
}

// The loading screen: child 0 holds 0 the title, 1 the saving line (hidden), 2 the percentage.
Loading& buildLoading(engine::Scene& scene, LevelObjects& level) {
    // Order 10 puts this canvas over the level's canvas at 0 and under the art message at 20, so a
    // message about a picture that fails to open is visible even during loading.
    SceneObject& canvas = SceneKit::canvas(scene, "Loading Canvas", 10);
    SceneObject& screen = SceneKit::panel(canvas, "Loading", Layout::fill(), Theme::ground, 0, false);
    SceneObject& looks = SceneKit::node(screen, "Looks", Layout::at({0.5f, 0.5f}, {0, 0}, {900, 400}));
    SceneKit::label(looks, "Title", Words::loading, Layout::top(110), Theme::textLarge, Theme::ink);
    // An inactive child still counts, so hiding the saving line leaves the percentage at position
    // 2. Inserting another label before it would shift the positions.
    SceneKit::label(looks, "Saving", Words::saving, Layout::at({0.5f, 0.5f}, {0, 0}, {900, 110}), Theme::textLarge,
                    Theme::ink)
        .setActive(false);
    SceneObject& percent =
        SceneKit::text(looks, "Percent", "0%", Layout::bottom(140), Theme::textLarge * 1.3f, Theme::accent);
    auto& loading = screen.addComponent<Loading>();
    loading.dataManager = level.dataManager;
    loading.procentLoad = percent.getComponent<engine::Text>();
    loading.ads = level.ads;
    // The camera and main canvas that the loading screen hides from view are passed on directly,
    // so both must be built before this call.
    loading.covered = {level.camera->getComponent<engine::Camera>(), level.canvas->getComponent<engine::Canvas>()};
    return loading;
}

// The message for an art that cannot be opened: covers everything, one way back to the gallery.
ArtMessage& buildArtMessage(engine::Scene& scene) {
    // Only the cover inside is switched off; the canvas stays active, so activating the cover is
    // enough to show the message.
    SceneObject& canvas = SceneKit::canvas(scene, "Message Canvas", 20);
    SceneObject& cover = SceneKit::panel(canvas, "ArtMessage", Layout::fill(), Theme::dim, 0, false);
    SceneObject& card = SceneKit::panel(cover, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, {920, 760}), Theme::surface);
    SceneKit::label(card, "Title", Words::cannotOpen, Layout::row(150, 50), Theme::textLarge, Theme::ink);
    SceneKit::label(card, "Body", Words::stillSafe, Layout::row(200, 210), Theme::textSmall, Theme::inkSoft);
    SceneObject& reason = SceneKit::text(card, "Reason", "", Layout::row(110, 420), Theme::textSmall * 0.8f,
                                         Theme::inkSoft);
    // The component sits on the cover, so message.object() is the very object that is shown and
    // hidden, which addBackKey() relies on.
    auto& message = cover.addComponent<ArtMessage>();
    message.reason = reason.getComponent<engine::Text>();
    SceneObject& back = SceneKit::button(card, "Menu", Layout::at({0.5f, 0}, {0, 120}, {620, 140}), Theme::accent);
    SceneKit::label(back, "Label", Words::toGallery, Layout::fill(), Theme::textMedium, Theme::onAccent);
    SceneKit::onClick(back, &message, [&message] { message.BackToMenu(); });
    cover.setActive(false);
    return message;
}

// The advert components share one object. The returned Ads is what the top panel, progress,
// loading screen and shop keep a pointer to, so it is built before all of them.
Ads& buildAds(engine::Scene& scene) {
    SceneObject& o = scene.createObject("Ads");
    o.addComponent<RewardedAdMob>();
    o.addComponent<InterstitialAdMob>();
    auto& ads = o.addComponent<Ads>();
    o.addComponent<InitializeAdMob>();
    return ads;
}

// The big brush's gauge: a band above the booster bar whose fill is the budget left; hidden until armed.
TmierBigBrush& buildBigBrushGauge(SceneObject& canvas) {
    // Sits at 450 from the bottom, above the booster bar, which ends at 250 + 170 = 420.
    SceneObject& gauge = SceneKit::node(canvas, "BigBrush Gauge",
                                        Layout::at({0.5f, 0}, {0, kPaletteHeight + kBonusHeight + 40}, {640, 30}));
    auto& image = gauge.addComponent<engine::Image>(Theme::accent);
    image.setCornerRadius(15);
    image.setShadow(engine::Shadow{Theme::accentSoft, 3, {0, 0}});
    image.setFillMethod(engine::FillMethod::Horizontal);
    // A display only, so it lets touches through to the picture behind it.
    image.setRaycastTarget(false);
    auto& timer = gauge.addComponent<TmierBigBrush>();
    // The timer component is added before hiding, and BigBrush keeps a pointer to it, so it can be
    // reached while the gauge is inactive.
    gauge.setActive(false);
    return timer;
}

// One row of the shop: the booster's icon and name, its price with a coin.
SceneObject& shopRow(SceneObject& card, std::string name, std::string_view picture, const Texts& words, int price,
                     float top) {
    // The top argument is a distance down from the card's top edge, hence the minus sign. The row
    // is returned without a click action, because only the caller knows its booster index.
    SceneObject& row = SceneKit::button(card, std::move(name), Layout::at({0.5f, 1}, {0, -top}, {800, 170}),
                                        Theme::surfaceSoft, {}, nullptr, 40);
    SceneKit::icon(row, "Icon", picture, Layout::at({0, 0.5f}, {95, 0}, {100, 100}), Theme::inkSoft);
    SceneKit::label(row, "Name", words, Layout::at({0, 0.5f}, {400, 0}, {420, 110}), Theme::textMedium, Theme::ink,
                    engine::TextAnchor::Left);
    SceneObject& tag = SceneKit::panel(row, "Price", Layout::at({1, 0.5f}, {-125, 0}, {200, 96}), Theme::gold, 48, false);
    tag.getComponent<engine::Image>()->setRaycastTarget(false);
    // The price is written once when the shop is built; a price that changed during play would
    // need this text updated.
    SceneKit::text(tag, "Amount", std::to_string(price), Layout::at({0, 0.5f}, {66, 0}, {110, 80}), Theme::textMedium,
                   Theme::ink, engine::TextAnchor::Right);
    SceneKit::icon(tag, "Coin", "ui/coin", Layout::at({1, 0.5f}, {-48, 0}, {60, 60}), {1, 1, 1, 1});
    return row;
}

// The shop: a card over a dimmed level with the coins, three boosters to buy, an advert and a close button.
Shop& buildShop(SceneObject& canvas, Ads& ads, Bonus& bonus) {
    // The shop component sits on the full-screen cover, so its object is the whole shop and hiding
    // it hides the card too.
    SceneObject& cover = SceneKit::panel(canvas, "Shop", Layout::fill(), Theme::dim, 0, false);
    auto& shop = cover.addComponent<Shop>();
    shop.ads = &ads;
    shop.bonus = &bonus;
    SceneObject& card = SceneKit::panel(cover, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, {900, 1250}), Theme::surface);
    SceneKit::label(card, "Title", Words::boosters, Layout::row(110, 50), Theme::textLarge, Theme::ink);
    SceneObject& close = SceneKit::button(card, "Close", Layout::at({1, 1}, {-80, -80}, {104, 104}), Theme::surfaceSoft,
                                          {}, nullptr, 52);
    SceneKit::icon(close, "Icon", "ui/close", Layout::at({0.5f, 0.5f}, {0, 0}, {60, 60}), Theme::inkSoft);
    SceneKit::onClick(close, &shop, [&shop] { shop.Close(); });

    SceneObject& coins = SceneKit::panel(card, "Coins", Layout::at({0.5f, 1}, {0, -250}, {340, 100}), Theme::accentSoft,
                                         50, false);
    coins.getComponent<engine::Image>()->setRaycastTarget(false);
    SceneKit::icon(coins, "Coin", "ui/coin", Layout::at({0, 0.5f}, {60, 0}, {70, 70}), {1, 1, 1, 1});
    SceneObject& amount = SceneKit::text(coins, "Amount", "", Layout::at({0.5f, 0.5f}, {30, 0}, {220, 90}),
                                         Theme::textLarge * 0.8f, Theme::ink);
    // Left empty here; Shop holds the Text and has to fill it when the coins are known.
    shop.money = amount.getComponent<engine::Text>();

    // Same order as the booster bar, so index 0 is the bomb in the names, icons, captions and
    // prices alike.
    const char* names[] = {"Bomb", "BigBrush", "NumberFill"};
    const char* icons[] = {"ui/bomb", "ui/brush", "ui/fill"};
    const Texts* words[] = {&Words::bomb, &Words::bigBrush, &Words::numberFill};
    // The three lists above have three entries, so raising Bonus::kBoosters without extending them
    // would read past their ends. Rows are placed at 440, 630 and 820 and are 170 high, which
    // leaves 20 between them.
    for (int i = 0; i < Bonus::kBoosters; ++i) {
        SceneObject& row = shopRow(card, names[i], icons[i], *words[i], Shop::kPrices[static_cast<std::size_t>(i)],
                                   440.0f + 190.0f * static_cast<float>(i));
        // The index is captured by value because the loop variable changes and then goes away; by
        // reference, every row would lose its own number.
        SceneKit::onClick(row, &shop, [&shop, i] { shop.Buy(i); });
    }
    SceneObject& advert = SceneKit::button(card, "Ad", Layout::at({0.5f, 1}, {0, -1060}, {800, 170}), Theme::accent,
                                           {}, nullptr, 40);
    SceneKit::icon(advert, "Icon", "ui/ad", Layout::at({0, 0.5f}, {95, 0}, {96, 96}), Theme::onAccent);
    SceneKit::label(advert, "Label", Words::watchAd, Layout::at({0, 0.5f}, {445, 0}, {560, 130}), Theme::textSmall,
                    Theme::onAccent, engine::TextAnchor::Left);
    SceneKit::onClick(advert, &shop, [&shop] { shop.ClickAdsBonus(); });
    cover.setActive(false);
    return shop;
}

// The boosters on top of the level: the bar's behaviour, the four tools' sizing and components,
// the big brush's gauge, the shop and the number search.
void addBoosters(LevelObjects& level) {
    // Runs once buildLevelObjects() has filled the bundle: it dereferences the bar, tools, art,
    // canvas, adverts and search button without checks. Calling it twice would add a second set of
    // components and another shop.
    auto& bonus = level.bonusPanel->addComponent<Bonus>();
    // Despite its name, this field gets the container of all the tools, while SizeBonus::brush
    // below gets the ordinary brush alone.
    bonus.brush = level.tools.container;
    bonus.loadPrefab = level.loadPrefab;
    // The children of the bar are its booster buttons in index order, so a child added before them
    // would make every button trigger the wrong booster.
    for (int i = 0; i < Bonus::kBoosters; ++i)
        SceneKit::onClick(level.bonusPanel->child(static_cast<std::size_t>(i)), &bonus, [&bonus, i] { bonus.Active(i); });

    // SizeBonus sits on the container, which stays active, rather than on a tool that starts
    // inactive.
    auto& sizing = level.tools.container->addComponent<SizeBonus>();
    sizing.dataManager = level.dataManager;
    sizing.adaptiveArt = level.art->getComponent<AdaptiveArt>();
    sizing.brush = level.tools.brush;
    sizing.bigBrush = level.tools.bigBrush;
    sizing.bomb = level.tools.bomb;
    sizing.fill = level.tools.numberFill;

    // Bomb and number fill get a pointer back to Bonus, while the big brush gets its gauge
    // instead.
    auto& bomb = level.tools.bomb->addComponent<Bomb>();
    bomb.bonus = &bonus;
    bomb.loadPrefab = level.loadPrefab;
    auto& bigBrush = level.tools.bigBrush->addComponent<BigBrush>();
    bigBrush.loadPrefab = level.loadPrefab;
    // The gauge joins the canvas before the shop does, so the open shop is drawn over it.
    bigBrush.timerUi = &buildBigBrushGauge(*level.canvas);
    auto& numberFill = level.tools.numberFill->addComponent<NumberFill>();
    numberFill.bonus = &bonus;
    numberFill.loadPrefab = level.loadPrefab;

    // Bonus and Shop point at each other: the shop is built with the existing Bonus, and Bonus
    // then receives the shop's object, not its component.
    bonus.shop = &buildShop(*level.canvas, *level.ads, bonus).object();

    auto& search = level.searchButton->addComponent<SearchNumber>();
    SceneKit::onClick(*level.searchButton, &search, [&search] { search.Search(); });
}

}  // namespace

// Makes the tools as children of one object, in a form that needs no canvas or art. Bomb, big
// brush and number fill start inactive, while the ordinary brush starts active. Their behaviour,
// apart from Brush, is added by addBoosters(), so the bundle can be used without boosters.
LevelTools buildToolsContainer(engine::Scene& scene) {
    LevelTools tools;
    SceneObject& container = scene.createObject("Tools");
    tools.container = &container;

    SceneObject& bomb = container.createChild("Bomb");
    // The only tool given a tag here, so code that looks for "bomb" finds this one.
    bomb.setTag("bomb");
    bomb.addComponent<engine::Body>();
    bomb.addComponent<engine::CircleCollider>();
    bomb.setActive(false);
    tools.bomb = &bomb;

    SceneObject& bigBrush = container.createChild("BigBrush");
    bigBrush.addComponent<engine::Body>();
    bigBrush.addComponent<engine::CircleCollider>();
    bigBrush.setActive(false);
    tools.bigBrush = &bigBrush;

    // Unlike the other tools it has no body or collider, so it cannot take part in physics
    // contacts as built.
    SceneObject& numberFill = container.createChild("NumberFill");
    numberFill.setActive(false);
    tools.numberFill = &numberFill;

    // The ordinary brush: a small point until the booster sizing scales the tools to the blocks.
    SceneObject& brush = container.createChild("Brush");
    brush.transform().setLocalScale({0.3f, 0.3f, 0});
    brush.addComponent<engine::Body>();
    // The brush object is active from the start, so its collider is switched off instead;
    // otherwise it would touch blocks before the player paints.
    brush.addComponent<engine::CircleCollider>().setEnabled(false);
    brush.addComponent<Brush>();
    tools.brush = &brush;
    return tools;
}

// The order follows the pointers: the art gives the data manager and loader, the tools give the
// brush, and the adverts come before the canvas because the panels copy all of these. Moving a
// step ahead of what it reads would store a null pointer without any error here.
LevelObjects buildLevelObjects(engine::Scene& scene) {
    LevelObjects level;
    level.camera = &SceneKit::mainCamera(scene, 5);
    level.controller = &level.camera->addComponent<Controller>();
    SceneKit::eventSystem(scene);

    level.art = &buildArt(scene);
    level.dataManager = level.art->getComponent<DataManager>();
    level.loadPrefab = level.art->getComponent<LoadPrefab>();
    // DataManager and LoadPrefab sit on the same art object yet are joined by explicit pointers,
    // so these lines are needed although the components are neighbours.
    level.dataManager->prefab = level.art;
    level.dataManager->screenPrefab = level.art->getComponent<ScreenPrefab>();
    level.loadPrefab->dataManager = level.dataManager;

    level.tools = buildToolsContainer(scene);
    level.loadPrefab->brush = level.tools.brush;
    level.ads = &buildAds(scene);

    level.canvas = &SceneKit::canvas(scene, "Canvas", 0);
    // Fills level.progress and level.searchButton as a side effect, which the end panels, the
    // loader and the boosters read afterwards.
    level.topPanel = &buildTopPanel(*level.canvas, level);
    level.bonusPanel = &buildBonusPanel(*level.canvas);
    level.palette = &buildPalette(*level.canvas, *level.loadPrefab);
    // The shop panel and the big-brush gauge are added by addBoosters, last, so the shop covers everything.
    buildEndPanels(*level.canvas, level, *level.topPanel->getComponent<Panels>());
    // Set this late because the loader was made with the art, before palette and progress existed;
    // LoadPrefab must not start loading until both are in place.
    level.loadPrefab->palette = level.palette;
    level.loadPrefab->progress = level.progress;

    level.loading = &buildLoading(scene, level);
    // Closes the last gap: Panels was built before the loading screen, which itself needed the
    // canvas that holds Panels.
    level.topPanel->getComponent<Panels>()->loading = level.loading;
    level.artMessage = &buildArtMessage(scene);
    level.dataManager->artMessage = level.artMessage;
    return level;
}

// Esc and the back key close the shop or the art message, else leave the level like the menu button.
void addBackKey(LevelObjects& level) {
    // Must follow addBoosters(), since the shop is found by name on the canvas and used without a
    // null check; renaming the "Shop" object breaks this lookup.
    auto& backKey = level.topPanel->addComponent<BackKey>();
    backKey.panels = level.topPanel->getComponent<Panels>();
    backKey.loading = level.loading;
    Shop* shop = level.canvas->findChild("Shop")->getComponent<Shop>();
    ArtMessage* message = level.artMessage;
    // Each entry pairs an object with the action that closes it, the shop before the message. The
    // actions hold component pointers, not the bundle, so they outlive it.
    backKey.closable = {{&shop->object(), [shop] { shop->Close(); }},
                        {&message->object(), [message] { message->BackToMenu(); }}};
}

void buildLevelScene(engine::Scene& scene) {
    // The bundle is a local set of pointers that ends with this function, while the scene keeps
    // the objects. The click handlers capture components and indices, so none of them refers to
    // the bundle later.
    LevelObjects level = buildLevelObjects(scene);
    addBoosters(level);
    addBackKey(level);
    scene.createObject("Language").addComponent<GetLanguage>();  // labels show the system language here too
}
