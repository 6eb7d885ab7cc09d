#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/TraceValue.h"

namespace engine {

// The game's state as the host's `state FILE` command writes it: one flat JSON
// object merged from every registered provider, in registration order (a key
// that a later provider sets again keeps its first place and takes the later
// value). Main thread only.
//
//   StateRegistry::registerProvider("run", [](StateRegistry::Fields& f) {
//       f.set("index_of_char", Lib::index_of_char);
//   });
class StateRegistry {
public:
    class Fields {
    public:
        // Values as in trace lines: null, bool, integers, numbers, strings,
        // or TraceValue::json(raw JSON text) for arrays and objects.
        void set(const std::string& key, TraceValue value);
        // A list of texts, as a JSON array.
        void setTexts(const std::string& key, const std::vector<std::string>& texts);
        const std::vector<std::pair<std::string, TraceValue>>& entries() const { return entries_; }

    private:
        std::vector<std::pair<std::string, TraceValue>> entries_;
    };
    using Provider = std::function<void(Fields&)>;

    // A second provider under the same name replaces the first. The answer
    // names this registration (never 0), for the unregister below.
    static std::uint64_t registerProvider(const std::string& name, Provider provider);
    static void unregisterProvider(const std::string& name);
    // Only while the name still holds that registration: a holder that left
    // late does not take away the provider that replaced its own.
    static void unregisterProvider(const std::string& name, std::uint64_t registration);
    static bool hasProvider(const std::string& name);
    static void clear();

    // Asks every provider now.
    static Fields collect();
    static std::string toJson();
};

}  // namespace engine
