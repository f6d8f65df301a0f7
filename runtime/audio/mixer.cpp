// The mixer's voices and its mix loop.
#include "runtime/audio/mixer.hpp"

#include <algorithm>

namespace rt {

// The caller must hold mutex_, and use the pointer only while it does. Free slots carry id 0, so
// looking up 0 would find one of them.
mixer::voice_slot* mixer::find(std::uint64_t voice) {
    if (voice == 0) return nullptr;
    for (voice_slot& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void mixer::start(std::uint64_t voice, const sound_data* data, bool loop, double gain, long from) {
    if (voice == 0 || data == nullptr) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // A free slot, else the oldest released tail, else the oldest voice of all (only
    // when the caller runs more voices than the slots, which the voice manager never does).
    voice_slot* pick = nullptr;
    for (voice_slot& v : voices_)
        if (v.id == 0) {
            pick = &v;
            break;
        }
    // The smallest id counts as the oldest, which needs a caller that hands out rising ids.
    if (pick == nullptr)
        for (voice_slot& v : voices_)
            if (v.released && (pick == nullptr || v.id < pick->id)) pick = &v;
    if (pick == nullptr)
        for (voice_slot& v : voices_)
            if (pick == nullptr || v.id < pick->id) pick = &v;
    *pick = voice_slot{};
    pick->id = voice;
    pick->data = data;
    pick->loop = loop;
    // Only the lower end is held here. A start at or past the sound's end is met in mix_voice,
    // which ends a one-shot and takes a loop back to 0.
    pick->pos = std::max(0L, from);
    pick->gain.set(gain);
}

void mixer::set_gain(std::uint64_t voice, double target, long ramp_samples) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The ramp leaves from the gain reached so far, so a change in the middle of a ramp makes no
    // jump. An id that no longer has a slot is ignored.
    if (voice_slot* v = find(voice)) v->gain.start(target, ramp_samples);
}

void mixer::stop(std::uint64_t voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice_slot* v = find(voice)) *v = voice_slot{};
}

void mixer::release(std::uint64_t voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voice_slot* v = find(voice)) {
        v->released = true;
        // Without this a released loop would never reach an end, and its slot would come free only
        // by being taken over.
        v->loop = false;
    }
}

void mixer::stop_all() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.fill(voice_slot{});
}

void mixer::set_master_gain(double g) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The comparison also turns NaN into 0.
    master_ = g > 0 ? g : 0;
}

int mixer::sounding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const voice_slot& v : voices_) n += v.id != 0;
    return n;
}

// Adds one voice into out, with mutex_ held by mix(). A one-shot that runs out frees its own slot
// by resetting it, so v must not be used after that.
void mixer::mix_voice(voice_slot& v, float* out, int frames) {
    const long len = v.data->length();
    if (len == 0) {
        // A sound that failed to load: a one-shot is over at once, a loop is silence.
        if (!v.loop)
            v = voice_slot{};
        else
            v.gain.advance(frames);
        return;
    }
    const std::int16_t* s = v.data->samples.data();
    const bool stereo = v.data->channels == 2;
    constexpr float scale = 1.0f / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        // Tested before the read, so a one-shot whose last sample ends a buffer keeps its slot
        // until the next mix.
        if (v.pos >= len) {
            if (!v.loop) {
                v = voice_slot{};
                return;
            }
            v.pos = 0;
        }
        // Read per sample, so that a ramp ends on the very sample it should.
        const float g = static_cast<float>(v.gain.value()) * scale;
        v.gain.advance(1);
        const std::size_t k = static_cast<std::size_t>(stereo ? 2 * v.pos : v.pos);
        const float l = s[k] * g;
        const float r = stereo ? s[k + 1] * g : l;
        out[2 * i] += l;
        out[2 * i + 1] += r;
        ++v.pos;
    }
}

void mixer::mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    // The voices add to what is there, so the buffer has to start at zero.
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (voice_slot& v : voices_)
            if (v.id != 0) mix_voice(v, out, frames);
        const float m = static_cast<float>(master_);
        // The voices are mixed even when muted, so that positions and ramps move on and the sound
        // comes back where it would have been. The limiter is left out for such buffers.
        if (m == 0.0f) {
            std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
        } else {
            for (int i = 0; i < 2 * frames; ++i) out[i] *= m;
            limiter_.process(out, frames);
            // Runs after the limiter, as the last bound on what the device gets.
            for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
        }
    }
    // Counts muted buffers too. The counter is atomic, so it needs no lock.
    frames_mixed_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace rt
