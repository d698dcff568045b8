// The "Menu" scene: the gallery.
//
// Roots, in order: "Main Camera", "EventSystem", the loader "LoadJson"
// (LoadJson, PPinTexture, GetImage), "LoadMenu", "OneLoadAndroid"
// (AndroidOneLoad), "Ads" (Ads, RewardedAdMob, InterstitialAdMob,
// InitializeAdMob), "GetLanguage", "CloseTabWebGL", "YandexData", the canvas
// "Canvas" and the modal canvas "Popups".
// "Canvas": "TopBar" (title, the coin label "Coins" with Balanse, the settings
// button with MySettings), the category bar "Category" (four buttons), and
// "Gallery": "DailyPanel" (the place kept for the picture of the day) above
// the scroll view "Scroll", whose content "content" (GridLayout, ScrollLoad)
// holds the cards only. "Popups": "WarningPanel", "AdsPanel" (CanvasAds) and
// "SettingsPanel", each a dimmed screen with a card, hidden.
#include "Scenes/MenuScene.h"

#include <memory>
#include <optional>

#include "Scenes/SceneKit.h"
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
constexpr float kCategoryTop = 192, kCategoryHeight = 132;
constexpr float kGalleryTop = 344;
constexpr float kDailyPanelHeight = 0;  // the picture of the day's panel sets its own height here
constexpr Vec2 kCardSize{320, 410};
constexpr float kCardGap = 30;
constexpr int kCoinReward = 300;  // what a coin-marked picture pays when finished

// Icons every card may show, read once per scene.
struct CardIcons {
    std::optional<engine::Sprite> lock, ad, coin;
};

std::optional<engine::Sprite> iconSprite(std::string_view path) {
    if (auto texture = SceneKit::picture(path)) return engine::Sprite::fromTexture(texture);
    return std::nullopt;
}

// An image showing an already-read icon (a plain rounded box when the icon is missing).
SceneObject& iconImage(SceneObject& parent, std::string name, const std::optional<engine::Sprite>& sprite,
                       const Layout& layout, engine::Color tint = {1, 1, 1, 1}) {
    SceneObject& o = SceneKit::node(parent, std::move(name), layout);
    auto& image = o.addComponent<engine::Image>(tint);
    if (sprite)
        image.setSprite(*sprite);
    else
        image.setCornerRadius(layout.size.x * 0.3f);
    image.setRaycastTarget(false);
    return o;
}

// A dimmed full-screen layer (it takes the pointer, so the gallery below cannot be pressed) holding a card.
SceneObject& modal(SceneObject& canvas, std::string name, SceneObject*& card, Vec2 cardSize) {
    SceneObject& layer = SceneKit::panel(canvas, std::move(name), Layout::fill(), Theme::dim, 0, false);
    card = &SceneKit::panel(layer, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, cardSize), Theme::surface);
    layer.setActive(false);
    return layer;
}

// A wide button with a translated label.
SceneObject& textButton(SceneObject& parent, std::string name, const Texts& texts, const Layout& layout,
                        engine::Color color, engine::Color ink, std::function<void()> click,
                        const engine::Component* owner) {
    SceneObject& b = SceneKit::button(parent, std::move(name), layout, color, std::move(click), owner);
    SceneKit::label(b, "Label", texts, Layout::fill(12), Theme::textMedium, ink);
    return b;
}

void buildCard(SceneObject& card, const CardIcons& icons) {
    card.addComponent<engine::Rect>().setSizeDelta(kCardSize);
    auto& face = card.addComponent<engine::Image>(Theme::surface);
    face.setCornerRadius(Theme::radius);
    face.setShadow(engine::Shadow{});
    card.addComponent<engine::Button>();

    // 0: the thumbnail, with the lock overlay as its child 0.
    SceneObject& thumb = SceneKit::node(card, "Image", Layout::at({0.5f, 1}, {0, -20}, {280, 280}, {0.5f, 1}));
    thumb.addComponent<engine::Image>().setRaycastTarget(false);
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
    ads.setActive(false);

    // 3: the coin marker; its child 1 holds the amount text as child 0.
    SceneObject& coin = SceneKit::panel(card, "Coin", Layout::at({0, 1}, {12, -12}, {156, 70}, {0, 1}),
                                        Theme::surface, 35, true);
    coin.getComponent<engine::Image>()->setRaycastTarget(false);
    iconImage(coin, "Icon", icons.coin, Layout::at({0, 0.5f}, {10, 0}, {50, 50}, {0, 0.5f}), Theme::gold);
    SceneObject& amount = SceneKit::node(coin, "Amount", Layout::at({1, 0.5f}, {-12, 0}, {86, 60}, {1, 0.5f}));
    SceneKit::text(amount, "Text", std::to_string(kCoinReward), Layout::fill(), Theme::textSmall, Theme::ink,
                   engine::TextAnchor::Right);
    coin.setActive(false);

    // 4: the colour-count badge.
    SceneObject& colors = SceneKit::panel(card, "Colors", Layout::at({1, 0}, {-20, 24}, {104, 62}, {1, 0}),
                                          Theme::accentSoft, 31, false);
    colors.getComponent<engine::Image>()->setRaycastTarget(false);
    SceneKit::text(colors, "Text", "0", Layout::fill(), Theme::textSmall, Theme::accent);
}

