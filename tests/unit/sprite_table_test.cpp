// The sprite table's own syntax: a name range stands for sprites alike but for their art,
// the art's resolution is bounded, and mirrored frames name their twins; a bad line is
// refused with its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/sprites.hpp"

namespace {

// Ids run from 0 to size() - 1, so the names come out in the order the table holds them.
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
    // Both ends of a range count: {1..3} makes three sprites and {0..0} one, and text after the
    // brace stays in the name. Three lines thus give 1 + 3 + 1 names, in the order written.
    EXPECT_EQ(names_of(t),
              (std::vector<std::string>{"snowboarder_head", "snowboarder_head_1",
                                        "snowboarder_head_2", "snowboarder_head_3", "one_0_left"}));
    // The last sprite of the range is looked at, to show that the attributes reach beyond the
    // first.
    const rt::sprite_def& d = t.get(t.find("snowboarder_head_3"));
    EXPECT_EQ(d.frames, 15);
    EXPECT_EQ(d.xorigin, 40);
    EXPECT_EQ(d.resolution, 2);
    EXPECT_EQ(t.get(t.find("snowboarder_head")).resolution, 0);  // the atlas's own
}

TEST(sprite_table, bad_ranges_and_resolutions_are_refused_with_their_line) {
    // Some rows fail for one narrow reason. 2..3:0..2 pairs two frames with three, and 1..2:2..3
    // makes frame 2 both mirrored and a twin. In 3..2:0..-1 both ranges run backwards by one, so
    // comparing their lengths alone would let it through. With frames=4 the last frame is 3, which
    // puts 3..4 beyond the sprite. The 'r2' row collides only once its range is spread out, so the
    // error belongs to the second line.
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
        {"r frames=4 size=4x4 mirror=", "bad attribute 'mirror='"},
        {"r frames=4 size=4x4 mirror_frames=2..3:0..2", "bad attribute 'mirror_frames=2..3:0..2'"},
        {"r frames=4 size=4x4 mirror_frames=1..2:2..3", "bad attribute 'mirror_frames=1..2:2..3'"},
        {"r frames=4 size=4x4 mirror_frames=3..2:0..-1",
         "bad attribute 'mirror_frames=3..2:0..-1'"},
        {"r frames=4 size=4x4 mirror_frames=2..3:0..1x",
         "bad attribute 'mirror_frames=2..3:0..1x'"},
        {"r frames=4 size=4x4 mirror_frames=3..4:0..1", "mirror_frames beyond the sprite's frames"},
        {"r frames=4 size=4x4 mirror_frames=2..3:0..1 mirror=s",
         "mirror and mirror_frames together"},
        {"r_{1..3} frames=1 size=4x4 mirror=s_{1..2}",
         "the mirror's range does not match the name's"},
        {"r_{1..3} frames=1 size=4x4 mirror=s", "the mirror's range does not match the name's"},
        {"r frames=1 size=4x4 mirror=s_{1..2}", "the mirror's range does not match the name's"},
    };
    for (const auto& row : rows) {
        // A new table for each row, since nearly all of them define r and would otherwise risk
        // clashing with names left by an earlier row.
        rt::sprite_table t;
        std::string error;
        EXPECT_FALSE(t.parse(row.text, error)) << row.text;
        const std::string line = std::string(row.text).find('\n') == std::string::npos ? "1" : "2";
        EXPECT_EQ(error, "sprites line " + line + ": " + row.message) << row.text;
    }
}

// A mirrored frame names the frame it shows flipped: a whole twin sprite frame for frame
// (its range in step with the name's), or frames of the sprite itself; the rest are drawn.
TEST(sprite_table, mirrored_frames_name_their_twins) {
    rt::sprite_table t;
    std::string error;
    // Frames pair up in order: 8..14:1..7 shows frame 8 as 1 and frame 14 as 7, each seven lower.
    // The pose_left line names pose_right sprites that are defined only on the next line, so a
    // mirror may point forward in the text.
    ASSERT_TRUE(
        t.parse("pose_{1..2} frames=15 size=80x100 origin=40,90 mirror_frames=8..14:1..7\n"
                "pose_left_{1..2} frames=6 size=80x100 origin=40,90 mirror=pose_right_{1..2}\n"
                "pose_right_{1..2} frames=6 size=80x100 origin=40,90\n",
                error))
        << error;
    // The rows sit at the edges of the ranges: 7 is the last drawn frame and 8 the first mirrored
    // one. For drawn frames the twin_frame of 0 is a filler that is not compared.
    const struct {
        const char* sprite;
        int frame;
        const char* twin;  // nullptr: drawn
        int twin_frame;
    } rows[] = {
        {"pose_1", 0, nullptr, 0},
        {"pose_1", 7, nullptr, 0},
        {"pose_1", 8, "pose_1", 1},
        {"pose_2", 14, "pose_2", 7},
        {"pose_left_1", 0, "pose_right_1", 0},
        {"pose_left_2", 5, "pose_right_2", 5},
        {"pose_right_2", 3, nullptr, 0},
    };
    for (const auto& r : rows) {
        const rt::sprite_id id = t.find(r.sprite);
        // Stops the test here, because get() below needs the id of a sprite that was found.
        ASSERT_NE(id, rt::sprite_id::none) << r.sprite;
        std::string twin;
        // Starts at a value no row expects, so a mirrored() that returned true without setting the
        // frame would be noticed.
        int twin_frame = -1;
        const bool mirrored = t.get(id).mirrored(r.frame, twin, twin_frame);
        EXPECT_EQ(mirrored, r.twin != nullptr) << r.sprite << " frame " << r.frame;
        // The EXPECT above does not stop the test on a mismatch. Without the check of r.twin, a
        // frame wrongly reported as mirrored would compare a string with a null pointer.
        if (!mirrored || !r.twin) continue;
        EXPECT_EQ(twin, r.twin) << r.sprite << " frame " << r.frame;
        EXPECT_EQ(twin_frame, r.twin_frame) << r.sprite << " frame " << r.frame;
    }
}

}  // namespace
