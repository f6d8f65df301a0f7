// The local notifications and the title's daily check: due times at 18:00 local over
// day, month and year ends; the first title of a day grants the free spin and schedules
// each notification once; a stored day that is not a number counts as 1; a notification
// reaching the game is logged field by field. And the review prompt's replies.
#include "game/services/local_notifications.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/platform_services.hpp"
#include "game/services/review_prompt.hpp"
#include "game/ui/daily_check.hpp"
#include "game/ui/obTitle.hpp"
#include "runtime/services/platform_ads.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;

// Turns a text such as "2026-03-10T23:59:59" into a clock set to that local time. A text that does
// not parse fails the test but does not stop it, since gtest's ASSERT macros cannot be used in a
// function that returns a value.
rt::game_clock clock_at(const char* text) {
    rt::date_time t;
    EXPECT_TRUE(rt::game_clock::parse(text, t)) << text;
    rt::game_clock c;
    c.set_local(t);
    return c;
}

TEST(notifications, each_is_due_at_18_00_so_many_calendar_days_on) {
    struct due_case {
        const char* now;
        int days;
        const char* due;
    };
    const std::vector<due_case> cases{
        {"2026-03-10T23:59:59", 1, "2026-03-11T18:00:00"},  // 18 hours and a second
        {"2026-03-10T18:00:00", 1, "2026-03-11T18:00:00"},  // a whole day
        {"2026-03-10T00:00:00", 1, "2026-03-11T18:00:00"},
        {"2026-01-31T12:00:00", 1, "2026-02-01T18:00:00"},
        {"2026-04-29T09:30:00", 3, "2026-05-02T18:00:00"},
        {"2026-02-25T10:00:00", 7, "2026-03-04T18:00:00"},  // February of 28 days
        {"2028-02-25T10:00:00", 7, "2028-03-03T18:00:00"},  // a leap year
        {"2026-12-20T21:00:00", 14, "2027-01-03T18:00:00"},
    };
    // Adding the delay back onto the clock and formatting the sum checks the calendar as well as
    // the hour: from 2026-04-29, 3 days on has to cross the end of April and read
    // 2026-05-02T18:00:00.
    for (const due_case& c : cases) {
        const rt::game_clock clock = clock_at(c.now);
        const std::int64_t delay = snow::seconds_until_due(clock, c.days);
        const std::string due = rt::game_clock::format(
            rt::game_clock::from_seconds(static_cast<std::int64_t>(clock.local_seconds()) + delay));
        EXPECT_EQ(due, c.due) << c.now << " + " << c.days;
        // With one day or more to go, all of tomorrow's first 18 hours still lie ahead, so no row
        // may give less than 64800 seconds.
        EXPECT_GE(delay, 18 * 3600) << c.now;
    }
    // The nearest case to that bound, pinned exactly: one second to midnight and 18 hours after it
    // make 64801.
    EXPECT_EQ(snow::seconds_until_due(clock_at("2026-03-10T23:59:59"), 1), 18 * 3600 + 1);
}

TEST(notifications, a_stored_day_that_is_not_a_number_counts_as_one) {
    struct day_case {
        const char* text;
        double day;
    };
    // "5x" gives 1 and not 5, so a number at the front is not enough; "0" is a number and stays 0.
    // A NaN day would equal nothing, not even itself, so "nan" has to fall back to 1 too.
    for (const day_case& c : std::vector<day_case>{
             {"0", 0}, {"17", 17}, {"12.00", 12}, {"", 1}, {"abc", 1}, {"5x", 1}, {"nan", 1}})
        EXPECT_EQ(snow::stored_day(c.text), c.day) << "'" << c.text << "'";
}

// A phone launch at a given local time, on a data folder kept across launches.
struct phone {
    // Declared before the game so that it is destroyed after it: members go in reverse order, and
    // the game's configuration points into this folder.
    test::temp_folder data;
    rt::gfx::draw_recorder canvas;
    std::unique_ptr<snow::game> g;

