/*
 * Checks what a finished run earns: a stamp or a met challenge through setDoneAchivement, and a
 * new sticker through setStickerForChar. The inputs are global Lib fields describing the run plus
 * what the UserDefault store already holds, and the results are read back from the same two
 * places. Tests therefore set the fields and stored values before they call a RunRewards method.
 * Since picks vary, the tests repeat them or check that the result belongs to the expected pool.
 */
#include "studio/RunRewards.h"

#include <limits>
#include <set>

#include "data/Constants.h"
#include "platform/UserDefault.h"
#include "tests/support/StageTest.h"

using namespace engine;

namespace {

class RunRewardsTest : public StageTest {
protected:
    static UserDefault* store() { return UserDefault::getInstance(); }
    // The character is an index into LIST_CHARACTER. The stage picks the run kind; in the cases
    // below 0 uses toothpaste and brush, 1 the tool list, and 2 brackets and glue.
    static void startRun(int character, int stage) {
        Lib::index_of_char = character;
        Lib::index_stage = stage;
    }
    // The character owns these stickers, numbered from 1.
    static void own(const std::string& name, const std::vector<std::string>& stickers) {
        // For HENRY with two stickers this writes HENRY_NUMBER_STICKER = 2, HENRY_1 and HENRY_2.
        // Names stored under higher numbers are not removed; the count alone puts them out of use.
        store()->setIntegerForKey(name + "_NUMBER_STICKER", static_cast<int>(stickers.size()));
        for (size_t k = 0; k < stickers.size(); ++k) store()->setStringForKey(name + "_" + std::to_string(k + 1), stickers[k]);
    }
    // Takes pointers, so the pools themselves are not copied into the initializer list. Their
    // order is kept and duplicates are not removed.
    static std::vector<std::string> concat(std::initializer_list<const std::vector<std::string>*> pools) {
        std::vector<std::string> all;
        for (const auto* pool : pools) all.insert(all.end(), pool->begin(), pool->end());
        return all;
    }
    static bool contains(const std::vector<std::string>& pool, const std::string& name) {
        return std::find(pool.begin(), pool.end(), name) != pool.end();
    }
};

TEST_F(RunRewardsTest, CandidatesFollowTheCharacterAndTheRunKind) {
    struct Case {
        int character;
        int stage;
        std::string toothpaste, brush, fresh, glue;
        std::vector<std::string> tools, brackets;
        std::vector<std::string> expected;
    };
    // Rows come in pairs that differ in one input, so a missing stamp can be traced to it: KAMI
    // gets DENTALFLOSS with either toothpaste, but the second stamp just with the violet one. A
    // repeated tool stays repeated (TONG twice), while repeated brackets give one stamp, and "big"
    // gives none.
    const std::vector<Case> cases = {
        {2, 0, "toothpaste_violet", "brush1", "", "", {}, {}, {"DENTALFLOSS", "TOOTHPASTE_VIOLET"}},  // KAMI
        {2, 0, "toothpaste_pink", "brush1", "", "", {}, {}, {"DENTALFLOSS"}},
        {0, 0, "toothpaste_spider", "brush1", "", "", {}, {}, {"TOOTHPASTE_SPIDER", "BRUSH1"}},  // HENRY
        {0, 0, "toothpaste_spider_x", "brush10", "", "", {}, {}, {}},  // exact names only
        // Treatment: tool words of the list in order, the freshener right after "FRESH".
        {0, 1, "", "", "fresh1", "", {"NEEDLE", "FRESH", "SAW", "LAZE"}, {}, {"NEEDLE", "FRESH1", "LAZE"}},
        {0, 1, "", "", "fresh2", "", {"FRESH"}, {}, {}},
        {1, 1, "", "", "fresh1", "", {"FRESH", "TONG", "TONG"}, {}, {"TONG", "TONG"}},  // VICKY: no freshener
        // Braces: the bracket stamp once however many teeth carry it, then the glue.
        {10, 2, "", "", "", "glue11", {}, {"crab", "big", "crab", "crab"}, {"BRACE_CRAB", "GLUE11"}},  // PRINCESS
        {10, 2, "", "", "", "glue1", {}, {"big"}, {}},
        {11, 2, "", "", "", "glue12", {}, {"fox"}, {"BRACE_FOX", "GLUE12"}},  // SANTA
        {2, 7, "toothpaste_violet", "", "", "", {}, {}, {}},                    // no such run kind
    };
    for (const Case& c : cases) {
        // Each case sets all the run fields the rows vary, because the Lib fields are global and
        // would otherwise carry over from the row before.
        startRun(c.character, c.stage);
        Lib::string_for_toothpaste = c.toothpaste;
        Lib::string_for_brush_teeth = c.brush;
        Lib::string_for_fresh = c.fresh;
        Lib::string_for_glue = c.glue;
        Lib::vector_string_name_tool = c.tools;
        Lib::vector_name_big_band_tooth = c.brackets;
        EXPECT_EQ(RunRewards::stampCandidates(c.character), c.expected) << c.character << " kind " << c.stage;
    }
}

TEST_F(RunRewardsTest, EachCandidateIsDrawnAndAnEarnedOneIsNotWrittenAgain) {
    startRun(2, 0);  // KAMI
    Lib::string_for_toothpaste = "toothpaste_violet";
    std::set<std::string> drawn;
    // Two candidates are possible. If both are equally likely, the chance that 40 draws miss one
    // of them is about 2 in 10^12, so the set comparison below is stable in practice.
    for (int run = 0; run < 40; ++run) {
        RunRewards rewards;
        EXPECT_TRUE(rewards.setDoneAchivement());
        EXPECT_FALSE(Lib::check_stamp_special);
        drawn.insert(Lib::string_key_stamp);
        // This also holds when the draw repeats a stamp that an earlier pass has earned.
        EXPECT_TRUE(store()->getBoolForKey(("KAMI_" + Lib::string_key_stamp).c_str(), false));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"DENTALFLOSS", "TOOTHPASTE_VIOLET"}));
    // Both earned now: the next draw reports an earned stamp and writes nothing.
    traceLines.clear();
    RunRewards again;
    // Whichever candidate is drawn has been earned by now, so the checks do not depend on the
    // pick.
    again.setDoneAchivement();
    EXPECT_TRUE(Lib::check_done_stamp);
    EXPECT_EQ(count("store", "\"op\":\"set\""), 0);
}

