// Fuzzes the INI reader: any text either is rejected or parses to contents that write
// out and parse back to the same contents, with every key readable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/store/ini_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::ini_file f;
    if (!f.parse(text)) return 0;
    rt::ini_file g;
    if (!g.parse(f.text()) || !(g == f)) __builtin_trap();
    for (const auto& sec : f.sections()) {
        for (const auto& e : sec.entries) {
            if (g.read_string(sec.name, e.key, "\x01") != e.value) __builtin_trap();
            g.read_real(sec.name, e.key, 0);
        }
    }
    return 0;
}
