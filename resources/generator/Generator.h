#pragma once

#include <string>

#include "Catalogue.h"
#include "SheetWriter.h"

namespace resgen {

// Writes the resource folder from the catalogue: committed files copied,
// every other entry generated, stale files of earlier runs removed. The work
// is spread over threads; the output does not depend on their number.
class Generator {
public:
    struct Options {
        std::string cataloguePath;
        std::string filesDir;  // committed files; may be empty
        std::string outDir;
        unsigned threads = 0;  // 0: one per core
        bool sealSheets = false;  // encrypt ".ccz" sheet pictures with key
        SheetWriter::Key key{};
    };

    static bool run(const Options& options, std::string& error);
};

}  // namespace resgen
