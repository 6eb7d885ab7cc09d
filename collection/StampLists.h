#pragma once

#include <string>
#include <vector>

// The collection stamp list of a character, looked up by name: the twelve
// of LIST_CHARACTER and PETER, who has a list without being one of them.
class StampLists {
public:
    // nullptr for any other name.
    static const std::vector<std::string>* forCharacter(const std::string& name);
    // The stamp key of a character's item ("%s_%s").
    static std::string stampKey(const std::string& name, const std::string& item);
    // A stored count ("%s_STAMP") as the album reads it: below 1 (never
    // written, or a damaged or foreign store) it is 0.
    static int storedCount(const std::string& key);
    // The most stickers a character can own: every sticker of the four lists.
    static int mostStickers();
    // "%s_NUMBER_STICKER" of the character, at most mostStickers().
    static std::string stickerCountKey(const std::string& name);
    static int storedStickerCount(const std::string& name);
};
