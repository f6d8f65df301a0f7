// The view's size from a forced ratio and from shapes no display has: the view is always
// portrait, 800 high and at least a pixel wide. The displays players have are checked
// through the sim (tests/view).
#include "game/control/view_sizing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(view_sizing, width_follows_the_display_or_the_forced_ratio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct row {
        int w, h;
        double force;
        int width;
        double ratio;
    };
    const row rows[] = {
        {1080, 2340, -1, 369, 1080.0 / 2340},
        {1080, 1920, 0.5, 400, 0.5},     // forced: height over width
        {1080, 1920, 2, 400, 0.5},       // above 1 it is turned over
        {1080, 1920, 1e300, 1, 1e-300},  // at least a pixel wide
        {1080, 1920, 0, 450, 9.0 / 16},  // no shape: 16 : 9
        {1080, 1920, -1e300, 450, 9.0 / 16},
        {1080, 1920, nan, 450, 9.0 / 16},
        {0, 0, -1, 450, 9.0 / 16},
        {-5, 1920, -1, 450, 9.0 / 16},
    };
    for (const row& r : rows) {
        const snow::view_size s = snow::ideal_view_size(r.w, r.h, r.force);
        EXPECT_EQ(s.ideal_width, r.width) << r.w << "x" << r.h << " forced " << r.force;
        EXPECT_EQ(s.ideal_height, 800);
        EXPECT_DOUBLE_EQ(s.aspect_ratio, r.ratio) << r.w << "x" << r.h << " forced " << r.force;
    }
}

}  // namespace
