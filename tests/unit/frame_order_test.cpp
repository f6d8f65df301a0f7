// The frame order, recorded handler by handler: the design counts frames (fades, shakes,
// entrances one frame after creation), so the order and the creation/destruction rules
// must hold exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/world.hpp"
#include "runtime/gfx/draw_recorder.hpp"

namespace {

// Records the handlers a world calls as lines of text and compares them with an expected sequence.
// Probe writes its tag and the handler's name through note, while Spawner and Killer change the
// set of instances in the middle of a frame. The fixture points this journal at its own log for as
// long as a test lives. Tests that look at a frame clear the log after their setup, so that
// creation and room start notes do not mix with it.
std::vector<std::string>* journal = nullptr;
// Without a journal the note is dropped, so a Probe can also run outside the fixture.
void note(const std::string& s) {
    if (journal) journal->push_back(s);
}

class Probe : public rt::Instance {
    RT_OBJECT(Probe, rt::Instance)
  public:
    // A tag can be assigned only once create has returned, so the creation note carries this
    // default: "p.create".
    std::string tag = "p";
    void on_create() override { note(tag + ".create"); }
    void on_room_start() override { note(tag + ".room_start"); }
    void on_begin_step() override { note(tag + ".begin"); }
    void on_alarm(int k) override { note(tag + ".alarm" + std::to_string(k)); }
    void on_step() override { note(tag + ".step"); }
    void on_end_step() override { note(tag + ".end"); }
    void on_draw(rt::gfx::canvas&) override { note(tag + ".draw"); }
    void on_draw_gui(rt::gfx::canvas&) override { note(tag + ".gui"); }
    void on_clean_up() override { note(tag + ".clean_up"); }
    void on_async(const rt::async_event& e) override {
        // Only an ad reply of kind closed gets its own name; other ad replies and other event
        // types fall to the second branch.
        if (const auto* ad = std::get_if<rt::ad_reply>(&e);
            ad && ad->what == rt::ad_reply::kind::closed)
            note(tag + ".async:ad_closed");
        else
            note(tag + ".async:other");
    }
};

// Creates a child during its step.
class Spawner : public Probe {
    RT_OBJECT(Spawner, Probe)
  public:
    // The base handler runs first, so "s.step" is written before the child's "p.create". The flag
    // limits each spawner to one child, and the child is a plain Probe that spawns nothing itself.
    void on_step() override {
        Probe::on_step();
        if (spawned) return;
        spawned = true;
        auto& child = w().create<Probe>(0, 0);
        child.tag = "child";
    }
    bool spawned = false;
};

// Destroys the first Probe it finds (not itself) during begin step.
class Killer : public Probe {
    RT_OBJECT(Killer, Probe)
  public:
    void on_begin_step() override {
        Probe::on_begin_step();
        // A Killer is a Probe too, so once the earlier probes are gone it finds itself at position
        // 0; the comparison keeps it from destroying itself.
        if (rt::Instance* victim = w().nth(Probe::type(), 0); victim && victim != this)
            victim->destroy();
    }
};

struct frame_order : ::testing::Test {
    rt::sprite_table sprites;
    rt::room_table rooms;
    rt::gfx::draw_recorder canvas;
    std::vector<std::string> log;

