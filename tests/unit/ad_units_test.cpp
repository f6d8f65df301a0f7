// The ad unit identifiers are configuration: the game's file names all eight, and a file
// that lacks one, gives one twice or names an unknown platform or slot stops the start-up
// with its line.
#include "game/services/ad_units.hpp"

#include <gtest/gtest.h>

namespace {

// A complete and valid set of units, one per line, for two platforms with four slots each. The
// tests load the game's own file, then parse this text to see where each identifier lands, and
// finally parse faulty texts and compare the exact error. The faulty row that repeats a slot
// builds on this text, so its line count matters there.
const char* const all_eight =
    "android BANNER_ID a1\nandroid INTERSTITIAL_ID a2\nandroid REWANTED_ID a3\n"
    "android REWANTED_INTERSTITIAL_ID a4\nios BANNER_ID i1\nios INTERSTITIAL_ID i2\n"
    "ios REWANTED_ID i3\nios REWANTED_INTERSTITIAL_ID i4\n";

TEST(ad_units, the_games_file_gives_every_platform_every_format) {
    snow::ad_units u;
    std::string error;
    ASSERT_TRUE(u.load_file(std::string(SNOW_ASSETS_DIR) + "/services/ad_units.txt", error))
        << error;
    // Two platforms times four formats: each of the eight identifiers must have the expected
    // length, so an empty or cut one fails.
    for (rt::os_type os : {rt::os_type::android, rt::os_type::ios})
        for (rt::ad_format f : rt::all_ad_formats)
            EXPECT_EQ(u.for_os(os)->of(f).size(), 27u) << rt::ad_format_name(f);
    // Other platforms get a null pointer rather than an empty set, so callers must check before
    // using it.
    EXPECT_EQ(u.for_os(rt::os_type::other), nullptr);
    EXPECT_NE(u.android.banner, u.ios.banner);
}

TEST(ad_units, each_slot_lands_where_it_is_named_and_bad_files_name_their_fault) {
    snow::ad_units good;
    std::string error;
    ASSERT_TRUE(good.parse(all_eight, error, "units")) << error;
    // The slot word REWANTED_ID fills rewarded_video. The spelling is part of the file format, and
    // any other word is refused as an unknown slot.
    EXPECT_EQ(good.android.rewarded_video, "a3");
    EXPECT_EQ(good.ios.of(rt::ad_format::rewarded_interstitial), "i4");

    struct row {
        std::string text;
        const char* error;
    };
    const row rows[] = {
        {std::string(all_eight) + "ios BANNER_ID again\n",
         "units line 9: ios BANNER_ID is given twice"},
        {"# the interstitial only\nandroid INTERSTITIAL_ID a2\n",
         "units: no android unit for rewarded_video"},
        {"web BANNER_ID w1\n", "units line 1: unknown platform 'web'"},
        {"android BANER_ID a1\n", "units line 1: unknown slot 'BANER_ID'"},
        {"android BANNER_ID\n", "units line 1: expected PLATFORM SLOT ID"},
    };
    for (const row& r : rows) {
        // A new object for each row keeps units from an earlier text from counting as given twice.
        snow::ad_units u;
        std::string why;
        EXPECT_FALSE(u.parse(r.text, why, "units")) << r.text;
        EXPECT_EQ(why, r.error) << r.text;
    }
}

}  // namespace
