#pragma once

#include <string>

#include <rapidjson/document.h>

// The label texts of the current language: one JSON object of strings,
// "language/<code>.json" for the code stored under "LANGUAGE". Lookups of a
// key the table does not hold as a string read "KO CO". One instance per
// process, never freed. Main thread only.
class LanguageManager {
public:
    static const char* const kMissingText;

    static LanguageManager* getInstance();
    virtual ~LanguageManager() = default;

    std::string getStringForKey(const std::string& key) const;
    // Loads the file of the stored code again; a file that is missing or
    // unreadable keeps the table loaded before.
    void getNewLanguage();

    const std::string& getFilePath() const { return file_path_; }

    // The file for a stored code: a known code's own file, else the fallback.
    static std::string fileForLanguage(const std::string& code);

protected:
    LanguageManager();

private:
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    void load();
    bool readTable(const std::string& path, rapidjson::Document& table) const;

    rapidjson::Document document_;
    std::string file_path_;
};
