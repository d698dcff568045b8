#include "Scripts/Level/Prefab/ScreenPrefab.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ComponentKind.h"
#include "engine/platform/Base64.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderable.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWorld.h"

namespace {

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

using RendererKind = engine::ComponentKind<engine::Renderable>;

// Grows the box by the world bounds of the object's own switched-on renderers, in component order.
void encloseOwnRenderers(const engine::SceneObject& o, engine::Bounds& box, RendererKind& kind) {
    for (const auto& c : o.components()) {
        const engine::Renderable* r = kind.of(*c);
        if (!r || !r->enabled() || r->destroyRequested()) continue;
        const engine::Bounds b = r->worldBounds();
        box.encapsulate(b.min());
        box.encapsulate(b.max());
    }
}

// Grows the box by the world bounds of every shown renderer on `o` and below it, in tree order.
void encloseRenderers(const engine::SceneObject& o, engine::Bounds& box, RendererKind& kind) {
    if (!o.activeInHierarchy()) return;
    encloseOwnRenderers(o, box, kind);
    for (const auto& child : o.children()) encloseRenderers(*child, box, kind);
}

// The capture's one walk: puts objects on a layer, grows the box as encloseRenderers does and,
// given a world, lists the world's entries of the sprites and texts on shown objects.
struct CaptureWalk {
    int layer;
    engine::Bounds box;
    engine::RenderWorld* world = nullptr;
    std::vector<std::uint32_t>* drawn = nullptr;
    RendererKind kind;

    void visit(engine::SceneObject& o) {
        o.setLayer(layer);
        if (o.activeInHierarchy()) {
            encloseOwnRenderers(o, box, kind);
            if (world) listOwnEntries(o);
        }
        const auto children = o.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            o.prefetchAhead(i);
            visit(*children[i]);
        }
    }
    // Only components on shown objects hold a slot; a switched-off one, or one being removed, has none or is still drawn.
    void listOwnEntries(const engine::SceneObject& o) {
        for (const auto& c : o.components())
            if (kind.is(*c))
                if (const std::optional<std::uint32_t> entry = world->entryOf(*c)) drawn->push_back(*entry);
    }
};

// While it lives, the world draws only the listed entries.
class DrawOnly {
public:
    DrawOnly(engine::RenderWorld* world, std::vector<std::uint32_t> entries) : world_(world) {
        if (world_) world_->drawOnly(std::move(entries));
    }
    ~DrawOnly() {
        if (world_) world_->drawEverything();
    }
    DrawOnly(const DrawOnly&) = delete;
    DrawOnly& operator=(const DrawOnly&) = delete;

private:
    engine::RenderWorld* world_;
};

}  // namespace

void ScreenPrefab::AddScreen(bool device) { Capture(device); }

bool ScreenPrefab::Capture(bool device, std::string* error) {
    engine::SceneObject& art = object();
    if (device && !ArtName::valid(art.name()))
        return fail(error, "the art name '" + art.name() + "' is not a number, so no image file is written");
    if (device && (Data::pathImageConstruct.empty() || Data::pathImageColorConstruct.empty()))
        return fail(error, "the constructor's image folders are not set (Data::init was not called)");
    auto target = engine::RenderTarget::create(imageWidth, imageHeight, error);
    if (!target) return false;

    // Inactive, so the camera draws only through renderOnce below, never to the screen.
    engine::SceneObject& cameraObject = scene().createObject("RenderCamera");
    cameraObject.setActive(false);
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setBackgroundColor({0, 0, 0, 0});
    camera.setClearFlags(engine::Camera::Clear::SolidColor);
    camera.setCullingMask(~0u);  // what it draws is chosen by the list of the art's slots
    camera.setTarget(target);

    engine::Graphics* graphics = engine::Graphics::current();
    engine::RenderWorld* world = graphics ? graphics->findWorld(scene()) : nullptr;
    std::vector<std::uint32_t> drawn;
    AdjustCameraForBounds(camera, MoveToLayerAndMeasure(art, 0, world, &drawn));
    bool ok;
    {
        const DrawOnly only(world, std::move(drawn));
        ok = camera.renderOnce(*target, error);
    }
    if (ok) {
        ok = device ? SaveRenderTextureAsPNG(*target, NextFilePath(), error)
                    : SaveRenderTextureToPreferences(*target, art.name(), error);
    }
    camera.setTarget(nullptr);
    cameraObject.destroy();
    return ok;
}

std::string ScreenPrefab::NextFilePath() {
    const std::string& folder = blackAndColorScreen ? Data::pathImageConstruct : Data::pathImageColorConstruct;
    blackAndColorScreen = !blackAndColorScreen;
    return folder + object().name() + ".png";
}

void ScreenPrefab::SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.setLayer(layer);
    const auto children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        object.prefetchAhead(i);
        SetLayerRecursively(*children[i], layer);
    }
}

engine::Bounds ScreenPrefab::CalculateBounds(const engine::SceneObject& object) {
    engine::Bounds box{object.transform().position(), {0, 0, 0}};
    RendererKind renderers;
    encloseRenderers(object, box, renderers);
    return box;
}

engine::Bounds ScreenPrefab::MoveToLayerAndMeasure(engine::SceneObject& object, int layer, engine::RenderWorld* world,
                                                   std::vector<std::uint32_t>* drawn) {
    CaptureWalk walk{layer, {object.transform().position(), {0, 0, 0}}, drawn ? world : nullptr, drawn, {}};
    walk.visit(object);
    return walk.box;
}

void ScreenPrefab::AdjustCameraForBounds(engine::Camera& camera, const engine::Bounds& bounds) const {
    const engine::Vec3 e = bounds.extents;
    const float aspect = static_cast<float>(imageWidth) / static_cast<float>(imageHeight);
    camera.setOrthographicSize(std::max(e.y, e.x / aspect));
    // The camera looks along +z, so it stands in front of the box at -z.
    const float distance = 2.0f * e.length();
    const engine::Vec3 c = bounds.center;
    camera.transform().setPosition({c.x, c.y, c.z - distance});
    camera.transform().setLocalRotation(0);
}

bool ScreenPrefab::SaveRenderTextureAsPNG(engine::RenderTarget& target, const std::string& path,
                                          std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return fail(error, "cannot create the folder for " + path + ": " + ec.message());
    return target.writePng(path, error);
}

bool ScreenPrefab::SaveRenderTextureToPreferences(engine::RenderTarget& target, const std::string& key,
                                                  std::string* error) {
    // Stored on every leave: a quick encoding, the same pixels.
    auto png = target.encodePng(error, engine::PngEffort::Fast);
    if (!png) return false;
    auto& prefs = engine::App::get().services().prefs();
    prefs.setString(key + ".png", engine::Base64::encode(*png));
    prefs.save();
    return true;
}
