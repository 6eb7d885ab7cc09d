/*
 * Turns the stored language code into a file path, parses that file and answers label lookups by
 * scanning its members. The constructor and getNewLanguage run the same load, so a new code has to
 * be stored before getNewLanguage is called. The table in use is replaced only after a complete
 * read.
 */
#include "services/LanguageManager.h"

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "data/Constants.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace engine;

const char* const LanguageManager::kMissingText = "KO CO";

namespace {

const char* const kLanguageKey = "LANGUAGE";
const char* const kFallbackFile = "language/vi.json";

bool isKnownCode(const std::string& code) {
    // The code becomes part of a file name, so only listed two-character codes pass; an empty one
    // leads to the fallback file.
    return code.size() == 2 &&
           std::find(LIST_LANGUAGE_CODE.begin(), LIST_LANGUAGE_CODE.end(), code) != LIST_LANGUAGE_CODE.end();
}

}  // namespace

LanguageManager* LanguageManager::getInstance() {
    static LanguageManager* instance = new LanguageManager();
    return instance;
}

LanguageManager::LanguageManager() { load(); }

std::string LanguageManager::fileForLanguage(const std::string& code) {
    return isKnownCode(code) ? "language/" + code + ".json" : kFallbackFile;
}

void LanguageManager::getNewLanguage() { load(); }

void LanguageManager::load() {
    // Set before the read, so after a failed load getFilePath names the file that was tried, while
    // the texts are still those of the earlier table.
    file_path_ = fileForLanguage(UserDefault::getInstance()->getStringForKey(kLanguageKey, ""));
    rapidjson::Document table;
    // Parsing goes into a local document, so a failed read leaves document_ untouched. Swap
    // exchanges contents without copying, and the old table is freed with the local.
    if (readTable(file_path_, table)) document_.Swap(table);
}

bool LanguageManager::readTable(const std::string& path, rapidjson::Document& table) const {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("language file %s not found, keeping the current texts", path.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(path);
    // The iterative parser keeps its nesting state on the heap, so a deeply nested file does not
    // use up the call stack.
    table.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (table.HasParseError()) {
        log("Error read file!");
        return false;
    }
    // Only an object is a table of texts; anything else would answer nothing.
    if (!table.IsObject()) {
        log("language file %s is not a JSON object, keeping the current texts", path.c_str());
        return false;
    }
    return true;
}

std::string LanguageManager::getStringForKey(const std::string& key) const {
    if (!document_.IsObject()) return kMissingText;
    // In file order, so that the first of two equal keys answers.
    for (auto it = document_.MemberBegin(); it != document_.MemberEnd(); ++it) {
        const rapidjson::Value& name = it->name;
        if (name.GetStringLength() != key.size() || std::memcmp(name.GetString(), key.data(), key.size()) != 0)
            continue;
        // The first matching name decides: a value that is not a string ends the search, even if a
        // later duplicate holds one.
        if (!it->value.IsString()) return kMissingText;
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }
    return kMissingText;
}
