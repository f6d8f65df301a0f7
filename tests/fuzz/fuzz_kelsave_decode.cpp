// Fuzzes the store's value decoding: any stored text decodes without fault under both
// encodings, and any text encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/kelsave.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first byte picks the full key, so keys of any length are covered too.
    const size_t cut = size ? data[0] % (size + 1) : 0;
    const std::string full = "save1:" + std::string(input.substr(0, cut));
    const std::string_view text = input.substr(cut);
    const char* extra = snow::kelsave_build_extra_key();
    snow::kelsave_decode_stored(full, text, 1, extra);
    snow::kelsave_decode_stored(full, text, 0, extra);
    snow::kelsave_vigenere_ascii(text, full, false);
    if (snow::kelsave_decode_current(snow::kelsave_encode_current(text, full, extra), full,
                                     extra) != text)
        __builtin_trap();
    if (snow::kelsave_b64_to_bytes(snow::kelsave_bytes_to_b64(text)) != text) __builtin_trap();
    return 0;
}
