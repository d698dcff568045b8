// The "Menu" scene: the gallery.
//
// Roots, in order: "Main Camera", "EventSystem", the loader "LoadJson"
// (LoadJson, PPinTexture, GetImage), "LoadMenu", "OneLoadAndroid"
// (AndroidOneLoad), "Ads" (Ads, RewardedAdMob, InterstitialAdMob,
// InitializeAdMob), "GetLanguage", "CloseTabWebGL", "YandexData", the canvas
// "Canvas", the modal canvas "Popups", "Payment" (Payment, PaymentEveryDay),
// "OpenRate", the rating canvas "RateCanvas" (YandexRate) and "GameAnalytics".
// "Canvas": "TopBar" (title, the coin label "Coins" with Balanse, the settings
// button with MySettings, the web build's leaderboard button), the category
// bar "Category" (four buttons), "Gallery": "DailyPanel" (GetArt: the offer
// "Card" with the outline picture, the bonus row "Bonus" (GetReward) and the
// "New day!" badge; or the "Logo") above the scroll view "Scroll", whose
// content "content" (GridLayout, ScrollLoad) holds the cards only; and the
// one-time hint "HintPanel" (HelperSave). "Popups": "WarningPanel",
// "AdsPanel" (CanvasAds), "SettingsPanel", "InfoPanel" (before the first
// picture of the day) and "LeaderBoard" (ButtonPanelsLB, GetLBYandex), each a
// dimmed screen with a card, hidden. "RateCanvas": "StarPanel" (Rate),
// "androidPanel" (the store link, GoogleRate) and "webGLPanel".
#include "Scripts/UI/Top/BackKey.h"
#include "engine/ui/PanelMotion.h"
#include "Scenes/MenuScene.h"

#include <memory>
#include <optional>

#include "Components/DailyTask/GetArt.h"
#include "Components/DailyTask/GetReward.h"
#include "Components/Helper/HelperSave.h"
#include "Components/LeaderBoard/ButtonPanelsLB.h"
#include "Components/LeaderBoard/Yandex/GetLBYandex.h"
#include "Components/Rate/GoogleRate.h"
#include "Components/Rate/OpenRate.h"
#include "Components/Rate/Rate.h"
#include "Components/Rate/YandexRate.h"
#include "Scenes/SceneKit.h"
#include "Scripts/ActivePlatform.h"
#include "Scripts/Analytics/GameAnalytics.h"
#include "Scripts/Payment/Payment.h"
#include "Scripts/Payment/PaymentEveryDay.h"
#include "Scripts/Ads/Ads.h"
#include "Scripts/Ads/InitializeAdMob.h"
#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Menu/CanvasAds.h"
#include "Scripts/Menu/Category.h"
#include "Scripts/Menu/LoadJson.h"
#include "Scripts/Menu/LoadMenu.h"
#include "Scripts/Menu/MySettings.h"
#include "Scripts/Menu/ScrollLoad.h"
#include "Scripts/Menu/UI/GetImage.h"
#include "Scripts/Menu/UI/PPinTexture.h"
#include "Scripts/Menu/WarningPanel.h"
#include "Scripts/Save/OneLoad/AndroidOneLoad.h"
#include "Scripts/Save/Yandex/CloseTabWebGL.h"
#include "Scripts/Save/Yandex/YandexData.h"
#include "Scripts/Translate/GetLanguage.h"
#include "Scripts/UI/Balanse.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// Canvas units of the gallery's fixed parts.
constexpr float kTopBarHeight = 170;
// The tops are measured down from the canvas top and have to be kept in step by hand. The top bar
// ends at 170, the category bar runs from 192 to 192 + 132 = 324, and the gallery starts at 344,
// which leaves gaps of 22 and 20 units.
constexpr float kCategoryTop = 192, kCategoryHeight = 132;
constexpr float kGalleryTop = 344;
// Used twice in buildGallery: as the panel's own height and as the distance by which the scroll
// view is pushed down, so one edit moves both.
constexpr float kDailyPanelHeight = 330;  // the picture of the day's card, above the cards
// Shared by the card's own Rect and the grid's cells, so a card always fills its cell. Three
// columns with a gap between and beside them need 3 * 320 + 4 * 30 = 1080 units of width.
constexpr Vec2 kCardSize{320, 410};
constexpr float kCardGap = 30;
// In this builder it is only the text of the coin marker, "300"; nothing here pays the coins, so
// changing it alters the label alone.
constexpr int kCoinReward = 300;  // what a coin-marked picture pays when finished

// Icons every card may show, read once per scene.
struct CardIcons {
    // An empty value means the picture could not be read; iconImage then draws a box in its place,
    // so a card keeps the same children either way.
    std::optional<engine::Sprite> lock, ad, coin;
};

// Turns a picture path into a sprite, or into nothing when SceneKit::picture has no texture for
// it, so callers must test the result. The callers read a sprite once and use it many times: three
// for all cards, one for the five stars.
std::optional<engine::Sprite> iconSprite(std::string_view path) {
    if (auto texture = SceneKit::picture(path)) return engine::Sprite::fromTexture(texture);
    return std::nullopt;
}

// An image showing an already-read icon (a plain rounded box when the icon is missing).
SceneObject& iconImage(SceneObject& parent, std::string name, const std::optional<engine::Sprite>& sprite,
                       const Layout& layout, engine::Color tint = {1, 1, 1, 1}) {
    SceneObject& o = SceneKit::node(parent, std::move(name), layout);
    // The tint applies with or without a sprite, so a missing coin picture still leaves a gold
    // box. The fallback's corner radius is 0.3 of the width: 36 for the 120-unit lock icon, 15 for
    // the 50-unit coin.
    auto& image = o.addComponent<engine::Image>(tint);
    if (sprite)
        image.setSprite(*sprite);
    else
        image.setCornerRadius(layout.size.x * 0.3f);
    // The icon lies over something that can be pressed, and must let the pointer through to it.
    image.setRaycastTarget(false);
    return o;
}

// A dimmed full-screen layer (it takes the pointer, so the gallery below cannot be pressed) holding a card.
SceneObject& modal(SceneObject& canvas, std::string name, SceneObject*& card, Vec2 cardSize) {
    // The card comes back through the reference parameter, so the caller's pointer is set only
    // after this call. The layer is returned already hidden, and callers go on adding children to
    // it; nothing is seen until other code activates it.
    SceneObject& layer = SceneKit::panel(canvas, std::move(name), Layout::fill(), Theme::dim, 0, false);
    layer.addComponent<engine::PanelMotion>(engine::PanelMotion::Zoom::Contents);
    card = &SceneKit::panel(layer, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, cardSize), Theme::surface);
    layer.setActive(false);
    return layer;
}

