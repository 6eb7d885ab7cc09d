#pragma once

#include <string>

// What the end popups of a mini-game show for Lib::index_game (1..8): whether
// it keeps a score with the two panels, the store key of its best score and
// the suffix after the score. Other indexes show the panels with empty texts.
struct MiniGameScoreRow {
    bool panels;
    const char* best_score_key;
    const char* suffix;
};
MiniGameScoreRow miniGameScoreRowOf(int indexGame);
