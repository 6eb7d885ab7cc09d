/*
 * Turns a character's name into its stamp list and into the store keys its stamps and stickers are
 * kept under. Both count readers end in StoredCount::read; the sticker one first builds its key
 * with stickerCountKey() and passes mostStickers() as a ceiling.
 */
#include "collection/StampLists.h"

#include <utility>

#include "data/Constants.h"
#include "services/StoredCount.h"

const std::vector<std::string>* StampLists::forCharacter(const std::string& name) {
    static const std::vector<std::pair<std::string, const std::vector<std::string>*>> lists = {
        {"HENRY", &LIST_STAMP_HENRY}, {"VICKY", &LIST_STAMP_VICKY},       {"KAMI", &LIST_STAMP_KAMI},
        {"STONE", &LIST_STAMP_STONE}, {"DINAH", &LIST_STAMP_DINAH},       {"BARRY", &LIST_STAMP_BARRY},
        {"FOXY", &LIST_STAMP_FOXY},   {"PETER", &LIST_STAMP_PETER},       {"IRIS", &LIST_STAMP_IRIS},
        {"JAMES", &LIST_STAMP_JAMES}, {"MARY", &LIST_STAMP_MARY},         {"PRINCESS", &LIST_STAMP_PRINCESS},
        {"SANTA", &LIST_STAMP_SANTA}};
    // The comparison is exact and case-sensitive, so an empty or misspelt name falls through to
    // nullptr, which callers must test before use.
    for (const auto& entry : lists)
        if (entry.first == name) return entry.second;
    return nullptr;
}

std::string StampLists::stampKey(const std::string& name, const std::string& item) { return name + "_" + item; }

int StampLists::storedCount(const std::string& key) { return StoredCount::read(key); }

int StampLists::mostStickers() {
    // Summed on the first call and kept, so a list changed after that would not alter the ceiling.
    static const int most = static_cast<int>(LIST_STICKER_BOY.size() + LIST_STICKER_GIRL.size() +
                                             LIST_STICKER_PRINCESS.size() + LIST_STICKER_SANTA.size());
    return most;
}

std::string StampLists::stickerCountKey(const std::string& name) { return name + "_NUMBER_STICKER"; }

int StampLists::storedStickerCount(const std::string& name) {
    return StoredCount::read(stickerCountKey(name), mostStickers());
}
