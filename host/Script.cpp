/*
 * Turns scenario text into a list of commands in two stages. Each line is split into words and
 * checked by itself, and only when every line passes is the order of the commands checked. Errors
 * are added to the caller's list, and success means that the list did not grow, so entries already
 * in it do no harm.
 */
#include "Script.h"

#include <fstream>
#include <sstream>

#include "CommandSyntax.h"
#include "ScriptOrder.h"

namespace engine {
namespace {

// The carriage return counts as blank because getline removes only the line feed, so lines ending
// in both read the same.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A word with its quotes resolved, and the offset in the line where it began, from which parse
// cuts the raw text.
struct Word {
    std::string text;
    size_t start = 0;
};

// Reads a quoted part starting at the opening quote; false if it never closes.
bool readQuoted(const std::string& line, size_t& pos, std::string& text) {
    ++pos;
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') return true;
        // A backslash before any other character stays in the text as it is.
        if (c == '\\' && pos < line.size() && (line[pos] == '"' || line[pos] == '\\')) c = line[pos++];
        text += c;
    }
    return false;
}

// True right after the word's first '=' (as in text="a b").
bool followsFirstEquals(const std::string& line, size_t pos, const std::string& wordSoFar) {
    // For text= the first "=" is at 4 and the size is 5, so a quote may open; for a=b= it is at 1
    // and the size is 4, so it may not. Looking at the line as well rules out an "=" that came
    // from inside a quoted part.
    return line[pos - 1] == '=' && wordSoFar.find('=') + 1 == wordSoFar.size();
}

// Splits a line into words; false with a message on an unclosed quote.
// `end` receives where the text stops (the comment or the line's end).
bool splitWords(const std::string& line, std::vector<Word>& words, size_t& end, std::string& error) {
    size_t pos = 0;
    end = line.size();
    while (true) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos >= line.size()) return true;
        if (line[pos] == '#') {
            end = pos;
            return true;
        }
        Word word;
        word.start = pos;
        while (pos < line.size() && !isBlank(line[pos])) {
            if (line[pos] == '"' && (pos == word.start || followsFirstEquals(line, pos, word.text))) {
                if (!readQuoted(line, pos, word.text)) {
                    error = "unclosed quote";
                    return false;
                }
                // The word goes on after the closing quote, so "a"b is the single word ab.
                continue;
            }
            word.text += line[pos++];
        }
        words.push_back(word);
    }
}

std::string trimRight(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && isBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

// maps/a.txt gives maps, /a.txt gives / and a.txt gives the current folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool Script::load(const std::string& path, Script& out, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot read the scenario file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, folderOf(path), out, errors);
}

bool Script::parse(const std::string& text, const std::string& name, const std::string& folder, Script& out,
                   std::vector<std::string>& errors) {
    out = Script();
    out.name_ = name;
    out.folder_ = folder;
    size_t before = errors.size();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<Word> words;
        size_t end = 0;
        std::string error;
        if (!splitWords(line, words, end, error)) {
            errors.push_back(out.where(number) + ": " + error);
            continue;
        }
        // Blank and comment lines make no command but still count, so line numbers match the file.
        if (words.empty()) continue;
        Command command;
        command.line = number;
        command.name = words[0].text;
        for (size_t i = 1; i < words.size(); ++i) {
            command.args.push_back(words[i].text);
            // Keeps the rest of the line from this argument on, quotes included and the comment
            // left out: "tap 10 10 # note" gives "10 10" and then "10".
            command.raw.push_back(trimRight(line.substr(words[i].start, end - words[i].start)));
        }
        std::string problem = CommandSyntax::check(command);
        if (!problem.empty()) errors.push_back(out.where(number) + ": " + problem);
        else out.commands_.push_back(command);
    }
    // A line that failed is missing from the commands, and a missing launch, for one, would bring
    // a false complaint about each command that needs it.
    if (errors.size() == before) {
        for (const auto& problem : ScriptOrder::check(out.commands_))
            errors.push_back(out.where(problem.first) + ": " + problem.second);
    }
    return errors.size() == before;
}

std::string Script::where(int line) const { return name_ + ":" + std::to_string(line); }

}  // namespace engine
