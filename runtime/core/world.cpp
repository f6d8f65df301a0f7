/*
 * Owns the instances of a game world and drives them through rooms and frames. Creating an
 * instance gives it a rising id and enters it in one list for its own type and one for each parent
 * type, which the queries search. The destroyed stay in memory, marked dead and passed over, until
 * reclaim() frees them at the end of the frame or at a room change. run_frame() delivers service
 * replies, runs the handlers phase by phase, draws the world and then the interface, and only then
 * changes room, so no handler loses its room halfway.
 */
#include "runtime/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/core/message_box.hpp"

namespace rt {

const char* os_name(os_type os) {
    switch (os) {
        case os_type::android:
            return "android";
        case os_type::ios:
            return "ios";
        default:
            return "other";
    }
}

// Compares against os_name(), so the two directions cannot disagree. An unknown name leaves out as
// it was.
bool os_from_name(std::string_view name, os_type& out) {
    for (os_type os : {os_type::other, os_type::android, os_type::ios}) {
        if (name == os_name(os)) {
            out = os;
            return true;
        }
    }
    return false;
}

world::world(const sprite_table& sprites, const room_table& rooms)
    : sprites_(sprites), rooms_(rooms) {}

// The clean-up handlers run here, while the world's members still exist for them to use.
world::~world() {
    for (auto& inst : instances_) inst->destroy();
}

// The first type registered under a name keeps it; a later one is ignored. Only the pointer is
// stored, so t must outlive the world, as the static made by RT_OBJECT does.
void world::register_type(const object_type& t) {
    if (find_type(t.name)) return;
    types_.push_back(&t);
    // Its list and its parents' exist from start-up, so that the first of a kind made in
    // a run allocates no more than the next one does.
    for (const object_type* p = &t; p; p = p->parent)
        members_for(*p).list.reserve(type_list_reserve);
}

const object_type* world::find_type(std::string_view name) const {
    for (const object_type* t : types_)
        if (name == t->name) return t;
    return nullptr;
}

// Stops at the first placement that names an unknown type or a setting its fields refuse. The
// probe never joins a world: neither on_join_world nor on_create runs, and w() must not be used on
// it.
bool world::check_rooms(std::string& error) const {
    for (int r = 0; r < rooms_.size(); ++r) {
        for (const placed_instance& p : rooms_.get(room_id{r}).instances) {
            const std::string where = rooms_.source() + " line " + std::to_string(p.line) + ": ";
            const object_type* t = find_type(p.object);
            // A type without a factory, such as Instance itself, cannot be placed in a room.
            if (!t || !t->make) {
                error = where + "unknown object '" + p.object + "'";
                return false;
            }
            // A detached instance of the type takes the settings as a created one would.
            const std::unique_ptr<Instance> probe = t->make();
            const field_lister fields = fields_of(*probe);
            for (const auto& [name, value] : p.settings) {
                std::string why;
                if (!set_field(fields, name, value, why, asset_names)) {
                    error = where + p.object + ": " + why;
                    return false;
                }
            }
        }
    }
    return true;
}

// The instance is in both the main list and the type lists before its handlers run, so on_create
// can already find it. The reference outlives later growth of the list, which moves only the
// owning pointers. on_create may destroy the instance, so callers check alive_ before going on
// with it.
Instance& world::create(const object_type& t, double px, double py) {
    std::unique_ptr<Instance> made = t.make();
    Instance& inst = *made;
    inst.world_ = this;
    inst.id = next_id_++;
    // Drawing systems take their numbers from the same counter, which ranks them against instances
    // of equal depth.
    inst.order_ = next_order_++;
    inst.x = inst.xstart = inst.xprevious = px;
    inst.y = inst.ystart = inst.yprevious = py;
    instances_.push_back(std::move(made));
    join_type_lists(inst);
    inst.on_join_world();
    inst.on_create();
    return inst;
}

Instance* world::find(instance_id id) const {
    if (id == noone) return nullptr;
    // Ids grow with creation order, so the list is sorted by id.
    auto it = std::lower_bound(
        instances_.begin(), instances_.end(), id,
        [](const std::unique_ptr<Instance>& p, instance_id v) { return p->id < v; });
    // An id whose instance was freed lands on the next larger one, hence the comparison; one
    // destroyed but not yet freed counts as gone.
    if (it == instances_.end() || (*it)->id != id || !(*it)->alive_) return nullptr;
    return it->get();
}

// Returns nullptr for a type that has no list yet; unlike members_for(), it never adds one.
const std::vector<Instance*>* world::members_of(const object_type& t) const {
    const auto it = std::lower_bound(members_.begin(), members_.end(), &t, type_before);
    return it != members_.end() && (*it)->type == &t ? &(*it)->list : nullptr;
}

world::type_members& world::members_for(const object_type& t) {
    auto it = std::lower_bound(members_.begin(), members_.end(), &t, type_before);
    // Inserting at the lower bound keeps members_ sorted for the next search. Each entry has its
    // own allocation, so references to a list survive insertions.
    if (it == members_.end() || (*it)->type != &t)
        it = members_.insert(it, std::make_unique<type_members>(type_members{&t, {}}));
    return **it;
}

// One entry per ancestor lets a query for a parent type find its children without testing types.
// Each list is in creation order, since instances join as they are made.
void world::join_type_lists(Instance& inst) {
    for (const object_type* t = &inst.object(); t; t = t->parent)
        members_for(*t).list.push_back(&inst);
}

// Before the dead are freed: only the lists that held one are combed.
void world::leave_type_lists() {
    bool any = false;
    for (const auto& inst : instances_) {
        if (inst->alive_) continue;
        any = true;
        // The dead instance is in the list of each of its ancestors, so all of those are marked,
        // not just its own.
        for (const object_type* t = &inst->object(); t; t = t->parent)
            members_for(*t).has_dead = true;
    }
    if (!any) return;
    for (const auto& m : members_) {
        if (!m->has_dead) continue;
        // The test reads through the pointers, so it must come before the instances are freed. The
        // survivors keep their order.
        std::erase_if(m->list, [](const Instance* i) { return !i->alive_; });
        m->has_dead = false;
    }
}

int world::count(const object_type& t) const {
    int n = 0;
    with(t, [&](const Instance&) { ++n; });
    return n;
}

// k counts living instances from 0, and a dead one uses up no number: with a dead instance, A and
// B in the list, k = 1 gives B. A k that is negative or too large gives nullptr.
Instance* world::nth(const object_type& t, int k) const {
    if (const std::vector<Instance*>* list = members_of(t))
        for (Instance* inst : *list)
            if (inst->alive_ && k-- == 0) return inst;
    return nullptr;
}

void world::for_each(const std::function<void(Instance&)>& f) {
    // The size is taken first, so instances that f creates are not visited in this pass. Indexing
    // rather than iterating lets the list grow meanwhile.
    const size_t n = instances_.size();
    for (size_t i = 0; i < n; ++i)
        if (instances_[i]->alive_) f(*instances_[i]);
}

// Tries self's mask as if it stood at (px, py), without moving it. The other instances are tested
// where they are, and self never meets itself.
Instance* world::place_meeting(const Instance& self, double px, double py,
                               const object_type& t) const {
    if (!self.has_mask()) return nullptr;
    const quad mine = self.mask_quad_at(px, py);
    return first_of(t, [&](const Instance& inst) {
        return &inst != &self && inst.has_mask() && mine.overlaps(inst.mask_quad());
    });
}

// Tests bounding boxes where place_meeting() tests the turned masks, so a rotated instance can be
// hit at a corner its mask does not reach. A null self leaves nobody out.
Instance* world::collision_rectangle(double x1, double y1, double x2, double y2,
                                     const object_type& t, const Instance* self) const {
    const rect r = rect::from_corners(x1, y1, x2, y2);
    return first_of(t, [&](const Instance& inst) {
        return &inst != self && inst.has_mask() && r.overlaps(inst.bbox());
    });
}

Instance* world::collision_line(double x1, double y1, double x2, double y2, const object_type& t,
                                const Instance* self) const {
    return first_of(t, [&](const Instance& inst) {
        return &inst != self && inst.has_mask() && segment_hits_rect(x1, y1, x2, y2, inst.bbox());
    });
}

// Measures to each instance's position, not to its mask, so instances without a mask count too.
Instance* world::instance_nearest(double px, double py, const object_type& t) const {
    Instance* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    with(t, [&](Instance& inst) {
        const double d = std::hypot(inst.x - px, inst.y - py);
        if (d < best_d) {  // ties keep the earlier-created instance
            best_d = d;
            best = &inst;
        }
    });
    return best;
}

// An invalid room falls back to the first one, so the table must hold at least one. The change
// happens at once, without waiting for the end of a frame.
void world::start(room_id first_room) {
    change_room(rooms_.valid(first_room) ? first_room : room_id{0});
    started_ = true;
}

// Only notes the wish; run_frame() carries it out after drawing. The last valid request in a frame
// wins, and a refused one leaves an earlier one standing.
bool world::room_goto(room_id r) {
    if (!rooms_.valid(r)) return false;
    pending_room_ = r;
    return true;
}

bool world::room_goto_next() {
    const room_id next{index_of(room_index_) + 1};
    if (!rooms_.valid(next)) return false;
    pending_room_ = next;
    return true;
}

void world::apply_pending_room() {
    if (pending_room_ == room_id::none) return;
    const room_id next = pending_room_;
    // Cleared before the change, so that a room_goto() made by a handler of the new room is kept
    // for the next frame.
    pending_room_ = room_id::none;
    change_room(next);
}

// Scales from interface to room coordinates through the view. With a view 450 wide at x = 100 and
// an interface 900 wide, a touch at 200 gives 100 + 200 * 0.5 = 200. An interface without a size
// counts as scale 1.
vec2 world::pointer_in_room() const {
    const touch_point& t = input.touch(0);
    const double sx = gui_w > 0 ? view.w / gui_w : 1;
    const double sy = gui_h > 0 ? view.h / gui_h : 1;
    return {view.x + t.x * sx, view.y + t.y * sy};
}

void world::show_message_async(std::string text) {
    log.write("message: " + text);
    // A new message replaces the one showing. The text is copied here because the list below takes
    // the original.
    showing_ = shown_message{text, frame_ + message_frames};
    messages.push_back(std::move(text));
}

// An instance created during a phase first takes part in the next one; one destroyed by an earlier
// instance's handler is skipped.
void world::phase(const char* name, void (world::*body)(Instance&)) {
    if (on_phase) on_phase(name);
    const size_t n = instances_.size();
    for (size_t i = 0; i < n; ++i) {
        Instance* inst = instances_[i].get();
        if (inst->alive_) (this->*body)(*inst);
    }
}

// An alarm set to 2 goes to 1 on the first pass and fires on the second. Since k rises, a handler
// that sets a higher-numbered alarm has it counted down in this same pass, while a lower one waits
// for the next frame.
void world::do_alarms(Instance& inst) {
    // Most instances have no alarm running: one look at all of them, without a branch
    // each, before the count-down.
    bool running = false;
    for (const int a : inst.alarm) running |= a > 0;
    if (!running) return;
    for (int k = 0; k < Instance::alarm_count; ++k) {
        int& a = inst.alarm[static_cast<size_t>(k)];
        if (a <= 0) continue;
        if (--a == 0) {
            // Stopped before the handler runs, so that the handler can set the same alarm again.
            a = -1;
            inst.on_alarm(k);
            if (!inst.alive_) return;
        }
    }
}

void world::do_pointer(Instance& inst) {
    const touch_point& t = input.touch(0);
    // No finger on the screen, none just lifted, and not over this one before: nothing
    // below would happen.
    if (!t.down && !t.released && !inst.pointer_over_) return;
    // Without a mask an instance gets no pointer event at all, not even
    // on_pointer_released_anywhere.
    if (!inst.has_mask()) return;
    const vec2 p = pointer_in_room();
    // The frame of the lift still counts as over, so that on_pointer_released can reach the
    // instance. A lift inside the box then clears the flag without calling on_pointer_leave.
    const bool over = (t.down || t.released) && inst.bbox().contains(p.x, p.y);
    if (over && !inst.pointer_over_) inst.on_pointer_enter();
    if (!over && inst.pointer_over_ && inst.alive_) inst.on_pointer_leave();
    inst.pointer_over_ = over;
    if (inst.alive_ && over && t.pressed) inst.on_pointer_pressed();
    if (inst.alive_ && over && t.released) inst.on_pointer_released();
    if (inst.alive_ && t.released) inst.on_pointer_released_anywhere();
    // A finger lifted is no longer over anything.
    if (t.released && !t.down) inst.pointer_over_ = false;
}

void world::do_animate(Instance& inst) {
    // Taken after the step phases, so the next frame's handlers see where the instance stood at
    // the end of this one. This happens even without a valid sprite.
    inst.xprevious = inst.x;
    inst.yprevious = inst.y;
    if (!sprites_.valid(inst.sprite_index)) return;
    const sprite_def& s = sprites_.get(inst.sprite_index);
    inst.image_index += inst.image_speed * s.speed;
    const double n = s.frames;
    if (inst.image_index >= n) {
        // Drops whole loops at once: 9.5 with 4 frames loses 4 * 2 and becomes 1.5.
        // on_animation_end runs once however many loops were passed.
        inst.image_index -= n * std::floor(inst.image_index / n);
        inst.on_animation_end();
    } else if (inst.image_index < 0) {
        // Playing backwards, -0.5 with 4 frames becomes 3.5.
        inst.image_index += n * std::ceil(-inst.image_index / n);
        // A tiny negative index plus n can round to n itself, which is past the last frame.
        if (inst.image_index >= n) inst.image_index = 0;
        inst.on_animation_end();
    }
}

// Removing it first keeps a system from being listed twice; adding it again gives it a new place
// in the order. The world does not own it, so it must be removed before it is deleted.
void world::add_system(world_system* s) {
    remove_system(s);
    systems_.emplace_back(s, next_order_++);
}

void world::remove_system(world_system* s) {
    std::erase_if(systems_, [s](const auto& entry) { return entry.first == s; });
}

void world::draw_world(gfx::canvas& c) {
    if (on_phase) on_phase("draw");
    c.begin_world(view.x, view.y, view.w, view.h);
    draw_order_.clear();
    gui_order_.clear();
    for (auto& inst : instances_)
        if (inst->alive_ && inst->visible)
            draw_order_.push_back({inst->depth, inst->order_, inst.get(), nullptr});
    for (const auto& [sys, order] : systems_)
        draw_order_.push_back({sys->system_depth(), order, nullptr, sys});
    // Larger depth first; equal depths keep creation order.
    std::sort(draw_order_.begin(), draw_order_.end(), [](const draw_item& a, const draw_item& b) {
        // The order numbers are unique, so the result is fixed although std::sort is not stable.
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const draw_item& d : draw_order_) {
        if (d.sys) {
            d.sys->system_draw(c);
        } else {
            // Noted for draw_gui(), which must therefore run after this. The pointers hold until
            // then because nothing is freed before the frame is drawn.
            gui_order_.push_back(d.inst);
            if (d.inst->alive_) d.inst->on_draw(c);
        }
    }
}

// Three full passes, so every instance's begin handler comes before the first normal one. Life and
// visibility are checked each time, as any draw handler may change them.
void world::draw_gui(gfx::canvas& c) {
    if (on_phase) on_phase("draw_gui");
    c.begin_gui(gui_w, gui_h);
    // The interface layer keeps the same depth order as the world layer.
    for (Instance* inst : gui_order_)
        if (inst->alive_ && inst->visible) inst->on_draw_gui_begin(c);
    for (Instance* inst : gui_order_)
        if (inst->alive_ && inst->visible) inst->on_draw_gui(c);
    for (Instance* inst : gui_order_)
        if (inst->alive_ && inst->visible) inst->on_draw_gui_end(c);
    if (on_draw_overlay) on_draw_overlay(c);
    // Message boxes lie over everything the game draws.
    if (showing_ && showing_->until <= frame_) showing_.reset();
    if (showing_) draw_message_boxes(c, {showing_->text}, gui_w, message_font);
}

// A setting that fails is logged and the rest still apply, whereas check_rooms() stops at the
// first.
void world::apply_settings(Instance& inst, const placed_instance& p) {
    const field_lister fields = fields_of(inst);
    for (const auto& [name, value] : p.settings) {
        std::string error;
        if (!set_field(fields, name, value, error, asset_names))
            log.write(rooms_.source() + " line " + std::to_string(p.line) + ": " + error);
    }
}

void world::change_room(room_id index) {
    // Leaving: every instance that is not persistent goes, with its clean-up.
    for (auto& inst : instances_)
        if (inst->alive_ && !inst->persistent) inst->destroy();
    // Frees the old room's instances before the new ones are made. Both callers get here outside
    // any loop over the instances.
    reclaim();
    room_index_ = index;
    const room_def& r = room();
    view = {0, 0, double(r.view_w), double(r.view_h)};
    for (const placed_instance& p : r.instances) {
        const object_type* t = find_type(p.object);
        if (!t) {
            log.write(rooms_.source() + " line " + std::to_string(p.line) + ": unknown object " +
                      p.object);
            continue;
        }
        Instance& inst = create(*t, p.x, p.y);
        if (inst.alive_) apply_settings(inst, p);
    }
    if (on_phase) on_phase("room_start");
    // Persistent instances carried over get on_room_start too; those created by these handlers do
    // not.
    const size_t n = instances_.size();
    for (size_t i = 0; i < n; ++i)
        if (instances_[i]->alive_) instances_[i]->on_room_start();
}

void world::reclaim() {
    // The type lists hold plain pointers, so they must let go before the owners are erased.
    // Erasing keeps the order, on which find() relies.
    leave_type_lists();
    std::erase_if(instances_, [](const std::unique_ptr<Instance>& p) { return !p->alive_; });
}

void world::run_frame(gfx::canvas& c, int target_w, int target_h) {
    input.begin_frame();
    if (on_phase) on_phase("async");
    while (!async_queue_.empty()) {
        // Copied and taken off the queue before delivery, so handlers may queue further events;
        // those are delivered in this same loop.
        const async_event e = async_queue_.front();
        async_queue_.pop_front();
        for_each([&](Instance& inst) { inst.on_async(e); });
    }
    if (on_phase) on_phase("tweens");
    tweens.advance(*this);
    phase("begin_step", &world::do_begin_step);
    phase("alarms", &world::do_alarms);
    phase("pointer", &world::do_pointer);
    phase("step", &world::do_step);
    phase("end_step", &world::do_end_step);
    phase("animate", &world::do_animate);
    for (const auto& entry : systems_) entry.first->system_step();
    c.begin_frame(target_w, target_h);
    draw_world(c);
    draw_gui(c);
    c.end_frame();
    apply_pending_room();
    // Needed even after a room change, which frees only the old room's dead: a new instance may
    // already have destroyed itself.
    reclaim();
    clock.advance_frame();
    ++frame_;
}

}  // namespace rt
