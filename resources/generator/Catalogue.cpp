/*
 * Reads a text catalogue of resource paths and turns its lines into entries. An @list line stores
 * a named list; any other line has the placeholders in its path expanded into every combination,
 * and its attributes are filled from the same values. Lines are handled in order, so a list has to
 * stand above the first line that uses it. Entries stay in file order, with an index from path to
 * position for lookup. A parse error leaves the catalogue empty and reports the line it occurred
 * on.
 */
#include "Catalogue.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace resgen {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

std::string withoutComment(const std::string& line) {
    // A comment starts with "#" at the line's start or after a blank, so
    // colours and paths keep their "#"-free text.
    for (size_t i = 0; i < line.size(); ++i) {
        // The cast matters for bytes above 127, which can be negative as char and are not valid
        // arguments to isspace.
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string at(int line, const std::string& reason) {
    return "line " + std::to_string(line) + ": " + reason;
}

// Accepts text only if strtol stops at its very end, so 12 passes and 3x does not. Empty text is
// refused first, because there strtol would stop at the end without having read a digit.
bool parseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() + text.size();
}

}  // namespace

// If the file cannot be opened, the earlier contents stay, since parse, which clears them, is not
// reached.
bool Catalogue::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

bool Catalogue::parse(const std::string& text, std::string& error) {
    lists_.clear();
    entries_.clear();
    index_.clear();
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the text file.
        ++line;
        std::vector<std::string> words = splitWords(withoutComment(raw));
        if (words.empty()) continue;
        bool ok = words[0] == "@list" ? parseList(words, line, error) : parseEntry(words, line, error);
        if (!ok) {
            // Lines before the bad one have already been stored. All three are emptied together,
            // because index_ holds positions in entries_.
            lists_.clear();
            entries_.clear();
            index_.clear();
            return false;
        }
    }
    return true;
}

bool Catalogue::parseList(const std::vector<std::string>& words, int line, std::string& error) {
    if (words.size() < 3) {
        error = at(line, "@list needs a name and at least one value");
        return false;
    }
    if (lists_.count(words[1])) {
        error = at(line, "list " + words[1] + " defined twice");
        return false;
    }
    lists_[words[1]] = std::vector<std::string>(words.begin() + 2, words.end());
    return true;
}

bool Catalogue::parseEntry(const std::vector<std::string>& words, int line, std::string& error) {
    if (words.size() < 3) {
        error = at(line, "expected PATH KIND SIZE");
        return false;
    }
    std::map<std::string, std::string> attributes;
    // Splits at the first equals sign, so a=b=c gives a the value b=c. A bare word becomes a key
    // with an empty value, and a repeated key keeps its last value.
    for (size_t i = 3; i < words.size(); ++i) {
        size_t equals = words[i].find('=');
        std::string key = words[i].substr(0, equals);
        std::string value = equals == std::string::npos ? "" : words[i].substr(equals + 1);
        if (key.empty()) {
            error = at(line, "attribute without a name: " + words[i]);
            return false;
        }
        attributes[key] = value;
    }
    std::vector<Binding> bindings;
    std::string reason;
    if (!expand(words[0], bindings, reason)) {
        error = at(line, reason);
        return false;
    }
    for (const Binding& binding : bindings) {
        CatalogueEntry entry;
        entry.path = substitute(words[0], binding);
        entry.kind = words[1];
        entry.size = words[2];
        entry.line = line;
        // Bindings come from the path alone, so a placeholder that appears just in an attribute
        // stays as written.
        for (const auto& [key, value] : attributes) entry.attributes[key] = substitute(value, binding);
        // Catches what expand lets through, such as a closing brace with no opening one before it.
        if (entry.path.find_first_of("{}") != std::string::npos) {
            error = at(line, "unexpanded placeholder in " + entry.path);
            return false;
        }
        // Also catches repeats from a single line, such as {1,1} in its path.
        if (index_.count(entry.path)) {
            error = at(line, entry.path + " is already listed on line " +
                                 std::to_string(entries_[index_[entry.path]].line));
            return false;
        }
        // The size before the push is the slot the entry is about to take. This has to come before
        // the move, which takes the path out of entry. Positions stay right when the vector grows,
        // where pointers would not.
        index_[entry.path] = entries_.size();
        entries_.push_back(std::move(entry));
    }
    return true;
}

