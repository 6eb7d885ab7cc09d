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
};