TEST_F(RunRewardsTest, NoCandidateEarnsTheSpecialStampAndChangesNoStampKey) {
    startRun(0, 1);
    Lib::vector_string_name_tool = {"SAW", "HOOK"};
    // This and the key below are preset to values other than the defaults, so that a stray write
    // would show.
    Lib::check_done_stamp = true;
    Lib::string_key_stamp = "LAZE";
    RunRewards rewards;
    EXPECT_TRUE(rewards.setDoneAchivement());
    EXPECT_TRUE(Lib::check_stamp_special);
    // The special stamp is a count and not a flag: nothing was stored before, so it goes from 0 to
    // 1.
    EXPECT_EQ(store()->getIntegerForKey("HENRY_STAMP", 0), 1);
    EXPECT_TRUE(Lib::check_done_stamp);  // left as it was
    EXPECT_EQ(Lib::string_key_stamp, "LAZE");
    EXPECT_EQ(count("store", "HENRY_SAW"), 0);
}

TEST_F(RunRewardsTest, CountsAtTheLargestIntStayThere) {
    const int largest = std::numeric_limits<int>::max();
    startRun(0, 1);
    Lib::vector_string_name_tool = {"SAW", "HOOK"};  // no stamp candidate: the special count rises
    // Adding one to this value would overflow a signed int, which is undefined behaviour in C++.
    store()->setIntegerForKey("HENRY_STAMP", largest);
    // A count with no names behind it: taken literally, the loading loop would run over two
    // billion times.
    store()->setIntegerForKey("HENRY_NUMBER_STICKER", largest);  // no sticker names behind it
    RunRewards rewards;
    rewards.setDoneAchivement();
    rewards.setStickerForChar();
    EXPECT_EQ(store()->getIntegerForKey("HENRY_STAMP", 0), largest);
    // Read as every sticker the game has, and a new one stays within them.
    EXPECT_EQ(rewards.vector_sticker_owned.size(), 52u);
    // The stored count comes down from the largest int to 52, the number of stickers in the four
    // lists together.
    EXPECT_EQ(store()->getIntegerForKey("HENRY_NUMBER_STICKER", 0), 52);
}

TEST_F(RunRewardsTest, AChallengeIsJudgedByItsKind) {
    struct Case {
        int kind_of_tool;
        int kind_of_special;
        bool met;
    };
    // Switches the run from stamp candidates to a challenge. The values below make the brush and
    // brace pairs agree and the toothpaste pair differ, so the expected result changes with the
    // kind alone.
    Lib::is_achivement = true;
    Lib::string_check_name_tool = "BRUSH3";
    Lib::string_for_brush_teeth = "brush3";
    Lib::string_compare_brush = "brush3";
    Lib::string_for_toothpaste = "toothpaste_pink";
    Lib::string_compare_toothpaste = "toothpaste_blue";
    Lib::vector_name_big_band_tooth = {"big", "crab"};
    Lib::string_compare_brace = "crab";
    // The last row has a kind that nothing matches, and counts as not met.
    const std::vector<Case> cases = {{1, 0, true}, {0, 2, true}, {0, 3, false}, {0, 6, true}, {0, 9, false}};
    for (const Case& c : cases) {
        // All the rows use the same key, so a true left by one would hide a missing write, or fake
        // a wrong one, in the next.
        store()->setBoolForKey("VICKY_BRUSH3", false);
        startRun(1, 0);
        Lib::kind_of_tool = c.kind_of_tool;
        Lib::kind_of_special = c.kind_of_special;
        RunRewards rewards;
        EXPECT_EQ(rewards.setDoneAchivement(), c.met) << c.kind_of_tool << "/" << c.kind_of_special;
        EXPECT_EQ(store()->getBoolForKey("VICKY_BRUSH3", false), c.met);
        EXPECT_FALSE(Lib::check_done_stamp);
    }
}

