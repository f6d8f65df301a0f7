// Encoding, checking and decoding of the obscured key-value map file.
#include "runtime/store/map_file.hpp"

#include <cstdint>

#include "runtime/store/sha1.hpp"

namespace rt {

namespace {

constexpr std::string_view magic = "RTKV";
constexpr size_t header_bytes = 4 + 1 + 4;
constexpr size_t digest_bytes = 20;

// A fixed xorshift32 keystream; the same for every file of this version.
class keystream {
  public:
    // The shifts, their order, the seed and the choice of the top byte are all part of the file
    // format: change one and existing files still pass the digest but decode to garbage.
    std::uint8_t next() {
        x_ ^= x_ << 13;
        x_ ^= x_ >> 17;
        x_ ^= x_ << 5;
        return static_cast<std::uint8_t>(x_ >> 24);
    }

  private:
    std::uint32_t x_ = 0x2545F491u;
};

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Does no bounds check, so the caller must know that four bytes remain at `at`. The cast to
// uint8_t keeps a byte such as 0x80 from being sign-extended over the higher bytes.
std::uint32_t get_u32(std::string_view s, size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t{static_cast<std::uint8_t>(s[at + static_cast<size_t>(i)])} << (8 * i);
    return v;
}

// XOR undoes itself and each call starts a new keystream, so this one function both obscures and
// restores, provided it is given the body from its first byte.
void obscure(std::string& body) {
    keystream ks;
    for (char& c : body) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ ks.next());
}

std::string digest_text(std::string_view bytes) {
    const auto d = sha1_digest(bytes);
    return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

}  // namespace

std::string encode_map_file(const string_map& map) {
    std::string body;
    for (const auto& [k, v] : map) {
        put_u32(body, static_cast<std::uint32_t>(k.size()));
        body += k;
        put_u32(body, static_cast<std::uint32_t>(v.size()));
        body += v;
    }
    obscure(body);
    std::string out(magic);
    out += static_cast<char>(map_file_version);
    put_u32(out, static_cast<std::uint32_t>(map.size()));
    out += body;
    // The digest covers the header and the already obscured body, so decoding can check it before
    // restoring anything.
    out += digest_text(out);
    return out;
}

std::optional<string_map> decode_map_file(std::string_view bytes) {
    // At least 9 + 20 = 29 bytes, which keeps the fixed offsets and the subtraction below in
    // range.
    if (bytes.size() < header_bytes + digest_bytes) return std::nullopt;
    if (bytes.substr(0, 4) != magic) return std::nullopt;
    if (static_cast<std::uint8_t>(bytes[4]) != map_file_version) return std::nullopt;
    const std::string_view signed_part = bytes.substr(0, bytes.size() - digest_bytes);
    if (digest_text(signed_part) != bytes.substr(signed_part.size())) return std::nullopt;

    const std::uint32_t count = get_u32(bytes, 5);
    std::string body(signed_part.substr(header_bytes));
    // Each entry takes at least its two lengths: a larger count cannot be true.
    if (count > body.size() / 8) return std::nullopt;
    obscure(body);
    string_map map;
    size_t at = 0;
    auto take = [&](std::string& out) {
        // `at` never passes body.size(), so the subtraction cannot wrap, whereas at + n could
        // where size_t is 32 bits.
        if (body.size() - at < 4) return false;
        const std::uint32_t n = get_u32(body, at);
        at += 4;
        if (body.size() - at < n) return false;
        out.assign(body, at, n);
        at += n;
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string k, v;
        if (!take(k) || !take(v)) return std::nullopt;
        // A map never encodes a key twice, so a repeat means a malformed file.
        if (!map.emplace(std::move(k), std::move(v)).second) return std::nullopt;
    }
    if (at != body.size()) return std::nullopt;
    return map;
}

bool is_newer_map_file(std::string_view bytes) {
    return bytes.size() > 4 && bytes.substr(0, 4) == magic &&
           static_cast<std::uint8_t>(bytes[4]) > map_file_version;
}

std::optional<string_map> load_map_file(const std::string& path, const load_options& given) {
    load_options options = given;
    if (!options.newer) options.newer = [](const std::string& b) { return is_newer_map_file(b); };
    std::optional<string_map> map;
    // May run twice, for the file and then its backup; each run overwrites `map`, which ends up
    // holding the accepted one.
    auto accept = [&](const std::string& b) {
        map = decode_map_file(b);
        return map.has_value();
    };
    if (!atomic_load(path, accept, options)) return std::nullopt;
    return map;
}

bool save_map_file(const std::string& path, const string_map& map, file_ops* ops,
                   file_error* error) {
    // Judges the file being replaced, not the new bytes. One of a later version fails too, so it
    // is set aside and does not become the backup.
    auto good = [](const std::string& b) { return decode_map_file(b).has_value(); };
    return atomic_save(path, encode_map_file(map), good, ops, error);
}

}  // namespace rt
