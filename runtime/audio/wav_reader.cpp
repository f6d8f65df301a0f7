// The WAV reader: walks the RIFF chunks, checks the format chunk, copies the samples.
#include "runtime/audio/wav_reader.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/audio/ima_adpcm.hpp"
#include "runtime/audio/resample.hpp"

namespace rt {
namespace {

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool is_id(const std::uint8_t* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_extensible = 0xFFFE;
constexpr std::uint32_t min_rate = 8000, max_rate = 192000;
constexpr std::size_t max_file_bytes = std::size_t{256} << 20;
constexpr std::size_t fmt_bytes_used = 40;  // the extensible form's; the plain one uses 16

// Where the chunks that matter lie, and the start of the format chunk.
struct wav_layout {
    std::uint8_t fmt[fmt_bytes_used] = {};
    std::size_t fmt_size = 0;
    std::size_t data_pos = 0, data_size = 0;
    bool have_fact = false;  // a compressed file's count of sample frames
    std::uint32_t fact_frames = 0;
};

// Walks the chunks of a file of `size` bytes through read(pos, n, out), which fills out
// with n bytes from pos or returns false. The same walk serves a file in memory and one
// read header by header.
template <class Read>
bool walk_chunks(std::size_t size, Read read, wav_layout& out, std::string& error) {
    std::uint8_t head[12];
    if (size < 12 || !read(0, 12, head)) return fail(error, "too short for a RIFF header");
    if (!is_id(head, "RIFF") || !is_id(head + 8, "WAVE"))
        return fail(error, "not a RIFF WAVE file");

    // The RIFF size field is often wrong in files from streaming writers, so the walk
    // trusts the chunk sizes and the real length of the file instead.
    bool have_fmt = false, have_data = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        std::uint8_t id[8];
        if (!read(pos, 8, id)) return fail(error, "read error");
        const std::size_t chunk = u32(id + 4);
        const std::size_t body = pos + 8;
        const std::size_t left = size - body;
        if (chunk > left) {
            if (is_id(id, "data"))
                return fail(error, "truncated: the data chunk says " + std::to_string(chunk) +
                                       " bytes, the file holds " + std::to_string(left));
            return fail(error, "truncated: a chunk runs past the end of the file");
        }
        if (is_id(id, "fmt ") && !have_fmt) {
            have_fmt = true;
            out.fmt_size = chunk;
            if (!read(body, std::min(chunk, fmt_bytes_used), out.fmt))
                return fail(error, "read error");
        } else if (is_id(id, "fact") && !out.have_fact && chunk >= 4) {
            std::uint8_t count[4];
            if (!read(body, 4, count)) return fail(error, "read error");
            out.have_fact = true;
            out.fact_frames = u32(count);
        } else if (is_id(id, "data") && !have_data) {
            have_data = true;
            out.data_pos = body;
            out.data_size = chunk;
        }
        pos = body + chunk + (chunk & 1);  // chunks are padded to an even size
    }
    if (!have_fmt) return fail(error, "no format chunk");
    if (!have_data) return fail(error, "no data chunk");
    return true;
}

// How the samples are stored, once the format is checked.
struct wav_format {
    bool ima = false;  // IMA ADPCM blocks, else 16-bit PCM
    ima_layout blocks;
};

// The IMA ADPCM form: 4-bit codes in blocks, and as many sample frames as the fact chunk
// says (the last block is padded), or all the blocks hold when there is none.
bool check_ima(const wav_layout& l, std::uint16_t bits, std::uint16_t block, sound_header& h,
               wav_format& f, std::string& error) {
    if (bits != 4) return fail(error, std::to_string(bits) + "-bit ADPCM codes, not 4-bit");
    f.ima = true;
    f.blocks = {h.channels, block};
    const long per_block = ima_frames_per_block(f.blocks);
    if (per_block == 0) return fail(error, "no ADPCM block is " + std::to_string(block) + " bytes");
    if (l.fmt_size >= 20 && u16(l.fmt + 16) >= 2 &&
        u16(l.fmt + 18) != static_cast<std::uint16_t>(per_block))
        return fail(error, "samples per block do not match the block size");
    const long held = ima_frames_in(f.blocks, l.data_size);
    if (held < 0) return fail(error, "the last ADPCM block is cut");
    if (l.have_fact && l.fact_frames > static_cast<std::uint32_t>(held))
        return fail(error, "the fact chunk says " + std::to_string(l.fact_frames) +
                               " sample frames, the blocks hold " + std::to_string(held));
    h.frames = l.have_fact ? static_cast<long>(l.fact_frames) : held;
    return true;
}

// Checks the format against what we play and the data's size against the format.
bool check_format(const wav_layout& l, sound_header& h, wav_format& f, std::string& error) {
    const std::uint8_t* fmt = l.fmt;
    if (l.fmt_size < 16) return fail(error, "format chunk too short");
    std::uint16_t tag = u16(fmt);
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t block = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    if (tag == format_extensible) {
        if (l.fmt_size < 40) return fail(error, "extensible format chunk too short");
        tag = u16(fmt + 24);  // first two bytes of the sub-format GUID
    }
    if (tag != format_pcm && tag != format_ima_adpcm)
        return fail(error, "not integer PCM nor IMA ADPCM (format " + std::to_string(tag) + ")");
    if (channels != 1 && channels != 2)
        return fail(error, std::to_string(channels) + " channels, not mono or stereo");
    if (rate < min_rate || rate > max_rate)
        return fail(error, "sample rate " + std::to_string(rate) + " out of range");
    h.channels = channels;
    h.rate = rate;
    if (tag == format_ima_adpcm) return check_ima(l, bits, block, h, f, error);
    if (bits != 16) return fail(error, std::to_string(bits) + "-bit samples, not 16-bit");
    if (block != channels * 2) return fail(error, "block size does not match the channels");
    if (l.data_size % block != 0) return fail(error, "data is not a whole number of sample frames");
    h.frames = static_cast<long>(l.data_size / block);
    return true;
}

// The format and, for ADPCM, every block header decoding would use: what decoding refuses
// is refused here already, so a header read and a decode agree on every file.
template <class Read>
bool check_file(std::size_t size, Read read, wav_layout& l, sound_header& h, wav_format& f,
                std::string& error) {
    if (!walk_chunks(size, read, l, error) || !check_format(l, h, f, error)) return false;
    if (!f.ima) return true;
    const auto in_data = [&](std::size_t pos, std::size_t n, std::uint8_t* to) {
        return read(l.data_pos + pos, n, to);
    };
    return check_ima_headers(f.blocks, h.frames, in_data, error);
}

}  // namespace

bool decode_wav(const std::uint8_t* bytes, std::size_t size, sound_data& out, std::string& error) {
    out = sound_data{};
    if (bytes == nullptr) return fail(error, "too short for a RIFF header");
    const auto from_memory = [&](std::size_t pos, std::size_t n, std::uint8_t* to) {
        std::memcpy(to, bytes + pos, n);
        return true;
    };
    wav_layout layout;
    sound_header h;
    wav_format f;
    if (!check_file(size, from_memory, layout, h, f, error)) return false;
    const std::uint8_t* data = bytes + layout.data_pos;
    out.channels = h.channels;
    if (f.ima) {
        if (!decode_ima_blocks(data, layout.data_size, f.blocks, h.frames, out.samples, error)) {
            out = sound_data{};
            return false;
        }
    } else {
        out.samples.resize(layout.data_size / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = static_cast<std::int16_t>(u16(data + 2 * i));
    }
    resample(out, h.rate);
    return true;
}

bool read_wav_header(const std::string& path, sound_header& h, std::string& error) {
    h = sound_header{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return fail(error, "cannot open");
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    const auto from_file = [&](std::size_t pos, std::size_t n, std::uint8_t* to) {
        return std::fseek(f, static_cast<long>(pos), SEEK_SET) == 0 && std::fread(to, 1, n, f) == n;
    };
    wav_layout layout;
    wav_format format;
    bool ok = false;
    if (size < 0)
        error = "read error";
    else if (static_cast<std::size_t>(size) > max_file_bytes)
        error = "larger than 256 MB";
    else
        ok = check_file(static_cast<std::size_t>(size), from_file, layout, h, format, error);
    std::fclose(f);
    if (!ok) h = sound_header{};
    return ok;
}

sound_data load_wav(const std::string& path, debug_log& log) {
    sound_data s;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        log.write("audio: cannot open " + path + "; it plays as silence");
        return s;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[1 << 16];
    std::size_t got;
    bool too_big = false;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (bytes.size() + got > max_file_bytes) {
            too_big = true;
            break;
        }
        bytes.insert(bytes.end(), buf, buf + got);
    }
    const bool read_error = std::ferror(f) != 0;
    std::fclose(f);
    std::string error;
    if (too_big)
        error = "larger than 256 MB";
    else if (read_error)
        error = "read error";
    else if (decode_wav(bytes.data(), bytes.size(), s, error))
        return s;
    log.write("audio: cannot load " + path + " (" + error + "); it plays as silence");
    return sound_data{};
}

}  // namespace rt
