// The voice manager: the voice budget, game-time bookkeeping and the record.
#include "runtime/audio/voice_manager.hpp"

#include <algorithm>

namespace rt {

voice_manager::voice_manager(const sound_table& sounds, int budget, debug_log* log)
    : sounds_(sounds), log_(log) {
    // At least one voice even for a budget of 0: play looks at voices_[0] when it finds no free
    // slot.
    voices_.resize(static_cast<std::size_t>(std::clamp(budget, 1, mixer::slots)));
}

voice_manager::voice* voice_manager::find(voice_id v) {
    if (v == voice_id::none) return nullptr;
    for (voice& x : voices_)
        if (x.id == v) return &x;
    return nullptr;
}

const voice_manager::voice* voice_manager::find(voice_id v) const {
    return const_cast<voice_manager*>(this)->find(v);
}

// Which of two playing voices a full budget drops first: the lower priority; among equals a
// one-shot before a loop, since the loops (music, ambience) started first and would
// otherwise always be the oldest; then the older.
bool voice_manager::goes_before(const voice& a, const voice& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    if (a.loop != b.loop) return !a.loop;
    // Ids are handed out in rising order, so the smaller one started earlier.
    return a.id < b.id;
}

void voice_manager::free_voice(voice& v, bool let_tail_play) {
    const auto id = static_cast<std::uint64_t>(v.id);
    if (let_tail_play)
        mixer_.release(id);
    else
        mixer_.stop(id);
    // Resetting the voice sets its id back to none, which marks the slot free; the mixer calls
    // above therefore use the id copied first.
    v = voice{};
}

voice_id voice_manager::play(sound_id sound, int priority, bool loop, long from) {
    if (!sounds_.valid(sound)) {
        if (!warned_unknown_ && log_ != nullptr)
            log_->write("audio: play of a sound the table does not hold (id " +
                        std::to_string(static_cast<int>(sound)) + ")");
        warned_unknown_ = true;
        return voice_id::none;
    }
    voice* slot = nullptr;
    for (voice& x : voices_)
        if (x.id == voice_id::none) {
            slot = &x;
            break;
        }
    if (slot == nullptr) {
        voice* victim = &voices_[0];
        for (voice& x : voices_)
            if (goes_before(x, *victim)) victim = &x;
        // Only a strictly lower priority is refused. With every voice at priority 5, a new 5 takes
        // the place of the one goes_before picks, while a 4 gets no voice and stops nothing.
        if (priority < victim->priority) return voice_id::none;
        free_voice(*victim, false);
        slot = victim;
    }
    const sound_data& data = sounds_.data(sound);
    slot->id = static_cast<voice_id>(next_id_++);
    slot->sound = sound;
    slot->priority = priority;
    slot->loop = loop;
    slot->length = sounds_.length(sound);
    // A start past the end is pulled back to the last sample: for length 1000, from 5000 becomes
    // 999. An empty sound starts at 0, and a loop ignores from.
    slot->pos = loop ? 0 : std::clamp(from, 0L, std::max(0L, slot->length - 1));
    slot->gain.set(1);
    // A sound still waiting for its samples goes on on game time, and joins the mixer where
    // it stands once they are there (advance_frame).
    slot->unheard = !sounds_.ready(sound);
    if (!slot->unheard)
        mixer_.start(static_cast<std::uint64_t>(slot->id), &data, loop, 1, slot->pos);
    if (recording_) {
        // A game that never ends its frames must not grow this without bound either.
        if (pending_.size() >= max_records_) flush_pending();
        // Held back until the frame ends, so that a set_gain in the same frame can still correct
        // the gain of 1 noted here.
        pending_.push_back({slot->id, sound_record{frame_, sounds_.name(sound), 1}});
    }
    return slot->id;
}

void voice_manager::start_late(voice& x) {
    const auto id = static_cast<std::uint64_t>(x.id);
    mixer_.start(id, &sounds_.data(x.sound), x.loop, x.gain.value(), x.pos);
    // The mixer gets only the rest of a running ramp: with 1470 of 4410 samples done, the target
    // is reached in 2940 more.
    if (x.gain.active()) mixer_.set_gain(id, x.gain.to, x.gain.length - x.gain.done);
    x.unheard = false;
}

void voice_manager::set_gain(voice_id v, double g, double ramp_ms) {
    if (!(g > 0)) g = 0;  // negative and NaN gains are silence
    // Done before the voice is looked up, so a sound started and already stopped within this frame
    // still has its record corrected.
    for (pending_record& p : pending_)
        if (p.id == v) p.rec.gain = g;
    voice* x = find(v);
    if (x == nullptr) return;
    const long n = ramp_samples(ramp_ms);
    x->gain.start(g, n);
    mixer_.set_gain(static_cast<std::uint64_t>(v), g, n);
}

double voice_manager::gain(voice_id v) const {
    const voice* x = find(v);
    return x ? x->gain.value() : 0;
}

double voice_manager::target_gain(voice_id v) const {
    const voice* x = find(v);
    return x ? x->gain.to : 0;
}

void voice_manager::stop(voice_id v) {
    if (voice* x = find(v)) free_voice(*x, false);
}

void voice_manager::stop_all(sound_id sound) {
    // Freeing resets the slot in place and never shrinks voices_, so the loop can go on.
    for (voice& x : voices_)
        if (x.id != voice_id::none && x.sound == sound) free_voice(x, false);
}

void voice_manager::stop_everything() {
    for (voice& x : voices_)
        if (x.id != voice_id::none) free_voice(x, false);
}

bool voice_manager::is_playing(sound_id sound) const {
    for (const voice& x : voices_)
        if (x.id != voice_id::none && x.sound == sound) return true;
    return false;
}

bool voice_manager::voice_playing(voice_id v) const {
    return find(v) != nullptr;
}

sound_id voice_manager::voice_sound(voice_id v) const {
    const voice* x = find(v);
    return x ? x->sound : sound_id::none;
}

int voice_manager::voices_playing() const {
    int n = 0;
    for (const voice& x : voices_) n += x.id != voice_id::none;
    return n;
}

void voice_manager::set_master_gain(double g) {
    master_ = g > 0 ? g : 0;
    mixer_.set_master_gain(master_);
}

void voice_manager::begin_frame(long f) {
    // Beginning the same frame again keeps the pending records open to gain changes.
    if (f != frame_) flush_pending();
    frame_ = f;
}

void voice_manager::advance_frame() {
    flush_pending();
    for (voice& x : voices_) {
        if (x.id == voice_id::none) continue;
        // Joins before this frame's advance, so the mixer starts from the position and gain the
        // voice holds at the frame's beginning.
        if (x.unheard && sounds_.ready(x.sound)) start_late(x);
        x.gain.advance(samples_per_frame);
        x.pos += samples_per_frame;
        // A one-shot of 1000 samples stands at 735 after one frame and ends on the second, at
        // 1470; a loop of that length goes on from 470. An empty one-shot ends on its first
        // advance, while an empty loop holds its slot until it is stopped or displaced.
        if (x.pos < x.length) continue;
        if (!x.loop)
            free_voice(x, true);
        else
            x.pos = x.length > 0 ? x.pos % x.length : 0;  // keeps long sessions in range
    }
    ++frame_;
}

void voice_manager::set_recording(bool on, std::size_t max_records) {
    recording_ = on;
    max_records_ = std::max<std::size_t>(1, max_records);
    // Turning recording off discards what is still pending, but records already flushed stay for
    // take_records.
    if (!on) pending_.clear();
    while (records_.size() > max_records_) {
        records_.pop_front();
        ++dropped_;
    }
}

void voice_manager::flush_pending() {
    for (pending_record& p : pending_) {
        records_.push_back(std::move(p.rec));
        // Trimmed after each push, so the newest records survive: with a limit of 3, three held
        // and two pending, the two oldest go and dropped_ rises by 2.
        if (records_.size() > max_records_) {
            records_.pop_front();
            ++dropped_;
        }
    }
    pending_.clear();
}

std::vector<sound_record> voice_manager::take_records() {
    // Takes flushed records only; those of the current frame stay pending, and dropped_ keeps its
    // count.
    std::vector<sound_record> out(std::make_move_iterator(records_.begin()),
                                  std::make_move_iterator(records_.end()));
    records_.clear();
    return out;
}

}  // namespace rt
