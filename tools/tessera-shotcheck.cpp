// tessera-shotcheck: checks a screenshot for what must be on screen, for the end-to-end runs.
//
// What it does: reads a PNG and runs the checks given on the command line in
// order, each over the whole image or over the last --region given; prints
// one line per failed check and exits 1 when any failed, 2 when the image or
// the command line cannot be read, 0 otherwise.
//   --size WxH            the image is W x H pixels
//   --region X Y W H      later checks look at this box (pixels, origin bottom-left, like script steps)
//   --min-colours N       at least N distinct colours (a blank or one-colour frame has one or two)
//   --not-uniform         more than one colour and no colour covers 98 % of the box
//   --has-colour RRGGBB   some pixel within 24 of that colour in every channel (a panel's own colour)
//   --lacks-colour RRGGBB no such pixel
// What it assumes: 8-bit RGBA screenshots as the game writes them; alpha is ignored.
// How it works: each check walks the box's pixels once; distinct colours are
// counted in a sorted vector of packed RGB values.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Png.h"

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // origin bottom-left
};

// The pixels of one box of the image, packed as 0xRRGGBB.
std::vector<std::uint32_t> pixelsIn(const engine::RgbaImage& image, const Box& b) {
    std::vector<std::uint32_t> out;
    const int x0 = std::max(0, b.x), x1 = std::min(image.width, b.x + b.w);
    const int y0 = std::max(0, b.y), y1 = std::min(image.height, b.y + b.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = image.at(x, image.height - 1 - y);
            out.push_back(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
        }
    return out;
}

// Distinct colours and the share of the commonest one.
struct ColourCount {
    std::size_t distinct = 0;
    double commonest = 0;
};

ColourCount countColours(std::vector<std::uint32_t> px) {
    if (px.empty()) return {};
    std::sort(px.begin(), px.end());
    ColourCount c;
    std::size_t run = 0, best = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        run = (i > 0 && px[i] == px[i - 1]) ? run + 1 : 1;
        if (run == 1) ++c.distinct;
        best = std::max(best, run);
    }
    c.commonest = static_cast<double>(best) / static_cast<double>(px.size());
    return c;
}

// Whether some pixel lies within `tolerance` of `rgb` in every channel.
bool hasColour(const std::vector<std::uint32_t>& px, std::uint32_t rgb, int tolerance = 24) {
    auto near = [&](std::uint32_t p) {
        for (int shift : {16, 8, 0}) {
            const int a = static_cast<int>((p >> shift) & 0xff), b = static_cast<int>((rgb >> shift) & 0xff);
            if (std::abs(a - b) > tolerance) return false;
        }
        return true;
    };
    return std::any_of(px.begin(), px.end(), near);
}

std::optional<int> number(const std::string& s) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(s, &used);
        if (used == s.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::uint32_t> hexColour(const std::string& s) {
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

int usage(const std::string& why) {
    std::cerr << "tessera-shotcheck: " << why << "\n"
              << "usage: tessera-shotcheck FILE.png [--size WxH] [--region X Y W H] [--min-colours N] [--not-uniform]"
                 " [--has-colour RRGGBB] [--lacks-colour RRGGBB] ...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0].starts_with("--")) return usage("no screenshot given");
    std::ifstream in(args[0], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto image = in ? engine::Png::decode(bytes, &error) : std::nullopt;
    if (!image) return usage(args[0] + ": not a readable PNG" + (error.empty() ? "" : " (" + error + ")"));

    Box box{0, 0, image->width, image->height};
    std::string where = "the image";
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::cerr << "tessera-shotcheck: " << args[0] << ": " << where << ": " << what << "\n";
        ++failures;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--size") {
            const auto v = next();
            const std::size_t xpos = v ? v->find('x') : std::string::npos;
            if (xpos == std::string::npos) return usage("--size needs WxH");
            const auto w = number(v->substr(0, xpos)), h = number(v->substr(xpos + 1));
            if (!w || !h) return usage("--size needs WxH");
            if (*w != image->width || *h != image->height)
                fail("is " + std::to_string(image->width) + "x" + std::to_string(image->height) + ", not " + *v);
        } else if (a == "--region") {
            int v[4];
            for (int& n : v) {
                const auto s = next();
                const auto parsed = s ? number(*s) : std::nullopt;
                if (!parsed) return usage("--region needs X Y W H");
                n = *parsed;
            }
            if (v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0 || v[0] + v[2] > image->width ||
                v[1] + v[3] > image->height)
                return usage("--region lies outside the image");
            box = {v[0], v[1], v[2], v[3]};
            where = "region " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " +
                    std::to_string(v[3]);
        } else if (a == "--min-colours") {
            const auto s = next();
            const auto n = s ? number(*s) : std::nullopt;
            if (!n || *n < 1) return usage("--min-colours needs a positive number");
            const auto c = countColours(pixelsIn(*image, box));
            if (c.distinct < static_cast<std::size_t>(*n))
                fail(std::to_string(c.distinct) + " distinct colours, fewer than " + *s);
        } else if (a == "--not-uniform") {
            const auto c = countColours(pixelsIn(*image, box));
            if (c.distinct < 2 || c.commonest > 0.98)
                fail("nearly one colour (" + std::to_string(static_cast<int>(c.commonest * 100)) + " % the same)");
        } else if (a == "--has-colour" || a == "--lacks-colour") {
            const auto s = next();
            const auto rgb = s ? hexColour(*s) : std::nullopt;
            if (!rgb) return usage(a + " needs RRGGBB");
            const bool found = hasColour(pixelsIn(*image, box), *rgb);
            if (a == "--has-colour" && !found) fail("no pixel of colour " + *s);
            if (a == "--lacks-colour" && found) fail("has pixels of colour " + *s);
        } else {
            return usage("unknown option " + a);
        }
    }
    return failures == 0 ? 0 : 1;
}
