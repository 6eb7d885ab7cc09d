#pragma once

#include "Command.h"
#include "Outcome.h"

namespace engine {

class Host;

// The `expect` commands:
// - scene CLASS: the class of the running scene's main layer.
// - node SELECTOR visible: the selector finds a shown node (with any:, the
//   K-th node of all must be shown); hidden: the K-th node of all, shown or
//   not, exists and is not shown; absent: the selector finds nothing (without
//   any:, no shown node; with it, no node at all).
// - store KEY VALUE: the stored value, compared by its stored type.
// - trace KIND FIELD=VALUE...: a line recorded since the previous `expect
//   trace` matches (see TraceWatch); each `expect trace` starts a new window.
// - no-trace KIND FIELD=VALUE...: no line of the current window matches; the
//   window stays.
class Expectation {
public:
    explicit Expectation(Host& host) : host_(host) {}
    Outcome check(const Command& command);

private:
    Outcome scene(const Command& c);
    Outcome node(const Command& c);
    Outcome store(const Command& c);
    Outcome trace(const Command& c, bool wanted);
    std::string window() const;

    Host& host_;
    int windowStartLine_ = 0;
};

}  // namespace engine
