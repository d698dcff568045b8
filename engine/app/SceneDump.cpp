#include "engine/app/SceneDump.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Scene.h"

namespace engine {

namespace {

void appendEscaped(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc() || !std::isfinite(v)) {
        out += "0";
        return;
    }
    out.append(buf, end);
}

void appendVec(std::string& out, Vec3 v) {
    out += '[';
    appendNumber(out, v.x);
    out += ',';
    appendNumber(out, v.y);
    out += ',';
    appendNumber(out, v.z);
    out += ']';
}

void appendObject(std::string& out, const SceneObject& o) {
    out += "{\"path\":";
    appendEscaped(out, o.path());
    out += ",\"name\":";
    appendEscaped(out, o.name());
    out += ",\"tag\":";
    appendEscaped(out, o.tag());
    out += ",\"layer\":" + std::to_string(o.layer());
    out += ",\"active\":";
    out += o.activeInHierarchy() ? "true" : "false";
    out += ",\"position\":";
    appendVec(out, o.transform().position());
    out += ",\"scale\":";
    appendVec(out, o.transform().localScale());
    out += ",\"components\":[";
    ComponentInfo info;
    bool first = true;
    for (auto& c : o.components()) {
        if (c->destroyRequested()) continue;
        if (!first) out += ',';
        first = false;
        appendEscaped(out, c->typeName());
        c->describe(info);
    }
    out += ']';
    if (info.text) {
        out += ",\"text\":";
        appendEscaped(out, *info.text);
    }
    if (info.color) {
        out += ",\"color\":[";
        appendNumber(out, info.color->r);
        out += ',';
        appendNumber(out, info.color->g);
        out += ',';
        appendNumber(out, info.color->b);
        out += ',';
        appendNumber(out, info.color->a);
        out += ']';
    }
    if (info.cameraSize) {
        out += ",\"camera\":{\"size\":";
        appendNumber(out, *info.cameraSize);
        out += '}';
    }
    out += '}';
}

}  // namespace

std::string dumpScene(const Scene& scene, std::uint64_t frame, Vec2 screen, const DumpExtras& extras) {
    std::string out = "{\"scene\":";
    appendEscaped(out, scene.name());
    out += ",\"frame\":" + std::to_string(frame);
    out += ",\"screen\":[" + std::to_string(static_cast<int>(screen.x)) + "," +
           std::to_string(static_cast<int>(screen.y)) + "]";
    out += ",\"openedUrls\":[";
    for (std::size_t i = 0; i < extras.openedUrls.size(); ++i) {
        if (i) out += ',';
        appendEscaped(out, extras.openedUrls[i]);
    }
    out += "],\"objects\":[";
    bool first = true;
    scene.forEachObject([&](SceneObject& o) {
        if (!first) out += ",\n";
        first = false;
        appendObject(out, o);
    });
    out += "]}\n";
    return out;
}

}  // namespace engine
