/*
 * Walks the PNG's chunks up to the first image data, noting where the header, palette and alpha
 * chunks lie, then scales the palette's colours in place and rewrites that chunk's CRC. Every
 * check that can return false comes before the first write, which is what leaves a refused file
 * unchanged. The alpha chunk stays as it was, so a second call on the same bytes would darken
 * translucent colours again.
 */
#include "runtime/gfx/premultiplied_palette.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace rt::gfx {
namespace {

std::uint32_t read_be32(const std::string& s, size_t at) {
    const auto byte = [&](size_t k) {
        // Through uint8_t first: where char is signed, a byte of 0x80 or more would otherwise
        // spread ones over the higher bits.
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + k]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

void write_be32(std::string& s, size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>(v >> (24 - 8 * k));
}

// PNG's CRC-32 (the polynomial of ISO 3309) over a chunk's type and data.
std::uint32_t crc32(const char* data, size_t n) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
        c = table[(c ^ static_cast<std::uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A start of 0 can mean "not found" because the signature fills the first 8 bytes.
struct chunk {
    size_t start = 0;  // of its length field
    size_t length = 0;
    bool found() const { return start != 0; }
    size_t data() const { return start + 8; }
};

}  // namespace

bool premultiply_png_palette(std::string& png) {
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) return false;
    chunk header, palette, alpha;
    // The chunks up to the first image data: the palette and its alpha come before it.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = read_be32(png, at);
        // The 12 bytes are length, type and CRC; the loop's condition keeps this subtraction from
        // wrapping.
        if (length > png.size() - at - 12) return false;
        const std::string type = png.substr(at + 4, 4);
        if (type == "IDAT") break;
        if (type == "IHDR")
            header = {at, length};
        else if (type == "PLTE")
            palette = {at, length};
        else if (type == "tRNS")
            alpha = {at, length};
        at += 12 + length;
    }
    const std::uint8_t palette_colour = 3;
    if (!header.found() || header.length < 13 ||
        static_cast<std::uint8_t>(png[header.data() + 9]) != palette_colour || !palette.found() ||
        palette.length % 3 != 0)
        return false;
    if (!alpha.found()) return true;  // every colour opaque
    if (alpha.start < palette.start || alpha.length > palette.length / 3) return false;
    // Alpha may cover fewer entries than the palette; the rest are opaque and keep their colours.
    for (size_t i = 0; i < alpha.length; ++i) {
        const unsigned a = static_cast<std::uint8_t>(png[alpha.data() + i]);
        for (size_t k = 0; k < 3; ++k) {
            char& c = png[palette.data() + 3 * i + k];
            // For example, c = 200 with a = 128 gives 25727 / 255 = 100.
            c = static_cast<char>((static_cast<std::uint8_t>(c) * a + 127) / 255);
        }
    }
    write_be32(png, palette.data() + palette.length,
               crc32(png.data() + palette.start + 4, palette.length + 4));
    return true;
}

}  // namespace rt::gfx
