#pragma once

#include <string>

#include "base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store: one SQLite file in the writable folder
// ("UserDefault.sqlite").
//
// Every set is its own committed transaction in a write-ahead journal with
// full syncing, so a value survives a crash of the process right after the
// setter returns. A store file SQLite calls corrupt or not a database (or a
// folder in its place) is renamed to "<file>.corrupt-N" with a logged error,
// and the game starts on defaults. Any other open failure (a full disk, a
// lock) leaves the file where it is: the store lives in memory on defaults for
// this launch, each set is kept there but logged and traced with "ok": false,
// and the next launch opens the file again. Without a writable folder the
// store lives in memory for the run. A set that cannot be written is logged
// and traced with "ok": false; the key then reads as its last stored value.
//
// A value read as another type than it was stored converts as Value does
// (an int read as a string gives "12"). Keys are arbitrary strings; they only
// ever reach SQL as bound parameters. Main thread only.
class UserDefault {
public:
    static const char* const kFileName;

    // Opens the file in the writable folder on first use; the host sets the
    // writable folder before that.
    static UserDefault* getInstance();
    // Closes the store and opens `path` (a full file path; empty: the default
    // file in the current writable folder).
    static UserDefault* reopen(const std::string& path = "");
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Stored value with its stored type (float reads as Double); Null if absent.
    Value getValueForKey(const std::string& key);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Every set is already on disk; this folds the journal into the main file.
    void flush();

    // The open file ("" while the store lives in memory).
    const std::string& getPath() const { return path_; }

private:
    explicit UserDefault(const std::string& path);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    int openFile(const std::string& path);
    void openInMemory();
    int prepareSchema();
    void close();
    static bool cannotBeAStore(const std::string& path, int code);
    void runInMemoryForThisLaunch(const std::string& path, int code);
    void moveAside(const std::string& path);
    void recoverIfCorrupt(int code);

    bool lookup(const std::string& key, Value& out);
    void store(const std::string& key, const char* type, const Value& value);
    bool runStore(const std::string& key, const char* type, const Value& value);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // False while a store that failed to open is stood in for by memory.
    bool writesPersist_ = true;
};

}  // namespace engine
