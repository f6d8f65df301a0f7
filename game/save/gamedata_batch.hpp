// One batch of reads and writes of "gamedata.ini": the store opens when the batch is made
// and saves and closes when it goes, so no handler can forget the close, and a handler
// that only reads still leaves the store closed. Keys are named through save_keys.
//
// The wallet's key has one writer, write_wallet, with one rule: the stake of a spin still
// turning is counted back in (kelsave_state::unsaved_spend), so that the file never holds
// the cost of a spin without its prize, whichever handler saves the wallet meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"

namespace snow {

class gamedata_batch {
  public:
    explicit gamedata_batch(kelsave_state& store);
    ~gamedata_batch();
    gamedata_batch(const gamedata_batch&) = delete;
    gamedata_batch& operator=(const gamedata_batch&) = delete;

    // A number of section "save1", or the key's default when it is missing or no number.
    double read(const save_keys::key_def& k);
    double read(std::string_view key, double def);
    std::string read_text(std::string_view key, std::string_view def);

    // Any key of section "save1" but the wallet's.
    void write(const save_keys::key_def& k, double value);
    void write(std::string_view key, double value);
    // The wallet as the game holds it in memory.
    void write_wallet(std::int64_t coins);

  private:
    kelsave_state& store_;
};

}  // namespace snow
