// The encoded key-value store behind "gamedata.ini". It looks like an INI file: a value
// is addressed by a section and a key, held in the map under the full key
// "section:key". Every value outside the store's own section "KELSAVE" is encoded:
// base64, then a character shift over printable ASCII keyed by the SHA-1 of the full key
// and kelsave_extra_key, then base64 again. Files whose "KELSAVE:ENCODING" is not 1 keep
// the old encoding, base64 alone, for as long as they exist.
//
// Callers open a file, read or write a few keys and close it within one handler; the
// close saves the whole map (crash-safe, with a backup; see runtime/store). The state
// that the game keeps between calls lives in a kelsave_state owned by the caller, so two
// games can each have their own. Every step writes its diagnostic line to the debug log.
//
// A file counts as found only when it (or its backup) was loaded; a new store starts in
// the current encoding. A file that exists but cannot be read at all is held: it is left
// as it is and no close of that state saves over it, since the game's values did not
// come from it; so is a file of a newer version than this build reads. A held file, a
// damaged one set aside and a failed save are told to the player once (notices).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/save/save_notices.hpp"
#include "runtime/core/log.hpp"
#include "runtime/store/atomic_file.hpp"
#include "runtime/store/map_file.hpp"
#include "runtime/store/number_text.hpp"

namespace snow {

// A section, key, value or default: text as given, or a number in its saved form (a whole
// number without a decimal point, any other with two decimals; true is 1).
class kelsave_text {
  public:
    kelsave_text(const char* s) : text_(s ? s : "") {}
    kelsave_text(std::string_view s) : text_(s) {}
    kelsave_text(const std::string& s) : text_(s) {}
    kelsave_text(std::string&& s) : text_(std::move(s)) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    kelsave_text(T number) : text_(rt::number_text_2dp(static_cast<double>(number))) {}
    const std::string& str() const { return text_; }

  private:
    std::string text_;
};

// The build's fixed kelsave_extra_key (the CMake cache variable SNOW_KELSAVE_EXTRA_KEY).
const char* kelsave_build_extra_key();

struct kelsave_state {
    // data_dir: the folder of the save files; log: where the store's lines go; ops: the
    // file system (nullptr: the real one; tests pass a failing one).
    kelsave_state(std::string folder, rt::debug_log& debug_log, rt::file_ops* files = nullptr)
        : data_dir(std::move(folder)), log(&debug_log), ops(files) {}

    std::optional<rt::string_map> kelsave_map;  // the open store; none when closed
    std::string kelsave_file;                   // the file name given to the last open
    double kelsave_encoding = 1;                // 1 = current encoding, else the old one
    bool kelsave_debug = false;                 // logging; every open turns it on
    std::string kelsave_extra_key;              // appended to every key before hashing

    std::string data_dir;
    rt::debug_log* log;
    rt::file_ops* ops;
    std::string fixed_extra_key = kelsave_build_extra_key();  // what every open sets
    rt::load_report last_load;                                // what the last open found, for tools
    save_notices* notices = nullptr;  // where the player hears of held files and failed saves
    std::set<std::string> held;  // files that could not be read, or are newer: never saved over
    // The map as the open read it from the file itself (not from its backup): a close that
    // finds the same map has nothing to write.
    std::optional<rt::string_map> kelsave_as_loaded;
    // Coins gone from the wallet in memory that no save may write yet: the stake of a
    // paid spin until its prize is granted (see gamedata_batch::write_wallet).
    std::int64_t unsaved_spend = 0;
};

// Where a file name of the store lives: inside data_dir unless it is an absolute path.
std::string kelsave_path(const kelsave_state& s, const std::string& file);

// --- The store's operations ---
// Makes `file` the open store; a store still open is dropped unsaved.
void kelsave_open(kelsave_state& s, const std::string& file);
// Writes the encoding flag, saves the whole map, closes. Does nothing while closed. A map
// unchanged since the file was read is not written again: the file already holds it.
// False when the file does not hold the map (closed, a held file, or the file could not be
// replaced).
bool kelsave_close(kelsave_state& s);
std::string kelsave_read_string(kelsave_state& s, const kelsave_text& section,
                                const kelsave_text& key, const kelsave_text& def);
// The stored text as a number; the default when it is empty or not a number.
double kelsave_read_real(kelsave_state& s, const kelsave_text& section, const kelsave_text& key,
                         const kelsave_text& def);
void kelsave_write_string(kelsave_state& s, const kelsave_text& section, const kelsave_text& key,
                          const kelsave_text& value);
void kelsave_write_real(kelsave_state& s, const kelsave_text& section, const kelsave_text& key,
                        const kelsave_text& value);
bool kelsave_key_exists(const kelsave_state& s, const kelsave_text& section,
                        const kelsave_text& key);
void kelsave_key_delete(kelsave_state& s, const kelsave_text& section, const kelsave_text& key);
// True when any full key contains section + ":" anywhere (so 1 matches "save1:coins").
bool kelsave_section_exists(const kelsave_state& s, const kelsave_text& section);
// Removes the keys whose full key starts with section + ":" (only that section).
void kelsave_section_delete(kelsave_state& s, const kelsave_text& section);

// --- The encoding's parts ---
// Shifts each character over the printable codes 32..126 by the key's character at the
// same position (the key repeats). An empty key leaves the text unchanged.
std::string kelsave_vigenere_ascii(std::string_view input, std::string_view key, bool encode);
std::string kelsave_bytes_to_b64(std::string_view bytes);
// Accepts missing padding; symbols outside the alphabet count as padding.
std::string kelsave_b64_to_bytes(std::string_view b64);
// SHA-1 (40 lowercase hex digits) of full_key + extra_key as UTF-16 little-endian.
std::string kelsave_hash_key(std::string_view full_key, std::string_view extra_key);
std::string kelsave_encode_current(std::string_view plain, std::string_view full_key,
                                   std::string_view extra_key);
std::string kelsave_decode_current(std::string_view stored, std::string_view full_key,
                                   std::string_view extra_key);
// What a read returns for a stored text, without logging: unchanged in "KELSAVE" or when
// empty, else decoded by the file's encoding flag.
std::string kelsave_decode_stored(std::string_view full_key, std::string_view stored,
                                  double encoding, std::string_view extra_key);

}  // namespace snow
