// A fresh, empty folder for one test (or benchmark), removed with everything in it after.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

class temp_folder {
  public:
    explicit temp_folder(const char* prefix = "snow_test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~temp_folder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace test_support
