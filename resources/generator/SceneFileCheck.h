#pragma once

#include <string>

#include "Catalogue.h"

namespace resgen {

// Checks a committed UI-editor scene file (the JSON of engine/csb/FORMAT.md)
// against the catalogue: it parses, has a "root" node, and every picture,
// sheet frame, sheet and bitmap font its nodes name is a catalogue entry of
// that kind, so a scene never points at a file the build does not make.
class SceneFileCheck {
public:
    static bool check(const std::string& text, const Catalogue& catalogue, std::string& error);
};

}  // namespace resgen