    frame_order() {
        std::string error;
        rooms.parse("room a 100 100\nroom b 100 100\n", error);
        journal = &log;
    }
    // The log dies with the fixture, so the pointer is cleared before it would dangle.
    ~frame_order() override { journal = nullptr; }
    void frame(rt::world& w) { w.run_frame(canvas, 100, 100); }
};

TEST_F(frame_order, phases_run_in_the_documented_order) {
    rt::world w(sprites, rooms);
    w.start("a");
    auto& p = w.create<Probe>(0, 0);
    // An alarm set to 1 is due in the very next frame.
    p.alarm[3] = 1;
    w.post_async(rt::ad_reply{rt::ad_reply::format::interstitial, rt::ad_reply::kind::closed});
    log.clear();
    frame(w);
    const std::vector<std::string> expected = {
        "p.async:ad_closed", "p.begin", "p.alarm3", "p.step", "p.end", "p.draw", "p.gui"};
    EXPECT_EQ(log, expected);
}

TEST_F(frame_order, alarm_set_to_n_fires_on_the_nth_frame_after) {
    rt::world w(sprites, rooms);
    w.start("a");
    auto& p = w.create<Probe>(0, 0);
    p.alarm[0] = 4;
    std::vector<long> fired;
    // Runs well past the fourth frame, so an alarm that fired twice would add a second entry.
    for (int f = 0; f < 10; ++f) {
        log.clear();
        frame(w);
        for (const auto& s : log)
            if (s == "p.alarm0") fired.push_back(w.frame());
    }
    EXPECT_EQ(fired, (std::vector<long>{4}));
}

TEST_F(frame_order, created_during_a_phase_joins_from_the_next_phase) {
    rt::world w(sprites, rooms);
    w.start("a");
    w.create<Spawner>(0, 0).tag = "s";
    log.clear();
    frame(w);
    // The child's creation runs inside the spawner's step (before its tag is set).
    const std::vector<std::string> expected = {"s.begin",    "s.step",    "p.create",
                                               "s.end",      "child.end", "s.draw",
                                               "child.draw", "s.gui",     "child.gui"};
    EXPECT_EQ(log, expected);
}

TEST_F(frame_order, destroyed_instance_leaves_queries_and_phases_at_once) {
    rt::world w(sprites, rooms);
    w.start("a");
    auto& victim = w.create<Probe>(0, 0);
    victim.tag = "v";
    w.create<Killer>(0, 0).tag = "k";
    // The id is copied now, as the reference should not be used once the instance is destroyed.
    const rt::instance_id id = victim.id;
    log.clear();
    frame(w);
    EXPECT_EQ(log.front(), "v.begin");  // it ran before the killer did
    EXPECT_EQ(log[1], "k.begin");
    EXPECT_EQ(log[2], "v.clean_up");
    // rfind with position 0 is a prefix test: from here on, each line must belong to the killer.
    for (size_t i = 3; i < log.size(); ++i) EXPECT_EQ(log[i].rfind("k.", 0), 0u) << log[i];
    EXPECT_FALSE(w.exists(id));
    EXPECT_EQ(w.count(Probe::type()), 1);  // the killer is a Probe too
}

TEST_F(frame_order, room_change_is_queued_until_the_frame_ends) {
    rt::world w(sprites, rooms);
    w.start("a");
    auto& keep = w.create<Probe>(0, 0);
    keep.tag = "keep";
    keep.persistent = true;
    w.create<Probe>(0, 0).tag = "local";
    log.clear();
    w.room_goto("b");
    // The request alone changes nothing; the name is still the old one until a frame has run.
    EXPECT_EQ(w.room_name(), "a");
    frame(w);
    EXPECT_EQ(w.room_name(), "b");
    // The whole frame ran in room a; then the local instance went and the persistent one
    // saw the new room start.
    const std::vector<std::string> tail(log.end() - 3, log.end());
    // The order matters: the old room's last drawing, then the local instance's clean-up, and only
    // then the new room's start.
    EXPECT_EQ(tail, (std::vector<std::string>{"local.gui", "local.clean_up", "keep.room_start"}));
    EXPECT_EQ(w.count(Probe::type()), 1);
}

TEST_F(frame_order, type_queries_include_children) {
    rt::world w(sprites, rooms);
    w.start("a");
    w.create<Probe>(0, 0);
    w.create<Spawner>(0, 0);
    w.create<Killer>(0, 0);
    EXPECT_EQ(w.count(Probe::type()), 3);
    EXPECT_EQ(w.count(Spawner::type()), 1);
    // Queries follow creation order: Probe is 0, Spawner 1 and Killer 2. No frame runs, so nothing
    // has been spawned or destroyed yet.
    EXPECT_EQ(w.nth(Probe::type(), 1)->object().name, std::string("Spawner"));
}

TEST_F(frame_order, world_draws_larger_depth_first_and_keeps_creation_order_for_ties) {
    rt::world w(sprites, rooms);
    w.start("a");
    const struct {
        const char* tag;
        double depth;
    } made[] = {{"a", 0}, {"b", 10}, {"c", 0}, {"d", -5}};
    for (const auto& m : made) {
        auto& p = w.create<Probe>(0, 0);
        p.tag = m.tag;
        p.depth = m.depth;
    }
    log.clear();
    frame(w);
    // Keeps the names ending in ".draw", which leaves out the ".gui" lines. The size check comes
    // first because size minus 5 would wrap around on a shorter string.
    std::vector<std::string> draws;
    for (const auto& s : log)
        if (s.size() > 5 && s.substr(s.size() - 5) == ".draw") draws.push_back(s);
    // Depth 10 comes first and -5 last; a and c share depth 0 and stay in the order they were
    // made.
    EXPECT_EQ(draws, (std::vector<std::string>{"b.draw", "a.draw", "c.draw", "d.draw"}));
}

}  // namespace
