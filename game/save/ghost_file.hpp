// The day's best run as a ghost: the rider's x every `step` pixels of distance down the
// slope, and where the run ended. Kept as ghost.dat in the data folder, written whole
// through the saves' atomic path (a kill leaves the old ghost or the new one, never half).
//
// The file: "SRGH", version (1 byte), day YYYYMMDD (4), step in pixels (2), crashed (1),
// end distance in half pixels (4), sample count (4), then each x in half pixels as
// the difference from the one before, zigzag-coded in 7-bit groups (one byte while the
// rider moves under 32 pixels a sample), and last an FNV-1a check over everything before
// it (4). Numbers are little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/store/atomic_file.hpp"

namespace snow {

class save_notices;

struct ghost_track {
    std::int64_t day = 0;     // YYYYMMDD
    int step = 32;            // pixels of distance between samples
    std::vector<double> xs;   // x at distance 0, step, 2 step ...; half pixels
    double end_distance = 0;  // where the run ended
    bool crashed = true;      // it ended in a fall (and fades out where it fell)

    static constexpr double quantum = 0.5;
    static double quantise(double x);
    // The x at a distance between 0 and the last sample, the samples joined by straight
    // lines; the last sample's beyond it.
    double x_at(double distance) const;
};

inline constexpr const char* ghost_file_name = "ghost.dat";
inline constexpr int ghost_version = 1;

std::string encode_ghost(const ghost_track& t);
// The track, or nullopt with `why` saying what is wrong: too short, not a ghost, a
// version this build does not read, a failed check, a sample cut short, bytes after it.
std::optional<ghost_track> decode_ghost(const std::string& bytes, std::string* why = nullptr);

// The ghost in data_dir/ghost.dat; none when the file is missing. A damaged file is set
// aside and told through `notices` (once), never a crash.
std::optional<ghost_track> load_ghost(const std::string& data_dir, save_notices* notices,
                                      rt::file_ops* ops = nullptr);
// Writes it whole; a failure is told and the previous ghost stays.
bool save_ghost(const std::string& data_dir, const ghost_track& t, save_notices* notices,
                rt::file_ops* ops = nullptr);

}  // namespace snow
