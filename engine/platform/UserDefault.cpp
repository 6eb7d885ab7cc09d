/*
 * Keeps typed key-value pairs in one SQLite table behind a single shared instance. Each getter
 * goes through lookup() and each setter through store(), using three statements that
 * prepareSchema() prepares once and close() releases. Opening tries the file, then a fresh file if
 * the old one had to be moved aside, and finally memory. Damage met during a later read, write or
 * delete takes the same route through recoverIfCorrupt(). An empty path_ marks a store in memory,
 * and null statements mark no store at all, in which case reads give defaults and writes fail.
 */
#include "platform/UserDefault.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "base/Log.h"
#include "base/Trace.h"
#include "platform/FileUtils.h"

namespace engine {
namespace fs = std::filesystem;

const char* const UserDefault::kFileName = "UserDefault.sqlite";

namespace {

// Hands out a reference to the pointer itself, so that callers can both read and replace the one
// instance.
UserDefault*& instanceSlot() {
    static UserDefault* instance = nullptr;
    return instance;
}

std::string defaultPath() {
    std::string folder = FileUtils::getInstance()->getWritablePath();
    // No separator is added, so the writable path has to end with one. An empty result tells the
    // constructor to stay in memory.
    return folder.empty() ? std::string() : folder + UserDefault::kFileName;
}

bool isCorruption(int code) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The value column has no declared type, so SQLite keeps numbers and text as they were bound; the
// type column says how to read them back.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS data (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
const char* const kSelect = "SELECT type, value FROM data WHERE key = ?1";
// Replaces the whole row, so setting a key with another type changes its type along with its
// value.
const char* const kUpsert = "INSERT OR REPLACE INTO data (key, type, value) VALUES (?1, ?2, ?3)";
const char* const kDelete = "DELETE FROM data WHERE key = ?1";

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// "ok" from the quick integrity check; anything else means a damaged file.
bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return ok;
}

TraceValue traceValueOf(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool: return TraceValue(value.asBool());
        case Value::Type::Integer: return TraceValue(value.asInt64());
        case Value::Type::Double: return TraceValue(value.asDouble());
        default: return TraceValue(value.asString());
    }
}

// Expects a row of kSelect, with the value in column 1. The type names must match those the
// setters pass to store(); "string" and unknown names are read as text.
Value columnValue(sqlite3_stmt* row, const std::string& type) {
    if (type == "bool") return Value(sqlite3_column_int(row, 1) != 0);
    if (type == "int") return Value(static_cast<long long>(sqlite3_column_int64(row, 1)));
    if (type == "float" || type == "double") return Value(sqlite3_column_double(row, 1));
    const unsigned char* text = sqlite3_column_text(row, 1);
    // Asked for after the text, because fetching the text may convert the value and the size must
    // be that of the converted form. Using it keeps NUL bytes inside a string.
    int size = sqlite3_column_bytes(row, 1);
    return Value(std::string(text ? reinterpret_cast<const char*>(text) : "",
                             static_cast<size_t>(size)));
}

void bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool: sqlite3_bind_int(statement, index, value.asBool() ? 1 : 0); break;
        case Value::Type::Integer: sqlite3_bind_int64(statement, index, value.asInt64()); break;
        case Value::Type::Double: sqlite3_bind_double(statement, index, value.asDouble()); break;
        default: {
            std::string text = value.asString();
            // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the local
            // string is gone before the statement runs.
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
}

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    UserDefault*& slot = instanceSlot();
    // The path is worked out only when the instance is created; a writable folder changed later
    // has no effect until reopen().
    if (!slot) slot = new UserDefault(defaultPath());
    return slot;
}

UserDefault* UserDefault::reopen(const std::string& path) {
    // The old store is closed before the new one opens, and pointers from an earlier getInstance()
    // are invalid from here on.
    destroyInstance();
    instanceSlot() = new UserDefault(path.empty() ? defaultPath() : path);
    return instanceSlot();
}

