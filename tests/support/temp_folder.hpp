// A fresh, empty folder for one test (or benchmark), removed with everything in it after.
#pragma once

#include "runtime/store/scratch_folder.hpp"

namespace test_support {

// Named for the tests.
class temp_folder : public rt::scratch_folder {
  public:
    explicit temp_folder(const char* prefix = "snow_test") : rt::scratch_folder(prefix) {}
};

}  // namespace test_support
