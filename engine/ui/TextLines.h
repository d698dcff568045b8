// TextLines: breaks a UTF-8 string into lines that fit a width.
//
// Lines end at '\n' and, with wrapping on, at the last space before the
// width is exceeded; a single word wider than the line stays whole (it
// overflows rather than being cut inside a character). Breaking only ever
// happens at ASCII bytes, so multi-byte characters are never split. The
// result is cached by its caller and rebuilt only when the text, the width
// or the size changes.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class UiPainter;

class TextLines {
public:
    struct Line {
        std::size_t begin = 0, end = 0;  // byte range in the text
        float width = 0;                 // pixels
    };

    // Lays `text` out at `sizePixels` into lines no wider than `maxWidth` (when `wrap`).
    void build(UiPainter& painter, std::string_view text, float maxWidth, float sizePixels, bool wrap);
    const std::vector<Line>& lines() const { return lines_; }

private:
    void breakParagraph(UiPainter& painter, std::string_view text, std::size_t begin, std::size_t end, float maxWidth,
                        float size, bool wrap);
    std::vector<Line> lines_;
};

}  // namespace engine
