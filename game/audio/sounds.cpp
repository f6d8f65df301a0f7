/*
 * Ties each sound slot to the name it is looked up by and fills the slots from the sound table.
 * resolve runs its lookup through for_each, which hands out each name with a reference to its
 * slot, so one list serves both the lookup and other visitors.
 */
#include "game/audio/sounds.hpp"

#include <vector>

namespace snow {

void game_sounds::for_each(const std::function<void(const std::string&, id&)>& visit) {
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
    // Names count from 1 while the array counts from 0: sndCarve[0] is "sndCarve1" and sndCarve[4]
    // is "sndCarve5".
    for (size_t i = 0; i < sndCarve.size(); ++i)
        entries.push_back({"sndCarve" + std::to_string(i + 1), &sndCarve[i]});
    for (size_t i = 0; i < sndDeerStep.size(); ++i)
        entries.push_back({"sndDeerStep" + std::to_string(i + 1), &sndDeerStep[i]});
    for (size_t i = 0; i < sndWheelTick.size(); ++i)
        entries.push_back({"sndWheelTick" + std::to_string(i + 1), &sndWheelTick[i]});
    for (const entry& e : entries) visit(e.name, *e.slot);
}

bool game_sounds::resolve(const rt::sound_table& table, std::string& error) {
    error.clear();
    for_each([&](const std::string& name, id& slot) {
        slot = table.find(name);
        // Only the first miss is reported, in list order; the walk still goes on, so later slots
        // get their ids.
        if (slot == id::none && error.empty())
            error = "sound " + name + " is not in the sound list";
    });
    return error.empty();
}

}  // namespace snow