// A wide button with a translated label.
SceneObject& textButton(SceneObject& parent, std::string name, const Texts& texts, const Layout& layout,
                        engine::Color color, engine::Color ink, std::function<void()> click,
                        const engine::Component* owner) {
    // The owner is handed on together with the click handler. Most callers pass the component that
    // the handler calls; where the handler only hides an object, as with "Later" in the info
    // panel, they pass the component the panel belongs to.
    SceneObject& b = SceneKit::button(parent, std::move(name), layout, color, std::move(click), owner);
    SceneKit::label(b, "Label", texts, Layout::fill(12), Theme::textMedium, ink);
    return b;
}

// Runs once for each card that the template in buildMenuScene makes. The numbers in the comments
// below are child positions, and they follow from the order of creation: a new child has to go
// after "Colors", or the positions of the existing ones shift.
void buildCard(SceneObject& card, const CardIcons& icons) {
    card.addComponent<engine::Rect>().setSizeDelta(kCardSize);
    // The face is the image that takes the press for the whole card. Every other image added below
    // has its raycast target turned off, so a press on the thumbnail, the lock or a marker still
    // reaches the card's button.
    auto& face = card.addComponent<engine::Image>(Theme::surface);
    face.setCornerRadius(Theme::radius);
    face.setShadow(engine::Shadow{});
    card.addComponent<engine::Button>();

    // 0: the thumbnail, with the lock overlay as its child 0.
    SceneObject& thumb = SceneKit::node(card, "Image", Layout::at({0.5f, 1}, {0, -20}, {280, 280}, {0.5f, 1}));
    thumb.addComponent<engine::Image>().setRaycastTarget(false);
    // The lock fills the thumbnail and dims it. Its icon is a child of the overlay, so the one
    // setActive call below hides or shows both.
    SceneObject& lock = SceneKit::panel(thumb, "Lock", Layout::fill(), Theme::dim, 24, false);
    lock.getComponent<engine::Image>()->setRaycastTarget(false);
    iconImage(lock, "Icon", icons.lock, Layout::at({0.5f, 0.5f}, {0, 0}, {120, 120}));
    lock.setActive(false);

    // 1: the percentage.
    SceneKit::text(card, "Procent", "0%", Layout::at({0, 0}, {24, 22}, {160, 70}, {0, 0}), Theme::textSmall,
                   Theme::ink, engine::TextAnchor::Left);

    // 2: the ads marker.
    SceneObject& ads = SceneKit::panel(card, "Ads", Layout::at({1, 1}, {-12, -12}, {84, 84}, {1, 1}), Theme::accent,
                                       42, true);
    ads.getComponent<engine::Image>()->setRaycastTarget(false);
    iconImage(ads, "Icon", icons.ad, Layout::at({0.5f, 0.5f}, {0, 0}, {56, 56}));
    // The lock, the ads marker and the coin marker all start hidden, so a fresh card shows only
    // its thumbnail, "0%" and the colour-count badge until something fills it in.
    ads.setActive(false);

    // 3: the coin marker; its child 1 holds the amount text as child 0.
    SceneObject& coin = SceneKit::panel(card, "Coin", Layout::at({0, 1}, {12, -12}, {156, 70}, {0, 1}),
                                        Theme::surface, 35, true);
    coin.getComponent<engine::Image>()->setRaycastTarget(false);
    // The icon must be created before "Amount" to keep "Amount" at position 1. The text sits one
    // level deeper, so its path from the card is child 3, child 1, child 0.
    iconImage(coin, "Icon", icons.coin, Layout::at({0, 0.5f}, {10, 0}, {50, 50}, {0, 0.5f}), Theme::gold);
    SceneObject& amount = SceneKit::node(coin, "Amount", Layout::at({1, 0.5f}, {-12, 0}, {86, 60}, {1, 0.5f}));
    SceneKit::text(amount, "Text", std::to_string(kCoinReward), Layout::fill(), Theme::textSmall, Theme::ink,
                   engine::TextAnchor::Right);
    coin.setActive(false);

    // 4: the colour-count badge.
    SceneObject& colors = SceneKit::panel(card, "Colors", Layout::at({1, 0}, {-20, 24}, {104, 62}, {1, 0}),
                                          Theme::accentSoft, 31, false);
    // The badge's radius of 31 is half its height of 62, which rounds the ends into a pill; the
    // coin marker (35 of 70) and the round ads marker (42 of 84) follow the same rule. A change of
    // height needs a change of radius.
    colors.getComponent<engine::Image>()->setRaycastTarget(false);
    SceneKit::text(colors, "Text", "0", Layout::fill(), Theme::textSmall, Theme::accent);
}

// The top bar; returns the settings button (its MySettings opens the panel made later).
SceneObject& buildTopBar(SceneObject& canvas) {
    SceneObject& bar = SceneKit::panel(canvas, "TopBar", Layout::top(kTopBarHeight), Theme::surface, 0, true);
    SceneKit::label(bar, "Title", SceneKit::same("Tessera"), Layout::at({0, 0.5f}, {44, 0}, {480, 100}, {0, 0.5f}),
                    Theme::textLarge, Theme::ink, engine::TextAnchor::Left);

    // The items on the right are placed by their right edges, measured from the bar's right side:
    // the settings button takes 40 to 144, the coins 170 to 440, and the button added by
    // buildLeaderBoard 460 to 564. Widening one of them means moving those to its left.
    SceneObject& coins = SceneKit::panel(bar, "Coins", Layout::at({1, 0.5f}, {-170, 0}, {270, 96}, {1, 0.5f}),
                                         Theme::surfaceSoft, 48, false);
    SceneKit::icon(coins, "Icon", "ui/coin", Layout::at({0, 0.5f}, {16, 0}, {64, 64}, {0, 0.5f}), Theme::gold);
    SceneObject& amount = SceneKit::text(coins, "Amount", "", Layout::at({1, 0.5f}, {-22, 0}, {170, 80}, {1, 0.5f}),
                                         Theme::textMedium, Theme::ink, engine::TextAnchor::Right);
    // The label is created blank, and Balanse is given its Text to write into. It has to be linked
    // here, because the component sits on "Coins" while the text is on its child.
    coins.addComponent<Balanse>().countMoney.reset(amount.getComponent<engine::Text>());

    // The button is made without a click handler, since the settings panel it opens does not exist
    // yet. buildMenuScene attaches the handler once buildSettingsPanel has returned that panel.
    SceneObject& gear = SceneKit::button(bar, "Settings", Layout::at({1, 0.5f}, {-40, 0}, {104, 104}, {1, 0.5f}),
                                         Theme::surfaceSoft);
    SceneKit::icon(gear, "Icon", "ui/settings", Layout::at({0.5f, 0.5f}, {0, 0}, {68, 68}), Theme::inkSoft);
    gear.addComponent<MySettings>();
    return gear;
}

