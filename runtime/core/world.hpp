// The world: the live instances, the room they are in, and the services the game reads
// (random generator, clock, input, tweens, log, messages). It runs one frame at a time
// in a fixed order, so that frame counts in the game's design come out exactly:
//
//   service replies -> tweens -> begin step -> count-downs -> pointer events -> step
//   -> end step -> animation -> world drawing by depth -> interface drawing
//   -> pending room change (and the new room's creation and room-start handlers)
//
// Each phase visits the instances alive when it began, in creation order. An instance
// created during a phase ran its creation handler at once and joins from the next
// phase; a destroyed one leaves every query and phase at once and is freed at the end
// of the frame. docs/DESIGN.md gives the reasons.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/clock.hpp"
#include "runtime/core/field_access.hpp"
#include "runtime/core/instance.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/random.hpp"
#include "runtime/core/room.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/input/input.hpp"
#include "runtime/tween/tween.hpp"

namespace rt {

class voice_manager;  // runtime/audio

struct view_rect {
    double x = 0, y = 0, w = 450, h = 800;
};

// Something drawn among the instances by depth that is not an instance, such as a
// particle system. The world steps it in the animation phase and draws it in the world
// drawing at its depth; whoever registers it removes it before it goes.
class world_system {
  public:
    virtual ~world_system() = default;
    virtual double system_depth() const = 0;
    virtual void system_step() = 0;
    virtual void system_draw(gfx::canvas& c) = 0;
};

// The game's own state beside the world (its globals, its resolved assets, its stores).
// The runtime knows only this base; the game derives its context from it, and its
// objects reach it as their own type through world::context_as.
class world_context {
  public:
    virtual ~world_context() = default;
};

// Which family of platform the game runs on; the game branches on it.
enum class os_type { other, android, ios };
// "other", "android", "ios": as options, scripts and dumps spell them.
const char* os_name(os_type os);
bool os_from_name(std::string_view name, os_type& out);

class world {
  public:
    static constexpr int room_speed = 60;

    world(const sprite_table& sprites, const room_table& rooms);
    ~world();
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // --- Types ---
    void register_type(const object_type& t);
    const object_type* find_type(std::string_view name) const;
    // Checks every room's placed instances against the registered types and their
    // fields: false, with "FILE line N: ..." in error, for the first unknown object,
    // unknown field or value that does not fit its field. Run once the types are in.
    bool check_rooms(std::string& error) const;

    // --- Instances ---
    Instance& create(const object_type& t, double px, double py);
    template <class T>
    T& create(double px, double py) {
        return static_cast<T&>(create(T::type(), px, py));
    }
    Instance* find(instance_id id) const;
    Instance* find(instance_ref r) const { return find(r.id); }
    bool exists(instance_id id) const { return find(id) != nullptr; }

    // Live instances of a type, children included, in creation order.
    int count(const object_type& t) const;
    Instance* nth(const object_type& t, int k) const;
    template <class T>
    int instance_number() const {
        return count(T::type());
    }
    template <class T>
    T* first() const {
        return static_cast<T*>(nth(T::type(), 0));
    }
    // Visits the live instances of t (children included) that existed when it began.
    template <class F>
    void with(const object_type& t, F&& f) const {
        const std::vector<Instance*>* list = members_of(t);
        if (!list) return;
        // By index: a creation inside f may grow the list and move it.
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            Instance* inst = (*list)[i];
            if (inst->alive_) f(*inst);
        }
    }
    template <class T, class F>
    void with(F&& f) {
        with(T::type(), [&](Instance& inst) { f(static_cast<T&>(inst)); });
    }
    void for_each(const std::function<void(Instance&)>& f);

    // --- Collision queries (live instances of t, children included, never `self`) ---
    // self's mask placed at (px, py) against the masks of instances of t.
    Instance* place_meeting(const Instance& self, double px, double py, const object_type& t) const;
    // A rectangle against bounding boxes.
    Instance* collision_rectangle(double x1, double y1, double x2, double y2, const object_type& t,
                                  const Instance* self = nullptr) const;
    // A segment against bounding boxes.
    Instance* collision_line(double x1, double y1, double x2, double y2, const object_type& t,
                             const Instance* self = nullptr) const;
    Instance* instance_nearest(double px, double py, const object_type& t) const;

    // --- Rooms ---
    // Leaves the current room (if any) and enters this one at once; for start-up.
    void start(room_id first_room);
    void start(std::string_view first_room) { start(rooms_.find(first_room)); }
    // Queued and applied at the end of the frame. False for a room the table lacks.
    bool room_goto(room_id r);
    // By name, for tools and tests; game code goes by the ids resolved at load.
    bool room_goto(std::string_view name) { return room_goto(rooms_.find(name)); }
    bool room_goto_next();
    // Applies a queued room change now; only between frames (the sim's goto).
    void apply_pending_room();
    room_id current_room() const { return room_index_; }
    const room_def& room() const { return rooms_.get(room_index_); }
    const std::string& room_name() const { return room().name; }
    double room_width() const { return room().width; }
    double room_height() const { return room().height; }
    const room_table& rooms() const { return rooms_; }
    const sprite_table& sprites() const { return sprites_; }