// The top bar; returns the settings button (its MySettings opens the panel made later).
SceneObject& buildTopBar(SceneObject& canvas) {
    SceneObject& bar = SceneKit::panel(canvas, "TopBar", Layout::top(kTopBarHeight), Theme::surface, 0, true);
    SceneKit::label(bar, "Title", SceneKit::same("Tessera"), Layout::at({0, 0.5f}, {44, 0}, {480, 100}, {0, 0.5f}),
                    Theme::textLarge, Theme::ink, engine::TextAnchor::Left);

    SceneObject& coins = SceneKit::panel(bar, "Coins", Layout::at({1, 0.5f}, {-170, 0}, {270, 96}, {1, 0.5f}),
                                         Theme::surfaceSoft, 48, false);
    SceneKit::icon(coins, "Icon", "ui/coin", Layout::at({0, 0.5f}, {16, 0}, {64, 64}, {0, 0.5f}), Theme::gold);
    SceneObject& amount = SceneKit::text(coins, "Amount", "", Layout::at({1, 0.5f}, {-22, 0}, {170, 80}, {1, 0.5f}),
                                         Theme::textMedium, Theme::ink, engine::TextAnchor::Right);
    coins.addComponent<Balanse>().countMoney.reset(amount.getComponent<engine::Text>());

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
    Category& category = bar.addComponent<Category>();
    const Texts names[4] = {
        {"New", "Новые", "Nuevos", "Yeni", "Nouveaux", "Nuovi", "Neu"},
        {"All", "Все", "Todos", "Tümü", "Tous", "Tutti", "Alle"},
        {"Started", "Начатые", "Empezados", "Başlanan", "En cours", "Iniziati", "Begonnen"},
        {"Not started", "Не начатые", "Sin empezar", "Başlanmayan", "À faire", "Da iniziare", "Offen"},
    };
    for (int i = 0; i < 4; ++i) {
        const float x0 = static_cast<float>(i) / 4, x1 = static_cast<float>(i + 1) / 4;
        SceneObject& b = SceneKit::button(bar, "Button" + std::to_string(i),
                                          Layout{{x0, 0}, {x1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16}}, Theme::surfaceSoft,
                                          [&category, i] { category.ClickButton(i); }, &category);
        b.getComponent<engine::Image>()->setShadow(std::nullopt);
        const bool counted = i == Category::kAll || i == Category::kContinue;
        const Layout labelBox = counted ? Layout{{0, 0.42f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0}} : Layout::fill(4);
        SceneKit::label(b, "Label", names[i], labelBox, 34, Theme::ink);
        SceneObject& marker = SceneKit::panel(b, "Marker", Layout{{0.18f, 0}, {0.82f, 0}, {0.5f, 0}, {0, 6}, {0, 8}},
                                              Theme::accent, 4, false);
        marker.getComponent<engine::Image>()->setRaycastTarget(false);
        marker.setActive(false);
        if (counted) {
            SceneObject& counter = SceneKit::text(b, "Count", "0", Layout{{0, 0.06f}, {1, 0.46f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                                  28, Theme::inkSoft);
            auto* text = counter.getComponent<engine::Text>();
            (i == Category::kAll ? category.countAllArts : category.countContinueArts).reset(text);
        }
    }
    return category;
}

// The gallery below the bars: the kept place for the daily panel and the scrolling grid of cards.
SceneObject& buildGallery(SceneObject& canvas) {
    SceneObject& gallery =
        SceneKit::node(canvas, "Gallery", Layout{{0, 0}, {1, 1}, {0.5f, 1}, {0, -kGalleryTop}, {0, -kGalleryTop}});
    SceneKit::node(gallery, "DailyPanel", Layout::top(kDailyPanelHeight));
    SceneObject& scroll = SceneKit::node(
        gallery, "Scroll", Layout{{0, 0}, {1, 1}, {0.5f, 1}, {0, -kDailyPanelHeight}, {0, -kDailyPanelHeight}});
    auto& view = scroll.addComponent<engine::ScrollView>();
    SceneObject& content = scroll.createChild("content");
    auto& rect = content.addComponent<engine::Rect>();
    view.setContent(&rect);
    rect.setSizeDelta({0, 0});
    auto& grid = content.addComponent<engine::GridLayout>();
    grid.setCellSize(kCardSize);
    grid.setSpacing({kCardGap, 34});
    grid.setPadding({kCardGap, kCardGap, 24, 80});
    return content;
}

void buildWarningPanel(SceneObject& popups, LoadMenu& menu) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "WarningPanel", card, {880, 640});
    WarningPanel& warning = layer.addComponent<WarningPanel>();
    SceneKit::icon(*card, "Icon", "ui/lock", Layout::at({0.5f, 1}, {0, -40}, {110, 110}, {0.5f, 1}));
    SceneKit::label(*card, "Title",
                    {"Too many pictures started", "Слишком много начатых картин", "Demasiados dibujos empezados",
                     "Çok fazla başlanmış resim", "Trop de dessins en cours", "Troppi disegni iniziati",
                     "Zu viele angefangene Bilder"},
                    Layout::at({0.5f, 1}, {0, -170}, {800, 90}, {0.5f, 1}), Theme::textMedium, Theme::ink);
    SceneKit::label(*card, "Body",
                    {"Finish one of your 5 started pictures to open a new one.",
                     "Закончите одну из 5 начатых картин, чтобы открыть новую.",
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

void buildAdsPanel(SceneObject& popups, LoadMenu& menu, Ads& ads) {
    SceneObject* card = nullptr;
    SceneObject& layer = modal(popups, "AdsPanel", card, {880, 700});
    CanvasAds& panel = layer.addComponent<CanvasAds>();
    panel.ads.reset(&ads);
    SceneKit::icon(*card, "Icon", "ui/ad", Layout::at({0.5f, 1}, {0, -40}, {110, 110}, {0.5f, 1}));
    SceneKit::label(*card, "Title",
                    {"Open this picture", "Открыть эту картину", "Abre este dibujo", "Bu resmi aç", "Ouvre ce dessin",
                     "Apri questo disegno", "Bild freischalten"},
                    Layout::at({0.5f, 1}, {0, -170}, {800, 90}, {0.5f, 1}), Theme::textMedium, Theme::ink);
    SceneKit::label(*card, "Body",
                    {"Watch a short video to open this picture.",
                     "Посмотрите короткое видео, чтобы открыть эту картину.",
                     "Mira un vídeo corto para abrir este dibujo.", "Bu resmi açmak için kısa bir video izle.",
                     "Regarde une courte vidéo pour ouvrir ce dessin.",
                     "Guarda un breve video per aprire questo disegno.",
                     "Sieh dir ein kurzes Video an, um dieses Bild zu öffnen."},
                    Layout::at({0.5f, 1}, {0, -270}, {780, 160}, {0.5f, 1}), Theme::textSmall, Theme::inkSoft);
    textButton(*card, "No", {"Not now", "Не сейчас", "Ahora no", "Şimdi değil", "Plus tard", "Non ora", "Später"},
               Layout::at({0.5f, 0}, {-205, 44}, {370, 110}, {0.5f, 0}), Theme::surfaceSoft, Theme::ink,
               [&panel] { panel.No(); }, &panel);
    textButton(*card, "Yes", {"Watch", "Смотреть", "Ver", "İzle", "Regarder", "Guarda", "Ansehen"},
               Layout::at({0.5f, 0}, {205, 44}, {370, 110}, {0.5f, 0}), Theme::accent, Theme::onAccent,
               [&panel] { panel.Yes(); }, &panel);
    menu.adsPanel.reset(&panel);
}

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

}  // namespace

void buildMenuScene(engine::Scene& scene) {
    SceneKit::mainCamera(scene);
    SceneKit::eventSystem(scene);

    SceneObject& loader = scene.createObject("LoadJson");
    LoadJson& loadJson = loader.addComponent<LoadJson>();
    loader.addComponent<PPinTexture>();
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
    MySettings& settings = *gear.getComponent<MySettings>();
    Category& category = buildCategoryBar(canvas);
    SceneObject& content = buildGallery(canvas);

    SceneObject& popups = SceneKit::canvas(scene, "Popups", 10);
    buildWarningPanel(popups, menu);
    buildAdsPanel(popups, menu, ads);
    SceneObject& settingsPanel = buildSettingsPanel(popups, settings);
    SceneKit::onClick(gear, &settings, [&settings, &settingsPanel] { settings.Open(settingsPanel); });

    auto icons = std::make_shared<CardIcons>(
        CardIcons{iconSprite("ui/lock"), iconSprite("ui/ad"), iconSprite("ui/coin")});
    menu.content = &content;
    menu.panelLevel = engine::Template{"Card", [icons](SceneObject& card) { buildCard(card, *icons); }};

    loadJson.menu.reset(&menu);
    loadJson.category.reset(&category);

    category.allArts = &content;
    category.loadJson.reset(&loadJson);
    category.numOneNewImage = Category::PackagedNumOneNewImage(engine::App::get().services().resources());

    auto& scrollLoad = content.addComponent<ScrollLoad>();
    scrollLoad.loadJson.reset(&loadJson);
    scrollLoad.category.reset(&category);
}
