// SHA-1 (FIPS 180-4). Used to derive per-key obscuring keys and as the map file's
// checksum; not for security.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class sha1 {
  public:
    sha1();
    void update(std::string_view bytes);
    // Finishes the digest; the object must not be updated afterwards.
    std::array<std::uint8_t, 20> digest();

  private:
    void block(const std::uint8_t* p);
    std::array<std::uint32_t, 5> h_;
    std::array<std::uint8_t, 64> buf_{};
    size_t used_ = 0;
    std::uint64_t total_ = 0;  // bytes
};

std::array<std::uint8_t, 20> sha1_digest(std::string_view bytes);
// 40 lowercase hexadecimal digits.
std::string sha1_hex(std::string_view bytes);

}  // namespace rt
