#include "runtime/core/text_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace rt {

bool read_text_file(const std::string& path, std::string& text, std::string& error) {
    // stdio rather than a stream: a stream reads a folder, or a failing disk, as an empty
    // file, and the error would pass for an empty table or script.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    auto fail = [&] {
        error = "cannot read " + path + " (" + std::strerror(errno) + ")";
        return false;
    };
    if (!f) return fail();
    std::string out;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;) out.append(buffer, n);
    if (std::ferror(f.get())) return fail();
    text = std::move(out);
    return true;
}

}  // namespace rt