TEST_F(RunRewardsTest, TheFirstStickerIsNumberOneAndANegativeCountReadsAsNone) {
    // Both values must behave as an empty collection: the new sticker becomes number 1 and the
    // count ends at 1, not at -2.
    for (int stored : {0, -3}) {
        store()->setIntegerForKey("VICKY_NUMBER_STICKER", stored);
        startRun(1, 0);
        RunRewards rewards;
        rewards.setStickerForChar();
        EXPECT_TRUE(contains(LIST_STICKER_GIRL, Lib::string_for_sticker_of_char));
        EXPECT_EQ(store()->getIntegerForKey("VICKY_NUMBER_STICKER", 0), 1);
        EXPECT_EQ(store()->getStringForKey("VICKY_1", ""), Lib::string_for_sticker_of_char);
        // Reading back the default shows that nothing was stored under number 0.
        EXPECT_EQ(store()->getStringForKey("VICKY_0", "none"), "none");
    }
}

TEST_F(RunRewardsTest, UsedUpPoolsFallBackLevelByLevel) {
    struct Case {
        int character;
        std::vector<std::string> owned;
        std::vector<std::string> expectedPool;
    };
    // Each row owns a whole pool, so the pick has to come from the next level. HENRY with all
    // boys' stickers gets a girls' one; with both lists used up he gets a PRINCESS or SANTA one.
    const std::vector<Case> cases = {
        {1, LIST_STICKER_GIRL, LIST_STICKER_BOY},                                     // a girl who owns all girls
        {0, LIST_STICKER_BOY, LIST_STICKER_GIRL},                                     // HENRY
        {0, concat({&LIST_STICKER_BOY, &LIST_STICKER_GIRL}), concat({&LIST_STICKER_PRINCESS, &LIST_STICKER_SANTA})},
        {10, LIST_STICKER_PRINCESS, concat({&LIST_STICKER_BOY, &LIST_STICKER_GIRL})},  // never a SANTA one stored
        {11, LIST_STICKER_SANTA, concat({&LIST_STICKER_BOY, &LIST_STICKER_GIRL})},
    };
    for (const Case& c : cases) {
        const std::string& name = LIST_CHARACTER[static_cast<size_t>(c.character)];
        // One pass checks a single pick, so it is repeated. own() puts the count back each time,
        // which makes every pass start from the same collection.
        for (int run = 0; run < 5; ++run) {
            own(name, c.owned);
            startRun(c.character, 0);
            RunRewards rewards;
            rewards.setStickerForChar();
            const std::string sticker = Lib::string_for_sticker_of_char;
            EXPECT_TRUE(contains(c.expectedPool, sticker)) << name << " got " << sticker;
            EXPECT_FALSE(contains(c.owned, sticker)) << name;
            // The new sticker goes right after the owned ones: with 10 owned it would be stored as
            // number 11, and the count would become 11.
            const int n = static_cast<int>(c.owned.size()) + 1;
            EXPECT_EQ(store()->getIntegerForKey(name + "_NUMBER_STICKER", 0), n);
            EXPECT_EQ(store()->getStringForKey(name + "_" + std::to_string(n), ""), sticker);
        }
    }
}

TEST_F(RunRewardsTest, OwningAllFiftyTwoShowsOneAndStoresNothing) {
    const std::vector<std::string> all =
        concat({&LIST_STICKER_BOY, &LIST_STICKER_GIRL, &LIST_STICKER_PRINCESS, &LIST_STICKER_SANTA});
    // Guards the premise: if the lists grew, the fixed 52 in the checks below would no longer mean
    // everything.
    ASSERT_EQ(all.size(), 52u);
    for (int character : {0, 1, 10, 11}) {
        const std::string& name = LIST_CHARACTER[static_cast<size_t>(character)];
        own(name, all);
        startRun(character, 0);
        // own() has just written to the store itself, so its events are dropped before the writes
        // are counted.
        traceLines.clear();
        RunRewards rewards;
        rewards.setStickerForChar();
        EXPECT_TRUE(contains(all, Lib::string_for_sticker_of_char));
        // With nothing left to earn, the pool to pick from is the full set, so the run still has a
        // sticker to show.
        EXPECT_EQ(rewards.vector_sticker_extra.size(), 52u);
        EXPECT_FALSE(rewards.is_new_sticker);
        EXPECT_EQ(store()->getIntegerForKey(name + "_NUMBER_STICKER", 0), 52);
        EXPECT_EQ(count("store", "\"op\":\"set\""), 0) << name;
    }
}

}  // namespace
