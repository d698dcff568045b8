#include "engine/core/NameTable.h"

namespace engine {

const std::string& NameTable::intern(std::string_view name) {
    if (auto it = names_.find(name); it != names_.end()) return *it;
    return *names_.emplace(name).first;
}

}  // namespace engine