    // --- View and display ---
    view_rect view;
    double gui_w = 450, gui_h = 800;
    int display_w = 1080, display_h = 1920;
    // The render surface and the window the game asks for; 0 leaves the platform's own
    // choice. Backends read them between frames; one without a window ignores those.
    int surface_w = 0, surface_h = 0;
    int window_w = 0, window_h = 0;
    bool window_centre_requested = false;  // the backend centres the window, then clears it
    os_type os = os_type::other;
    // The frame rate the device could reach without the frame cap, as the platform
    // measures it; the sim takes it as a setting, so that runs stay reproducible.
    int fps_real = 60;
    // Room coordinates of the primary pointer, through the view.
    vec2 pointer_in_room() const;

    // --- Systems drawn by depth ---
    void add_system(world_system* s);
    void remove_system(world_system* s);

    // --- Services ---
    random_generator random;
    // Draws that only change how things look (particles), so that cosmetic changes never
    // shift the gameplay's random sequence.
    random_generator cosmetic_random;
    game_clock clock;
    debug_log log;
    input_state input;
    tween_service tweens;
    std::vector<std::string> messages;  // non-blocking message boxes shown
    // Shows a message box over the interface layer for message_frames frames from now
    // (runtime/core/message_box.hpp); the game goes on meanwhile. One box at a time: the
    // same text again restarts its time, another text takes its place, so that taps
    // repeated on a button never stack boxes over the screen. `messages` keeps every call.
    void show_message_async(std::string text);
    static constexpr long message_frames = 8 * room_speed;
    gfx::font_id message_font = gfx::no_font;  // the game's font for message boxes
    // A service reply for the next frame's first phase.
    void post_async(async_event e) { async_queue_.push_back(std::move(e)); }
    // Sound output; null until the game attaches one.
    voice_manager* audio = nullptr;
    // Folder of the player's saved files.
    std::string data_dir = ".";
    // The game's context; set once by the game before any instance exists.
    void set_context(world_context& c) { context_ = &c; }
    // The context as the game's own type, which the game derived from world_context.
    template <class Context>
    Context& context_as() const {
        static_assert(std::is_base_of_v<world_context, Context>);
        return static_cast<Context&>(*context_);
    }
    // The globals' field listing, for the tools.
    field_lister globals;
    // Names of sprites, sounds and rooms, for handle fields read or written as text.
    const handle_names* asset_names = nullptr;

    // --- Frame ---
    long frame() const { return frame_; }
    // Runs one whole frame. Drawing goes to c (any canvas implementation).
    void run_frame(gfx::canvas& c, int target_w, int target_h);
    // Hooks a test can use to watch the order of phases.
    std::function<void(const char* phase)> on_phase;
    // Drawn over the interface layer after the game's own drawing, before message boxes:
    // what a platform service puts on screen (an ad network's banner).
    std::function<void(gfx::canvas&)> on_draw_overlay;

  private:
    void phase(const char* name, void (world::*body)(Instance&));
    void do_begin_step(Instance& i) { i.on_begin_step(); }
    void do_alarms(Instance& i);
    void do_pointer(Instance& i);
    void do_step(Instance& i) { i.on_step(); }
    void do_end_step(Instance& i) { i.on_end_step(); }
    void do_animate(Instance& i);
    void draw_world(gfx::canvas& c);
    void draw_gui(gfx::canvas& c);
    void change_room(room_id r);
    void reclaim();
    // Each type's instances, children included, in creation order: a query about one
    // type visits only those. Kept sorted by type address for the look-up.
    struct type_members {
        const object_type* type;
        std::vector<Instance*> list;
        bool has_dead = false;  // an instance in the list was destroyed this frame
    };
    static constexpr std::size_t type_list_reserve = 16;
    static bool type_before(const std::unique_ptr<type_members>& m, const object_type* t) {
        return std::less<>()(m->type, t);
    }
    const std::vector<Instance*>* members_of(const object_type& t) const;
    type_members& members_for(const object_type& t);
    void join_type_lists(Instance& inst);
    // The first live instance of t, in creation order, that pred accepts.
    template <class P>
    Instance* first_of(const object_type& t, P&& pred) const {
        if (const std::vector<Instance*>* list = members_of(t))
            for (Instance* inst : *list)
                if (inst->alive_ && pred(*inst)) return inst;
        return nullptr;
    }
    void leave_type_lists();
    void apply_settings(Instance& inst, const placed_instance& p);

    const sprite_table& sprites_;
    const room_table& rooms_;
    world_context* context_ = nullptr;
    std::vector<const object_type*> types_;
    std::vector<std::unique_ptr<Instance>> instances_;
    std::vector<std::unique_ptr<type_members>> members_;  // boxed: a list stays put as types join
    struct draw_item {
        double depth;
        std::uint64_t order;
        Instance* inst;  // or
        world_system* sys;
    };
    std::vector<draw_item> draw_order_;  // reused each frame
    std::vector<Instance*> gui_order_;
    std::vector<std::pair<world_system*, std::uint64_t>> systems_;
    std::deque<async_event> async_queue_;
    struct shown_message {
        std::string text;
        long until;  // the first frame that no longer shows it
    };
    std::optional<shown_message> showing_;
    instance_id next_id_ = 100001;
    std::uint64_t next_order_ = 0;
    room_id room_index_{0};
    room_id pending_room_ = room_id::none;
    long frame_ = 0;
    bool started_ = false;
};

}  // namespace rt
