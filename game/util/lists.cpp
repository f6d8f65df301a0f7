/*
 * Splits text by scanning forward from the end of the last separator found.
 */
#include "game/util/lists.hpp"

namespace snow {

std::vector<std::string> string_split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator is found at every position without moving start, so the loop below would
    // never end.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace snow