// The four category buttons: 0 newest, 1 all, 2 in progress, 3 untouched.
Category& buildCategoryBar(SceneObject& canvas) {
    SceneObject& bar = SceneKit::panel(canvas, "Category",
                                       Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -kCategoryTop}, {-60, kCategoryHeight}},
                                       Theme::surfaceSoft, Theme::radius, true);
    // Added before the buttons because each click handler below keeps a reference to it.
    Category& category = bar.addComponent<Category>();
    // Every Texts lists its languages in the same order: English, Russian, Spanish, Turkish,
    // French, Italian, German. The position decides the language, so a string that is left out or
    // swapped shows up under the wrong one.
    const Texts names[4] = {
        {"New", "Новые", "Nuevos", "Yeni", "Nouveaux", "Nuovi", "Neu"},
        {"All", "Все", "Todos", "Tümü", "Tous", "Tutti", "Alle"},
        {"Started", "Начатые", "Empezados", "Devam eden", "En cours", "Iniziati", "Begonnen"},
        {"Not started", "Не начатые", "Sin empezar", "Başlanmamış", "À faire", "Da iniziare", "Nicht begonnen"},
    };
    for (int i = 0; i < 4; ++i) {
        // Each button takes a quarter of the bar: for i = 1 the anchors are 0.25 and 0.5. The
        // casts matter, as integer division would give 0 for every i below 4. The size of -16
        // trims 8 units from each side, so neighbouring buttons stand 16 apart.
        const float x0 = static_cast<float>(i) / 4, x1 = static_cast<float>(i + 1) / 4;
        // The index is captured by value so that each button keeps its own number; a reference
        // would point at the loop variable, which is gone by the time a button is pressed.
        SceneObject& b = SceneKit::button(bar, "Button" + std::to_string(i),
                                          Layout{{x0, 0}, {x1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16}}, Theme::surfaceSoft,
                                          [&category, i] { category.ClickButton(i); }, &category);
        b.getComponent<engine::Image>()->setShadow(std::nullopt);
        // Two of the four categories show a number. Their label moves up to leave the lower part
        // of the button to the counter; the other two labels fill the whole button with a margin
        // of 4.
        const bool counted = i == Category::kAll || i == Category::kContinue;
        const Layout labelBox = counted ? Layout{{0, 0.42f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0}} : Layout::fill(4);
        SceneKit::label(b, "Label", names[i], labelBox, 34, Theme::ink);
        // A thin strip along the button's lower edge, from 18% to 82% of its width. It starts
        // hidden on all four buttons, and it lets the pointer through so that the strip does not
        // block the press.
        SceneObject& marker = SceneKit::panel(b, "Marker", Layout{{0.18f, 0}, {0.82f, 0}, {0.5f, 0}, {0, 6}, {0, 8}},
                                              Theme::accent, 4, false);
        marker.getComponent<engine::Image>()->setRaycastTarget(false);
        marker.setActive(false);
        if (counted) {
            SceneObject& counter = SceneKit::text(b, "Count", "0", Layout{{0, 0.06f}, {1, 0.46f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                                  28, Theme::inkSoft);
            // Inside this block i is either kAll or kContinue, so the second arm of the choice
            // below stands for kContinue. A third counted category would need its own arm, or it
            // would replace the link to the "in progress" counter.
            auto* text = counter.getComponent<engine::Text>();
            (i == Category::kAll ? category.countAllArts : category.countContinueArts).reset(text);
        }
    }
    return category;
}

// The gallery below the bars: the kept place for the daily panel and the scrolling grid of cards.
SceneObject& buildGallery(SceneObject& canvas) {
    // The object is stretched over the canvas and hung from its top edge. Moving it down by 344
    // and making it 344 shorter keeps its lower edge on the canvas's lower edge: on a canvas 1920
    // high it is 1576 high. The two values must stay equal, or the bottom of the gallery would
    // leave the screen or stop short of it.
    SceneObject& gallery =
        SceneKit::node(canvas, "Gallery", Layout{{0, 0}, {1, 1}, {0.5f, 1}, {0, -kGalleryTop}, {0, -kGalleryTop}});
    // Left empty here. buildMenuScene finds it again by its name and hands it to buildDailyPanel,
    // which fills it.
    SceneKit::node(gallery, "DailyPanel", Layout::top(kDailyPanelHeight));
    // The same pairing of offset and size as for the gallery, with 330: in a gallery 1576 high the
    // scroll view gets the lower 1246 units.
    SceneObject& scroll = SceneKit::node(
        gallery, "Scroll", Layout{{0, 0}, {1, 1}, {0.5f, 1}, {0, -kDailyPanelHeight}, {0, -kDailyPanelHeight}});
    auto& view = scroll.addComponent<engine::ScrollView>();
    SceneObject& content = scroll.createChild("content");
    // The scroll view is given the address of this Rect, so the Rect has to be added before
    // setContent is called.
    auto& rect = content.addComponent<engine::Rect>();
    view.setContent(&rect);
    rect.setSizeDelta({0, 0});
    auto& grid = content.addComponent<engine::GridLayout>();
    grid.setCellSize(kCardSize);
    grid.setSpacing({kCardGap, 34});
    grid.setPadding({kCardGap, kCardGap, 24, 80});
    // The caller uses this one object three times: as LoadMenu's content, as Category's allArts
    // and as the holder of ScrollLoad.
    return content;
}

// The result goes out through menu.warningPanel, which holds the layer object itself.
// buildMenuScene reads that field again for the back key, so this call has to come first.
void buildWarningPanel(SceneObject& popups, LoadMenu& menu) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "WarningPanel", card, {880, 640});
    WarningPanel& warning = layer.addComponent<WarningPanel>();
    SceneKit::icon(*card, "Icon", "ui/lock", Layout::at({0.5f, 1}, {0, -40}, {110, 110}, {0.5f, 1}));
    SceneKit::label(*card, "Title",
                    {"Too many pictures started", "Уже 5 начатых рисунков", "Demasiados dibujos empezados",
                     "Çok fazla başlanmış resim", "Trop de dessins en cours", "Troppi disegni iniziati",
                     "Zu viele angefangene Bilder"},
                    Layout::at({0.5f, 1}, {0, -170}, {800, 90}, {0.5f, 1}), Theme::textMedium, Theme::ink);
    // The limit of 5 is written into each translation of this text, and into the Russian title as
    // well. It does not come from a constant, so a change of the limit means editing all of these
    // strings.
    SceneKit::label(*card, "Body",
                    {"Finish one of your 5 started pictures to open a new one.",
                     "Закончите один из 5 начатых рисунков, чтобы открыть новый.",
                     "Termina uno de tus 5 dibujos empezados para abrir uno nuevo.",
                     "Yeni bir resim açmak için başladığın 5 resimden birini bitir.",
                     "Termine l'un de tes 5 dessins en cours pour en ouvrir un nouveau.",
                     "Completa uno dei tuoi 5 disegni iniziati per aprirne uno nuovo.",
                     "Beende eines deiner 5 angefangenen Bilder, um ein neues zu öffnen."},
                    Layout::at({0.5f, 1}, {0, -270}, {780, 160}, {0.5f, 1}), Theme::textSmall, Theme::inkSoft);
    textButton(*card, "Close", {"OK", "Понятно", "Vale", "Tamam", "D'accord", "Ok", "OK"},
               Layout::at({0.5f, 0}, {0, 44}, {420, 110}, {0.5f, 0}), Theme::accent, Theme::onAccent,
               [&warning, &layer] { warning.Close(layer); }, &warning);
    menu.warningPanel = &layer;
}

