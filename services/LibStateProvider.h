#pragma once

#include <string>

// Hands the run state of Lib to the host's state dump: one key per static
// member, "Lib::<member>"; sizes and vectors as JSON arrays.
class LibStateProvider {
public:
    static const char* const kName;

    // Safe to call again: a second registration replaces the first.
    static void install();
    static void uninstall();
};
