#pragma once

#include <map>
#include <string>

namespace resgen {

// One expanded line of the catalogue: a resource path with its kind, size
// column and attributes (a bare word is an attribute with an empty value).
struct CatalogueEntry {
    std::string path;
    std::string kind;
    std::string size;
    std::map<std::string, std::string> attributes;
    int line = 0;

    bool has(const std::string& key) const { return attributes.count(key) != 0; }
    std::string get(const std::string& key, const std::string& fallback = "") const {
        auto it = attributes.find(key);
        return it == attributes.end() ? fallback : it->second;
    }
};

}  // namespace resgen
