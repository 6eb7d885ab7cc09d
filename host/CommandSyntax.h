#pragma once

#include <string>
#include <vector>

#include "Command.h"

namespace engine {

// The forms every scenario command may take, e.g. "tap X:num Y:num" and
// "tap SELECTOR:sel". A form is a list of words: lower-case words are literal
// (a|b for either), upper-case ones are values, typed by a suffix (:int, :num,
// :secs a time the host can count, :count an integer from 0, :sel a selector,
// :out a file under --out, :cond FIELD=VALUE or FIELD~=RE), "..." after a
// value takes the rest of the line, and a last word in [brackets] may be left
// out.
class CommandSyntax {
public:
    // Empty when the command fits one of its forms; else what is wrong, with
    // the form it should take.
    static std::string check(const Command& command);
    static bool isKnown(const std::string& name);
    // Every form of the command, for messages ("tap X Y | tap SELECTOR").
    static std::string usage(const std::string& name);
};

}  // namespace engine
