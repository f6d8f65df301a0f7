// The one table of every save file, section and key of the game, with the default a read
// passes where there is one. Code names keys through this table only, so that no key
// text is spelt in two places.
//
// "gamedata.ini" goes through the encoded store (kelsave.hpp); "music.ini" is plain INI
// (runtime/store/ini_file.hpp). Both keep everything in the section "save1".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/globals.hpp"

namespace snow {
class gamedata_batch;
}

namespace snow::save_keys {

struct key_def {
    std::string_view name;
    double def;  // the default a read passes
};

// --- Files and sections ---
inline constexpr std::string_view gamedata_file = "gamedata.ini";
inline constexpr std::string_view music_file = "music.ini";
inline constexpr std::string_view section = "save1";
// The store's own section and its one key, the encoding flag ("1" = current encoding).
inline constexpr std::string_view kelsave_section = "KELSAVE";
inline constexpr std::string_view kelsave_encoding = "ENCODING";

// --- gamedata.ini, section "save1" ---
// Counters and flags read by the game controller at its creation and (but "first game")
// written by the level-end panel.
inline constexpr key_def coins{"coins", 0};  // the wallet, total_coins
inline constexpr key_def coins_collected{"coins collected", 0};
inline constexpr key_def trees_touched{"trees touched", 0};
inline constexpr key_def total_meters{"total meters", 0};  // has a fraction
inline constexpr key_def total_games{"total games", 0};
inline constexpr key_def play_time{"play time", 0};  // seconds
inline constexpr key_def total_spins{"total spins", 0};
inline constexpr key_def highscore{"highscore", 0};
inline constexpr key_def max_meters{"max meters", 0};
inline constexpr key_def first_game{"first game", 1};  // the default passed is true
inline constexpr key_def free_spin{"free spin", 0};
// Day of the month of the last free spin; read as text with this default.
inline constexpr std::string_view last_day = "last day";
inline constexpr std::string_view last_day_default = "0";
// The day's slope: the day its best belongs to (YYYYMMDD; 0, or missing, none yet) and
// that best. A run on a later day starts the day afresh.
inline constexpr key_def daily_day{"daily day", 0};
inline constexpr key_def daily_best{"daily best", 0};
inline constexpr key_def review{"review", 0};
inline constexpr key_def revive{"revive", 0};

// --- The saved globals: each global of the lifetime statistics and its key ---
// The one binding of globals to keys. The launch load reads every entry; the level-end
// panel's batch writes them all, in this order.
struct saved_global {
    key_def key;
    std::int64_t Globals::*counter = nullptr;  // a whole-number statistic, or
    double Globals::*real = nullptr;           // one with a fraction
};
inline constexpr std::array<saved_global, 9> saved_globals{{
    {coins, &Globals::total_coins},
    {highscore, &Globals::highscore},
    {coins_collected, &Globals::coins_collected},
    {trees_touched, &Globals::trees_touched},
    {total_meters, nullptr, &Globals::total_meters},
    {total_games, &Globals::total_games},
    {play_time, &Globals::play_time},
    {total_spins, &Globals::total_spins},
    {max_meters, &Globals::max_meters},
}};

// The largest counter a save holds: the largest whole number a saved number (read as a
// double) keeps exactly, far beyond anything a run adds up to.
inline constexpr std::int64_t max_counter = std::int64_t{1} << 53;
// A counter as read from a file that may have been edited or moved between builds:
// whole numbers as they are; a fraction rounded down; below 0 (or not a number) 0;
// beyond max_counter, max_counter.
std::int64_t counter_from_saved(double stored);
// A statistic with a fraction (metres): as saved, but never negative nor beyond
// max_counter.
double real_from_saved(double stored);
// Reads every saved global from the open store, each with its key's default.
void read_saved_globals(gamedata_batch& b, Globals& g);
// Writes every saved global into the open store, in table order; the caller closes it.
void write_saved_globals(gamedata_batch& b, const Globals& g);

// --- Outfit items: seven categories, items 0..29 ---
inline constexpr int outfit_categories = 7;
inline constexpr int outfit_items = 30;
// Indexed by category number: 0 character, 1 body, 2 pants, 3 gloves, 4 head, 5 boots,
// 6 board.
inline constexpr std::array<std::string_view, outfit_categories> category_words{
    "character", "body", "pants", "gloves", "head", "boots", "board"};
inline constexpr double buy_default = 0;    // "buy " + C
inline constexpr double index_default = 0;  // C + "_index"
inline constexpr double item_default = 0;   // C + "_item" + N: 0 locked, 1 owned, 2 equipped

// "buy character" ... : an item of the category was equipped at least once. An index
// outside 0..6 gives the empty text, which names no key.
std::string buy_key(int category);
// "character_index" ... : the equipped item of the category.
std::string index_key(int category);
// "character_item0" ... "board_item29": the state of one item.
std::string item_key(int category, int item);

// --- music.ini, section "save1" ---
inline constexpr key_def master_volume{"master volume", 1};  // never written by the game
inline constexpr key_def sfx_volume{"sfx volume", 1};
inline constexpr key_def music_volume{"music volume", 1};
// 1 on, 0 reduced; a file without it takes the device's preference.
inline constexpr key_def screen_motion{"screen motion", 1};
inline constexpr key_def vibration{"vibration", 1};  // 1 on, 0 off

// Every key of "save1" in gamedata.ini: 16 named keys, 7 + 7 category keys and 210 item
// keys, for tools and checks.
std::vector<std::string> all_gamedata_keys();

}  // namespace snow::save_keys