// Both answers go to CanvasAds, which is given the Ads component beforehand. Unlike the warning
// panel, the menu is handed the component and not the layer, so code that needs the object goes
// through the component, as the back key does.
void buildAdsPanel(SceneObject& popups, LoadMenu& menu, Ads& ads) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "AdsPanel", card, {880, 700});
    CanvasAds& panel = layer.addComponent<CanvasAds>();
    panel.ads.reset(&ads);
    SceneKit::icon(*card, "Icon", "ui/ad", Layout::at({0.5f, 1}, {0, -40}, {110, 110}, {0.5f, 1}));
    SceneKit::label(*card, "Title",
                    {"Open this picture", "Открыть этот рисунок", "Abre este dibujo", "Bu resmi aç", "Ouvre ce dessin",
                     "Apri questo disegno", "Bild freischalten"},
                    Layout::at({0.5f, 1}, {0, -170}, {800, 90}, {0.5f, 1}), Theme::textMedium, Theme::ink);
    SceneKit::label(*card, "Body",
                    {"Watch a short video to open this picture.",
                     "Посмотрите короткое видео, чтобы открыть этот рисунок.",
                     "Mira un vídeo corto para abrir este dibujo.", "Bu resmi açmak için kısa bir video izle.",
                     "Regarde une courte vidéo pour ouvrir ce dessin.",
                     "Guarda un breve video per aprire questo disegno.",
                     "Sieh dir ein kurzes Video an, um dieses Bild zu öffnen."},
                    Layout::at({0.5f, 1}, {0, -270}, {780, 160}, {0.5f, 1}), Theme::textSmall, Theme::inkSoft);
    // The two buttons are centred 205 units left and right of the middle and are 370 wide, so
    // their inner edges lie at -20 and 20 with a gap of 40, and their outer edges at 390, inside
    // the card's half width of 440. The info and star panels use the same numbers.
    textButton(*card, "No", {"Not now", "Не сейчас", "Ahora no", "Şimdi değil", "Plus tard", "Non ora", "Später"},
               Layout::at({0.5f, 0}, {-205, 44}, {370, 110}, {0.5f, 0}), Theme::surfaceSoft, Theme::ink,
               [&panel] { panel.No(); }, &panel);
    textButton(*card, "Yes", {"Watch", "Смотреть", "Ver", "İzle", "Regarder", "Guarda", "Ansehen"},
               Layout::at({0.5f, 0}, {205, 44}, {370, 110}, {0.5f, 0}), Theme::accent, Theme::onAccent,
               [&panel] { panel.Yes(); }, &panel);
    menu.adsPanel.reset(&panel);
}

// The panel has no logic component of its own: all three buttons call the MySettings that sits on
// the top bar's settings button. That is why it takes settings as a parameter, and why it returns
// the layer, which the caller needs for Open and for the back key.
SceneObject& buildSettingsPanel(SceneObject& popups, MySettings& settings) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "SettingsPanel", card, {880, 720});
    SceneKit::label(*card, "Title",
                    {"Settings", "Настройки", "Ajustes", "Ayarlar", "Réglages", "Impostazioni", "Einstellungen"},
                    Layout::at({0.5f, 1}, {0, -44}, {800, 90}, {0.5f, 1}), Theme::textLarge, Theme::ink);
    textButton(*card, "Privacy",
               {"Privacy policy", "Конфиденциальность", "Privacidad", "Gizlilik politikası", "Confidentialité",
                "Privacy", "Datenschutz"},
               Layout::at({0.5f, 1}, {0, -180}, {720, 110}, {0.5f, 1}), Theme::accentSoft, Theme::ink,
               [&settings] { settings.Privacy(); }, &settings);
    textButton(*card, "Quit",
               {"Quit game", "Выйти из игры", "Salir del juego", "Oyundan çık", "Quitter le jeu", "Esci dal gioco",
                "Spiel beenden"},
               Layout::at({0.5f, 1}, {0, -320}, {720, 110}, {0.5f, 1}), Theme::accentSoft, Theme::ink,
               [&settings] { settings.Exit(); }, &settings);
    textButton(*card, "Close", {"Close", "Закрыть", "Cerrar", "Kapat", "Fermer", "Chiudi", "Schließen"},
               Layout::at({0.5f, 0}, {0, 44}, {420, 110}, {0.5f, 0}), Theme::accent, Theme::onAccent,
               [&settings, &layer] { settings.Close(layer); }, &settings);
    return layer;
}

