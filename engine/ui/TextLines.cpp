/*
 * Turns text into byte ranges with measured widths. build() empties lines_ and cuts the text at
 * newlines, and breakParagraph() appends at least one line for each piece, so empty text gives one
 * empty line and a trailing newline adds another. Offsets count from the start of the whole text,
 * not of the paragraph.
 */
#include "engine/ui/TextLines.h"

#include "engine/ui/UiPainter.h"

namespace engine {

void TextLines::build(UiPainter& painter, std::string_view text, float maxWidth, float sizePixels, bool wrap) {
    lines_.clear();
    std::size_t begin = 0;
    while (true) {
        const std::size_t nl = text.find('\n', begin);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        breakParagraph(painter, text, begin, end, maxWidth, sizePixels, wrap);
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
}

void TextLines::breakParagraph(UiPainter& painter, std::string_view text, std::size_t begin, std::size_t end,
                                float maxWidth, float size, bool wrap) {
    auto width = [&](std::size_t b, std::size_t e) { return painter.measureText(text.substr(b, e - b), size); };
    if (!wrap || begin == end) {
        lines_.push_back({begin, end, width(begin, end)});
        return;
    }
    std::size_t lineBegin = begin;
    while (lineBegin < end) {
        // Grow the line word by word while it fits.
        std::size_t lineEnd = lineBegin, cursor = lineBegin;
        while (cursor < end) {
            std::size_t space = text.find(' ', cursor);
            // The search runs over the whole text, so a space found past end belongs to a later
            // paragraph.
            if (space == std::string_view::npos || space > end) space = end;
            // The first word is taken without this test. At 10 pixels a character and a limit of
            // 70, "one two six" breaks before "six", giving ranges 0-7 and 8-11.
            if (lineEnd != lineBegin && width(lineBegin, space) > maxWidth) break;
            lineEnd = space;
            cursor = space + 1;
            if (lineEnd != lineBegin && width(lineBegin, lineEnd) > maxWidth) break;  // one long word
        }
        lines_.push_back({lineBegin, lineEnd, width(lineBegin, lineEnd)});
        // Skipping the spaces after a break also moves the loop on when the paragraph is a single
        // space and lineEnd never left lineBegin.
        lineBegin = lineEnd;
        while (lineBegin < end && text[lineBegin] == ' ') ++lineBegin;
    }
}

}  // namespace engine
