// Fuzzes the map file reader: any bytes either fail to decode or give a map that encodes
// and decodes back to itself. Each input is also tried with its correct checksum
// appended, so that the entry parser behind the checksum is reached too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/store/map_file.hpp"
#include "runtime/store/sha1.hpp"

namespace {
void check(std::string_view bytes) {
    const auto map = rt::decode_map_file(bytes);
    if (!map) return;
    if (rt::decode_map_file(rt::encode_map_file(*map)) != map) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    // Drop the input's own checksum, if it has one, and sign what is left.
    std::string body(bytes.substr(0, size >= 20 ? size - 20 : 0));
    const auto d = rt::sha1_digest(body);
    body.append(reinterpret_cast<const char*>(d.data()), d.size());
    check(body);
    return 0;
}