// The picture of the day's labels.
namespace DailyWords {
// Used in three places: on the offer card, on the logo card and as the title of the info panel.
const Texts title{"Picture of the day", "Рисунок дня", "Dibujo del día", "Günün resmi", "Dessin du jour",
                  "Disegno del giorno", "Bild des Tages"};
const Texts bonus{"Today's bonus", "Бонус дня", "Premio del día", "Günün ödülü", "Bonus du jour", "Premio del giorno",
                  "Tagesbonus"};
const Texts play{"Play", "Играть", "Jugar", "Oyna", "Jouer", "Gioca", "Spielen"};
const Texts newDay{"New day!", "Новый день!", "¡Nuevo día!", "Yeni gün!", "Nouveau jour !", "Nuovo giorno!",
                   "Neuer Tag!"};
const Texts allDone{"All done for now. Come back later for a new one!",
                    "Пока всё готово. Загляните позже за новым рисунком!",
                    "Por ahora está todo hecho. ¡Vuelve más tarde a por otro!",
                    "Şimdilik hepsi bitti. Yenisi için sonra tekrar gel!",
                    "Tout est fait pour l'instant. Reviens plus tard pour un nouveau dessin !",
                    "Per ora è tutto fatto. Torna più tardi per un nuovo disegno!",
                    "Im Moment ist alles fertig. Schau später wieder vorbei!"};
// Each translation is cut into two string literals that the compiler joins. The space at the end
// of the first half keeps the words apart, and the comma after the second half ends the language;
// without that comma two languages would merge and all later ones would move up by one.
const Texts about{
    "Every day brings a new picture. Finish it to win the day's bonus of coins and boosters. It is not saved, so "
    "finish it in one go!",
    "Каждый день — новый рисунок. Закончите его и получите бонус дня: монеты и бустеры. Он не сохраняется, так что "
    "раскрасьте его за один раз!",
    "Cada día hay un dibujo nuevo. Termínalo para ganar el premio del día: monedas y potenciadores. No se guarda, "
    "¡así que termínalo de una vez!",
    "Her gün yeni bir resim var. Altın ve güçlendiricilerden oluşan günün ödülünü kazanmak için onu bitir. "
    "Kaydedilmez, o yüzden tek seferde bitir!",
    "Chaque jour, un nouveau dessin. Termine-le pour gagner le bonus du jour : des pièces et des boosters. Il n'est "
    "pas enregistré, alors termine-le d'une traite !",
    "Ogni giorno c'è un nuovo disegno. Completalo per vincere il premio del giorno: monete e potenziamenti. Non "
    "viene salvato, quindi finiscilo in una volta!",
    "Jeden Tag gibt es ein neues Bild. Male es fertig und gewinne den Tagesbonus: Münzen und Booster. Es wird nicht "
    "gespeichert, also male es in einem Zug fertig!"};
const Texts later{"Later", "Позже", "Más tarde", "Sonra", "Plus tard", "Più tardi", "Später"};
// This promise is about the ordinary pictures. The "about" text says that the picture of the day
// is not saved, so the two have to be edited with each other in mind.
const Texts hint{"Your pictures save by themselves: leave any time and carry on later.",
                 "Ваши рисунки сохраняются сами: выходите когда угодно и продолжайте потом.",
                 "Tus dibujos se guardan solos: sal cuando quieras y sigue más tarde.",
                 "Resimlerin kendiliğinden kaydedilir: istediğin zaman çık, sonra devam et.",
                 "Tes dessins s'enregistrent tout seuls : quitte quand tu veux et reprends plus tard.",
                 "I tuoi disegni si salvano da soli: esci quando vuoi e riprendi più tardi.",
                 "Deine Bilder speichern sich von selbst: Hör jederzeit auf und mach später weiter."};
const Texts leaderboard{"Leaderboard", "Таблица лидеров", "Clasificación", "Liderlik tablosu", "Classement",
                        "Classifica", "Bestenliste"};
const Texts close{"Close", "Закрыть", "Cerrar", "Kapat", "Fermer", "Chiudi", "Schließen"};
}  // namespace DailyWords

// The rating prompt's labels.
namespace RateWords {
// The game's name is spelled out in every translation here and again in the top bar's title, so a
// new name has to be entered in both places.
const Texts question{"Do you like Tessera?", "Вам нравится Tessera?", "¿Te gusta Tessera?", "Tessera'yı beğendin mi?",
                     "Tu aimes Tessera ?", "Ti piace Tessera?", "Gefällt dir Tessera?"};
const Texts stars{"Tap the stars to rate the game.", "Оцените игру: нажмите на звёзды.",
                  "Toca las estrellas para valorar el juego.", "Oyunu puanlamak için yıldızlara dokun.",
                  "Touche les étoiles pour noter le jeu.", "Tocca le stelle per valutare il gioco.",
                  "Tippe auf die Sterne, um das Spiel zu bewerten."};
const Texts notNow{"Not now", "Не сейчас", "Ahora no", "Şimdi değil", "Plus tard", "Non ora", "Später"};
const Texts rate{"Rate", "Оценить", "Valorar", "Puanla", "Noter", "Valuta", "Bewerten"};
const Texts thanks{"Thank you!", "Спасибо!", "¡Gracias!", "Teşekkürler!", "Merci !", "Grazie!", "Danke!"};
const Texts review{"Would you leave a review? It helps other players find the game.",
                   "Оставите отзыв? Так игру найдут и другие игроки.",
                   "¿Nos dejas una reseña? Así otros jugadores encontrarán el juego.",
                   "Bir yorum bırakır mısın? Böylece başka oyuncular da oyunu bulur.",
                   "Tu laisses un avis ? Cela aide d'autres joueurs à trouver le jeu.",
                   "Ci lasci una recensione? Aiuta altri giocatori a trovare il gioco.",
                   "Schreibst du eine Bewertung? So finden auch andere das Spiel."};
const Texts write{"Write a review", "Написать отзыв", "Escribir una reseña", "Yorum yaz", "Donner un avis",
                  "Scrivi una recensione", "Bewertung schreiben"};
const Texts noThanks{"No, thanks", "Нет, спасибо", "No, gracias", "Hayır, teşekkürler", "Non merci", "No, grazie",
                     "Nein, danke"};
}  // namespace RateWords

// Used for the pill itself and for the cells of the row's grid. The pill's corner radius of 38 is
// half of the height given here.
constexpr Vec2 kBonusItemSize{150, 76};

// A bonus item: a pill with its icon; the amount text is child 0 (coins) or child 0 of child 0 (boosters).
SceneObject& bonusItem(SceneObject& row, std::string name, std::string_view picture, bool nested) {
    SceneObject& item = SceneKit::panel(row, std::move(name), Layout::at({0, 1}, {0, 0}, kBonusItemSize, {0, 1}),
                                        Theme::surfaceSoft, 38, false);
    item.getComponent<engine::Image>()->setRaycastTarget(false);
    const Layout amountBox = Layout::at({1, 0.5f}, {-14, 0}, {80, 60}, {1, 0.5f});
    // A booster's amount gets an extra "Badge" level, while the coins' amount hangs directly on
    // the pill. The badge takes the box that the text would have had and the text fills it, so
    // both kinds look the same. Both arms are existing objects, so holder is bound to one of them
    // without a copy.
    SceneObject& holder = nested ? SceneKit::node(item, "Badge", amountBox) : item;
    SceneKit::text(holder, "Amount", "0", nested ? Layout::fill() : amountBox, Theme::textSmall, Theme::ink,
                   engine::TextAnchor::Right);
    // Added last on purpose: the amount or its badge has to be child 0, and an icon created
    // earlier would take that place.
    SceneKit::icon(item, "Icon", picture, Layout::at({0, 0.5f}, {12, 0}, {54, 54}, {0, 0.5f}));
    return item;
}

// The row of the day's bonus items, shown by GetReward: 0 coins, 1 bombs, 2 number fills, 3 big brushes.
void buildBonusRow(SceneObject& card) {
    // The right-hand column of the card is stacked from its top edge: the title from 20 to 90, the
    // bonus label from 92 to 142 and this row from 148 to 224. The column starts at 290, just
    // right of the picture, which ends at 270.
    SceneObject& row = SceneKit::node(card, "Bonus", Layout::at({0, 1}, {290, -148}, {480, 76}, {0, 1}));
    auto& grid = row.addComponent<engine::GridLayout>();
    grid.setCellSize(kBonusItemSize);
    // Three items with two gaps take 3 * 150 + 2 * 14 = 478 of the row's 480 units.
    grid.setSpacing({14, 0});
    grid.setConstraint(engine::GridConstraint::OneRow);
    GetReward& reward = row.addComponent<GetReward>();
    // Creation order is the child order that the grid works with, so it must match the numbering
    // above. Only the coins pass false, which leaves their amount one level higher than the
    // boosters' amounts.
    reward.money = &bonusItem(row, "Money", "ui/coin", false);
    reward.bomb = &bonusItem(row, "Bomb", "ui/bomb", true);
    reward.fill = &bonusItem(row, "Fill", "ui/fill", true);
    reward.bigBrush = &bonusItem(row, "BigBrush", "ui/brush", true);
}

