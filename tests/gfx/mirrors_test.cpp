// The atlas tool's plan of mirrored frames: each mirror finds a drawn twin of the same box,
// and the rider's layers mirror as one stack, so that what clearing hides in a drawn frame
// stays hidden in its mirror.
#include "mirrors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string rider_box = " size=80x100 origin=40,90 res=2";

// Two variants of the board and the head, in the straight pose (frame 2 mirrors 1) and the
// carving poses (left mirrors right); the line called `name` gets `mirror` instead.
std::string rider_table(const std::string& name = "", const std::string& mirror = "") {
    const struct {
        const char* name;
        const char* attrs;
    } lines[] = {
        {"snowboarder_board", "frames=3 mirror_frames=2..2:1..1"},
        {"snowboarder_board_1", "frames=3 mirror_frames=2..2:1..1"},
        {"snowboarder_head", "frames=3 mirror_frames=2..2:1..1"},
        {"snowboarder_board_left", "frames=2 mirror=snowboarder_board_right"},
        {"snowboarder_board_left_1", "frames=2 mirror=snowboarder_board_right_1"},
        {"snowboarder_head_left", "frames=2 mirror=snowboarder_head_right"},
        {"snowboarder_board_right", "frames=2"},
        {"snowboarder_board_right_1", "frames=2"},
        {"snowboarder_head_right", "frames=2"},
    };
    std::string text;
    for (const auto& l : lines) {
        std::string attrs = l.attrs;
        if (l.name == name) attrs = attrs.substr(0, attrs.find(' ')) + " " + mirror;
        text += std::string(l.name) + " " + attrs + rider_box + "\n";
    }
    return text;
}

// Every rider sprite of one pose (0 straight, 1 left, 2 right), layers and variants.
std::vector<size_t> pose_stack(const rt::sprite_table& t, int pose) {
    std::vector<size_t> out;
    for (size_t i = 0; i < t.size(); ++i) {
        int l = 0, p = 0;
        if (atlas_tool::rider_layer_of(t.get(static_cast<rt::sprite_id>(i)).name, l, p) &&
            p == pose)
            out.push_back(i);
    }
    return out;
}

TEST(atlas_mirrors, each_mirror_shows_a_drawn_twin_of_its_own_box) {
    rt::sprite_table t;
    std::string error;
    ASSERT_TRUE(t.parse(rider_table(), error)) << error;
    atlas_tool::frame_source src;
    ASSERT_TRUE(atlas_tool::plan_mirrors(t, src, error)) << error;
    const auto number = [&](const char* sprite, int frame) {
        return src.first[static_cast<size_t>(t.find(sprite))] + static_cast<size_t>(frame);
    };
    const struct {
        const char* sprite;
        int frame;
        const char* twin;  // nullptr: drawn
        int twin_frame;
    } rows[] = {
        {"snowboarder_board", 0, nullptr, 0},
        {"snowboarder_board", 1, nullptr, 0},
        {"snowboarder_board", 2, "snowboarder_board", 1},
        {"snowboarder_head", 2, "snowboarder_head", 1},
        {"snowboarder_board_left_1", 0, "snowboarder_board_right_1", 0},
        {"snowboarder_head_left", 1, "snowboarder_head_right", 1},
        {"snowboarder_head_right", 1, nullptr, 0},
    };
    ASSERT_EQ(src.twin.size(), number("snowboarder_head_right", 2));  // every frame numbered
    for (const auto& r : rows) {
        const size_t n = number(r.sprite, r.frame);
        EXPECT_EQ(src.twin[n], r.twin ? number(r.twin, r.twin_frame) : std::string::npos)
            << r.sprite << " frame " << r.frame;
    }
    const struct {
        const char* table;
        const char* error;
    } bad[] = {
        {"x frames=2 size=4x4 mirror=y", "x frame 0 mirrors y: no such sprite"},
        {"x frames=1 size=4x4 mirror=y\ny frames=1 size=4x5",
         "x frame 0 mirrors y: another box, origin or resolution"},
        {"x frames=1 size=4x4 mirror=y\ny frames=1 size=4x4 origin=1,0",
         "x frame 0 mirrors y: another box, origin or resolution"},
        {"x frames=1 size=4x4 mirror=y\ny frames=1 size=4x4 res=2",
         "x frame 0 mirrors y: another box, origin or resolution"},
        {"x frames=2 size=4x4 mirror=y\ny frames=1 size=4x4", "x frame 1 mirrors y: no such frame"},
        {"x frames=1 size=4x4 mirror=y\ny frames=1 size=4x4 mirror=z\nz frames=1 size=4x4",
         "x frame 0 mirrors y: a mirrored frame itself"},
    };
    for (const auto& b : bad) {
        rt::sprite_table bt;
        ASSERT_TRUE(bt.parse(b.table, error)) << error;
        EXPECT_FALSE(atlas_tool::plan_mirrors(bt, src, error)) << b.table;
        EXPECT_EQ(error, b.error) << b.table;
    }
}

// A mirrored rider frame is sound only as a whole stack: every layer and variant mirrors
// itself, from the same pose and frame.
TEST(atlas_mirrors, the_rider_mirrors_as_one_stack) {
    const struct {
        const char* name;    // the line changed, "" for the table as it is
        const char* mirror;  // its new mirror
        int pose, frame;     // the stack checked
        const char* fault;   // "" when sound
    } rows[] = {
        {"", "", 0, 2, ""},
        {"", "", 0, 1, ""},
        {"", "", 1, 1, ""},
        {"snowboarder_head_left", "mirror=snowboarder_board_right", 1, 0,
         "snowboarder_head_left mirrors snowboarder_board_right, another layer or variant"},
        {"snowboarder_board_left_1", "mirror=snowboarder_board_right", 1, 0,
         "snowboarder_board_left_1 mirrors snowboarder_board_right, another layer or variant"},
        {"snowboarder_head", "mirror_frames=2..2:0..0", 0, 2,
         "snowboarder_head frame 2 mirrors another frame than the other layers"},
        {"snowboarder_head_left", "mirror=snowboarder_head", 1, 0,
         "snowboarder_head_left frame 0 mirrors another frame than the other layers"},
        {"snowboarder_head", "", 0, 2, "rider frame 2 mirrored in some layers only"},
    };
    for (const auto& r : rows) {
        rt::sprite_table t;
        std::string error;
        ASSERT_TRUE(t.parse(rider_table(r.name, r.mirror), error)) << error;
        EXPECT_EQ(atlas_tool::mirrored_stack_fault(t, pose_stack(t, r.pose), r.frame), r.fault)
            << r.name << " " << r.mirror;
    }
}

}  // namespace
