/*
 * Reduces image pixels to a small palette of snapped colours. GetColorPixel refreshes the
 * settings, snaps an opaque pixel in hue, saturation and value, and lets SaveColor match it
 * against saveColors. The palette grows in the order pixels are read, so a different reading order
 * can give other colours and numbers once it is full. currentNumber holds the palette index of the
 * last opaque pixel matched.
 */
#include "Edit/Scripts/Pixels/ConvertPixel.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Data.h"

using engine::Color;

namespace {

struct Hsv {
    float h, s, v;
};

// Hue, saturation and value by the hexcone model, each 0 to 1.
Hsv toHsv(float r, float g, float b) {
    const float v = std::max(std::max(r, g), b);
    // Black returns early because the saturation below divides by v.
    if (v == 0) return {0, 0, 0};
    float k0, c1, c2, low;
    // k0 is the hue sector where the strongest channel peaks: 0 red, 2 green, 4 blue. On a tie of
    // red and blue the red branch runs.
    if (b > g && b > r) {
        k0 = 4, c1 = r, c2 = g, low = std::min(r, g);
    } else if (g > r) {
        k0 = 2, c1 = b, c2 = r, low = std::min(b, r);
    } else {
        k0 = 0, c1 = g, c2 = b, low = std::min(g, b);
    }
    const float d = v - low;
    if (d == 0) return {0, 0, v};
    float h = (k0 + (c1 - c2) / d) / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to 0.917.
    if (h < 0) h += 1;
    return {h, d / v, v};
}

// Snaps a 0..1 value to `levels` steps, exact halves to the even step.
float snap(float x, float levels) {
    // With 8 levels a step is 0.125, so 0.3 is 2.4 steps, rounds to 2 and returns 0.25. levels
    // must not be 0.
    const float w = 1.0f / levels;
    const float k = x / w;
    const float n = std::nearbyint(k);  // the default rounding mode rounds halves to even
    return w * n;
}

// Back from hue, saturation and value to RGB, without clamping.
Color toRgb(float h, float s, float v) {
    if (s == 0) return {v, v, v, 1};
    if (v == 0) return {0, 0, 0, 1};
    const float h6 = 6.0f * h;
    const float i = std::floor(h6);
    const float f = h6 - i;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i)) {
        // A hue of exactly 1 gives i = 6 and f = 0, so t equals p and the result is the same red
        // as hue 0.
        case 0:
        case 6: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace

ConvertPixel::ConvertPixel() { copySettings(); }

void ConvertPixel::copySettings() {
    _h = static_cast<float>(Data::h);
    _s = static_cast<float>(Data::s);
    _v = static_cast<float>(Data::v);
    maxNumbers = static_cast<float>(Data::maxNumbers);
}

Color ConvertPixel::GetColorPixel(int x, int y, const engine::RgbaImage& img) {
    // Copied again for each pixel, so a change in Data takes effect without a new object.
    copySettings();
    // y runs against the image's row order: with a height of 10, y = 0 reads row 9.
    const auto px = img.at(x, img.height - 1 - y);
    const Color c{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    // Only an alpha byte of 255 passes; other pixels return transparent white and leave the
    // palette and currentNumber untouched.
    if (c.a != 1.0f) return {1, 1, 1, 0};
    Color snapped = QuantizeColor(c);
    SaveColor(snapped);
    return snapped;
}

Color ConvertPixel::QuantizeColor(Color color) const {
    const Hsv hsv = toHsv(color.r, color.g, color.b);
    return toRgb(snap(hsv.h, _h), snap(hsv.s, _s), snap(hsv.v, _v));
}

void ConvertPixel::SaveColor(Color& k1) {
    auto known = std::find(saveColors.begin(), saveColors.end(), k1);
    if (known == saveColors.end()) {
        // With a limit of 14, the first 14 distinct colours are added, and a later new one is
        // replaced in k1 by its nearest entry, which the caller then gets.
        if (maxNumbers > static_cast<float>(saveColors.size()))
            saveColors.push_back(k1);
        else if (!saveColors.empty())
            k1 = FindClosestColor(k1);
        else
            return;  // a palette of size 0 has nothing to give; the caller's settings are refused earlier
    }
    // Searched again because k1 may just have been added or replaced; the index starts at 0.
    currentNumber = static_cast<int>(std::find(saveColors.begin(), saveColors.end(), k1) - saveColors.begin());
}

// Needs a non-empty palette, which SaveColor checks first. The strict comparison keeps the earlier
// entry when two are equally near.
Color ConvertPixel::FindClosestColor(Color k1) const {
    Color best = saveColors.front();
    float bestDistance = ColorDistance(best, k1);
    for (const Color& c : saveColors) {
        const float d = ColorDistance(c, k1);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// Squared distance is enough for comparing, so no root is taken; alpha is left out.
float ConvertPixel::ColorDistance(Color c1, Color c2) {
    const float dr = c1.r - c2.r, dg = c1.g - c2.g, db = c1.b - c2.b;
    return (dr * dr + dg * dg) + db * db;
}
