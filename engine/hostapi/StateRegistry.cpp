#include "hostapi/StateRegistry.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/TraceValueJson.h"

namespace engine {
namespace {

using Providers = std::vector<std::pair<std::string, StateRegistry::Provider>>;

Providers& providers() {
    static Providers* p = new Providers;
    return *p;
}

Providers::iterator find(const std::string& name) {
    Providers& all = providers();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->first == name) return it;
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

void StateRegistry::registerProvider(const std::string& name, Provider provider) {
    auto it = find(name);
    if (it != providers().end()) it->second = std::move(provider);
    else providers().emplace_back(name, std::move(provider));
}

void StateRegistry::unregisterProvider(const std::string& name) {
    auto it = find(name);
    if (it != providers().end()) providers().erase(it);
}

bool StateRegistry::hasProvider(const std::string& name) { return find(name) != providers().end(); }

void StateRegistry::clear() { providers().clear(); }

StateRegistry::Fields StateRegistry::collect() {
    Fields fields;
    // A copy, so that a provider may unregister itself while it runs.
    Providers snapshot = providers();
    for (auto& entry : snapshot)
        if (entry.second) entry.second(fields);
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
