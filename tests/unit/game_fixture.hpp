// A whole game in a test: its own fresh data folder (removed afterwards), the source
// assets, the generated sounds when the build made them, and a recording canvas.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game.hpp"
#include "game/globals.hpp"
#include "game/ui/pause_overlay.hpp"
#include "runtime/gfx/draw_recorder.hpp"
#include "runtime/services/platform_ads.hpp"
#include "tests/support/temp_folder.hpp"

#ifndef SNOW_ASSETS_DIR
#error "the tests need SNOW_ASSETS_DIR"
#endif
#ifndef SNOW_BUILD_ASSETS_DIR
#error "the tests need SNOW_BUILD_ASSETS_DIR"
#endif

namespace test {

using test_support::temp_folder;

inline snow::game_config config_for(const std::string& data_dir) {
    snow::game_config c;
    c.assets_dir = SNOW_ASSETS_DIR;
    c.sounds_dir = std::string(SNOW_BUILD_ASSETS_DIR) + "/sounds";
    c.data_dir = data_dir;
    return c;
}

// Starts a game; `enter` goes straight to a room at this frame boundary.
struct running_game {
    temp_folder data;
    rt::gfx::draw_recorder canvas;
    std::unique_ptr<snow::game> g;

    // The platform family the game runs as: a phone gets the simulated ad network.
    rt::os_type os = rt::os_type::other;

    explicit running_game(const char* room = nullptr, rt::os_type platform = rt::os_type::other)
        : os(platform) {
        restart(room);
    }
    // A new launch on the same data folder.
    void restart(const char* room = nullptr) {
        g.reset();
        snow::game_config c = config_for(data.path());
        c.os = os;
        c.ads = rt::ads_for_platform(c.os);
        g = std::make_unique<snow::game>(c);
        g->start();
        if (room) enter(room);
    }
    void enter(const char* room) {
        g->world().room_goto(room);
        g->world().apply_pending_room();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) g->frame(canvas, 1080, 1920);
    }
    rt::world& w() { return g->world(); }
    // Paused (or running) from the next frame on, as the pause button holds a run: in the
    // run room the button keeps the flag set while its dimming is up, and clears it when
    // the dimming is gone. No overlay is made.
    void hold_pause(bool on) {
        g->globals().pause = on;
        if (auto* b = w().first<snow::objButtonPause>())
            b->alpha = b->alpha_target = on ? snow::objButtonPause::dimmed : 0;
    }
};

}  // namespace test
