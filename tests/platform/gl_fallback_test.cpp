// The desktop GL fallback, end to end: with OpenGL ES made unavailable (Mesa is told to
// offer no ES 2), the backend must still open its window, on a desktop GL context, and the
// renderer's shaders must build and draw there. Skipped, saying so, where the driver
// ignores the override (not Mesa) or no context can be made at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/gfx/gl/gl_renderer.hpp"
#include "runtime/platform/sdl/sdl_platform.hpp"
#include "tests/support/gl_driver_leaks.hpp"

namespace {

using namespace rt::gfx;
using namespace rt::platform;

// Mesa offers no ES 2 while this lives (the other tests in the process want it back).
struct no_es_for_now {
    no_es_for_now() { setenv("MESA_GLES_VERSION_OVERRIDE", "1.1", 1); }
    ~no_es_for_now() { unsetenv("MESA_GLES_VERSION_OVERRIDE"); }
    no_es_for_now(const no_es_for_now&) = delete;
    no_es_for_now& operator=(const no_es_for_now&) = delete;
};

// Draws one picture with the real renderer and reads it back before the swap.
class drawing_app final : public app {
  public:
    rt::debug_log gl_log;
    bool renderer_ok = false, read_back = false, cleaned_up = false;
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;

    bool init(host& h_, gl_proc_loader loader) override {
        host_ = &h_;
        renderer_ = std::make_unique<gl_renderer>(loader, none_, SNOW_GFX_ASSETS_DIR, &gl_log);
        renderer_ok = renderer_->ok();
        renderer_->set_clear_color({10, 10, 10}, {0, 0, 50});
        return true;
    }
    void event(const rt::input_event&) override {}
    void frame() override {
        batch_canvas& c = renderer_->canvas();
        c.begin_frame(100, 100);
        c.begin_gui(100, 100);
        c.set_color(c_white);
        c.set_alpha(0.5);
        c.rectangle(0, 0, 40, 40, false);  // half white over the background
        c.set_alpha(1);
        c.set_font(c.font_find("fontSnowboard"));
        c.set_halign(halign::center);
        c.set_valign(valign::middle);
        c.text(70, 70, "+5", 1, 1);  // the atlas texture, sampled
        c.end_frame();
        host_->request_quit();
    }
    void present(int dw, int dh) override {
        renderer_->present(dw, dh);
        read_back = renderer_->read_pixels(px, w, h);
    }
    void cleanup() override {
        renderer_.reset();  // its GL objects go while the context is current
        cleaned_up = true;
    }
    picture_shape shape() const override { return {100, 100, 100, 100}; }

    const std::uint8_t* at(int x, int y) const { return &px[static_cast<size_t>(y * w + x) * 4]; }

  private:
    host* host_ = nullptr;
    rt::sprite_table none_;
    std::unique_ptr<gl_renderer> renderer_;
};

TEST(gl_fallback, without_es_the_backend_runs_on_desktop_gl_and_the_renderer_draws) {
    [[maybe_unused]] test_support::driver_allocations_ignored ignore_driver;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const no_es_for_now no_es;
    rt::debug_log log;
    sdl_platform platform(log);
    if (!platform.ok()) GTEST_SKIP() << platform.error();
    drawing_app a;
    window_desc d;
    d.title = "platform_tests";
    d.scale = 2;  // a 200 x 200 window
    d.logical_w = d.logical_h = 100;
    d.lockstep = true;
    const int result = platform.run(a, d);
    const std::string context = platform.context_description();
    std::printf("GL context with ES unavailable: %s\n", context.c_str());
    // No context at all is the machine's doing only once the desktop context was tried.
    if (result != 0 && context.empty()) {
        ASSERT_NE(platform.error().find("OpenGL 2.1: "), std::string::npos) << platform.error();
        GTEST_SKIP() << "no GL context at all: " << platform.error();
    }
    if (context.find("OpenGL ES") != std::string::npos)
        GTEST_SKIP() << "the driver offered ES anyway: " << context;

    EXPECT_EQ(result, 0);
    bool tried_es = false;
    for (const std::string& line : log.lines())
        tried_es |= line.rfind("sdl: fell back past OpenGL ES 2.0: ", 0) == 0;
    EXPECT_TRUE(tried_es) << "ES was asked for first, and its failure logged";
    EXPECT_TRUE(a.cleaned_up);
    ASSERT_TRUE(a.renderer_ok) << context;
    for (const auto& line : a.gl_log.lines()) ADD_FAILURE() << line;
    ASSERT_TRUE(a.read_back);
    ASSERT_EQ(a.w, 200);
    ASSERT_EQ(a.h, 200);
    const std::uint8_t* half = a.at(40, 40);
    EXPECT_NEAR(half[0], 128, 3);
    EXPECT_NEAR(half[2], 153, 3);
    const std::uint8_t* background = a.at(100, 20);
    EXPECT_NEAR(background[0], 0, 3);
    EXPECT_NEAR(background[2], 50, 3);
    int lit = 0;
    for (int y = 100; y < a.h; ++y)
        for (int x = 100; x < a.w; ++x) lit += a.at(x, y)[0] > 128;
    EXPECT_GT(lit, 50) << "the glyphs drew";
}

}  // namespace
