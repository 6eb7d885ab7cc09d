#pragma once

#include <string>

// Sends the ads events to the scenes, synchronously, through the director's
// event dispatcher. A payload travels as a C string in the event's user data
// (the form the host's `event` command uses too); an event without one carries
// nullptr.
class AdsEvents {
public:
    static void dispatch(const std::string& name);
    static void dispatch(const std::string& name, const std::string& payload);
};