// Expects the placeholder with both braces and tries a number range, then a comma list, then a
// named list. {1..3} gives 1, 2 and 3, and {a,b} gives a and b. Leading zeros are lost, so
// {01..03} also gives 1, 2 and 3.
bool Catalogue::valuesOf(const std::string& placeholder, std::vector<std::string>& values) const {
    std::string inner = placeholder.substr(1, placeholder.size() - 2);
    size_t dots = inner.find("..");
    long from = 0;
    long to = 0;
    if (dots != std::string::npos && parseInt(inner.substr(0, dots), from) &&
        parseInt(inner.substr(dots + 2), to)) {
        // A reversed range such as {3..1} is an error and is not looked up as a list name.
        if (from > to) return false;
        for (long i = from; i <= to; ++i) values.push_back(std::to_string(i));
        return true;
    }
    if (inner.find(',') != std::string::npos) {
        std::istringstream in(inner);
        std::string word;
        while (std::getline(in, word, ',')) {
            if (word.empty()) return false;
            values.push_back(word);
        }
        return true;
    }
    auto list = lists_.find(inner);
    if (list == lists_.end()) return false;
    values = list->second;
    return true;
}

bool Catalogue::expand(const std::string& pattern, std::vector<Binding>& bindings, std::string& error) const {
    // One empty binding to start with makes a path without placeholders yield exactly one entry.
    // Each new placeholder then multiplies the count: {a,b}/{1..3} gives 2 x 3 = 6 bindings, with
    // the last placeholder changing fastest.
    bindings.assign(1, Binding{});
    size_t start = 0;
    while ((start = pattern.find('{', start)) != std::string::npos) {
        size_t end = pattern.find('}', start);
        if (end == std::string::npos) {
            error = "unclosed { in " + pattern;
            return false;
        }
        std::string placeholder = pattern.substr(start, end - start + 1);
        start = end + 1;
        // The bindings all have the same keys, so looking at the first is enough. There is one to
        // look at, because valuesOf does not succeed without giving a value.
        if (bindings.front().count(placeholder)) continue;  // same placeholder twice: same value
        std::vector<std::string> values;
        if (!valuesOf(placeholder, values)) {
            error = "unknown list or bad range " + placeholder;
            return false;
        }
        std::vector<Binding> product;
        for (const Binding& binding : bindings) {
            for (const std::string& value : values) {
                Binding next = binding;
                next[placeholder] = value;
                product.push_back(std::move(next));
            }
        }
        bindings = std::move(product);
    }
    return true;
}

std::string Catalogue::substitute(const std::string& text, const Binding& binding) {
    std::string result = text;
    for (const auto& [placeholder, value] : binding) {
        size_t at = 0;
        while ((at = result.find(placeholder, at)) != std::string::npos) {
            result.replace(at, placeholder.size(), value);
            // Stepping past the inserted value keeps it from being searched again, which could
            // loop forever if it contained the placeholder's own text.
            at += value.size();
        }
    }
    return result;
}

// The pointer leads into entries_, so it is valid until the next parse clears them. The same holds
// for the pointers from ofKind, which come in file order.
const CatalogueEntry* Catalogue::find(const std::string& path) const {
    auto it = index_.find(path);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<const CatalogueEntry*> Catalogue::ofKind(const std::string& kind) const {
    std::vector<const CatalogueEntry*> result;
    for (const CatalogueEntry& entry : entries_) {
        if (entry.kind == kind) result.push_back(&entry);
    }
    return result;
}

}  // namespace resgen
