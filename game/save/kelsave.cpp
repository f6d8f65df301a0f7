// The encoded key-value store: open/close batches over the obscured map file, and the
// value encoding (base64, printable-ASCII shift keyed by SHA-1, base64).
#include "game/save/kelsave.hpp"

#include <cstdint>
#include <vector>

#include "game/save/save_notices.hpp"
#include "runtime/store/sha1.hpp"

#ifndef SNOW_KELSAVE_EXTRA_KEY
#error "SNOW_KELSAVE_EXTRA_KEY must be defined by the build (see app/save/CMakeLists.txt)"
#endif

namespace snow {

namespace {

// Values in this section bypass the encoding, which lets the open read the encoding flag before it
// knows how the other values are encoded.
constexpr std::string_view own_section = "KELSAVE";
constexpr std::string_view b64_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// sizeof counts the literal's closing null as well, hence 8 for 7 characters.
static_assert(sizeof(SNOW_KELSAVE_EXTRA_KEY) == 8, "the extra key has 7 characters");

// The caller has already built the line, so turning the flag off saves the write but not the
// formatting.
void note(kelsave_state& s, std::string line) {
    if (s.kelsave_debug) s.log->write(std::move(line));
}

// This text is both the map key and part of what gets hashed, so changing the separator would make
// existing encoded values undecodable. Section "a:b" with key "c" and section "a" with key "b:c"
// share one entry.
std::string full_key(const kelsave_text& section, const kelsave_text& key) {
    return section.str() + ":" + key.str();
}

// The position is the 6-bit value: 'A' is 0 and '/' is 63. The decoder tests the sign of -1 to
// drop the bytes that padding stands for.
int b64_value(char c) {
    const size_t at = b64_alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// UTF-8 to UTF-16 little-endian; a malformed byte becomes U+FFFD.
std::string utf16le(std::string_view text) {
    std::string out;
    auto unit = [&](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<std::uint8_t>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0, min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            extra = -1;
        }
        // The last continuation byte must lie inside the text. An extra of -1 fails the first
        // test, so it is never cast to a huge size_t in the second.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<std::uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogate codes and
        // values past the end of Unicode are refused too.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            unit(0xFFFD);
            // Only one byte is skipped, so the next is tried as a fresh start: E2 41 gives U+FFFD
            // and then 'A'.
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        if (cp >= 0x10000) {
            // Codes above 16 bits become a surrogate pair: 1F600 less 10000 is F600, whose high
            // bits give D83D and low ten bits DE00.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

}  // namespace

const char* kelsave_build_extra_key() {
    return SNOW_KELSAVE_EXTRA_KEY;
}

// An empty data_dir leaves the name relative to the working directory; otherwise a slash is added
// only where data_dir does not end in one.
std::string kelsave_path(const kelsave_state& s, const std::string& file) {
    if (!file.empty() && file[0] == '/') return file;
    if (s.data_dir.empty()) return file;
    if (s.data_dir.back() == '/') return s.data_dir + file;
    return s.data_dir + "/" + file;
}

// --- Encoding ---

std::string kelsave_vigenere_ascii(std::string_view input, std::string_view key, bool encode) {
    std::string out(input);
    if (key.empty()) return out;
    // Maps a character to 0..94. Codes outside 32..126 collapse onto the nearest end and cannot be
    // recovered, which is why the encoder passes base64 text in. The cast keeps bytes from 0x80 up
    // from counting as negative.
    auto clamp = [](char ch) {
        const int code = static_cast<std::uint8_t>(ch);
        return (code < 32 ? 32 : code > 126 ? 126 : code) - 32;
    };
    for (size_t p = 0; p < input.size(); ++p) {
        const int c = clamp(input[p]);
        const int k = clamp(key[p % key.size()]);
        // Adding 95 keeps the decoding operand positive, since % keeps the sign in C++. 'T' (52)
        // under key 'a' (65) gives 117 % 95 = 22, stored as '6'; decoding gives (95 + 22 - 65) %
        // 95 = 52, 'T' again.
        const int code = encode ? (c + k) % 95 : (95 + c - k) % 95;
        out[p] = static_cast<char>(code + 32);
    }
    return out;
}

std::string kelsave_bytes_to_b64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // A short last group is filled with zero bits and marked with '=': "M" is 4D 00 00, whose
    // first two sextets are 19 and 16, giving "TQ==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        out += b64_alphabet[(v >> 18) & 63];
        out += b64_alphabet[(v >> 12) & 63];
        out += n > 1 ? b64_alphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? b64_alphabet[v & 63] : '=';
    }
    return out;
}

// Padding the copy to a multiple of four keeps the reads up to i + 3 in range. "TQ" becomes
// "TQ==", where 19 * 4 | 16 >> 4 is 77, "M", and the two -1 values add no bytes.
std::string kelsave_b64_to_bytes(std::string_view b64) {
    std::string in(b64);
    while (in.size() % 4 != 0) in += '=';
    std::string out;
    out.reserve(in.size() / 4 * 3);
    // Values are -1 for padding and strangers; the masks keep each result a byte, as
    // the arithmetic on -1 gives for the first character of a short group.
    for (size_t i = 0; i < in.size(); i += 4) {
        const int s0 = b64_value(in[i]), s1 = b64_value(in[i + 1]);
        const int s2 = b64_value(in[i + 2]), s3 = b64_value(in[i + 3]);
        out += static_cast<char>(((s0 * 4) | (s1 >> 4)) & 0xFF);
        if (s2 >= 0) out += static_cast<char>(((s1 * 16) | (s2 >> 2)) & 0xFF);
        if (s3 >= 0) out += static_cast<char>(((s2 * 64) | s3) & 0xFF);
    }
    return out;
}

// The section, the key and the extra key all feed the digest, so equal values under different keys
// are shifted differently. Renaming a key or changing the extra key leaves values stored earlier
// undecodable.
std::string kelsave_hash_key(std::string_view full, std::string_view extra_key) {
    std::string text(full);
    text += extra_key;
    return rt::sha1_hex(utf16le(text));
}

// The inner base64 brings arbitrary bytes into the range the shift can reverse; the outer one
// hides the spaces and punctuation the shift may produce. A one-byte value grows to 4 characters,
// then to 8.
std::string kelsave_encode_current(std::string_view plain, std::string_view full,
                                   std::string_view extra_key) {
    const std::string h = kelsave_hash_key(full, extra_key);
    return kelsave_bytes_to_b64(kelsave_vigenere_ascii(kelsave_bytes_to_b64(plain), h, true));
}

// Undoes the three steps in reverse order. There is no check on the result: a wrong key or altered
// text yields other bytes, not an error.
std::string kelsave_decode_current(std::string_view stored, std::string_view full,
                                   std::string_view extra_key) {
    const std::string h = kelsave_hash_key(full, extra_key);
    return kelsave_b64_to_bytes(kelsave_vigenere_ascii(kelsave_b64_to_bytes(stored), h, false));
}

// Needs no open store, since the flag and extra key come as arguments. Its choice of decoding
// mirrors kelsave_read_string, so a change to one belongs in both.
std::string kelsave_decode_stored(std::string_view full, std::string_view stored, double encoding,
                                  std::string_view extra_key) {
    if (stored.empty()) return {};
    const size_t colon = full.find(':');
    if (full.substr(0, colon) == own_section) return std::string(stored);
    if (encoding == 1) return kelsave_decode_current(stored, full, extra_key);
    return kelsave_b64_to_bytes(stored);
}

// --- The store ---

void kelsave_open(kelsave_state& s, const std::string& file) {
    // Reset at every open, so an extra key put into the state during one batch does not carry over
    // to the next.
    s.kelsave_extra_key = s.fixed_extra_key;
    s.kelsave_file = file;
    s.kelsave_map.reset();
    s.kelsave_as_loaded.reset();
    s.kelsave_encoding = 1;
    s.kelsave_debug = true;
    rt::load_options options;
    options.ops = s.ops;
    options.report = &s.last_load;
    // A damaged file is set aside and the backup of the last good save loads instead.
    const std::string path = kelsave_path(s, file);
    s.kelsave_map = rt::load_map_file(path, options);
    if (!s.last_load.set_aside.empty() && s.notices) {
        // Both cases leave the game's file in place, so the notice must not announce a new game.
        const bool held = s.last_load.unreadable || !s.last_load.newer.empty();
        s.notices->tell(
            "aside:" + path,
            notice_set_aside(s.last_load.set_aside, s.kelsave_map ? aside_outcome::backup_loaded
                                                    : held        ? aside_outcome::nothing_loaded
                                                                  : aside_outcome::new_game));
    }
    if (s.kelsave_map) {
        // The snapshot is taken before any write, and only when the file itself was read. After a
        // load from the backup it stays empty, so the close writes the main file again.
        if (s.last_load.source == path) s.kelsave_as_loaded = s.kelsave_map;
        // The default 0 puts a file without the flag on the old encoding, replacing the 1 set
        // above for new stores.
        s.kelsave_encoding = kelsave_read_real(s, own_section, "ENCODING", 0);
        note(s, "OPEN INI FOUND: " + file);
        return;
    }
    // From here on the store is open but empty: reads give their defaults and writes land in
    // memory, even for a held file. Only the close refuses to save.
    s.kelsave_map.emplace();
    if (!s.last_load.newer.empty()) {
        // Entered under the name as passed, not the full path, because the close looks up
        // kelsave_file.
        s.held.insert(file);
        note(s, "OPEN INI NEWER: " + file + " comes from a newer version");
        if (s.notices) s.notices->tell("newer:" + path, notice_newer_save(s.last_load.newer));
        return;
    }
    if (const auto& unread = s.last_load.unreadable) {
        s.held.insert(file);
        note(s, "OPEN INI UNREADABLE: " + file + " (" + unread->reason() + ")");
        if (s.notices)
            s.notices->tell("read:" + unread->path,
                            notice_cannot_read(unread->path, unread->reason()));
        return;
    }
    note(s, "OPEN INI NOT FOUND: " + file);
}

bool kelsave_close(kelsave_state& s) {
    if (!s.kelsave_map) return false;
    // Written before the comparison below, so a file that lacked the flag counts as changed and
    // gains it.
    kelsave_write_real(s, own_section, "ENCODING", s.kelsave_encoding);
    bool saved = false;
    if (s.held.count(s.kelsave_file)) {
        note(s, "SAVE HELD: " + s.kelsave_file + " was not read, so it is left as it is");
    } else if (s.kelsave_as_loaded && *s.kelsave_as_loaded == *s.kelsave_map) {
        note(s, "SAVE UNCHANGED: " + s.kelsave_file);
        saved = true;
    } else {
        const std::string path = kelsave_path(s, s.kelsave_file);
        rt::file_error error;
        saved = rt::save_map_file(path, *s.kelsave_map, s.ops, &error);
        if (!saved) {
            note(s, "SAVE FAILED: " + s.kelsave_file);
            note(s, "SAVE ERROR: " + error.path + ": " + error.reason());
            if (s.notices)
                s.notices->tell(notice_topic_save, notice_save_failed(rt::folder_of(path),
                                                                      error.code, error.reason()));
        }
    }
    // The store closes even after a held or failed save. The batch's writes go with the map, and a
    // second close returns false.
    s.kelsave_map.reset();
    s.kelsave_as_loaded.reset();
    note(s, "CLOSE INI: ");
    return saved;
}

// The default covers a closed store and a missing key. A key stored with empty text is present, so
// the result is empty text instead.
std::string kelsave_read_string(kelsave_state& s, const kelsave_text& section,
                                const kelsave_text& key, const kelsave_text& def) {
    const std::string full = full_key(section, key);
    std::string result = def.str();
    if (!s.kelsave_map) return result;
    const auto it = s.kelsave_map->find(full);
    if (it == s.kelsave_map->end()) return result;
    const std::string& stored = it->second;
    result = stored;
    if (stored.empty()) return result;
    if (section.str() == own_section) {
        note(s, "READ KELSAVE: " + full + "=" + stored);
    } else if (s.kelsave_encoding == 1) {
        note(s, "READ ENCODED: " + full + "=" + stored);
        result = kelsave_decode_current(stored, full, s.kelsave_extra_key);
        note(s, "READ DECODED: " + full + "=" + result);
    } else {
        note(s, "OLD READ ENCODED: " + full + "=" + stored);
        result = kelsave_b64_to_bytes(stored);
        note(s, "OLD READ DECODED: " + full + "=" + result);
    }
    return result;
}

// The default travels as text, so a numeric one has at most two decimals. Stored "abc" with
// default 5 gives 5; if the default is no number either, the result is 0.
double kelsave_read_real(kelsave_state& s, const kelsave_text& section, const kelsave_text& key,
                         const kelsave_text& def) {
    const std::string text = kelsave_read_string(s, section, key, def);
    if (auto v = rt::parse_number(text)) return *v;
    return rt::parse_number(def.str()).value_or(0);
}

// Changes only the map in memory; the close puts it on disk. While the store is closed the value
// is dropped.
void kelsave_write_string(kelsave_state& s, const kelsave_text& section, const kelsave_text& key,
                          const kelsave_text& value) {
    if (!s.kelsave_map) return;
    const std::string full = full_key(section, key);
    std::string text = value.str();
    // Empty text is stored as it is, matching the read, which returns it before any decoding.
    if (!text.empty()) {
        if (section.str() == own_section) {
            note(s, "WRITE KELSAVE: " + full + "=" + text);
        } else if (s.kelsave_encoding == 1) {
            note(s, "WRITE VAL: " + full + "=" + text);
            text = kelsave_encode_current(text, full, s.kelsave_extra_key);
            note(s, "WRITE ENCODED VAL: " + full + "=" + text);
        } else {
            note(s, "OLD WRITE VAL: " + full + "=" + text);
            text = kelsave_bytes_to_b64(text);
            note(s, "OLD WRITE VAL DECODED: " + full + "=" + text);
        }
    }
    (*s.kelsave_map)[full] = std::move(text);
}

// The number became text in kelsave_text's constructor, so 3 arrives here as "3" and a fraction
// with two decimals.
void kelsave_write_real(kelsave_state& s, const kelsave_text& section, const kelsave_text& key,
                        const kelsave_text& value) {
    kelsave_write_string(s, section, key, value);
}

// A key holding empty text still exists.
bool kelsave_key_exists(const kelsave_state& s, const kelsave_text& section,
                        const kelsave_text& key) {
    return s.kelsave_map && s.kelsave_map->count(full_key(section, key)) > 0;
}

void kelsave_key_delete(kelsave_state& s, const kelsave_text& section, const kelsave_text& key) {
    if (s.kelsave_map) s.kelsave_map->erase(full_key(section, key));
}

// This match is looser than the prefix test in kelsave_section_delete, so a true result does not
// mean the delete will remove anything.
bool kelsave_section_exists(const kelsave_state& s, const kelsave_text& section) {
    if (!s.kelsave_map) return false;
    const std::string needle = section.str() + ":";
    for (const auto& entry : *s.kelsave_map)
        if (entry.first.find(needle) != std::string::npos) return true;
    return false;
}

void kelsave_section_delete(kelsave_state& s, const kelsave_text& section) {
    if (!s.kelsave_map) return;
    // Only keys of this section: a match anywhere in the full key would also remove
    // other sections' keys ("1" would take all of "save1").
    const std::string prefix = section.str() + ":";
    // Erasing inside the loop would invalidate its iterator, so copies of the keys are gathered
    // first.
    std::vector<std::string> doomed;
    for (const auto& entry : *s.kelsave_map)
        if (entry.first.compare(0, prefix.size(), prefix) == 0) doomed.push_back(entry.first);
    for (const auto& k : doomed) s.kelsave_map->erase(k);
}

}  // namespace snow
