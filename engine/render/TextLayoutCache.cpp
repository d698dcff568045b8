/*
 * Counts the holders of each string's layout per atlas: acquire lays text out on a miss and adds a
 * hold, and release goes from the reference back to its entry, removing it on the last hold.
 */
#include "engine/render/TextLayoutCache.h"

#include "engine/render/Font.h"

namespace engine {

const TextLayout& TextLayoutCache::acquire(const Font& font, GlyphAtlas& atlas, std::string_view text) {
    Table& table = tables_[&atlas];
    auto it = table.find(text);
    if (it == table.end()) {
        it = table.emplace(std::string(text), Entry{}).first;
        font.layout(text, atlas, it->second, TextAlign::Center);
        it->second.filedIn = &atlas;
        // The key lives in the map's node, which rehashing does not move, so this pointer lasts as
        // long as the entry.
        it->second.text = &it->first;
    }
    ++it->second.holders;
    return it->second;
}

void TextLayoutCache::release(const TextLayout& layout) {
    // Every layout handed out is the base of an entry in one of the tables.
    Entry& entry = static_cast<Entry&>(const_cast<TextLayout&>(layout));
    if (--entry.holders > 0) return;
    const auto table = tables_.find(entry.filedIn);
    if (table == tables_.end()) return;
    // Erasing destroys the entry and its key, so nothing may read entry after this.
    if (const auto it = table->second.find(std::string_view(*entry.text)); it != table->second.end())
        table->second.erase(it);
    if (table->second.empty()) tables_.erase(table);
}

std::size_t TextLayoutCache::size() const {
    std::size_t n = 0;
    for (const auto& [atlas, table] : tables_) n += table.size();
    return n;
}

}  // namespace engine
