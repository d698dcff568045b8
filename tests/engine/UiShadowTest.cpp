// A panel's shadow leaves out what the opaque panel covers: the screen must read as if the whole shadow were drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderUiPainter.h"
#include "engine/ui/UiMesh.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

struct ShadowCase {
    std::string name;
    Rect2 panel;
    float radius;
    Shadow shadow;
    float alpha;  // the panel's
};

// Clears the screen, lets `draw` paint on it through the interface's painter and reads the screen.
template <typename Draw>
std::vector<std::uint8_t> screenAfter(RenderDevice& device, Draw draw) {
    RenderContext& context = device.context();
    context.clear({0.3f, 0.5f, 0.7f, 1});
    Painter painter(context, nullptr);
    RenderUiPainter ui(painter);
    UiMesh mesh;
    draw(ui, mesh);
    painter.flush();
    return context.readPixels()->pixels;
}

// Draws the image as the canvas does.
std::vector<std::uint8_t> drawImage(RenderDevice& device, const ShadowCase& c) {
    return screenAfter(device, [&](RenderUiPainter& ui, UiMesh& mesh) {
        Image image(Color{0.95f, 0.9f, 0.8f, c.alpha});
        image.setCornerRadius(c.radius);
        image.setShadow(c.shadow);
        image.draw(ui, mesh, c.panel, 1);
    });
}

// Draws the whole shadow body, then the panel over it.
std::vector<std::uint8_t> drawWholeShadowThenPanel(RenderDevice& device, const ShadowCase& c) {
    return screenAfter(device, [&](RenderUiPainter& ui, UiMesh& mesh) {
        const Shadow& s = c.shadow;
        mesh.addShadow({c.panel.x + s.offset.x, c.panel.y + s.offset.y, c.panel.w, c.panel.h}, c.radius, s.blur,
                       {s.color.r, s.color.g, s.color.b, s.color.a * c.alpha});
        ui.drawTriangles(nullptr, mesh.vertices());
        mesh.clear();
        mesh.addRoundedRect(c.panel, c.radius, {0.95f, 0.9f, 0.8f, c.alpha});
        ui.drawTriangles(nullptr, mesh.vertices());
    });
}

}  // namespace

TEST(UiShadow, ShadowUnderAnOpaquePanelShowsTheSamePixelsAsTheWholeShadow) {
    const Shadow usual{{0, 0, 0, 0.18f}, 18, {0, -6}};
    const std::vector<ShadowCase> cases = {
        {"usual panel", {20.3f, 30.6f, 110.2f, 60.1f}, 14, usual, 1},
        {"square corners", {20, 30, 110, 60}, 0, usual, 1},
        {"hairline corners", {20.5f, 30.5f, 110, 60}, 0.4f, usual, 1},
        {"radius beyond half the side", {40.2f, 40.7f, 70, 30}, 50, usual, 1},
        {"shadow up and to the side", {30.4f, 20.2f, 90, 70}, 10, {{0, 0, 0, 0.3f}, 6, {7.5f, 4.25f}}, 1},
        {"shadow beside the panel", {10, 30, 40, 40}, 8, {{0, 0, 0, 0.5f}, 4, {60, 0}}, 1},
        {"no blur", {25.7f, 35.1f, 100, 50}, 12, {{0, 0, 0, 0.4f}, 0, {0, -9}}, 1},
        {"panel thinner than its corners", {20, 50, 120, 3}, 12, usual, 1},
        {"translucent panel", {20.3f, 30.6f, 110.2f, 60.1f}, 14, usual, 0.6f},
    };
    auto created = RenderDevice::createHeadless(kW, kH);
    ASSERT_TRUE(created.device) << created.error;
    for (const ShadowCase& c : cases)
        EXPECT_EQ(drawImage(*created.device, c), drawWholeShadowThenPanel(*created.device, c)) << c.name;
}
