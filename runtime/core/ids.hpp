// Typed handles of the assets: a sprite, font, room or sound is named by text only in
// the asset files and resolved to one of these when the assets load. Each is its own
// type, so a room can never be passed where a sprite is meant.
#pragma once

namespace rt {

enum class sprite_id : int { none = -1 };
enum class font_id : int { none = -1 };
enum class room_id : int { none = -1 };
enum class sound_id : int { none = -1 };

// The handle's position in its table.
template <class Id>
constexpr int index_of(Id id) {
    return static_cast<int>(id);
}

}  // namespace rt