    void launch(const char* now, rt::os_type os = rt::os_type::android) {
        // The old game has to be gone before the new one starts on the same folder; assigning over
        // it would leave both alive while the new one is built.
        g.reset();
        snow::game_config c = test::config_for(data.path());
        c.os = os;
        // Follows from the platform, so the os must be set first.
        c.ads = rt::ads_for_platform(c.os);
        c.sounds_dir.clear();
        EXPECT_TRUE(rt::game_clock::parse(now, c.now));
        g = std::make_unique<snow::game>(c);
        g->start();
        frame();  // rmStart passes on to the menu
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) g->frame(canvas, 1080, 1920);
    }
    rt::world& w() { return g->world(); }
    // Belongs to the game now running: a reference kept from here or from w() must not be used
    // after the next launch().
    rt::simulated_notifications& notes() { return *g->context().services.simulated_notifications; }
    std::string read(std::string_view key) {
        snow::kelsave_state& s = g->context().save;
        snow::kelsave_open(s, std::string(keys::gamedata_file));
        // A key that is absent reads as "missing", on which std::stod throws, so a test fails
        // instead of taking the absence for a 0.
        std::string v = snow::kelsave_read_string(s, keys::section, key, "missing");
        snow::kelsave_close(s);
        return v;
    }
    void write(std::string_view key, const std::string& value) {
        snow::kelsave_state& s = g->context().save;
        snow::kelsave_open(s, std::string(keys::gamedata_file));
        snow::kelsave_write_string(s, keys::section, key, value);
        snow::kelsave_close(s);
    }
    // Adds up the schedule calls by id, the daily reward's and those of the inactive ones. The
    // pending list alone would not show a notification scheduled a second time, as it could still
    // hold 4.
    int schedules() {
        int n = notes().schedules(std::string(snow::daily_reward_notification.id));
        for (const auto& t : snow::inactive_notifications)
            n += notes().schedules(std::string(t.id));
        return n;
    }
};

TEST(daily_check, the_first_launch_grants_a_free_spin_and_schedules_once_and_the_same_day_nothing) {
    phone p;
    p.launch("2026-05-09T10:00:00");
    ASSERT_EQ(p.w().count(snow::obTitle::type()), 1);
    // Compared as a number, so that the way the save file writes it ("1" or "1.00") does not
    // matter.
    EXPECT_EQ(std::stod(p.read(keys::free_spin.name)), 1);
    EXPECT_EQ(std::stod(p.read(keys::last_day)), 9);
    EXPECT_EQ(p.schedules(), 4);
    EXPECT_EQ(p.notes().pending_list().size(), 4u);

    // The wheel takes the spin; a second menu on the same day grants nothing, moves nothing.
    p.write(keys::free_spin.name, "0");
    // Creating the title is enough to run the daily check. The spin was set to 0 first, so a
    // second grant would show as 1.
    p.w().create<snow::obTitle>(0, 0);
    EXPECT_EQ(std::stod(p.read(keys::free_spin.name)), 0);
    EXPECT_EQ(p.schedules(), 4);
    p.launch("2026-05-09T22:00:00");
    EXPECT_EQ(std::stod(p.read(keys::free_spin.name)), 0);
    EXPECT_EQ(p.schedules(), 0);  // a new launch: nothing scheduled by this one
}

TEST(daily_check, a_stored_day_that_is_not_a_number_is_day_one) {
    phone p;
    p.launch("2026-05-01T10:00:00");
    p.write(keys::free_spin.name, "0");
    p.write(keys::last_day, "yesterday");
    EXPECT_FALSE(snow::title_daily_check(p.w()));  // the 1st: "day 1" is today
    EXPECT_EQ(std::stod(p.read(keys::free_spin.name)), 0);
    p.launch("2026-05-02T10:00:00");
    // The launch on the 2nd has already run the check through its own title, so both keys are put
    // back before the direct call. "yesterday" then counts as day 1, which differs from 2: the
    // spin is granted and 2 is stored.
    p.write(keys::last_day, "yesterday");
    p.write(keys::free_spin.name, "0");
    EXPECT_TRUE(snow::title_daily_check(p.w()));
    EXPECT_EQ(std::stod(p.read(keys::free_spin.name)), 1);
    EXPECT_EQ(std::stod(p.read(keys::last_day)), 2);
}

