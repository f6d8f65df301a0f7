// List, text and instance helpers.
#include "game/util/lists.hpp"

#include <gtest/gtest.h>

namespace snow {
namespace {

TEST(string_split, pieces_between_separators) {
    struct row {
        const char* text;
        const char* sep;
        std::vector<std::string> pieces;
    };
    // Each separator found adds one piece, so neighbouring or outer separators give empty pieces
    // and an empty text gives one. The search takes the leftmost match and goes on after it:
    // "a:::b" leaves ":b". An empty separator splits nothing.
    const row rows[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"abc", ",", {"abc"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"one::two::three", "::", {"one", "two", "three"}},
        {"a:::b", "::", {"a", ":b"}},
        {"x", "", {"x"}},
    };
    for (const row& r : rows) EXPECT_EQ(string_split(r.text, r.sep), r.pieces) << r.text;
}

TEST(lists, reverse_delete_all_and_random) {
    const std::vector<int> empty;
    EXPECT_TRUE(ds_list_reverse(empty).empty());
    const std::vector<int> l{1, 2, 3};
    EXPECT_EQ(ds_list_reverse(l), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(l, (std::vector<int>{1, 2, 3}));  // the input is unchanged

    std::vector<int> d{4, 1, 4, 2, 4};
    // Copies at the start, middle and end all go, and the rest keep their order. A value not in
    // the list, as 9 below, changes nothing.
    ds_list_delete_all(d, 4);
    EXPECT_EQ(d, (std::vector<int>{1, 2}));
    ds_list_delete_all(d, 9);
    EXPECT_EQ(d, (std::vector<int>{1, 2}));

    rt::random_generator rng(1);
    bool seen[3] = {};
    // The values 1 to 3 map to slots 0 to 2. The fixed seed makes the 200 draws repeatable.
    for (int i = 0; i < 200; ++i) seen[ds_list_random(rng, l) - 1] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(ds_list_random(rng, empty), 0);
}

}  // namespace
}  // namespace snow
