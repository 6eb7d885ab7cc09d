// A bitmap font (.fnt, text form), laid out with a line of text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "label/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    environment.write("fonts/fuzz.fnt", data, size);
    engine::Label::createWithBMFont("fonts/fuzz.fnt", "AB C\nxyz 0123", engine::TextHAlignment::CENTER, 60);
    environment.afterInput();
    return 0;
}
