/*
 * Packs a ghost track into a compact byte string with a check at its end, unpacks it again, and
 * moves that string to and from disk. Loading and saving both pass decode_ghost to the atomic file
 * functions as the test of good bytes, so a change to the format must be made in the encoder and
 * the decoder together. Playback asks x_at for positions between the samples.
 */
#include "game/save/ghost_file.hpp"

#include <algorithm>
#include <cmath>

#include "game/save/save_notices.hpp"

namespace snow {

namespace {

constexpr char magic[4] = {'S', 'R', 'G', 'H'};
// Magic, version, day, step, crashed flag, end distance and sample count make 20 bytes.
// decode_ghost reads them at fixed offsets, which must follow any change here.
constexpr std::size_t header_size = 4 + 1 + 4 + 2 + 1 + 4 + 4;
constexpr std::size_t check_size = 4;
constexpr std::uint32_t most_samples = 1u << 22;  // an hour and more of riding

std::uint32_t fnv1a(const std::string& bytes, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) {
        // A plain char may be signed; without the cast a byte of 0x80 or more would flip the upper
        // bits of h as well.
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 16777619u;
    }
    return h;
}

void put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t get(const std::string& in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t{static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])}
             << (8 * i);
    return v;
}

std::int64_t to_quarters(double x) {
    // Rounds to the nearest half pixel: 3.3 becomes 7 quanta, which is 3.5.
    return static_cast<std::int64_t>(std::llround(x / ghost_track::quantum));
}

bool refuse(std::string* why, const char* what) {
    if (why) *why = what;
    return false;
}

}  // namespace

double ghost_track::quantise(double x) {
    return static_cast<double>(to_quarters(x)) * quantum;
}

double ghost_track::x_at(double distance) const {
    if (xs.empty()) return 0;
    const double pos = std::max(0.0, distance / step);
    // With a step of 32, distance 80 gives pos 2.5, so the result lies halfway between xs[2] and
    // xs[3].
    const auto k = static_cast<std::size_t>(pos);
    // Also catches a position exactly on the last sample, so xs[k + 1] below exists.
    if (k + 1 >= xs.size()) return xs.back();
    const double f = pos - static_cast<double>(k);
    return xs[k] + (xs[k + 1] - xs[k]) * f;
}

std::string encode_ghost(const ghost_track& t) {
    std::string out(magic, 4);
    put(out, ghost_version, 1);
    put(out, static_cast<std::uint64_t>(t.day), 4);
    put(out, static_cast<std::uint64_t>(t.step), 2);
    put(out, t.crashed ? 1 : 0, 1);
    put(out, static_cast<std::uint64_t>(std::max<std::int64_t>(0, to_quarters(t.end_distance))), 4);
    put(out, t.xs.size(), 4);
    std::int64_t last = 0;
    for (const double x : t.xs) {
        const std::int64_t q = to_quarters(x), d = q - last;
        last = q;
        // Zigzag moves the sign into the lowest bit, so small moves either way stay small: 0, -1,
        // 1, -2 become 0, 1, 2, 3. A first x of 100 is 200 quanta, z is 400, and the bytes are
        // 0x90 0x03.
        std::uint64_t z =
            (static_cast<std::uint64_t>(d) << 1) ^ static_cast<std::uint64_t>(d >> 63);
        // The body runs at least once, so an unchanged x still writes a byte; the decoder's limit
        // on the count relies on that.
        do {
            const auto group = static_cast<unsigned char>(z & 0x7f);
            z >>= 7;
            out.push_back(static_cast<char>(group | (z ? 0x80 : 0)));
        } while (z);
    }
    put(out, fnv1a(out, out.size()), 4);
    return out;
}

std::optional<ghost_track> decode_ghost(const std::string& in, std::string* why) {
    // Past this test the fixed-offset reads below stay inside the string, and body - header_size
    // cannot wrap below zero.
    if (in.size() < header_size + check_size) return refuse(why, "too short"), std::nullopt;
    if (!std::equal(magic, magic + 4, in.begin())) return refuse(why, "not a ghost"), std::nullopt;
    if (get(in, 4, 1) != ghost_version) return refuse(why, "unknown version"), std::nullopt;
    const std::size_t body = in.size() - check_size;
    if (get(in, body, 4) != fnv1a(in, body)) return refuse(why, "failed check"), std::nullopt;
    ghost_track t;
    t.day = static_cast<std::int64_t>(get(in, 5, 4));
    t.step = static_cast<int>(get(in, 9, 2));
    t.crashed = get(in, 11, 1) != 0;
    t.end_distance = static_cast<double>(get(in, 12, 4)) * ghost_track::quantum;
    const std::uint64_t count = get(in, 16, 4);
    // x_at divides by step, so it must be positive. A sample takes at least one byte, so a count
    // larger than the bytes left is refused before memory is reserved for it.
    if (t.step <= 0 || count > most_samples || count > body - header_size)
        return refuse(why, "bad header"), std::nullopt;
    t.xs.reserve(count);
    std::size_t at = header_size;
    std::int64_t last = 0;
    for (std::uint64_t n = 0; n < count; ++n) {
        std::uint64_t z = 0;
        int shift = 0;
        for (;;) {
            // Ten groups, with shifts 0 to 63, are the most a 64-bit value needs; a further one
            // would shift by 70, which is undefined.
            if (at >= body || shift > 63) return refuse(why, "sample cut short"), std::nullopt;
            const auto b = static_cast<unsigned char>(in[at++]);
            z |= std::uint64_t{b & 0x7fu} << shift;
            shift += 7;
            if (!(b & 0x80)) break;
        }
        // Undoes the zigzag: the right-hand term is 0 for an even z and all ones for an odd one,
        // so z = 3 gives 1 with every bit flipped, which is -2.
        const auto d = static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
        last += d;
        t.xs.push_back(static_cast<double>(last) * ghost_track::quantum);
    }
    if (at != body) return refuse(why, "bytes after the samples"), std::nullopt;
    return t;
}

std::optional<ghost_track> load_ghost(const std::string& data_dir, save_notices* notices,
                                      rt::file_ops* ops) {
    const std::string path = data_dir + "/" + ghost_file_name;
    rt::load_report report;
    rt::load_options options;
    options.ops = ops;
    options.report = &report;
    std::string why;
    // Only a refusal writes to why, so accepting another copy afterwards leaves the reason for the
    // notice in place.
    const auto ok = [&](const std::string& bytes) { return decode_ghost(bytes, &why).has_value(); };
    const std::optional<std::string> bytes = rt::atomic_load(path, ok, options);
    if (notices && !report.set_aside.empty())
        notices->tell(
            "ghost",
            "Your best run's ghost was damaged (" + why + ") and was set aside: " +
                (bytes ? "the one before it rides instead." : "today's ghost starts again."));
    if (notices && report.unreadable)
        notices->tell("ghost", notice_cannot_read(path, report.unreadable->reason()));
    if (!bytes) return std::nullopt;
    return decode_ghost(*bytes);
}

bool save_ghost(const std::string& data_dir, const ghost_track& t, save_notices* notices,
                rt::file_ops* ops) {
    const std::string path = data_dir + "/" + ghost_file_name;
    rt::file_error error;
    const auto ok = [](const std::string& bytes) { return decode_ghost(bytes).has_value(); };
    if (rt::atomic_save(path, encode_ghost(t), ok, ops, &error)) return true;
    // Without notices, the returned false is the only sign of the failure.
    if (notices)
        notices->tell("ghost save", notice_save_failed(data_dir, error.code, error.reason()));
    return false;
}

}  // namespace snow
