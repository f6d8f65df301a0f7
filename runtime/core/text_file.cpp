#include "runtime/core/text_file.hpp"

#include <fstream>
#include <sstream>

namespace rt {

bool read_text_file(const std::string& path, std::string& text, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace rt
