// Rooms: their size, starting view, and the instances placed in them. Rooms are data
// (assets/rooms/rooms.txt); the file's order is the room order.
//
//   room NAME WIDTH HEIGHT [view=WxH]
//     OBJECT X Y [field=value ...]     # an instance placed in the room above
//
// Field settings are applied after the instance's creation handler, so a room's value
// wins over the type's defaults.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/ids.hpp"

namespace rt {

struct placed_instance {
    std::string object;
    double x = 0, y = 0;
    std::vector<std::pair<std::string, std::string>> settings;
    int line = 0;
};

struct room_def {
    std::string name;
    int width = 0, height = 0;
    int view_w = 450, view_h = 800;
    std::vector<placed_instance> instances;
};

class room_table {
  public:
    // Errors name the source and the line ("assets/rooms/rooms.txt line 4: ...").
    bool parse(std::string_view text, std::string& error, std::string_view source = "rooms");
    bool load_file(const std::string& path, std::string& error);
    room_id find(std::string_view name) const;  // none when unknown
    const room_def& get(room_id id) const { return rooms_[static_cast<size_t>(id)]; }
    bool valid(room_id id) const { return index_of(id) >= 0 && index_of(id) < size(); }
    int size() const { return static_cast<int>(rooms_.size()); }
    void add(room_def r) { rooms_.push_back(std::move(r)); }
    // What the table was read from, for messages about its lines.
    const std::string& source() const { return source_; }

  private:
    std::vector<room_def> rooms_;
    std::string source_ = "rooms";
};

}  // namespace rt
