// The day's best as the save keeps it: what a file holds (nothing, today's, another
// day's, text that is no number) and a score offered on top of it.
#include "game/save/daily_best.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "game/game_context.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;

TEST(daily_best, a_score_beats_only_todays_best) {
    const std::int64_t today = snow::daily_day_number(2027, 1, 4);
    ASSERT_EQ(today, 20270104);
    struct row {
        const char* what;
        std::optional<double> day, best;  // as the file holds them; none: missing
        std::int64_t score;
        std::int64_t best_before, best_after;
        bool kept;
    };
    const row rows[] = {
        {"an old save without the keys", std::nullopt, std::nullopt, 12, 0, 12, true},
        {"today's best beaten", 20270104, 40, 41, 40, 41, true},
        {"today's best not beaten", 20270104, 40, 40, 40, 40, false},
        {"yesterday's best is no best today", 20270103, 900, 5, 0, 5, true},
        {"a best without its day", std::nullopt, 900, 5, 0, 5, true},
        {"a negative best reads 0", 20270104, -7, 3, 0, 3, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        test::running_game run;
        snow::kelsave_state& store = run.g->context().save;
        {
            snow::gamedata_batch b(store);
            if (r.day) b.write(keys::daily_day, *r.day);
            if (r.best) b.write(keys::daily_best, *r.best);
        }
        snow::gamedata_batch b(store);
        EXPECT_EQ(snow::read_daily_best(b, today), r.best_before);
        EXPECT_EQ(snow::offer_daily_best(b, today, r.score), r.kept);
        EXPECT_EQ(snow::read_daily_best(b, today), r.best_after);
        EXPECT_EQ(snow::read_daily_best(b, today + 1), 0) << "tomorrow starts afresh";
    }
}

}  // namespace
