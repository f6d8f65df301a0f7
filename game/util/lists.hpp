// Small routines over lists and text. A list is a std::vector; routines that return a
// list return a new one and leave their input unchanged.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/random.hpp"

namespace snow {

// The pieces between separators: always one more piece than separators. An empty
// separator does not split.
std::vector<std::string> string_split(std::string_view text, std::string_view separator);

template <class T>
std::vector<T> ds_list_reverse(const std::vector<T>& list) {
    return std::vector<T>(list.rbegin(), list.rend());
}

// One element at a uniformly random index; T{} for an empty list.
template <class T>
T ds_list_random(rt::random_generator& rng, const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(rng.irandom(static_cast<std::int64_t>(list.size()) - 1))];
}

// Removes every element equal to value; the others keep their order.
template <class T>
void ds_list_delete_all(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Fisher-Yates on the game's generator, so a seed gives the same order everywhere.
template <class T>
void ds_list_shuffle(rt::random_generator& rng, std::vector<T>& list) {
    for (size_t i = list.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(rng.irandom(static_cast<std::int64_t>(i) - 1));
        std::swap(list[i - 1], list[j]);
    }
}

}  // namespace snow
