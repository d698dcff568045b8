// The one copy of each object name and tag used in a scene.
//
// What it must do: hand out a string for a name that stays valid, unchanged, as long as the
// table lives, the same string for equal names. What it assumes: a scene uses few distinct names
// (the 65,536 blocks of an art are all "Block" with a "Number" child, tagged "block"), so keeping
// every name ever given until the scene goes costs little. How it works: a hash set of strings,
// whose nodes never move; objects keep a pointer to their name instead of a string of their own.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

class NameTable {
public:
    // The table's copy of `name`, added on first use.
    const std::string& intern(std::string_view name);
    // How many distinct names the table holds.
    std::size_t size() const { return names_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};

}  // namespace engine
