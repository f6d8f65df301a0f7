// A score's sections: how they are written, and the outline that reports them with the
// bars, seconds and instruments of each, as the closing notes and docs quote it.
#include "tools/sfx/outline.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sfx/parse.hpp"

namespace {

TEST(ScoreSections, ErrorsNameTheLineAndFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"sound a\n section Intro\n", "t.score:2: section takes a name and at=BAR"},
        {"sound a\n section Intro at=0\n", "t.score:2: section takes a name and at=BAR"},
        {"sound a\n section Intro bar=1\n", "t.score:2: section takes a name and at=BAR"},
        {"sound a\n section A at=3\n section B at=3\n", "t.score:3: section B must start after A"},
        {"sound a\n bars 4\n section A at=1\n section B at=5\n layer wave=sine\n",
         "t.score:4: section B starts after the last bar"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<sfx::sound_recipe> out;
        std::string error;
        EXPECT_FALSE(sfx::parse_recipes(text, "t.score", out, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << "got: " << error;
    }
}

// Two sections of a four-bar loop at 120 beats a minute (2 s a bar). The lead plays only
// in the second; the pad's last note starts in bar 4 and the bass's repeats reach bar 5,
// which wraps round to bar 1.
const char* const loop_score =
    "sound tune\n"
    "  tempo 120\n"
    "  bars 4\n"
    "  instrument lead\n"
    "    voice wave=sine\n"
    "  instrument pad\n"
    "    voice wave=tri\n"
    "    voice wave=sine ratio=2\n"
    "  instrument bass\n"
    "    voice wave=saw\n"
    "  pattern verse bars=2\n"
    "    notes pad C4:16 G4:16\n"
    "  end\n"
    "  pattern solo bars=1\n"
    "    notes lead r:8 E5:8\n"
    "  end\n"
    "  pattern low bars=1\n"
    "    notes bass C2:4\n"
    "  end\n"
    "  section Start at=1\n"
    "  section Solo at=3\n"
    "  play verse at=1 times=2\n"
    "  play solo at=4\n"
    "  play low at=3 times=3\n";

TEST(ScoreOutline, ListsEachSectionsBarsSecondsAndPlayers) {
    std::vector<sfx::sound_recipe> out;
    std::string error;
    ASSERT_TRUE(sfx::parse_recipes(loop_score, "t.score", out, error)) << error;
    const std::string text = sfx::outline_of(out.at(0));
    EXPECT_NE(text.find("120 beats a minute, 4/4, 4 bars = 8.0 s"), std::string::npos) << text;
    EXPECT_NE(text.find("Instruments: bass (synthesised, 1 voice), lead (synthesised, 1 voice), "
                        "pad (synthesised, 2 voices)."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("| Start | 1-2 | 0.0-4.0 | bass, pad |"), std::string::npos) << text;
    EXPECT_NE(text.find("| Solo | 3-4 | 4.0-8.0 | bass, lead, pad |"), std::string::npos) << text;
}

TEST(ScoreOutline, SaysNothingForASoundWithoutAScore) {
    std::vector<sfx::sound_recipe> out;
    std::string error;
    ASSERT_TRUE(sfx::parse_recipes("sound hit\n layer wave=noise dur=0.1\n", "t.sfx", out, error))
        << error;
    EXPECT_EQ(sfx::outline_of(out.at(0)), "");
}

}  // namespace
