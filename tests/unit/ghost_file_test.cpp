// The ghost file: what it keeps comes back to the half pixel, a five-minute run stays a
// few kilobytes, and every damaged form (cut short anywhere, a byte changed anywhere, a
// later version, bytes after the end) is refused without a crash; on load it is set aside
// and told, and a missing file is simply no ghost.
#include "game/save/ghost_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/save/save_notices.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Five minutes at 60 frames a second: the downhill speed from 9 up by 0.6 every 500 m,
// the rider swinging across the slope at up to 6 pixels a frame and back every 1.5 s.
snow::ghost_track five_minute_run() {
    snow::ghost_track t;
    t.day = 20270104;
    double distance = 0, x = 450, hsp = 6;
    int frame = 0;
    std::vector<std::pair<double, double>> path{{0, x}};
    for (; frame < 5 * 60 * 60; ++frame) {
        if (frame % 90 == 0) hsp = -hsp;
        x += hsp;
        distance += 9 + 0.6 * std::floor(distance / 50000);
        path.push_back({distance, x});
    }
    std::size_t k = 0;
    for (double at = 0; at <= distance; at += t.step) {
        while (path[k + 1].first < at) ++k;
        const auto [d0, x0] = path[k];
        const auto [d1, x1] = path[k + 1];
        t.xs.push_back(snow::ghost_track::quantise(x0 + (x1 - x0) * (at - d0) / (d1 - d0)));
    }
    t.end_distance = distance;
    return t;
}

TEST(ghost_file, keeps_a_five_minute_run_in_a_few_kilobytes) {
    const snow::ghost_track t = five_minute_run();
    const std::string bytes = snow::encode_ghost(t);
    std::printf("five-minute run: %zu samples, %.0f px, %zu bytes\n", t.xs.size(), t.end_distance,
                bytes.size());
    EXPECT_LT(bytes.size(), 8u * 1024);
    const auto back = snow::decode_ghost(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->xs, t.xs);
    EXPECT_EQ(back->day, t.day);
    EXPECT_EQ(back->step, t.step);
    EXPECT_DOUBLE_EQ(back->end_distance, snow::ghost_track::quantise(t.end_distance));
}

TEST(ghost_file, every_damaged_form_is_refused) {
    snow::ghost_track t;
    t.day = 20270104;
    t.xs = {450, 452.5, 449, -3.5, 800, 800.5};
    t.end_distance = 170.5;
    const std::string good = snow::encode_ghost(t);
    ASSERT_TRUE(snow::decode_ghost(good));
    struct damage {
        std::string what;
        std::string bytes;
    };
    std::vector<damage> cases;
    for (std::size_t n = 0; n < good.size(); ++n)
        cases.push_back({"cut to " + std::to_string(n), good.substr(0, n)});
    for (std::size_t i = 0; i < good.size(); ++i)
        for (const unsigned char flip : {0x01, 0x80, 0xff}) {
            std::string b = good;
            b[i] = static_cast<char>(static_cast<unsigned char>(b[i]) ^ flip);
            cases.push_back({"byte " + std::to_string(i) + " ^ " + std::to_string(flip), b});
        }
    std::string later = good;
    later[4] = 2;
    cases.push_back({"version 2", later});
    cases.push_back({"a byte after the end", good + "x"});
    cases.push_back({"empty", ""});
    for (const damage& d : cases) {
        std::string why;
        EXPECT_FALSE(snow::decode_ghost(d.bytes, &why)) << d.what;
        EXPECT_FALSE(why.empty()) << d.what;
    }
}

TEST(ghost_file, a_damaged_file_is_set_aside_and_told_a_missing_one_is_no_ghost) {
    test_support::temp_folder dir;
    snow::save_notices notices;
    EXPECT_FALSE(snow::load_ghost(dir.path(), &notices));
    EXPECT_TRUE(notices.told().empty()) << "no ghost yet is nothing to tell";

    snow::ghost_track t;
    t.day = 20270104;
    t.xs = {450, 460};
    ASSERT_TRUE(snow::save_ghost(dir.path(), t, &notices));
    ASSERT_TRUE(snow::load_ghost(dir.path(), &notices));
    const std::string path = dir.path() + "/" + snow::ghost_file_name;
    // A better run replaced it and was cut short on the disk: the one before rides.
    snow::ghost_track better = t;
    better.xs.push_back(470);
    ASSERT_TRUE(snow::save_ghost(dir.path(), better, &notices));
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    const auto before = snow::load_ghost(dir.path(), &notices);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->xs, t.xs);
    ASSERT_EQ(notices.told().size(), 1u);
    EXPECT_NE(notices.told()[0].find("the one before it rides"), std::string::npos);
    // With no good copy left there is no ghost, and nothing is read twice.
    snow::save_notices later;
    std::filesystem::resize_file(path + ".bak", 5);
    EXPECT_FALSE(snow::load_ghost(dir.path(), &later));
    ASSERT_EQ(later.told().size(), 1u);
    EXPECT_NE(later.told()[0].find("starts again"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "set aside, not left to be read again";
}

}  // namespace
