#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "NodeInfo.h"

namespace engine {

// Names a node of the running scene: name=N, image=PATH-OR-FRAME, tag=T,
// class=C, text=T (a label's or text widget's exact text) or text~=RE (a
// text the regular expression finds a match in), optionally followed by #K (the K-th match, front-most first,
// counting from 1). Only shown nodes (visible with all their ancestors) match
// unless the selector starts with "any:".
class Selector {
public:
    enum class Kind { Name, Image, Tag, Class, Text, TextPattern };

    static bool parse(const std::string& text, Selector& out, std::string& error);

    // Whether the node is what the selector names, leaving visibility aside.
    bool names(const NodeInfo& node) const;
    // The K-th node that matches among `frontToBack`, or nullptr. Hidden nodes
    // count only for an any: selector or with includeHidden.
    const NodeInfo* find(const std::vector<const NodeInfo*>& frontToBack, bool includeHidden = false) const;

    Kind kind() const { return kind_; }
    const std::string& value() const { return value_; }
    int index() const { return index_; }
    bool any() const { return any_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::Name;
    std::string value_;
    int tag_ = 0;
    std::shared_ptr<const std::regex> pattern_;
    int index_ = 1;
    bool any_ = false;
    std::string text_;
};

}  // namespace engine