TEST(daily_check, the_notifications_carry_their_texts_and_reschedule_in_order) {
    phone p;
    p.launch("2026-05-09T10:00:00");
    const auto& list = p.notes().pending_list();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].n.id, "notification daily reward");
    // The apostrophe is the curly one, spelled as its three UTF-8 bytes. A hex escape runs on over
    // any hex digits after it; the "t" is none, so the literal need not be split.
    EXPECT_EQ(list[0].n.message,
              "Don\xE2\x80\x99t miss out on your daily reward. Claim your free spin right now!");
    EXPECT_EQ(list[3].n.id, "notification inactive3");
    EXPECT_EQ(list[3].n.title, "We miss you");
    for (const auto& e : list) EXPECT_EQ(e.n.data, "");
    // Each is cancelled before it is scheduled: 4 cancels, still 4 pending.
    EXPECT_EQ(p.notes().cancels(), 4);
}

TEST(daily_check, a_notification_reaching_the_game_writes_its_four_fields_to_the_log) {
    phone p;
    p.launch("2026-05-09T10:00:00");
    ASSERT_TRUE(p.notes().arrive("notification inactive"));
    // The arrival is only queued by the call above; the frame hands it to the game, which writes
    // the log.
    p.frame();
    const auto& lines = p.w().log.lines();
    const std::vector<std::string> want{
        "notification_id: notification inactive", "notification_title: We miss you",
        "notification_message: Hey, aren't you missing powder already? Come ride with us!",
        "notification_data: "};
    // Finds the four lines only if they stand together and in this order; other lines may come
    // before or after.
    auto at = std::search(lines.begin(), lines.end(), want.begin(), want.end());
    EXPECT_NE(at, lines.end());
    EXPECT_FALSE(p.notes().arrive("notification inactive"));  // no longer pending
}

// Records the review replies that reach it, logged as the rating buttons log them.
class review_probe : public snow::GameObject {
    RT_OBJECT(review_probe, snow::GameObject)
  public:
    std::vector<bool> replies;
    void on_async(const rt::async_event& e) override {
        // Runs for whichever event arrives, while only a review reply is recorded below: get_if
        // gives null for the other kinds.
        snow::log_social_event(w(), e);
        if (const auto* r = std::get_if<rt::review_reply>(&e)) replies.push_back(r->success);
    }
};

TEST(review_prompt, its_success_or_failure_reaches_the_game_on_the_next_frame) {
    phone p;
    p.launch("2026-05-09T10:00:00");
    auto& probe = p.w().create<review_probe>(0, 0);
    snow::open_review_prompt(p.w());
    // Opening the prompt must not answer within the call itself; the reply comes with the next
    // frame.
    EXPECT_TRUE(probe.replies.empty());
    p.frame();
    // Set only after the first reply has been delivered, so the two prompts give true and then
    // false.
    p.g->context().services.simulated_review->set_succeeds(false);
    snow::open_review_prompt(p.w());
    p.frame();
    EXPECT_EQ(probe.replies, (std::vector<bool>{true, false}));
    const auto& lines = p.w().log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ASYNC SOCIAL EVENT: {\"type\": \"review\", \"success\": false}"),
              lines.end());
}

TEST(review_prompt, a_platform_without_it_answers_nothing) {
    test::running_game run("rm_menu");
    auto& probe = run.w().create<review_probe>(0, 0);
    snow::open_review_prompt(run.w());
    // Where a reply exists it takes one frame, so three leave room for a late one to show.
    run.frame(3);
    EXPECT_TRUE(probe.replies.empty());
}

}  // namespace