// The info panel shown before the first picture of the day: its Play control opens the art.
SceneObject& buildInfoPanel(SceneObject& popups, GetArt& getArt) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "InfoPanel", card, {880, 680});
    SceneKit::label(*card, "Title", DailyWords::title, Layout::at({0.5f, 1}, {0, -44}, {800, 90}, {0.5f, 1}),
                    Theme::textLarge, Theme::ink);
    SceneKit::label(*card, "Body", DailyWords::about, Layout::at({0.5f, 1}, {0, -160}, {780, 340}, {0.5f, 1}),
                    Theme::textSmall, Theme::inkSoft, engine::TextAnchor::Top);
    // "Later" only hides the panel and leaves the offer as it was, so the card's Play button can
    // be pressed again. The choice to go on is passed to GetArt::Yes.
    textButton(*card, "Later", DailyWords::later, Layout::at({0.5f, 0}, {-205, 44}, {370, 110}, {0.5f, 0}),
               Theme::surfaceSoft, Theme::ink, [&layer] { layer.setActive(false); }, &getArt);
    textButton(*card, "Yes", DailyWords::play, Layout::at({0.5f, 0}, {205, 44}, {370, 110}, {0.5f, 0}), Theme::accent,
               Theme::onAccent, [&getArt] { getArt.Yes(); }, &getArt);
    return layer;
}

// The daily panel at the top of the gallery: the offer card (panelDailyTask) or, when nothing is on offer, the logo.
// Returns the "New day!" badge that the every-day payment shows.
SceneObject& buildDailyPanel(SceneObject& daily, SceneObject& popups, GetImage& getImage) {
    // GetArt sits on the panel's root and not on one of the two cards, because both cards start
    // hidden while the root stays active.
    GetArt& getArt = daily.addComponent<GetArt>();
    getArt.getImage = &getImage;
    // One box for the offer card and the logo, so whichever is shown takes the same place. It is
    // 60 narrower and 40 lower than the panel, which gives a card 330 - 40 = 290 high with margins
    // of 30 and 20.
    const Layout cardBox{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -40}};

    SceneObject& card = SceneKit::panel(daily, "Card", cardBox, Theme::surface);
    SceneObject& frame = SceneKit::panel(card, "Picture", Layout::at({0, 0.5f}, {20, 0}, {250, 250}, {0, 0.5f}),
                                         Theme::surfaceSoft, 24, false);
    SceneObject& picture = SceneKit::node(frame, "Image", Layout::fill(12));
    auto& image = picture.addComponent<engine::Image>();
    image.setRaycastTarget(false);
    SceneKit::label(card, "Title", DailyWords::title, Layout::at({0, 1}, {290, -20}, {480, 70}, {0, 1}),
                    Theme::textMedium, Theme::ink, engine::TextAnchor::Left);
    SceneKit::label(card, "BonusLabel", DailyWords::bonus, Layout::at({0, 1}, {290, -92}, {480, 50}, {0, 1}),
                    Theme::textSmall, Theme::inkSoft, engine::TextAnchor::Left);
    buildBonusRow(card);
    textButton(card, "Play", DailyWords::play, Layout::at({1, 0.5f}, {-24, 0}, {210, 110}, {1, 0.5f}), Theme::accent,
               Theme::onAccent, [&getArt] { getArt.Play(); }, &getArt);
    // The badge stands 10 units above the card's top edge. It is a child of the card, so it can be
    // seen only while the card itself is shown, even after it has been activated.
    SceneObject& badge = SceneKit::panel(card, "NewDay", Layout::at({0, 1}, {8, 10}, {270, 58}, {0, 1}), Theme::coral,
                                         29, true);
    badge.getComponent<engine::Image>()->setRaycastTarget(false);
    SceneKit::label(badge, "Label", DailyWords::newDay, Layout::fill(6), 32, Theme::onAccent);
    badge.setActive(false);
    card.setActive(false);

    SceneObject& logo = SceneKit::panel(daily, "Logo", cardBox, Theme::surface);
    SceneKit::icon(logo, "Icon", "ui/check", Layout::at({0, 0.5f}, {60, 0}, {150, 150}, {0, 0.5f}));
    SceneKit::label(logo, "Title", DailyWords::title, Layout::at({0, 1}, {260, -40}, {700, 70}, {0, 1}),
                    Theme::textMedium, Theme::ink, engine::TextAnchor::Left);
    SceneKit::label(logo, "Body", DailyWords::allDone, Layout::at({0, 1}, {260, -120}, {700, 120}, {0, 1}),
                    Theme::textSmall, Theme::inkSoft, engine::TextAnchor::TopLeft);
    logo.setActive(false);

    // The links are set at the end because they need the finished objects. The info panel is built
    // last of all, as its "Yes" handler needs the GetArt made at the top of this function.
    getArt.image.reset(&image);
    getArt.panelDailyTask = &card;
    getArt.logo = &logo;
    getArt.info = &buildInfoPanel(popups, getArt);
    return badge;
}

// The one-time hint over the bottom of the gallery (it takes the pointer only on its own card).
void buildHintPanel(SceneObject& canvas) {
    // Anchored to the lower edge and stretched across the canvas, 30 units in from each side and
    // 40 up. Being created after the gallery makes it a later child of the canvas.
    SceneObject& hint = SceneKit::panel(canvas, "HintPanel", Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 170}},
                                        Theme::surface);
    HelperSave& helper = hint.addComponent<HelperSave>();
    // The text starts 40 units from the left and is 200 narrower than the panel, so it ends 160
    // before the right edge. The close button covers 30 to 130 from that edge, which leaves 30
    // between them.
    SceneKit::label(hint, "Text", DailyWords::hint, Layout{{0, 0}, {1, 1}, {0, 0.5f}, {40, 0}, {-200, -20}},
                    Theme::textSmall, Theme::ink, engine::TextAnchor::Left);
    SceneObject& close = SceneKit::button(hint, "Close", Layout::at({1, 0.5f}, {-30, 0}, {100, 100}, {1, 0.5f}),
                                          Theme::surfaceSoft, [&helper] { helper.Close(); }, &helper, 50);
    SceneKit::icon(close, "Icon", "ui/close", Layout::at({0.5f, 0.5f}, {0, 0}, {56, 56}), Theme::inkSoft);
}

