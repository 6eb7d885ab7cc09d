// A language file: one JSON object of label texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "services/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    // The manager itself names the file for an empty language, so the input lands under the name
    // it uses.
    environment.write(LanguageManager::fileForLanguage(""), data, size);
    LanguageManager* texts = LanguageManager::getInstance();
    texts->getNewLanguage();
    // Neither key need be in the input, so found and missing lookups can both occur.
    texts->getStringForKey("TEXT_PLAY");
    texts->getStringForKey("");
    return 0;
}
