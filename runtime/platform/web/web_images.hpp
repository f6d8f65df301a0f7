// Atlas pages decoded by the browser. The page (web/page.js) hands each page image of the
// data package to the browser's own decoder as the package unpacks, so the pages are
// ready, off the game's thread, by the time the program starts; the renderer then
// uploads them straight from the browser's image to WebGL (no copy through the program's
// memory, no decoding in it). A page the browser could not decode, or one asked for again
// after a lost context, is read from its file as on the desktop.
#pragma once

#include <string>

namespace rt::platform {

// rt::gfx::decoded_page_upload for the browser: uploads the decoded image of `path` into
// the bound 2D texture with its alpha premultiplied and forgets it. False when there is
// none.
bool upload_decoded_page(const std::string& path, int& w, int& h);

}  // namespace rt::platform
