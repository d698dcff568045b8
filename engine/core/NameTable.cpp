/*
 * Looks a name up and gives a new one the next index into byId_ as its id.
 */
#include "engine/core/NameTable.h"

namespace engine {

std::uint32_t NameTable::idOf(std::string_view name) {
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(byId_.size());
    byId_.push_back(&ids_.emplace(std::string(name), id).first->first);
    return id;
}

}  // namespace engine
