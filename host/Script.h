#pragma once

#include <string>
#include <vector>

#include "Command.h"

namespace engine {

// A scenario script: one command per line. Words are separated by blanks; a
// word starting with '#' starts a comment (so "name=star#2" is a selector,
// "tap 10 10 # note" has a comment). A double quote at the start of a word, or
// right after its first '=', opens a quoted part that may hold blanks and '#'
// (\" and \\ inside it are a quote and a backslash): "a b", text="hi there".
//
// Loading checks every line's syntax and the order of commands (what must come
// before launch, what needs the app running), so a bad script fails before it
// plays, with every error naming its line.
class Script {
public:
    static bool load(const std::string& path, Script& out, std::vector<std::string>& errors);
    // `name` is used in messages; `folder` is where input files are read from.
    static bool parse(const std::string& text, const std::string& name, const std::string& folder, Script& out,
                      std::vector<std::string>& errors);

    const std::vector<Command>& commands() const { return commands_; }
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    // "name:line", the prefix of every message about a line.
    std::string where(int line) const;

private:
    std::string name_;
    std::string folder_;
    std::vector<Command> commands_;
};

}  // namespace engine
