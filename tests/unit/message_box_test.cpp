// Message boxes break their text at blanks to fit the box, and the world shows one at a
// time however often it is asked.
#include "runtime/core/message_box.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/world.hpp"
#include "runtime/gfx/draw_recorder.hpp"

namespace {

// Every character 10 pixels wide; lines 20 high.
class fixed_width_canvas : public rt::gfx::draw_recorder {
  public:
    double string_width(std::string_view s) const override {
        // A line break sets the run back to 0, so the width is that of the longest line and not of
        // the whole string. The comma makes the run update before the maximum is taken: "ab\nabc"
        // gives runs 1, 2, 0, 1, 2, 3 and a width of 30.
        size_t widest = 0, run = 0;
        for (char c : s) run = c == '\n' ? 0 : run + 1, widest = std::max(widest, run);
        return 10.0 * static_cast<double>(widest);
    }
    double string_height(std::string_view s) const override {
        // One line more than there are line breaks, so even an empty string is 20 high.
        return 20.0 * static_cast<double>(1 + std::count(s.begin(), s.end(), '\n'));
    }
};

// At 10 pixels a character the limits can be counted. In 100, "cannot be" takes 90 and a third
// word would not fit, while "saved here" takes exactly 100 and stays whole, so a line may fill the
// width to its last pixel. Runs of blanks shrink to one, and breaks already in the text are kept.
TEST(message_box, text_breaks_at_blanks_to_fit) {
    const struct {
        const char* text;
        double width;
        const char* wrapped;
    } cases[] = {
        {"cannot be saved here", 200, "cannot be saved here"},
        {"cannot be saved here", 100, "cannot be\nsaved here"},
        {"cannot be saved here", 60, "cannot\nbe\nsaved\nhere"},
        {"unbreakable/folder/name x", 50,
         "unbreakable/folder/name\nx"},  // a long word keeps its line
        {"two  blanks\nand a break", 200, "two blanks\nand a break"},
        {"", 100, ""},
    };
    fixed_width_canvas c;
    for (const auto& k : cases) EXPECT_EQ(rt::wrap_text(c, k.text, k.width), k.wrapped) << k.text;
}

TEST(message_box, boxes_stack_from_the_top_and_keep_the_drawing_state) {
    fixed_width_canvas c;
    c.set_color({1, 2, 3});
    c.set_alpha(0.5);
    // Called with a colour and an opacity already set, so the checks at the end can tell whether
    // both come back.
    rt::draw_message_boxes(c, {"first", "second notice"}, 450, rt::gfx::font_id{0});
    std::vector<rt::gfx::draw_record> boxes, texts;
    // Whatever is not a rectangle lands among the texts, so the two size checks below also fail on
    // a stray record of another kind. They are assertions because the lines after them index both
    // vectors.
    for (const auto& r : c.records)
        (r.what == rt::gfx::draw_record::kind::rectangle ? boxes : texts).push_back(r);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "first");
    EXPECT_EQ(texts[1].text, "second notice");
    EXPECT_LE(boxes[0].b, boxes[1].y);  // the second below the first
    // In a rectangle's record a is the right edge and b the bottom one, so the box must lie within
    // the 450 pixels passed as the width.
    for (int i = 0; i < 2; ++i) {       // each text inside its box, in light on dark
        EXPECT_GT(texts[i].y, boxes[i].y);
        EXPECT_LT(texts[i].y, boxes[i].b);
        EXPECT_GT(texts[i].col.r, 200);
        EXPECT_LT(boxes[i].col.r, 60);
        EXPECT_GE(boxes[i].x, 0);
        EXPECT_LE(boxes[i].a, 450);
    }
    EXPECT_EQ(c.get_color(), (rt::gfx::color{1, 2, 3}));
    EXPECT_EQ(c.get_alpha(), 0.5);
}

// The boxes a frame drew over the interface, by their texts.
std::vector<std::string> boxes_drawn(const rt::gfx::draw_recorder& c) {
    std::vector<std::string> texts;
    for (const auto& r : c.records)
        if (r.gui && r.what == rt::gfx::draw_record::kind::text) texts.push_back(r.text);
    return texts;
}

TEST(message_box, one_box_at_a_time_the_same_text_restarts_it_another_replaces_it) {
    constexpr long shown = rt::world::message_frames;
    const char* loading = "Rewarded Video loading, please try again later";
    struct ask {
        // Counted from the previous ask, not from the start of the case.
        long after;  // frames run before the message is asked for
        const char* text;
    };
    const struct {
        const char* name;
        std::vector<ask> asks;
        const char* last;  // the box left after the last ask, for `shown` frames
    } cases[] = {
        {"one message", {{0, "a"}}, "a"},
        {"five taps a frame apart",
         {{0, loading}, {1, loading}, {1, loading}, {1, loading}, {1, loading}},
         loading},
        {"the same text later restarts its time", {{0, "a"}, {300, "a"}}, "a"},
        {"another text replaces it", {{0, "a"}, {60, "b"}}, "b"},
        {"back to the first text", {{0, "a"}, {1, "b"}, {1, "a"}}, "a"},
        {"asked again after its time was up", {{0, "a"}, {shown + 10, "a"}}, "a"},
    };
    rt::sprite_table sprites;
    rt::room_table rooms;
    std::string error;
    ASSERT_TRUE(rooms.parse("room a 450 800\n", error)) << error;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rt::world w(sprites, rooms);
        // A new world for each case, so no message or running time carries over from the case
        // before.
        w.start("a");
        rt::gfx::draw_recorder canvas;
        size_t most = 0;
        // The recorder keeps adding records, so they are cleared first and each check sees one
        // frame only. The maximum also covers the frames between asks, where a second box could
        // show up briefly.
        auto frame = [&] {
            canvas.records.clear();
            w.run_frame(canvas, 450, 800);
            most = std::max(most, boxes_drawn(canvas).size());
        };
        for (const ask& a : k.asks) {
            for (long f = 0; f < a.after; ++f) frame();
            w.show_message_async(a.text);
        }
        // The full time must run from the last ask, whatever the earlier ones had used up: with
        // {0, "a"}, {300, "a"} the box still has to last all of `shown` after the second. The
        // assertion stops at the first wrong frame instead of repeating the failure for the rest.
        for (long f = 0; f < shown; ++f) {
            frame();
            ASSERT_EQ(boxes_drawn(canvas), std::vector<std::string>{k.last}) << "frame " << f;
        }
        frame();
        EXPECT_TRUE(boxes_drawn(canvas).empty()) << "its time is up";
        EXPECT_EQ(most, 1u) << "boxes stacked";
        // The list records requests, not boxes: five taps leave five entries though one box was
        // drawn.
        EXPECT_EQ(w.messages.size(), k.asks.size()) << "every message asked for is kept";
    }
}

}  // namespace
