#pragma once

#include <map>
#include <string>
#include <vector>

#include "CatalogueEntry.h"

namespace resgen {

// The resource catalogue (syntax in resources/catalogue.txt): lines of
// "PATH KIND SIZE key=value...", with "@list NAME values..." lines defining
// the lists that {NAME} placeholders expand over. {A..B} expands to the
// integers A to B and {a,b,c} to the words given.
class Catalogue {
public:
    // False with "line N: reason" in error; the catalogue is left empty then.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    const std::vector<CatalogueEntry>& entries() const { return entries_; }
    const CatalogueEntry* find(const std::string& path) const;
    std::vector<const CatalogueEntry*> ofKind(const std::string& kind) const;

private:
    using Binding = std::map<std::string, std::string>;  // "{NAME}" -> value

    bool parseList(const std::vector<std::string>& words, int line, std::string& error);
    bool parseEntry(const std::vector<std::string>& words, int line, std::string& error);
    bool valuesOf(const std::string& placeholder, std::vector<std::string>& values) const;
    bool expand(const std::string& pattern, std::vector<Binding>& bindings, std::string& error) const;
    static std::string substitute(const std::string& text, const Binding& binding);

    std::map<std::string, std::vector<std::string>> lists_;
    std::vector<CatalogueEntry> entries_;
    std::map<std::string, size_t> index_;
};

}  // namespace resgen
