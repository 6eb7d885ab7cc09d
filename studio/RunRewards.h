#pragma once

#include <string>
#include <vector>

// The rewards of a finished run for the current patient (Lib::index_of_char):
// one collection stamp, judged from the run's record in Lib, and one reward
// sticker, both written to the store at once; the outcome is left in Lib for
// the album, the board and the congratulation popup. A collection challenge
// (Lib::is_achivement) is judged against its target instead.
//
// Store keys (NAME = the character): "NAME_<stamp>" bool, "NAME_STAMP" int
// (special stamps), "NAME_NUMBER_STICKER" int and "NAME_<n>" string (the
// n-th owned sticker, from 1).
class RunRewards {
public:
    // Awards the stamp (or judges the challenge); false only for a challenge
    // that was not met.
    bool setDoneAchivement();
    // Draws the run's sticker into Lib::string_for_sticker_of_char and stores
    // it when the character did not own it.
    void setStickerForChar();

    // The fallback levels of the sticker draw.
    void settingStickerRandomForChar();
    void settingStickerRandomForPrincessAndSanta();
    void setStickerRandomForChar();
    void setStickerRandomForPrincessAndSanta();

    // The stamp words this run may award, for the character and Lib::index_stage.
    static std::vector<std::string> stampCandidates(int character);

    std::vector<std::string> vector_stamp_candidate;
    std::vector<std::string> vector_sticker_owned;
    std::vector<std::string> vector_sticker_extra;
    int number_sticker_extra_owned = 0;
    bool is_new_sticker = false;

private:
    bool awardRunStamp(const std::string& name);
    bool judgeChallenge(const std::string& name) const;
    // A draw over the pool that skips owned names; false when all are owned.
    bool drawNewFrom(const std::vector<std::string>& pool);
    void drawFromExtra();
    void drawAnyFromExtra();
    bool isOwned(const std::string& sticker) const;
};