void UserDefault::destroyInstance() {
    UserDefault*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

UserDefault::UserDefault(const std::string& path) {
    if (path.empty()) {
        log("UserDefault: no writable folder set; values last for this run only");
        // writesPersist_ stays true on this path, so sets into this memory store are not reported
        // as failed.
        openInMemory();
        return;
    }
    int code = openFile(path);
    if (code == SQLITE_OK) return;
    // A failed open can still leave a handle or some statements behind; they are released before
    // the file is moved and before db_ is overwritten.
    close();
    if (cannotBeAStore(path, code)) {
        moveAside(path);
        // The name is free now, so this normally creates an empty store. If it fails too, its
        // newer code is the one reported.
        code = openFile(path);
        if (code == SQLITE_OK) return;
        close();
    }
    runInMemoryForThisLaunch(path, code);
}

// Only a file the database calls damaged (or something that is no file at
// all) is moved aside. A full disk, a lock or a missing permission says
// nothing about the player's progress in it.
bool UserDefault::cannotBeAStore(const std::string& path, int code) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    return isCorruption(code) || !fs::is_regular_file(path, ec);
}

// The file stays where it is and is opened again next launch; meanwhile the
// game plays on defaults and every set reports that it was not stored.
void UserDefault::runInMemoryForThisLaunch(const std::string& path, int code) {
    log("UserDefault: cannot open %s (%s); left it in place, values last for this run only",
        path.c_str(), sqlite3_errstr(code));
    openInMemory();
    // Nothing sets this back to true, so the instance reports its sets as not stored until it is
    // replaced by a new one.
    writesPersist_ = false;
}

UserDefault::~UserDefault() { close(); }

int UserDefault::openFile(const std::string& path) {
    std::error_code ec;
    // An error here is not checked, because the open below then fails and reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        log("UserDefault: cannot open store file %s: %s", path.c_str(), sqlite3_errstr(code));
        return code;
    }
    // Set before the schema work, so that a failure there is logged with the file name.
    path_ = path;
    return prepareSchema();
}

// Expects db_ to be closed already. Clearing path_ also turns off recoverIfCorrupt() and the
// checkpoint in flush(), which only make sense for a file.
void UserDefault::openInMemory() {
    path_.clear();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        prepareSchema() != SQLITE_OK) {
        log("UserDefault: cannot open an in-memory store either; reads give defaults");
        close();
    }
}

// Journal settings, integrity check, table and statements. Returns the
// error code of the first failing step (SQLITE_OK when all went well).
int UserDefault::prepareSchema() {
    sqlite3_busy_timeout(db_, 1000);
    int code = SQLITE_OK;
    // The first failure stops the chain, so its error code is still the latest one when it is read
    // below. The table has to exist before the three statements can be prepared.
    if (!execute(db_, "PRAGMA journal_mode=WAL") || !execute(db_, "PRAGMA synchronous=FULL") ||
        !passesQuickCheck(db_) || !execute(db_, kCreateTable) || !prepare(db_, kSelect, &select_) ||
        !prepare(db_, kUpsert, &upsert_) || !prepare(db_, kDelete, &delete_)) {
        code = sqlite3_extended_errcode(db_);
        if (code == SQLITE_OK) code = SQLITE_CORRUPT;  // the integrity check found damage
    }
    if (code != SQLITE_OK && !path_.empty()) {
        log("UserDefault: store file %s is unreadable: %s", path_.c_str(), sqlite3_errstr(code));
    }
    return code;
}

// Statements go first, since sqlite3_close() refuses a connection that still has some. Null
// pointers are accepted and everything is reset to null, so calling it twice is harmless.
void UserDefault::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Keeps the damaged file (and its journal) for inspection under a free name.
void UserDefault::moveAside(const std::string& path) {
    std::error_code ec;
    std::string target;
    // Takes the first unused number: with ".corrupt-1" present the file becomes ".corrupt-2", and
    // no earlier copy is overwritten.
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path, target, ec);
    if (ec) {
        log("UserDefault: cannot move the damaged store %s aside: %s", path.c_str(),
            ec.message().c_str());
        return;
    }
    // The journal files must go along, or SQLite would find them beside the new store under the
    // names it uses for its own.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    log("UserDefault: the store %s was damaged; moved it to %s and started on defaults",
        path.c_str(), target.c_str());
}

