// SHA-1 per FIPS 180-4, section 6.1.
#include "runtime/store/sha1.hpp"

namespace rt {

namespace {
// Input of any length goes in through update, which hands block 64 bytes at a time, from buf_ or
// straight from the caller's memory. block folds them into h_, and digest pads the remainder and
// writes h_ out. Between calls used_ stays below 64, so buf_ has room for at least one more byte.
std::uint32_t rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}
}  // namespace

sha1::sha1() : h_{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u} {}

void sha1::block(const std::uint8_t* p) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        // Shifting bytes together, high byte first, gives the same words on any host and lets p be
        // unaligned, as it can be when update passes a place inside its input.
        w[t] = (std::uint32_t{p[4 * t]} << 24) | (std::uint32_t{p[4 * t + 1]} << 16) |
               (std::uint32_t{p[4 * t + 2]} << 8) | std::uint32_t{p[4 * t + 3]};
    }
    for (int t = 16; t < 80; ++t) w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4];
    // The four stages of 20 rounds each, with no test of the stage in every round.
    const auto round = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
        // Needs the old a and e, so it comes before the shifts; f was computed by the caller from
        // the old b, c and d.
        const std::uint32_t tmp = rotl(a, 5) + f + e + k + word;
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = tmp;
    };
    for (int t = 0; t < 20; ++t) round((b & c) | (~b & d), 0x5A827999u, w[t]);
    for (int t = 20; t < 40; ++t) round(b ^ c ^ d, 0x6ED9EBA1u, w[t]);
    for (int t = 40; t < 60; ++t) round((b & c) | (b & d) | (c & d), 0x8F1BBCDCu, w[t]);
    for (int t = 60; t < 80; ++t) round(b ^ c ^ d, 0xCA62C1D6u, w[t]);
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
}

void sha1::update(std::string_view bytes) {
    total_ += bytes.size();
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    size_t left = bytes.size();
    // What a previous update left in the buffer is completed first; whole blocks of the
    // input are then read where they lie, and the rest waits in the buffer.
    while (used_ > 0 && left > 0) {
        buf_[used_++] = *p++;
        --left;
        if (used_ == 64) {
            block(buf_.data());
            used_ = 0;
        }
    }
    for (; left >= 64; p += 64, left -= 64) block(p);
    while (left > 0) {
        buf_[used_++] = *p++;
        --left;
    }
}

std::array<std::uint8_t, 20> sha1::digest() {
    const std::uint64_t bits = total_ * 8;
    buf_[used_++] = 0x80;
    // The length takes the last 8 bytes. With 55 bytes waiting, the 0x80 makes 56 and one block is
    // enough; with 56 it makes 57, so a second block carries the length.
    if (used_ > 56) {
        while (used_ < 64) buf_[used_++] = 0;
        block(buf_.data());
        used_ = 0;
    }
    while (used_ < 56) buf_[used_++] = 0;
    for (int i = 7; i >= 0; --i) buf_[used_++] = static_cast<std::uint8_t>(bits >> (8 * i));
    block(buf_.data());
    used_ = 0;
    std::array<std::uint8_t, 20> out{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = static_cast<std::uint8_t>(h_[i] >> (24 - 8 * j));
    return out;
}

std::array<std::uint8_t, 20> sha1_digest(std::string_view bytes) {
    sha1 s;
    s.update(bytes);
    return s.digest();
}

std::string sha1_hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : sha1_digest(bytes)) {
        // High half first, zeros kept: 0x0a gives "0a".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace rt
