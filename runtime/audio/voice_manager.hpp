// The voice manager: the game's side of sound. Voices start, change gain, loop and
// stop here, on game time: advance_frame() moves every voice on by one frame's samples
// (735 at 44100 Hz), so a one-shot ends after its length in frames whether or not a
// device is listening, and the headless simulator hears exactly what the desktop game
// would. The mixer it owns follows along on device time for whoever outputs sound.
//
// A fixed budget of voices: when it is full, a new voice takes the place of the lowest
// priority one; among equals the oldest one-shot, and a loop (the music, the wind) only
// when loops are all that remain at that priority. A new voice of lower priority than
// every playing one is refused. Voice ids count up and are never reused, so a stale id reads
// as "not playing" and its operations do nothing.
//
// Every sound started can be recorded (frame, name, gain) for the simulator's dump.
// Game thread only; the mixer guards what the device thread reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/audio/gain_ramp.hpp"
#include "runtime/audio/mixer.hpp"
#include "runtime/audio/sound_table.hpp"
#include "runtime/core/log.hpp"

namespace rt {

enum class voice_id : std::uint64_t { none = 0 };

struct sound_record {
    long frame = 0;    // the game frame the sound started in
    std::string name;  // the sound's name in the table
    double gain = 1;   // the gain the game gave it by the end of that frame
};

class voice_manager {
  public:
    static constexpr int default_budget = 32;
    static constexpr std::size_t default_max_records = 20000;

    // sounds must outlive the manager. budget is clamped to 1 .. mixer::slots.
    explicit voice_manager(const sound_table& sounds, int budget = default_budget,
                           debug_log* log = nullptr);
    voice_manager(const voice_manager&) = delete;
    voice_manager& operator=(const voice_manager&) = delete;

    // --- Voices ---
    // Starts a sound at gain 1. Returns none for an unknown sound or when refused for
    // its priority (larger is more important). A sound that failed to load plays as
    // silence: a one-shot lasts until the next frame, a loop until stopped.
    // `from` starts a one-shot that many samples in (clamped to the sound); it then ends
    // that much sooner.
    voice_id play(sound_id sound, int priority, bool loop, long from = 0);
    // Ramps linearly from the present gain to gain (>= 0) over ramp_ms milliseconds,
    // counted in samples (1 ms = 44 samples); ramp_ms <= 0 sets it at once.
    void set_gain(voice_id v, double gain, double ramp_ms);
    // The gain now, on game time; 0 for a voice that is not playing.
    double gain(voice_id v) const;
    // Where the last set_gain is heading (1 before any); 0 for a voice not playing.
    double target_gain(voice_id v) const;
    void stop(voice_id v);
    void stop_all(sound_id sound);  // every voice of that sound, no other
    void stop_everything();
    bool is_playing(sound_id sound) const;  // any voice of that sound
    bool voice_playing(voice_id v) const;
    sound_id voice_sound(voice_id v) const;  // none when not playing
    int voices_playing() const;
    int budget() const { return static_cast<int>(voices_.size()); }

    // Multiplies every voice; 0 is silence. Set at once.
    void set_master_gain(double g);
    double master_gain() const { return master_; }

    // --- Game time ---
    // The game's frame number, for the records. Call at the start of each frame.
    void begin_frame(long frame);
    // Moves every voice on by one frame and ends the one-shots whose length has
    // passed; then counts the frame. Call once at the end of each frame.
    void advance_frame();
    long frame() const { return frame_; }

    // --- Record of sounds started ---
    // Off by default. At most max_records are kept; the oldest go first.
    void set_recording(bool on, std::size_t max_records = default_max_records);
    bool recording() const { return recording_; }
    // Sounds of frames that have ended (a frame's sounds join once its gains are final).
    const std::deque<sound_record>& records() const { return records_; }
    std::vector<sound_record> take_records();
    long long records_dropped() const { return dropped_; }

    mixer& output_mixer() { return mixer_; }
    const sound_table& sounds() const { return sounds_; }

  private:
    struct voice {
        voice_id id = voice_id::none;
        sound_id sound = sound_id::none;
        int priority = 0;
        bool loop = false;
        long length = 0;  // samples
        long pos = 0;     // samples played, on game time
        gain_ramp gain;
        bool unheard = false;  // its sound waits for its samples: not in the mixer yet
    };
    struct pending_record {
        voice_id id;
        sound_record rec;
    };
    voice* find(voice_id v);
    const voice* find(voice_id v) const;
    static bool goes_before(const voice& a, const voice& b);
    void free_voice(voice& v, bool let_tail_play);
    void start_late(voice& x);  // hands an unheard voice to the mixer where it stands
    void flush_pending();

    const sound_table& sounds_;
    debug_log* log_;
    std::vector<voice> voices_;
    mixer mixer_;
    std::uint64_t next_id_ = 1;
    double master_ = 1;
    long frame_ = 0;
    bool warned_unknown_ = false;

    bool recording_ = false;
    std::size_t max_records_ = default_max_records;
    std::vector<pending_record> pending_;
    std::deque<sound_record> records_;
    long long dropped_ = 0;
};

}  // namespace rt
