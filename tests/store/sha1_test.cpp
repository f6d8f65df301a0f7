// SHA-1 against the standard test vectors (FIPS 180-4 examples and the million 'a').
#include "runtime/store/sha1.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct sha1_case {
    std::string input;
    const char* hex;
};

TEST(Sha1, StandardVectors) {
    const sha1_case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmno"
         "pqrlmnopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::sha1_hex(c.input), c.hex) << "input of " << c.input.size() << " bytes";
}

// Lengths around the padding boundary (55, 56, 63, 64 bytes) and updates split anywhere
// must give the same digest as one whole update.
TEST(Sha1, IncrementalUpdatesMatchWholeInput) {
    const std::string text(200, 'x');
    for (size_t len : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 200u}) {
        const std::string msg = text.substr(0, len);
        const auto whole = rt::sha1_digest(msg);
        for (size_t cut = 0; cut <= len; cut += 7) {
            rt::sha1 s;
            s.update(std::string_view(msg).substr(0, cut));
            s.update(std::string_view(msg).substr(cut));
            EXPECT_EQ(s.digest(), whole) << "len " << len << " cut " << cut;
        }
    }
    // One known vector through the boundary, to tie the property to the standard.
    EXPECT_EQ(rt::sha1_hex(std::string(64, 'a')), "0098ba824b5c16427bd7a1122a5a442a25ec644d");
}

}  // namespace
