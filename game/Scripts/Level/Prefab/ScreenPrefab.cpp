#include "Scripts/Level/Prefab/ScreenPrefab.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ComponentKind.h"
#include "engine/platform/Base64.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/RenderTarget.h"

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

// Puts `o` and everything below it on `layer` and grows the box as encloseRenderers does, in one walk.
void moveToLayerEnclosing(engine::SceneObject& o, int layer, engine::Bounds& box, RendererKind& kind) {
    o.setLayer(layer);
    if (o.activeInHierarchy()) encloseOwnRenderers(o, box, kind);
    const auto children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        o.prefetchAhead(i);
        moveToLayerEnclosing(*children[i], layer, box, kind);
    }
}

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
    camera.setCullingMask(1u << layerToRender);
    camera.setTarget(target);

    AdjustCameraForBounds(camera, MoveToLayerAndMeasure(art, layerToRender));
    bool ok = camera.renderOnce(*target, error);
    if (ok) {
        ok = device ? SaveRenderTextureAsPNG(*target, NextFilePath(), error)
                    : SaveRenderTextureToPreferences(*target, art.name(), error);
    }
    camera.setTarget(nullptr);
    cameraObject.destroy();
    SetLayerRecursively(art, 0);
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

engine::Bounds ScreenPrefab::MoveToLayerAndMeasure(engine::SceneObject& object, int layer) {
    engine::Bounds box{object.transform().position(), {0, 0, 0}};
    RendererKind renderers;
    moveToLayerEnclosing(object, layer, box, renderers);
    return box;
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
