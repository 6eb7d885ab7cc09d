/*
 * Keeps named providers in a vector, whose order is the order they are asked in, and merges what
 * they set into one list of fields that toJson() writes as an object. Nothing is cached: each
 * collect() runs the providers again.
 */
#include "hostapi/StateRegistry.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/TraceValueJson.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    StateRegistry::Provider provider;
    std::uint64_t registration = 0;
};
using Providers = std::vector<Entry>;

std::uint64_t& lastRegistration() {
    // Incremented before use, so the first number is 1 and 0 stays free to mean no registration.
    // clear() does not reset it, so old numbers are not handed out again.
    static std::uint64_t last = 0;
    return last;
}

Providers& providers() {
    static Providers* p = new Providers;
    return *p;
}

// The iterator is good only until the vector next grows or shrinks; callers use it at once.
Providers::iterator find(const std::string& name) {
    Providers& all = providers();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->name == name) return it;
    return all.end();
}

}  // namespace

void StateRegistry::Fields::set(const std::string& key, TraceValue value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

std::uint64_t StateRegistry::registerProvider(const std::string& name, Provider provider) {
    const std::uint64_t registration = ++lastRegistration();
    auto it = find(name);
    if (it != providers().end()) {
        // Replaced in place: the name keeps its turn in the order but gets a new number, which
        // makes the former holder's number stale.
        it->provider = std::move(provider);
        it->registration = registration;
    } else {
        providers().push_back(Entry{name, std::move(provider), registration});
    }
    return registration;
}

void StateRegistry::unregisterProvider(const std::string& name) {
    auto it = find(name);
    if (it != providers().end()) providers().erase(it);
}

void StateRegistry::unregisterProvider(const std::string& name, std::uint64_t registration) {
    auto it = find(name);
    // If "Game" was registered as 4 and then again as 5, a late call with 4 changes nothing.
    if (it != providers().end() && it->registration == registration) providers().erase(it);
}

void StateRegistry::Fields::setTexts(const std::string& key, const std::vector<std::string>& texts) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartArray();
    // The explicit length keeps texts with embedded zero characters whole; the writer adds quotes
    // and escapes.
    for (const std::string& text : texts) w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    w.EndArray();
    set(key, TraceValue::json(std::string(buffer.GetString(), buffer.GetSize())));
}

bool StateRegistry::hasProvider(const std::string& name) { return find(name) != providers().end(); }

void StateRegistry::clear() { providers().clear(); }

StateRegistry::Fields StateRegistry::collect() {
    Fields fields;
    // A copy, so that a provider may unregister itself while it runs.
    Providers snapshot = providers();
    // Walking the snapshot, a provider removed during this pass is still asked, and one added
    // waits for the next. An empty function is skipped because calling it would throw.
    for (auto& entry : snapshot)
        if (entry.provider) entry.provider(fields);
    return fields;
}

std::string StateRegistry::toJson() {
    Fields fields = collect();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.SetMaxDecimalPlaces(6);
    w.StartObject();
    for (const auto& entry : fields.entries()) {
        w.Key(entry.first.c_str(), static_cast<rapidjson::SizeType>(entry.first.size()));
        writeTraceValue(w, entry.second);
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
