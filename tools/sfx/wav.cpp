// The canonical 44-byte RIFF header followed by little-endian samples.
#include "tools/sfx/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sfx {
namespace {

// Shifting takes the low byte first, so the output is little-endian on any host: 0x01020304 is
// appended as 04 03 02 01.
void put_u32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

// Builds the value from the highest byte down. The unsigned char cast keeps bytes of 0x80 and
// above from sign-extending over the others. The caller must ensure that at + 4 bytes lie within
// b.
std::uint32_t get_u32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t get_u16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<double>& samples, int rate,
               std::string& error, int channels) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string b;
    b.reserve(44 + data_bytes);
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the samples.
    put_u32(b, 36 + data_bytes);
    b += "WAVEfmt ";
    put_u32(b, 16);
    put_u16(b, 1);  // PCM
    put_u16(b, static_cast<std::uint16_t>(channels));
    put_u32(b, static_cast<std::uint32_t>(rate));
    put_u32(b, static_cast<std::uint32_t>(rate * channels * 2));
    put_u16(b, static_cast<std::uint16_t>(channels * 2));
    put_u16(b, 16);
    b += "data";
    put_u32(b, data_bytes);
    for (double x : samples) {
        // Clamping comes before scaling, so 1.5 becomes 32767 and -1.0 becomes -32767. read_wav
        // divides by 32768, so full scale reads back slightly below 1.
        const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        put_u16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // Write beside the target and rename, so an interrupted build never leaves half a file.
    const std::string tmp = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(b.data(), static_cast<std::streamsize>(b.size()))) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + path;
        return false;
    }
    return true;
}

// Walks the chunks and returns at the first data chunk that follows a usable fmt chunk. On
// failure, rate and channels may already have changed.
bool read_wav(const std::string& path, std::vector<double>& samples, int& rate, int& channels,
              std::string& error) {
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, which the size test below rejects.
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    int format = 0, bits = 0;
    channels = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = get_u32(b, at + 4), body = at + 8;
        // An overlong chunk ends the scan, except data, which is cut to the bytes present so a
        // truncated file still yields samples.
        if (body + size > b.size() && id != "data") break;
        if (id == "fmt " && size >= 16) {
            format = get_u16(b, body);
            channels = get_u16(b, body + 2);
            rate = static_cast<int>(get_u32(b, body + 4));
            bits = get_u16(b, body + 14);
            // The extensible form keeps the real format code at offset 24, so 26 bytes are needed
            // to read it.
            if (format == 0xFFFE && size >= 26) format = get_u16(b, body + 24);  // extensible
        } else if (id == "data" && channels > 0) {
            const std::size_t end = std::min(b.size(), body + size);
            samples.clear();
            if (format == 3 && bits == 32) {
                // An incomplete sample at the end is dropped.
                for (std::size_t i = body; i + 4 <= end; i += 4) {
                    const std::uint32_t u = get_u32(b, i);
                    float v = 0;
                    std::memcpy(&v, &u, 4);
                    samples.push_back(v);
                }
            } else if (format == 1 && bits == 16) {
                for (std::size_t i = body; i + 2 <= end; i += 2)
                    samples.push_back(static_cast<std::int16_t>(get_u16(b, i)) / 32768.0);
            } else {
                error = path + ": neither 16-bit PCM nor 32-bit float";
                return false;
            }
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    error = path + ": no audio data";
    return false;
}

}  // namespace sfx
