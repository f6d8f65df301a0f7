// The desktop window's geometry: the portrait width for a display, the window that fits a
// monitor, where the letterboxed picture lies (the renderer's viewport too), and pointer
// mapping through it.
#include "runtime/platform/window_fit.hpp"

#include <gtest/gtest.h>

namespace {

using namespace rt::platform;

// The expected width is the display's shorter side over its longer one, times the wanted height,
// rounded to nearest: 1170 / 2532 * 800 = 369.67 gives 370. Taking the sides by size is what makes
// 1920 x 1080 and 1080 x 1920 agree. A zero in either side counts as no display, which also keeps
// the ratio from dividing by zero.
TEST(window_fit, portrait_width_follows_the_display_shape) {
    struct row {
        int w, h, height, want;
    };
    const row rows[] = {
        {1080, 1920, 800, 450},  // a 16:9 phone
        {1920, 1080, 800, 450},  // a landscape monitor gives the same portrait view
        {1440, 3200, 800, 360},  // a tall phone
        {1170, 2532, 800, 370},  // 369.67 rounds up
        {1080, 1920, 1600, 900}, {0, 0, 800, 450},  // no display known: 9:16
        {1080, 0, 800, 450},
    };
    for (const row& r : rows)
        EXPECT_EQ(portrait_width(r.w, r.h, r.height), r.want) << r.w << " x " << r.h;
}

TEST(window_fit, window_grows_in_half_steps_within_the_usable_area) {
    struct row {
        const char* what;
        int usable_w, usable_h;
        // 0 asks for the automatic size; any other value is a wanted scale, limited only by the
        // usable area.
        double scale;
        int_size want;
    };
    // An automatic scale is the smaller of 90% of the usable width / 450 and 90% of the usable
    // height / 800, cut down to a multiple of 0.5 once it is 1 or more. So 1778 high gives 1600.2
    // / 800, just over 2, while 1777 gives 1.999 and drops to 1.5. Below 1 it is kept unstepped:
    // 540 / 800 = 0.675, and 303.75 wide rounds to 304. A given scale is held to the full area
    // instead: 8 on 1040 high becomes 1040 / 800 = 1.3.
    const row rows[] = {
        {"full HD: scale 1", 1920, 1040, 0, {450, 800}},
        {"1440p: 1.575 room rounds down to 1.5", 2560, 1400, 0, {675, 1200}},
        {"4K: twice the size", 3840, 2120, 0, {900, 1600}},
        {"exactly 90% allows 2", 2000, 1778, 0, {900, 1600}},
        {"just under 90% is 1.5", 2000, 1777, 0, {675, 1200}},
        {"a small monitor shrinks to fit 90% of its height", 1024, 600, 0, {304, 540}},
        {"a narrow one shrinks to fit its width", 400, 2000, 0, {360, 640}},
        {"scale given is used as it is", 2560, 1400, 1.5, {675, 1200}},
        {"a scale that just fits the whole usable area", 1920, 1040, 1.3, {585, 1040}},
        {"scale 8 on full HD: the usable height, in shape", 1920, 1040, 8, {585, 1040}},
        {"scale 2 on a small monitor: its height", 1024, 600, 2, {338, 600}},
        {"scale 3 on a wide, low one: its width", 500, 4000, 3, {500, 889}},
        {"no monitor known", 0, 0, 0, {450, 800}},
        {"scale given, no monitor known: as given", 0, 0, 8, {3600, 6400}},
    };
    for (const row& r : rows)
        EXPECT_EQ(window_for(450, 800, r.usable_w, r.usable_h, r.scale), r.want) << r.what;
    // Leaves the scale to its default. Here the width limits: 900 / 800 = 1.125 steps down to 1.
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(window_for(800, 450, 1000, 2000), (int_size{800, 450})) << "a landscape picture";
}

TEST(window_fit, letterbox_centres_the_scaled_picture) {
    struct row {
        const char* what;
        int dw, dh;
        double tw, th;
        rt::gfx::letterbox_rect want;
    };
    // The scale is the smaller of dw / tw and dh / th, and each bar before the picture is half the
    // leftover, rounded down: (1000 - 563) / 2 = 218. In the near fit the height decides, 691 /
    // 800 = 0.86375, and the width of 388.69 rounds to the full 389, so no bar is left.
    const row rows[] = {
        {"pillarbox, scale 2", 400, 400, 100, 200, {100, 0, 200, 400, 2}},
        {"pillarbox, scale 1", 900, 800, 450, 800, {225, 0, 450, 800, 1}},
        {"letterbox", 450, 1000, 450, 800, {0, 100, 450, 800, 1}},
        {"562.5 wide rounds up, the bars take the rest",
         1000,
         1000,
         450,
         800,
         {218, 0, 563, 1000, 1.25}},
        {"an odd bar width: the odd pixel on the right",
         1001,
         800,
         450,
         800,
         {275, 0, 450, 800, 1}},
        {"an odd bar height: the odd pixel at the bottom", 450, 801, 450, 800, {0, 0, 450, 800, 1}},
        {"a near fit fills the drawable", 389, 691, 450, 800, {0, 0, 389, 691, 691.0 / 800}},
        {"an empty drawable: one pixel, never less", 0, 0, 450, 800, {0, 0, 1, 1, 0}},
    };
    for (const row& r : rows) {
        const rt::gfx::letterbox_rect got = rt::gfx::letterbox(r.dw, r.dh, r.tw, r.th);
        EXPECT_EQ(got.x, r.want.x) << r.what;
        EXPECT_EQ(got.y, r.want.y) << r.what;
        EXPECT_EQ(got.w, r.want.w) << r.what;
        EXPECT_EQ(got.h, r.want.h) << r.what;
        EXPECT_DOUBLE_EQ(got.scale, r.want.scale) << r.what;
    }
}

// A point is scaled from window points to drawable pixels, moved by the letterbox offset, divided
// by its scale, then taken from picture to interface size. Over the left bar, 112.5 points are 225
// pixels; less the 450 pixel bar and over scale 2, that is -112.5. Results outside the picture are
// not clamped, so the way back still finds the same point.
TEST(window_fit, pointer_maps_through_the_picture_and_back) {
    struct row {
        const char* what;
        window_metrics m;
        rt::platform::picture_shape s;
        double px, py;  // window points
        double gx, gy;  // interface coordinates
    };
    const picture_shape plain{450, 800, 450, 800};
    // An interface at half the picture's size shows that the last step is applied: 100 across the
    // picture must come out as 50.
    const picture_shape half_gui{400, 800, 200, 400};
    const row rows[] = {
        {"HiDPI centre", {450, 800, 900, 1600}, plain, 225, 400, 225, 400},
        {"HiDPI corner", {450, 800, 900, 1600}, plain, 450, 800, 450, 800},
        {"pillarbox HiDPI centre", {900, 800, 1800, 1600}, plain, 450, 400, 225, 400},
        {"pillarbox picture's left edge", {900, 800, 1800, 1600}, plain, 225, 0, 0, 0},
        {"over the left bar: outside", {900, 800, 1800, 1600}, plain, 112.5, 0, -112.5, 0},
        {"over the right bar: outside", {900, 800, 1800, 1600}, plain, 900, 800, 675, 800},
        {"letterbox, smaller interface", {400, 1000, 400, 1000}, half_gui, 100, 500, 50, 200},
        {"over the top bar: outside", {400, 1000, 400, 1000}, half_gui, 200, 50, 100, -25},
    };
    for (const row& r : rows) {
        double gx = 0, gy = 0, px = 0, py = 0;
        window_to_gui(r.m, r.s, r.px, r.py, gx, gy);
        EXPECT_DOUBLE_EQ(gx, r.gx) << r.what;
        EXPECT_DOUBLE_EQ(gy, r.gy) << r.what;
        // Starts from the expected coordinates, not the ones just computed, so an error in one
        // direction cannot hide or cause one in the other.
        gui_to_window(r.m, r.s, r.gx, r.gy, px, py);
        EXPECT_DOUBLE_EQ(px, r.px) << r.what << " (back)";
        EXPECT_DOUBLE_EQ(py, r.py) << r.what << " (back)";
    }
}

}  // namespace
