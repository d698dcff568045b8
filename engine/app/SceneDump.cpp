/*
 * Writes a scene as one JSON document by visiting its objects and streaming each straight into a
 * shared JsonWriter. The writer is fed in document order, so each array or object must be closed
 * before the next key of its parent is written.
 */
#include "engine/app/SceneDump.h"

#include "engine/core/Scene.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {

void writeVec(JsonWriter& out, Vec3 v) { out.beginArray().value(v.x).value(v.y).value(v.z).endArray(); }

void writeObject(JsonWriter& out, const SceneObject& o) {
    out.beginObject();
    out.key("path").value(o.path());
    out.key("name").value(o.name());
    out.key("tag").value(o.tag());
    out.key("layer").value(static_cast<std::int32_t>(o.layer()));
    out.key("active").value(o.activeInHierarchy());
    out.key("position");
    writeVec(out, o.transform().position());
    out.key("scale");
    writeVec(out, o.transform().localScale());
    out.key("components").beginArray();
    // Shared by all components of the object: each describe() call may add to it. The result is
    // written after the loop because the "components" array is still open until then.
    ComponentInfo info;
    for (auto& c : o.components()) {
        // A component waiting to be destroyed is left out entirely, both its name and what it
        // would describe.
        if (c->destroyRequested()) continue;
        out.value(c->typeName());
        c->describe(info);
    }
    out.endArray();
    // Text, colour and camera keys appear only when some component supplied them.
    if (info.text) out.key("text").value(*info.text);
    if (info.color) {
        const Color c = *info.color;
        out.key("color").beginArray().value(c.r).value(c.g).value(c.b).value(c.a).endArray();
    }
    if (info.cameraSize) out.key("camera").beginObject().key("size").value(*info.cameraSize).endObject();
    out.endObject();
}

}  // namespace

std::string dumpScene(const Scene& scene, std::uint64_t frame, Vec2 screen, const DumpExtras& extras) {
    JsonWriter out;
    out.beginObject();
    out.key("scene").value(scene.name());
    out.key("frame").value(frame);
    // The casts drop any fraction, so the size is written as whole pixels.
    out.key("screen").beginArray().value(static_cast<std::int32_t>(screen.x)).value(static_cast<std::int32_t>(screen.y)).endArray();
    out.key("openedUrls").beginArray();
    for (const std::string& url : extras.openedUrls) out.value(url);
    out.endArray();
    out.key("objects").beginArray();
    scene.forEachObject([&](SceneObject& o) { writeObject(out, o); });
    out.endArray();
    out.endObject();
    return out.take() + "\n";
}

}  // namespace engine
