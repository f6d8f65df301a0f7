#include "game/audio/sounds.hpp"

#include <vector>

namespace snow {

bool game_sounds::resolve(const rt::sound_table& table, std::string& error) {
    struct entry {
        std::string name;
        id* slot;
    };
    std::vector<entry> entries = {
        {"sndButtonClick", &sndButtonClick},
        {"snd_amb_wind", &snd_amb_wind},
        {"snd_music_level", &snd_music_level},
        {"sndReward", &sndReward},
        {"sndCrash", &sndCrash},
        {"sndCrashImpact", &sndCrashImpact},
        {"sndSnowSlide", &sndSnowSlide},
        {"sndGameOver", &sndGameOver},
        {"sndCoin", &sndCoin},
        {"sndSnowSlideSkier", &sndSnowSlideSkier},
        {"sndRevive", &sndRevive},
        {"YetiFire", &YetiFire},
        {"sndVictory", &sndVictory},
        {"sndDefeat", &sndDefeat},
        {"sndDie", &sndDie},
    };
    for (size_t i = 0; i < sndCarve.size(); ++i)
        entries.push_back({"sndCarve" + std::to_string(i + 1), &sndCarve[i]});
    for (size_t i = 0; i < sndDeerStep.size(); ++i)
        entries.push_back({"sndDeerStep" + std::to_string(i + 1), &sndDeerStep[i]});
    for (size_t i = 0; i < sndWheelTick.size(); ++i)
        entries.push_back({"sndWheelTick" + std::to_string(i + 1), &sndWheelTick[i]});
    for (const entry& e : entries) {
        *e.slot = table.find(e.name);
        if (*e.slot == id::none) {
            error = "sound " + e.name + " is not in the sound list";
            return false;
        }
    }
    return true;
}

}  // namespace snow
