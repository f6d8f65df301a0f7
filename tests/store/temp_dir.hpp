// A fresh folder for one test, removed afterwards, and small file helpers.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace store_test {

// Gives a test its own folder, which lives as long as the object, and builds paths inside it. The
// free helpers below take such paths and move whole files as raw bytes, so a test can plant exact
// content and compare it afterwards.
class temp_dir {
  public:
    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path()))
            out.push_back(e.path().filename().string());
        // Directory iteration has no set order, so tests can compare the list directly only after
        // this sort.
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    test_support::temp_folder folder_{"snow_store"};
};

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace store_test
