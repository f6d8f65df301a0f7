// Looking up the asset tables' entries (sprites, rooms, fonts) by name.
#pragma once

#include <cstddef>
#include <string_view>

namespace rt {

// The index of the first item whose `name` is `name`, or -1. The tables are small and
// looked up at load time, so a linear search is all they need.
template <class Items>
int index_by_name(const Items& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace rt
