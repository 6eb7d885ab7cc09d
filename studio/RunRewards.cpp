/*
 * Works out what a run earns: a stamp or the verdict on a challenge, and a sticker for the
 * character. The run's choices are read from shared fields of Lib and the results go back there,
 * while what is kept goes to UserDefault under keys built from the character's name. A stamp is
 * drawn at random from those matching the run. A sticker is sought in the character's own group
 * first and then in further groups, ending with a repeat that is not stored.
 */
#include "studio/RunRewards.h"

#include <algorithm>

#include "base/NumberCast.h"
#include "collection/StampLists.h"
#include "data/Constants.h"
#include "data/RewardTables.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "services/StoredCount.h"

using namespace engine;

namespace {

// at() checks the range, so an index outside the character list throws instead of reading past its
// end.
const std::string& characterName() { return LIST_CHARACTER.at(static_cast<size_t>(Lib::index_of_char)); }

// Slots count from 1: the third sticker is stored under the character's name followed by _3.
std::string stickerKey(const std::string& name, int n) { return name + "_" + std::to_string(n); }

// An empty choice in the rule means that there is no rule. Without that test it would match a run
// where nothing was chosen and add a stamp for it.
void addWhen(std::vector<std::string>& candidates, const StampFromChoice& rule, const std::string& chosen) {
    if (!rule.choice.empty() && chosen == rule.choice) candidates.push_back(rule.stamp);
}

bool anyEquals(const std::vector<std::string>& values, const std::string& wanted) {
    return std::find(values.begin(), values.end(), wanted) != values.end();
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// An index outside the rule table gives an empty list, as does a stage other than 0, 1 or 2.
// awardRunStamp takes an empty list as the sign to count a special stamp instead.
std::vector<std::string> RunRewards::stampCandidates(int character) {
    std::vector<std::string> candidates;
    if (character < 0 || character >= static_cast<int>(LIST_RUN_STAMP_RULES.size())) return candidates;
    const RunStampRules& rules = LIST_RUN_STAMP_RULES[static_cast<size_t>(character)];
    switch (Lib::index_stage) {
        case 0:
            if (!rules.brushing_always.empty()) candidates.push_back(rules.brushing_always);
            addWhen(candidates, rules.toothpaste, Lib::string_for_toothpaste);
            addWhen(candidates, rules.brush, Lib::string_for_brush_teeth);
            break;
        case 1: {
            const std::vector<std::string>* stamps = StampLists::forCharacter(LIST_CHARACTER[static_cast<size_t>(character)]);
            for (const std::string& tool : Lib::vector_string_name_tool) {
                // A tool counts when its own name is among the character's stamps. Doubles are
                // kept, so a tool listed twice is twice as likely to be drawn.
                if (stamps && anyEquals(*stamps, tool)) candidates.push_back(tool);
                if (tool == "FRESH") addWhen(candidates, rules.freshener, Lib::string_for_fresh);
            }
            break;
        }
        case 2:
            if (!rules.bracket.choice.empty() && anyEquals(Lib::vector_name_big_band_tooth, rules.bracket.choice))
                candidates.push_back(rules.bracket.stamp);
            addWhen(candidates, rules.glue, Lib::string_for_glue);
            break;
        default: break;
    }
    return candidates;
}

// A challenge may fail and then returns false; an ordinary run gets a stamp of some kind and
// returns true.
bool RunRewards::setDoneAchivement() {
    const std::string& name = characterName();
    return Lib::is_achivement ? judgeChallenge(name) : awardRunStamp(name);
}

bool RunRewards::awardRunStamp(const std::string& name) {
    UserDefault* store = UserDefault::getInstance();
    vector_stamp_candidate = stampCandidates(Lib::index_of_char);
    if (vector_stamp_candidate.empty()) {
        Lib::check_stamp_special = true;
        const std::string key = name + "_STAMP";
        StoredCount::increment(key);
        return true;
    }
    Lib::check_stamp_special = false;
    // The bounds are the first and last index: three candidates give 0 to 2. The empty list was
    // handled above, so the upper bound is at least 0.
    const int r = Lib::randomValueBetween(0, static_cast<int>(vector_stamp_candidate.size()) - 1);
    // Cleared before the lookup, since this shared flag may still hold an earlier result. It ends
    // true when the drawn stamp was already owned, and then nothing is written.
    Lib::check_done_stamp = false;
    Lib::string_key_stamp = vector_stamp_candidate[static_cast<size_t>(r)];
    const std::string key = StampLists::stampKey(name, Lib::string_key_stamp);
    if (store->getBoolForKey(key, false))
        Lib::check_done_stamp = true;
    else
        store->setBoolForKey(key, true);
    return true;
}

bool RunRewards::judgeChallenge(const std::string& name) const {
    UserDefault* store = UserDefault::getInstance();
    const std::string key = StampLists::stampKey(name, Lib::string_check_name_tool);
    // Read before the stamp is stored below, so it tells whether the stamp was owned before this
    // run.
    Lib::check_done_stamp = store->getBoolForKey(key, false);
    // Kind 1 is met without a comparison. Otherwise kind_of_special says which choice of the run
    // must equal the wanted one, and a value outside 2 to 6 leaves the challenge unmet.
    bool met = Lib::kind_of_tool == 1;
    if (!met) {
        switch (Lib::kind_of_special) {
            case 2: met = Lib::string_for_brush_teeth == Lib::string_compare_brush; break;
            case 3: met = Lib::string_for_toothpaste == Lib::string_compare_toothpaste; break;
            case 4: met = Lib::string_for_fresh == Lib::string_compare_fresh; break;
            case 5: met = Lib::string_for_glue == Lib::string_compare_glue; break;
            case 6: met = anyEquals(Lib::vector_name_big_band_tooth, Lib::string_compare_brace); break;
            default: break;
        }
    }
    if (met) store->setBoolForKey(key, true);
    return met;
}

// A first sticker comes straight from the character's own group. Later ones are sought among the
// unowned of that group, then for a boy or girl in the other of those two, then in the extras, and
// at last as a repeat.
void RunRewards::setStickerForChar() {
    UserDefault* store = UserDefault::getInstance();
    const std::string& name = characterName();
    const StickerGroup group = stickerGroupOf(name);
    const std::vector<std::string>& first = group == StickerGroup::Boy      ? LIST_STICKER_BOY
                                            : group == StickerGroup::Girl   ? LIST_STICKER_GIRL
                                            : group == StickerGroup::Princess ? LIST_STICKER_PRINCESS
                                                                              : LIST_STICKER_SANTA;
    // Read as the album reads it: below 0 none, at most every sticker there is.
    const int n = StampLists::storedStickerCount(name);
    if (n == 0) {
        const int w = Lib::randomValueBetween(0, static_cast<int>(first.size()) - 1);
        Lib::string_for_sticker_of_char = first[static_cast<size_t>(w)];
        store->setIntegerForKey(StampLists::stickerCountKey(name), 1);
        store->setStringForKey(stickerKey(name, 1), Lib::string_for_sticker_of_char);
        return;
    }
    vector_sticker_owned.clear();
    for (int k = 1; k <= n; ++k) vector_sticker_owned.push_back(store->getStringForKey(stickerKey(name, k), ""));

    if (!drawNewFrom(first)) {
        if (group == StickerGroup::Boy || group == StickerGroup::Girl) {
            if (!drawNewFrom(group == StickerGroup::Boy ? LIST_STICKER_GIRL : LIST_STICKER_BOY))
                settingStickerRandomForChar();
        } else {
            settingStickerRandomForPrincessAndSanta();
        }
    }
    // A repeat is handed to Lib but not stored, so the count and the slots stay as they were.
    if (!is_new_sticker) return;
    // With 3 stickers owned, the count becomes 4 and the new name goes into slot 4. The increment
    // stops at the number of stickers there are.
    const int next = saturatingIncrement(n, StampLists::mostStickers());
    store->setIntegerForKey(StampLists::stickerCountKey(name), next);
    store->setStringForKey(stickerKey(name, next), Lib::string_for_sticker_of_char);
}

bool RunRewards::isOwned(const std::string& sticker) const {
    return Lib::checkStringInArray(vector_sticker_owned, sticker);
}

// Draws at random until a sticker is not owned. The count made first ensures that there is one, or
// the loop would not end: with 7 of 8 owned it repeats until the eighth comes up. False leaves the
// current sticker unchanged.
bool RunRewards::drawNewFrom(const std::vector<std::string>& pool) {
    const auto owned = std::count_if(pool.begin(), pool.end(), [this](const std::string& s) { return isOwned(s); });
    if (pool.empty() || owned >= static_cast<long>(pool.size())) return false;
    is_new_sticker = true;
    std::string drawn;
    do {
        drawn = pool[static_cast<size_t>(Lib::randomValueBetween(0, static_cast<int>(pool.size()) - 1))];
    } while (isOwned(drawn));
    Lib::string_for_sticker_of_char = drawn;
    return true;
}

// Works like drawNewFrom on the pooled extras, but counts from the owned side and reports through
// is_new_sticker. When all extras are owned it returns without a draw, and the caller turns to a
// repeat.
void RunRewards::drawFromExtra() {
    for (const std::string& sticker : vector_sticker_owned)
        if (anyEquals(vector_sticker_extra, sticker)) ++number_sticker_extra_owned;
    if (number_sticker_extra_owned >= static_cast<int>(vector_sticker_extra.size())) return;
    is_new_sticker = true;
    std::string drawn;
    do {
        const int w = Lib::randomValueBetween(0, static_cast<int>(vector_sticker_extra.size()) - 1);
        drawn = vector_sticker_extra[static_cast<size_t>(w)];
    } while (isOwned(drawn));
    Lib::string_for_sticker_of_char = drawn;
}

// By now the boy and girl lists hold nothing new, so the search goes on in the other two groups.
void RunRewards::settingStickerRandomForChar() {
    append(vector_sticker_extra, LIST_STICKER_PRINCESS);
    append(vector_sticker_extra, LIST_STICKER_SANTA);
    drawFromExtra();
    if (!is_new_sticker) setStickerRandomForChar();
}

// The counterpart for the other groups: their own list is used up, so the boy and girl lists
// become the extras.
void RunRewards::settingStickerRandomForPrincessAndSanta() {
    append(vector_sticker_extra, LIST_STICKER_BOY);
    append(vector_sticker_extra, LIST_STICKER_GIRL);
    drawFromExtra();
    if (!is_new_sticker) setStickerRandomForPrincessAndSanta();
}

// Princess and Santa are already in the extras, so adding these two makes the repeat a draw over
// all four groups.
void RunRewards::setStickerRandomForChar() {
    append(vector_sticker_extra, LIST_STICKER_BOY);
    append(vector_sticker_extra, LIST_STICKER_GIRL);
    drawAnyFromExtra();
}

// The extras already hold boy and girl here, so this draw covers all four groups as well.
void RunRewards::setStickerRandomForPrincessAndSanta() {
    append(vector_sticker_extra, LIST_STICKER_PRINCESS);
    append(vector_sticker_extra, LIST_STICKER_SANTA);
    drawAnyFromExtra();
}

// Ownership is not checked and is_new_sticker is left alone, which makes setStickerForChar skip
// the storing. The extras must not be empty, or the range would be 0 to -1.
void RunRewards::drawAnyFromExtra() {
    const int w = Lib::randomValueBetween(0, static_cast<int>(vector_sticker_extra.size()) - 1);
    Lib::string_for_sticker_of_char = vector_sticker_extra[static_cast<size_t>(w)];
}
