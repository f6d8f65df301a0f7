/*
 * Passes the path and the size pointers to the page and turns its nonzero answer into true.
 */
#include "runtime/platform/web/web_images.hpp"

extern "C" int snow_upload_decoded_page(const char* path, int* w, int* h);

namespace rt::platform {

bool upload_decoded_page(const std::string& path, int& w, int& h) {
    return snow_upload_decoded_page(path.c_str(), &w, &h) != 0;
}

}  // namespace rt::platform
