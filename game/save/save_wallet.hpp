// Writes the wallet to "gamedata.ini" in a batch of its own, for the changes of the wallet
// that come between the game's regular saves (a reward, coins picked up in a run the
// player leaves from the pause), so that closing the game right afterwards loses nothing.
#pragma once

namespace snow {

struct game_context;

// The stake of a spin still turning is counted back in: the file never holds the cost of
// a spin without its prize.
void save_wallet(game_context& ctx);

}  // namespace snow
