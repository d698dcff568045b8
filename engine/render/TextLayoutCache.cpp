#include "engine/render/TextLayoutCache.h"

#include "engine/render/Font.h"

namespace engine {

const TextLayout& TextLayoutCache::acquire(const Font& font, GlyphAtlas& atlas, std::string_view text) {
    Table& table = tables_[&atlas];
    auto it = table.find(text);
    if (it == table.end()) {
        it = table.emplace(std::string(text), Entry{}).first;
        font.layout(text, atlas, it->second.layout, TextAlign::Center);
    }
    ++it->second.holders;
    return it->second.layout;
}

void TextLayoutCache::release(const GlyphAtlas& atlas, std::string_view text) {
    const auto table = tables_.find(&atlas);
    if (table == tables_.end()) return;
    const auto it = table->second.find(text);
    if (it == table->second.end()) return;
    if (--it->second.holders > 0) return;
    table->second.erase(it);
    if (table->second.empty()) tables_.erase(table);
}

std::size_t TextLayoutCache::size() const {
    std::size_t n = 0;
    for (const auto& [atlas, table] : tables_) n += table.size();
    return n;
}

}  // namespace engine