// The leaderboard: an empty panel in this build, and its open control, which belongs to the web build only.
void buildLeaderBoard(SceneObject& popups, SceneObject& topBar) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "LeaderBoard", card, {880, 900});
    // The open button lives in the top bar and the close button on the card, but both call this
    // component, so the panel's state is changed in one place.
    ButtonPanelsLB& panel = layer.addComponent<ButtonPanelsLB>();
    layer.addComponent<GetLBYandex>();
    SceneKit::label(*card, "Title", DailyWords::leaderboard, Layout::at({0.5f, 1}, {0, -44}, {800, 90}, {0.5f, 1}),
                    Theme::textLarge, Theme::ink);
    textButton(*card, "Close", DailyWords::close, Layout::at({0.5f, 0}, {0, 44}, {420, 110}, {0.5f, 0}), Theme::accent,
               Theme::onAccent, [&panel] { panel.Close(); }, &panel);

    SceneObject& open = SceneKit::button(topBar, "LeaderBoard", Layout::at({1, 0.5f}, {-460, 0}, {104, 104}, {1, 0.5f}),
                                         Theme::surfaceSoft, [&panel] { panel.Open(); }, &panel);
    SceneKit::icon(open, "Icon", "ui/star", Layout::at({0.5f, 0.5f}, {0, 0}, {68, 68}));
    open.addComponent<ActivePlatform>(ActivePlatform::Platform::WebGL);
}

// A dimmed full-screen layer of the rating canvas (it takes the pointer) with a card.
SceneObject& rateLayer(SceneObject& canvas, std::string name, SceneObject*& card, Vec2 cardSize) {
    // Like modal, but the layer stays active. The star panel relies on this: it is visible as soon
    // as the rating canvas is activated. The two follow-up panels hide themselves at the end of
    // their own builders.
    SceneObject& layer = SceneKit::panel(canvas, std::move(name), Layout::fill(), Theme::dim, 0, false);
    layer.addComponent<engine::PanelMotion>(engine::PanelMotion::Zoom::Contents);
    card = &SceneKit::panel(layer, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, cardSize), Theme::surface);
    return layer;
}

// The star panel: five stars, the decline and confirm controls.
Rate& buildStarPanel(SceneObject& canvas) {
    SceneObject* card = nullptr;
    SceneObject& layer = rateLayer(canvas, "StarPanel", card, {880, 640});
    Rate& rate = layer.addComponent<Rate>();
    SceneKit::label(*card, "Title", RateWords::question, Layout::at({0.5f, 1}, {0, -44}, {800, 90}, {0.5f, 1}),
                    Theme::textLarge, Theme::ink);
    SceneKit::label(*card, "Body", RateWords::stars, Layout::at({0.5f, 1}, {0, -150}, {780, 110}, {0.5f, 1}),
                    Theme::textSmall, Theme::inkSoft);
    SceneObject& row = SceneKit::node(*card, "Stars", Layout::at({0.5f, 1}, {0, -290}, {760, 140}, {0.5f, 1}));
    const auto star = iconSprite("ui/star");
    // Counts from 1 because n is the rating passed to RateButton. The stars are 130 wide and 155
    // apart, starting at 10: the fifth begins at 4 * 155 + 10 = 630 and ends at 760, exactly the
    // width of the row.
    for (int n = 1; n <= 5; ++n) {
        SceneObject& b = SceneKit::node(row, "Star" + std::to_string(n),
                                        Layout::at({0, 0.5f}, {static_cast<float>(n - 1) * 155 + 10, 0}, {130, 130},
                                                   {0, 0.5f}));
        // Every star starts half transparent. Its image keeps taking the pointer, unlike the icons
        // on the cards, because here the picture itself is the button.
        auto& image = b.addComponent<engine::Image>(engine::Color{1, 1, 1, 0.5f});
        if (star)
            image.setSprite(*star);
        else
            image.setCornerRadius(40);
        b.addComponent<engine::Button>().addListener(&rate, [&rate, n] { rate.RateButton(n); });
        // The order of this list follows the loop, so the star with rating n is at index n - 1.
        rate.stars.emplace_back(&image);
    }
    textButton(*card, "No", RateWords::notNow, Layout::at({0.5f, 0}, {-205, 44}, {370, 110}, {0.5f, 0}),
               Theme::surfaceSoft, Theme::ink, [&rate] { rate.No(); }, &rate);
    textButton(*card, "Yes", RateWords::rate, Layout::at({0.5f, 0}, {205, 44}, {370, 110}, {0.5f, 0}), Theme::accent,
               Theme::onAccent, [&rate] { rate.Yes(); }, &rate);
    return rate;
}

// The follow-up panel of a high rating: the store link (GoogleRate, a direct child) and a way out.
SceneObject& buildAndroidPanel(SceneObject& canvas) {
    SceneObject* card = nullptr;
    SceneObject& layer = rateLayer(canvas, "androidPanel", card, {880, 720});
    layer.addComponent<ActivePlatform>(ActivePlatform::Platform::Android);
    SceneKit::label(*card, "Title", RateWords::thanks, Layout::at({0.5f, 1}, {0, -44}, {800, 90}, {0.5f, 1}),
                    Theme::textLarge, Theme::ink);
    SceneKit::label(*card, "Body", RateWords::review, Layout::at({0.5f, 1}, {0, -150}, {780, 170}, {0.5f, 1}),
                    Theme::textSmall, Theme::inkSoft);
    // The two buttons are children of the layer and not of the card, so they are placed from the
    // middle of the screen. The card reaches 360 below the middle; the store button covers 25 to
    // 135 below it and the close button 165 to 275. If the card's height changes, these offsets
    // need checking by hand.
    SceneObject& store = SceneKit::button(layer, "Store", Layout::at({0.5f, 0.5f}, {0, -80}, {720, 110}),
                                          Theme::accent);
    SceneKit::label(store, "Label", RateWords::write, Layout::fill(12), Theme::textMedium, Theme::onAccent);
    GoogleRate& google = store.addComponent<GoogleRate>();
    // The handler is attached separately because it needs the GoogleRate component, which sits on
    // the button and so can be added only after the button exists.
    SceneKit::onClick(store, &google, [&google] { google.Yes(); });
    SceneObject& close = SceneKit::button(layer, "Close", Layout::at({0.5f, 0.5f}, {0, -220}, {720, 110}),
                                          Theme::surfaceSoft);
    SceneKit::label(close, "Label", RateWords::noThanks, Layout::fill(12), Theme::textMedium, Theme::ink);
    // Closes the whole rating canvas, not just this panel; hiding the layer alone would leave the
    // canvas active.
    SceneKit::onClick(close, &google, [&canvas] { canvas.setActive(false); });
    layer.setActive(false);
    return layer;
}

