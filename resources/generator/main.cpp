// Writes the game's resource folder from the catalogue.
//
//   resource_generator --catalogue FILE --files DIR --out DIR
//                      [--threads N] [--texture-key-file FILE]
//
// The key file holds the 128-bit key of encrypted sheets as 32 hex digits
// (parts 0..3 in order); without one, ".ccz" sheets are written unencrypted.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Generator.h"

namespace {

bool readKey(const std::string& path, resgen::SheetWriter::Key& key) {
    std::ifstream in(path);
    std::string hex;
    in >> hex;
    if (hex.size() != 32) return false;
    for (int part = 0; part < 4; ++part) {
        std::string digits = hex.substr(part * 8, 8);
        char* end = nullptr;
        key[part] = static_cast<uint32_t>(std::strtoul(digits.c_str(), &end, 16));
        if (end != digits.c_str() + 8) return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: resource_generator --catalogue FILE --files DIR --out DIR "
                 "[--threads N] [--texture-key-file FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    resgen::Generator::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (option == "--catalogue") {
            options.cataloguePath = value;
        } else if (option == "--files") {
            options.filesDir = value;
        } else if (option == "--out") {
            options.outDir = value;
        } else if (option == "--threads") {
            options.threads = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--texture-key-file") {
            if (!readKey(value, options.key)) {
                std::fprintf(stderr, "resource_generator: the key file must hold 32 hex digits\n");
                return 1;
            }
            options.sealSheets = true;
        } else {
            return usage();
        }
    }
    if (options.cataloguePath.empty() || options.outDir.empty()) return usage();
    std::string error;
    if (!resgen::Generator::run(options, error)) {
        std::fprintf(stderr, "resource_generator: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
