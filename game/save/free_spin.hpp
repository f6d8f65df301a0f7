// The daily free spin as the save file keeps it: "free spin" is 1 while one waits. The
// title raises it (daily_check.hpp); the wheel lowers it when it takes the spin.
#pragma once

namespace snow {

struct kelsave_state;

// Reads "free spin" in a batch of its own.
bool read_free_spin(kelsave_state& s);

}  // namespace snow