// The web build's follow-up panel: nothing shows it in this build.
SceneObject& buildWebGLPanel(SceneObject& canvas) {
    SceneObject* card = nullptr;
    SceneObject& layer = rateLayer(canvas, "webGLPanel", card, {880, 400});
    layer.addComponent<ActivePlatform>(ActivePlatform::Platform::WebGL);
    SceneKit::label(*card, "Title", RateWords::thanks, Layout::at({0.5f, 0.5f}, {0, 0}, {800, 90}), Theme::textLarge,
                    Theme::ink);
    layer.setActive(false);
    return layer;
}

// The rating canvas (over everything, hidden) and OpenRate, which opens it every third counted day.
void buildRating(engine::Scene& scene) {
    // OpenRate gets a root object of its own. The canvas is switched off at the end of this
    // function, so the component that has to open it cannot depend on the canvas being active.
    SceneObject& opener = scene.createObject("OpenRate");
    OpenRate& openRate = opener.addComponent<OpenRate>();
    // The last argument orders the scene's canvases: 0 for the gallery, 10 for the popups and 20
    // here, which puts the rating prompt above both.
    SceneObject& canvas = SceneKit::canvas(scene, "RateCanvas", 20);
    Rate& rate = buildStarPanel(canvas);
    rate.canvas = &canvas;
    // Rate needs the follow-up panels, but it is made first, so they are linked afterwards. Both
    // come back hidden, which leaves the star panel as the one layer that shows when the canvas
    // opens.
    rate.androidPanel = &buildAndroidPanel(canvas);
    rate.webGLPanel = &buildWebGLPanel(canvas);
    canvas.addComponent<YandexRate>().openRate.reset(&openRate);
    canvas.setActive(false);
    openRate.canvas = &canvas;
}

}  // namespace

// Builds in dependency order: first the service objects, then the canvas and its parts, then the
// popups that refer to them. The components that point at each other, such as LoadJson and
// Category, are linked near the end, when all of them exist.
void buildMenuScene(engine::Scene& scene) {
    SceneKit::mainCamera(scene);
    SceneKit::eventSystem(scene);

    SceneObject& loader = scene.createObject("LoadJson");
    LoadJson& loadJson = loader.addComponent<LoadJson>();
    loader.addComponent<PPinTexture>();
    // buildDailyPanel receives this component further down through getComponent, whose result is
    // dereferenced without a test, so it has to be added here.
    loader.addComponent<GetImage>();

    SceneObject& menuObject = scene.createObject("LoadMenu");
    LoadMenu& menu = menuObject.addComponent<LoadMenu>();

    scene.createObject("OneLoadAndroid").addComponent<AndroidOneLoad>();

    SceneObject& adsObject = scene.createObject("Ads");
    Ads& ads = adsObject.addComponent<Ads>();
    adsObject.addComponent<RewardedAdMob>();
    adsObject.addComponent<InterstitialAdMob>();
    adsObject.addComponent<InitializeAdMob>();

    scene.createObject("GetLanguage").addComponent<GetLanguage>();
    scene.createObject("CloseTabWebGL").addComponent<CloseTabWebGL>();
    scene.createObject("YandexData").addComponent<YandexData>();

    SceneObject& canvas = SceneKit::canvas(scene, "Canvas", 0);
    SceneObject& gear = buildTopBar(canvas);
    // This counts on buildTopBar having put MySettings on the button it returns; moving the
    // component to another object would make this a null dereference.
    MySettings& settings = *gear.getComponent<MySettings>();
    Category& category = buildCategoryBar(canvas);
    SceneObject& content = buildGallery(canvas);

    SceneObject& popups = SceneKit::canvas(scene, "Popups", 10);
    buildWarningPanel(popups, menu);
    buildAdsPanel(popups, menu, ads);
    SceneObject& settingsPanel = buildSettingsPanel(popups, settings);
    // Both captures are references to objects made through the scene, not local variables, so the
    // handler can use them after this function has returned.
    SceneKit::onClick(gear, &settings, [&settings, &settingsPanel] { settings.Open(settingsPanel); });

    // The picture of the day, its every-day badge, the hint, the leaderboard, the rating prompt, analytics.
    SceneObject& daily = *canvas.findChild("Gallery")->findChild("DailyPanel");
    buildHintPanel(canvas);
    SceneObject& newDay = buildDailyPanel(daily, popups, *loader.getComponent<GetImage>());
    buildLeaderBoard(popups, *canvas.findChild("TopBar"));
    SceneObject& payment = scene.createObject("Payment");
    payment.addComponent<Payment>();
    // The badge is made by buildDailyPanel, so the payment object can be set up only after that
    // call.
    payment.addComponent<PaymentEveryDay>().everyPayment = &newDay;
    buildRating(scene);
    scene.createObject("GameAnalytics").addComponent<GameAnalytics>();

    // The card template runs after this function has ended, so its lambda has to own the icons.
    // The shared pointer lets every copy of the lambda use one set, and the three pictures are
    // read once instead of once per card.
    auto icons = std::make_shared<CardIcons>(
        CardIcons{iconSprite("ui/lock"), iconSprite("ui/ad"), iconSprite("ui/coin")});
    // Set to the same object as category.allArts below. The two fields must stay equal, so that
    // cards made under one are found under the other.
    menu.content = &content;
    menu.panelLevel = engine::Template{"Card", [icons](SceneObject& card) { buildCard(card, *icons); }};

    loadJson.menu.reset(&menu);
    loadJson.category.reset(&category);

    category.allArts = &content;
    category.loadJson.reset(&loadJson);
    // The value is read through the running App's resources, so the app and its services must be
    // up before this scene is built.
    category.numOneNewImage = Category::PackagedNumOneNewImage(engine::App::get().services().resources());

    auto& scrollLoad = content.addComponent<ScrollLoad>();
    scrollLoad.loadJson.reset(&loadJson);
    scrollLoad.category.reset(&category);

    // Esc and the back key close the panel on top.
    auto& backKey = scene.createObject("BackKey").addComponent<BackKey>();
    // Plain pointers, taken while the scene is being built and captured by value below, since
    // these two variables end with the function. Both fields were filled by buildWarningPanel and
    // buildAdsPanel; read any earlier, they would not hold the panels yet.
    CanvasAds* adsPanel = menu.adsPanel.get();
    SceneObject* warning = menu.warningPanel;
    // Each entry pairs a panel object with the action that closes it. Settings and adverts go
    // through their own components, so that closing the adverts panel this way counts as pressing
    // "Not now"; the warning is simply hidden. A new panel needs an entry here to be closed by the
    // key.
    backKey.closable = {{&settingsPanel, [&settings, &settingsPanel] { settings.Close(settingsPanel); }},
                        {warning, [warning] { warning->setActive(false); }},
                        {&adsPanel->object(), [adsPanel] { adsPanel->No(); }}};
}
