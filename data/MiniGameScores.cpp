/*
 * Maps a mini-game's 1-based index to its end-popup row; index 5 reads slot 4, HITVIRUSGAME with
 * "/20".
 */
#include "data/MiniGameScores.h"

namespace {

const int kGameCount = 8;
const MiniGameScoreRow kScoreRows[kGameCount] = {
    {true, "CATCHVIRUSGAME", "/20"}, {false, "", ""}, {true, "FLAPLYGAME", "/10"}, {true, "XAYTHAPGAME", "/10"},
    {true, "HITVIRUSGAME", "/20"},   {false, "", ""}, {false, "", ""},             {false, "", ""}};

}  // namespace

MiniGameScoreRow miniGameScoreRowOf(int indexGame) {
    // Guards the subtraction below against 0 and 9.
    if (indexGame < 1 || indexGame > kGameCount) return {true, "", ""};
    return kScoreRows[indexGame - 1];
}
