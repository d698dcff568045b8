// The one copy of each object name and tag used in a scene.
//
// What it must do: give each distinct name a small id, the same id for equal names, and the
// name of an id, a string that stays valid and unchanged as long as the table lives. What it assumes: a scene uses few distinct names
// (the 65,536 blocks of an art are all "Block" with a "Number" child, tagged "block"), so keeping
// every name ever given until the scene goes costs little. How it works: a hash table from name
// to id, whose nodes never move, and a flat array from id to the table's string; objects keep
// two 32-bit ids (name and tag) instead of two strings of their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class NameTable {
public:
    // The id of `name`, added on first use.
    std::uint32_t idOf(std::string_view name);
    // The name of an id that idOf gave.
    const std::string& name(std::uint32_t id) const { return *byId_[id]; }
    // How many distinct names the table holds.
    std::size_t size() const { return byId_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids_;
    std::vector<const std::string*> byId_;
};

}  // namespace engine
