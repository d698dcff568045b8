// The owned list behind a scene object's children and components: the same items in the same
// order as a vector of owners after any mix of additions and removals, each item destroyed
// exactly once, whether the list holds its one item in place or an array.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/core/OwnedList.h"

using engine::OwnedList;

namespace {

// An item that records its destruction in a shared set.
struct Tracked {
    Tracked(int id, std::set<int>& gone) : id(id), gone(gone) {}
    ~Tracked() { EXPECT_TRUE(gone.insert(id).second) << "destroyed twice: " << id; }
    int id;
    std::set<int>& gone;
};

std::vector<int> idsOf(const OwnedList<Tracked>& list) {
    std::vector<int> ids;
    for (const auto& item : list) ids.push_back(item->id);
    return ids;
}

TEST(OwnedList, RandomEditsMatchAVectorAndDestroyEachItemOnce) {
    std::set<int> gone;
    std::mt19937 random(7);
    int nextId = 0;
    std::vector<int> model;
    {
        OwnedList<Tracked> list;
        for (int step = 0; step < 4000; ++step) {
            const int op = static_cast<int>(random() % 10);
            if (op < 5 || model.empty()) {
                list.push_back(std::make_unique<Tracked>(nextId, gone));
                model.push_back(nextId++);
            } else if (op < 8) {
                const std::size_t at = random() % model.size();
                const int id = model[at];
                list.erase(list.begin() + at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
                EXPECT_TRUE(gone.count(id));
            } else if (op == 8) {
                const int mod = 2 + static_cast<int>(random() % 3);
                list.eraseIf([mod](const std::unique_ptr<Tracked>& t) { return t->id % mod == 0; });
                std::erase_if(model, [mod](int id) { return id % mod == 0; });
            } else if (random() % 20 == 0) {
                list.clear();
                model.clear();
            }
            ASSERT_EQ(idsOf(list), model) << "step " << step;
            ASSERT_EQ(list.size(), model.size());
            ASSERT_GE(list.capacity(), list.size());
        }
        EXPECT_EQ(gone.size(), static_cast<std::size_t>(nextId) - model.size());
    }
    EXPECT_EQ(gone.size(), static_cast<std::size_t>(nextId));
}

TEST(OwnedList, OneItemStaysInPlaceAndASecondMovesBothIntoAnArray) {
    std::set<int> gone;
    OwnedList<Tracked> list;
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(std::span<const std::unique_ptr<Tracked>>(list).empty());
    list.push_back(std::make_unique<Tracked>(1, gone));
    const Tracked* first = list[0].get();
    EXPECT_EQ(list.capacity(), 1u);
    list.push_back(std::make_unique<Tracked>(2, gone));
    EXPECT_EQ(list[0].get(), first);  // the item moved, not a copy of it
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2}));
    std::span<const std::unique_ptr<Tracked>> view = list;
    EXPECT_EQ(view.size(), 2u);
    EXPECT_EQ(view[1]->id, 2);
    EXPECT_THROW(list.at(2), std::out_of_range);
    list.reserve(5);
    EXPECT_EQ(list.capacity(), 5u);
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2}));
    EXPECT_TRUE(gone.empty());
}

TEST(OwnedList, AListFullForItsCountRefusesTheNextItemAndKeepsWhatItHas) {
    std::set<int> gone;
    {
        OwnedList<Tracked, std::default_delete<Tracked>, std::uint8_t> list;
        for (int i = 0; i < 255; ++i) list.push_back(std::make_unique<Tracked>(i, gone));
        EXPECT_EQ(list.capacity(), 255u);
        EXPECT_THROW(list.push_back(std::make_unique<Tracked>(255, gone)), std::length_error);
        EXPECT_THROW(list.reserve(256), std::length_error);
        EXPECT_EQ(gone, std::set<int>{255});  // the refused item, destroyed once
        ASSERT_EQ(list.size(), 255u);
        EXPECT_EQ(list[254]->id, 254);
    }
    EXPECT_EQ(gone.size(), 256u);
}

}  // namespace
