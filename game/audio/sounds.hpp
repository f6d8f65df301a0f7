// The game's sounds by name, resolved once at start-up from the sound table.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "runtime/audio/sound_table.hpp"

namespace snow {

struct game_sounds {
    using id = rt::sound_id;
    id sndButtonClick{-1}, snd_amb_wind{-1}, snd_music_level{-1}, sndReward{-1}, sndCrash{-1},
        sndCrashImpact{-1}, sndSnowSlide{-1}, sndGameOver{-1}, sndCoin{-1}, sndSnowSlideSkier{-1},
        sndRevive{-1}, YetiFire{-1}, sndVictory{-1}, sndDefeat{-1}, sndDie{-1};
    std::array<id, 5> sndCarve{id{-1}, id{-1}, id{-1}, id{-1}, id{-1}};
    std::array<id, 5> sndDeerStep{id{-1}, id{-1}, id{-1}, id{-1}, id{-1}};
    std::array<id, 4> sndWheelTick{id{-1}, id{-1}, id{-1}, id{-1}};

    // Fills every id; false with the first missing name in error.
    bool resolve(const rt::sound_table& table, std::string& error);

    // Every sound the game plays, by the name it asks the table for, with its slot.
    void for_each(const std::function<void(const std::string& name, id& slot)>& visit);
};

}  // namespace snow
