/*
 * Parses selector text and finds the node it names in a list. parse() takes the text apart in a
 * fixed order: the any: prefix, the kind up to the first '=', a trailing #K, then checks that
 * depend on the kind. It fills a local Selector and copies it out at the end, so a failure leaves
 * `out` unchanged. find() counts the nodes that names() accepts until it reaches index_.
 */
#include "Selector.h"

#include "TextValue.h"

namespace engine {
namespace {

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The pattern kind is spelt "text~" because the split at '=' leaves the tilde on the word.
bool kindNamed(const std::string& word, Selector::Kind& kind) {
    if (word == "name") kind = Selector::Kind::Name;
    else if (word == "image") kind = Selector::Kind::Image;
    else if (word == "tag") kind = Selector::Kind::Tag;
    else if (word == "class") kind = Selector::Kind::Class;
    else if (word == "text") kind = Selector::Kind::Text;
    else if (word == "text~") kind = Selector::Kind::TextPattern;
    else return false;
    return true;
}

}  // namespace

bool Selector::parse(const std::string& text, Selector& out, std::string& error) {
    Selector s;
    s.text_ = text;
    std::string body = text;
    if (body.compare(0, 4, "any:") == 0) {
        s.any_ = true;
        body = body.substr(4);
    }
    // Later '=' signs belong to the value: text=a=b looks for "a=b".
    size_t eq = body.find('=');
    if (eq == std::string::npos || !kindNamed(body.substr(0, eq), s.kind_)) {
        error = "'" + text + "' is not a selector (name=, image=, tag=, class=, text= or text~=, optionally #K and any:)";
        return false;
    }
    s.value_ = body.substr(eq + 1);
    size_t hash = s.value_.rfind('#');
    const std::string count = hash == std::string::npos ? "" : s.value_.substr(hash + 1);
    // "#-1" is meant as a count too, and no count below 1 is one.
    if (count.size() > 1 && count[0] == '-' && allDigits(count.substr(1))) {
        error = "selector '" + text + "': #K counts from 1";
        return false;
    }
    // The last '#' starts a count only if digits alone follow it: name=star#2 gives "star" and
    // index 2, while text=#hello keeps its '#'.
    if (hash != std::string::npos && allDigits(count)) {
        int k = 0;
        // Refuses #0 and also a count too large for int.
        if (!TextValue::toInt(s.value_.substr(hash + 1), k) || k < 1) {
            error = "selector '" + text + "': #K counts from 1";
            return false;
        }
        s.index_ = k;
        s.value_ = s.value_.substr(0, hash);
    }
    if (s.value_.empty()) {
        error = "selector '" + text + "' names nothing";
        return false;
    }
    if (s.kind_ == Kind::Tag && !TextValue::toInt(s.value_, s.tag_)) {
        error = "selector '" + text + "': a tag is an integer";
        return false;
    }
    if (s.kind_ == Kind::TextPattern) {
        try {
            // Compiled once here and shared by copies of the selector.
            s.pattern_ = std::make_shared<const std::regex>(s.value_, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            error = "selector '" + text + "': not a regular expression (" + e.what() + ")";
            return false;
        }
    }
    out = s;
    return true;
}

bool Selector::names(const NodeInfo& node) const {
    switch (kind_) {
        case Kind::Name: return node.name == value_;
        case Kind::Tag: return node.tag == tag_;
        case Kind::Class: return node.className == value_;
        case Kind::Text: return node.hasText && node.text == value_;
        case Kind::TextPattern: return node.hasText && std::regex_search(node.text, *pattern_);
        case Kind::Image:
            // The slash keeps the match to whole file names: image=star.png finds "ui/star.png"
            // but not "ui/bigstar.png".
            return node.frame == value_ || node.picture == value_ || endsWith(node.picture, "/" + value_);
    }
    return false;
}

const NodeInfo* Selector::find(const std::vector<const NodeInfo*>& frontToBack, bool includeHidden) const {
    int seen = 0;
    for (const NodeInfo* node : frontToBack) {
        // Skipped before counting, so a hidden node does not use up one of the K.
        if (!node->shown && !any_ && !includeHidden) continue;
        if (names(*node) && ++seen == index_) return node;
    }
    return nullptr;
}

}  // namespace engine