// Damage found after opening: same treatment as at open.
void UserDefault::recoverIfCorrupt(int code) {
    if (!isCorruption(code) || path_.empty()) return;
    // A copy is needed because openInMemory() clears path_ while the path is still in use.
    std::string path = path_;
    close();
    moveAside(path);
    int reopened = openFile(path);
    if (reopened != SQLITE_OK) {
        close();
        runInMemoryForThisLaunch(path, reopened);
    }
}

// Returns false both for an absent key and for a failed read, and leaves out untouched then. A
// read that discovers damage therefore yields the default.
bool UserDefault::lookup(const std::string& key, Value& out) {
    if (!select_) return false;
    bindKey(select_, key);
    int code = sqlite3_step(select_);
    bool found = code == SQLITE_ROW;
    if (found) {
        const unsigned char* type = sqlite3_column_text(select_, 0);
        out = columnValue(select_, type ? reinterpret_cast<const char*>(type) : "");
    }
    // Comes after the columns are copied, as their pointers end with the reset, and before any
    // recovery, which finalizes this statement.
    sqlite3_reset(select_);
    if (!found && code != SQLITE_DONE) {
        log("UserDefault: cannot read key: %s", sqlite3_errmsg(db_));
        recoverIfCorrupt(code);
    }
    return found;
}

bool UserDefault::runStore(const std::string& key, const char* type, const Value& value) {
    if (!upsert_) return false;
    bindKey(upsert_, key);
    // SQLITE_STATIC makes no copy, which works because the setters pass string literals.
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    bindValue(upsert_, 3, value);
    int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (code == SQLITE_DONE) return true;
    log("UserDefault: cannot store key: %s", sqlite3_errmsg(db_));
    // This may replace or null the statements, so nothing may use upsert_ after it.
    recoverIfCorrupt(code);
    return false;
}

// A failed write leaves the file as it was, so the key keeps the value of its
// last good write; the trace line says the set did not happen.
void UserDefault::store(const std::string& key, const char* type, const Value& value) {
    // If the first try finds damage, recovery swaps in a new store and the second try writes
    // there. When that store is only in memory the write succeeds but writesPersist_ is false, so
    // it is still reported as not stored.
    const bool stored = runStore(key, type, value) || runStore(key, type, value);  // once more after a recovery
    const bool ok = stored && writesPersist_;
    if (!stored) {
        log("UserDefault: could not store the %s value of \"%s\"; the key keeps its last stored value", type,
            key.c_str());
    } else if (!writesPersist_) {
        log("UserDefault: could not store the %s value of \"%s\"; kept for this run only", type, key.c_str());
    }
    if (!Trace::enabled()) return;
    if (ok) {
        Trace::record("store", {{"op", "set"}, {"key", key}, {"type", type}, {"value", traceValueOf(value)}});
    } else {
        Trace::record("store", {{"op", "set"}, {"key", key}, {"type", type}, {"value", traceValueOf(value)},
                                {"ok", false}});
    }
}

Value UserDefault::getValueForKey(const std::string& key) {
    Value value;
    lookup(key, value);
    return value;
}

bool UserDefault::hasKey(const std::string& key) {
    Value ignored;
    return lookup(key, ignored);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (!delete_) return;
    bindKey(delete_, key);
    // Deleting an absent key also ends in SQLITE_DONE and counts as success.
    int code = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    if (code != SQLITE_DONE) {
        log("UserDefault: cannot delete key: %s", sqlite3_errmsg(db_));
        recoverIfCorrupt(code);
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Value value;
    // The default stands in only when no row could be read; a stored value of another type is
    // converted instead. The getters below work alike.
    return lookup(key, value) ? value.asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Value value;
    return lookup(key, value) ? value.asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    Value value;
    return lookup(key, value) ? value.asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    Value value;
    return lookup(key, value) ? value.asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Value value;
    return lookup(key, value) ? value.asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    // The type name is what columnValue() later matches, so changing one here would alter how
    // stored values are read.
    store(key, "bool", Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, "int", Value(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, "float", Value(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, "double", Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, "string", Value(value));
}

void UserDefault::flush() {
    // A passive checkpoint does not wait for other users of the file; what it cannot fold in stays
    // in the journal, so its result is not checked.
    if (db_ && !path_.empty()) execute(db_, "PRAGMA wal_checkpoint(PASSIVE)");
    if (Trace::enabled()) Trace::record("store", {{"op", "flush"}});
}

}  // namespace engine
