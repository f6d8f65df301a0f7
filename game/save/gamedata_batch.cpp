/*
 * Ties an open save store to the lifetime of an object: the constructor opens it, reads and writes
 * go to a single section, and the destructor closes it. The batch keeps only a reference, so the
 * store must outlive it.
 */
#include "game/save/gamedata_batch.hpp"

namespace snow {

namespace keys = save_keys;

gamedata_batch::gamedata_batch(kelsave_state& store) : store_(store) {
    kelsave_open(store_, std::string(keys::gamedata_file));
}

gamedata_batch::~gamedata_batch() {
    kelsave_close(store_);
}

double gamedata_batch::read(const keys::key_def& k) {
    return read(k.name, k.def);
}

double gamedata_batch::read(std::string_view key, double def) {
    return kelsave_read_real(store_, keys::section, key, def);
}

std::string gamedata_batch::read_text(std::string_view key, std::string_view def) {
    return kelsave_read_string(store_, keys::section, key, def);
}

void gamedata_batch::write(const keys::key_def& k, double value) {
    write(k.name, value);
}

void gamedata_batch::write(std::string_view key, double value) {
    kelsave_write_real(store_, keys::section, key, value);
}

void gamedata_batch::write_wallet(std::int64_t coins) {
    // With 70 coins in memory and an unsaved spend of 30, the file gets 100.
    write(keys::coins.name, static_cast<double>(coins + store_.unsaved_spend));
}

}  // namespace snow
