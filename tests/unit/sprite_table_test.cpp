// The sprite table's own syntax: a name range stands for sprites alike but for their art,
// and the art's resolution is bounded; a bad line is refused with its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/sprites.hpp"

namespace {

std::vector<std::string> names_of(const rt::sprite_table& t) {
    std::vector<std::string> out;
    for (size_t i = 0; i < t.size(); ++i) out.push_back(t.get(static_cast<rt::sprite_id>(i)).name);
    return out;
}

TEST(sprite_table, a_name_range_makes_one_sprite_per_number_with_the_same_attributes) {
    rt::sprite_table t;
    std::string error;
    ASSERT_TRUE(
        t.parse("snowboarder_head frames=15 size=80x100 origin=40,90\n"
                "snowboarder_head_{1..3} frames=15 size=80x100 origin=40,90 res=2\n"
                "one_{0..0}_left frames=2 size=4x4\n",
                error))
        << error;
    EXPECT_EQ(names_of(t),
              (std::vector<std::string>{"snowboarder_head", "snowboarder_head_1",
                                        "snowboarder_head_2", "snowboarder_head_3", "one_0_left"}));
    const rt::sprite_def& d = t.get(t.find("snowboarder_head_3"));
    EXPECT_EQ(d.frames, 15);
    EXPECT_EQ(d.xorigin, 40);
    EXPECT_EQ(d.resolution, 2);
    EXPECT_EQ(t.get(t.find("snowboarder_head")).resolution, 0);  // the atlas's own
}

TEST(sprite_table, bad_ranges_and_resolutions_are_refused_with_their_line) {
    const struct {
        const char* text;
        const char* message;  // the error after "sprites line N: "
    } rows[] = {
        {"r{3..1} frames=1 size=4x4", "bad name range 'r{3..1}'"},
        {"r{a..b} frames=1 size=4x4", "bad name range 'r{a..b}'"},
        {"r{1..2}{3..4} frames=1 size=4x4", "bad name range 'r{1..2}{3..4}'"},
        {"r{1..2 frames=1 size=4x4", "bad name range 'r{1..2'"},
        {"r} frames=1 size=4x4", "bad name range 'r}'"},
        {"r{-1..2} frames=1 size=4x4", "bad name range 'r{-1..2}'"},
        {"r{0..5000} frames=1 size=4x4", "bad name range 'r{0..5000}'"},
        {"r frames=1 size=4x4 res=0.5", "bad attribute 'res=0.5'"},
        {"r frames=1 size=4x4 res=9", "bad attribute 'res=9'"},
        {"r2 frames=1 size=4x4\nr{1..3} frames=1 size=4x4", "'r2' defined twice"},
    };
    for (const auto& row : rows) {
        rt::sprite_table t;
        std::string error;
        EXPECT_FALSE(t.parse(row.text, error)) << row.text;
        const std::string line = std::string(row.text).find('\n') == std::string::npos ? "1" : "2";
        EXPECT_EQ(error, "sprites line " + line + ": " + row.message) << row.text;
    }
}

}  // namespace
