#pragma once

#include <vector>

#include "Command.h"
#include "NodeInfo.h"
#include "Outcome.h"
#include "Selector.h"

namespace engine {

class Host;

// The `expect` commands:
// - scene CLASS: the class of the running scene's main layer.
// - node SELECTOR visible: the selector finds a shown node (with any:, the
//   K-th node of all must be shown); hidden: the K-th node of all, shown or
//   not, exists and is not shown; absent: the selector finds nothing (without
//   any:, no shown node; with it, no node at all).
// - node SELECTOR FIELD=VALUE...: the node the selector finds has those dump
//   fields (NodeCondition: text, position, box size, rotation, scale,
//   opacity, z, numbers within a tolerance).
// - store KEY VALUE: the stored value, compared by its stored type.
// - state FIELD=VALUE...: fields of the state file (every provider asked
//   now), compared as trace fields are.
// - trace KIND FIELD=VALUE...: a line recorded after the one the previous
//   `expect trace` matched (from the start of the run for the first) matches;
//   the first such line becomes the new mark (see TraceWatch).
// - no-trace KIND FIELD=VALUE...: no line after the mark matches; the mark
//   stays.
class Expectation {
public:
    explicit Expectation(Host& host) : host_(host) {}
    Outcome check(const Command& command);

private:
    Outcome scene(const Command& c);
    Outcome node(const Command& c);
    Outcome nodeFields(const Command& c, const Selector& selector, const std::vector<const NodeInfo*>& order);
    Outcome store(const Command& c);
    Outcome state(const Command& c);
    Outcome trace(const Command& c, bool wanted);
    std::string window() const;

    Host& host_;
    int markLine_ = 0;
};

}  // namespace engine
