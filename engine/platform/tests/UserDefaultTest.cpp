/*
 * Checks a typed key-value store kept in one SQL database file in the writable folder. A set is on
 * disk when it returns, so most tests write, drop the instance with reopen or destroyInstance, and
 * read again through a new one. Trouble with the file is handled in two ways: a damaged file is
 * renamed and the store starts empty, but a full disk leaves the file alone and the store falls
 * back to its last stored values or to memory. Child processes and a file size limit stand in for
 * crashes and full disks.
 */
#include "platform/UserDefault.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Trace.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

using namespace engine;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(writable.path());
        file = writable.path() + UserDefault::kFileName;
    }
    void TearDown() override {
        // Closes the store while its folder still exists; the folder goes later, with the
        // fixture's members.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Asks for the instance on each call, because reopen and destroyInstance would leave a kept
    // pointer dangling.
    UserDefault* store() { return UserDefault::getInstance(); }
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }

    TempDir writable;
    std::string file;
};

TEST_F(UserDefaultTest, DefaultsForMissingKeysAndTypedRoundTrip) {
    EXPECT_TRUE(store()->getBoolForKey("b", true));
    EXPECT_EQ(store()->getIntegerForKey("i", 42), 42);
    EXPECT_EQ(store()->getStringForKey("s", "def"), "def");
    EXPECT_FALSE(store()->hasKey("i"));

    store()->setBoolForKey("b", false);
    store()->setIntegerForKey("i", -12);
    store()->setFloatForKey("f", 0.1f);
    store()->setDoubleForKey("d", 1.0 / 3.0);
    // The length 3 keeps the "y" behind the NUL, so the store must save by length.
    store()->setStringForKey("s", std::string("x\0y", 3));
    EXPECT_EQ(store()->getPath(), file);

    EXPECT_FALSE(store()->getBoolForKey("b", true));
    EXPECT_EQ(store()->getIntegerForKey("i"), -12);
    // Neither 0.1 nor 1/3 is exact in binary, so these equalities fail if a number is stored with
    // too few digits.
    EXPECT_EQ(store()->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey("s"), std::string("x\0y", 3));
    // Read as another type: converts.
    EXPECT_EQ(store()->getStringForKey("i"), "-12");
    EXPECT_EQ(store()->getValueForKey("i"), Value(-12));

    store()->setIntegerForKey("i", 7);  // overwrite
    EXPECT_EQ(store()->getIntegerForKey("i"), 7);
    store()->deleteValueForKey("i");
    EXPECT_EQ(store()->getIntegerForKey("i", 5), 5);
}

TEST_F(UserDefaultTest, PersistsAcrossTwoOpensOfTheSameFolder) {
    store()->setIntegerForKey("highscore", 1234);
    store()->setStringForKey("lang", "fr");
    store()->flush();
    UserDefault::destroyInstance();

    EXPECT_EQ(store()->getIntegerForKey("highscore"), 1234);
    EXPECT_EQ(store()->getStringForKey("lang"), "fr");
    store()->setBoolForKey("music", false);
    // No flush comes before this reopen: the set alone must have saved the value.
    UserDefault::reopen(file);
    EXPECT_FALSE(store()->getBoolForKey("music", true));
}

// The child process sets and dies at once, without closing anything.
TEST_F(UserDefaultTest, EachSetSurvivesACrashRightAfterItReturns) {
    for (bool viaAbort : {false, true}) {
        SCOPED_TRACE(viaAbort ? "abort" : "_exit");
        UserDefault::destroyInstance();  // no connection carried into the child
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Keeps the deliberate abort from leaving a core dump.
            rlimit noCore = {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            UserDefault::reopen(file);
            // The rounds write 1 and then 2, so a value left over from the first can't pass for
            // the second's.
            UserDefault::getInstance()->setIntegerForKey("coins", viaAbort ? 2 : 1);
            UserDefault::getInstance()->setStringForKey("last", viaAbort ? "abort" : "exit");
            if (viaAbort) abort();
            // Skips destructors and exit handlers, so nothing gets a late chance to save.
            _exit(0);
        }
        int status = 0;
        // Waits for the child to be gone before the parent opens the same file.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms each child ended as planned: by a signal after abort, normally after _exit.
        EXPECT_EQ(viaAbort, WIFSIGNALED(status));

        UserDefault::reopen(file);
        EXPECT_EQ(store()->getIntegerForKey("coins"), viaAbort ? 2 : 1);
        EXPECT_EQ(store()->getStringForKey("last"), viaAbort ? "abort" : "exit");
    }
}

namespace {

void writeGarbage(const std::string& path) {
    std::ofstream(path, std::ios::binary) << std::string(8192, 'G');
}

// A real store with its table pages overwritten.
void damageTablePages(const std::string& path) {
    // 300 values of 50 bytes make 15000 bytes, enough to spread the table over several pages.
    UserDefault* store = UserDefault::reopen(path);
    for (int i = 0; i < 300; ++i) store->setStringForKey("key" + std::to_string(i), std::string(50, 'v'));
    UserDefault::destroyInstance();
    // Opening for both reading and writing keeps the old content; an output stream alone would
    // empty the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The first 4096 bytes stay intact, so the file still starts like a real database. Bytes 4096
    // to 16383 are overwritten, and the damage shows when those pages are read.
    f.seekp(4096);
    f << std::string(3 * 4096, '\xAA');
}

void directoryInTheWay(const std::string& path) {
    // The inner folder makes it non-empty, so it can't be cleared away like an empty one.
    std::filesystem::create_directories(path + "/inner");
}

}  // namespace

TEST_F(UserDefaultTest, DamagedOrUnreadableFileIsMovedAsideAndStartsOnDefaults) {
    struct Case { const char* name; void (*damage)(const std::string&); };
    const Case cases[] = {
        {"not a database", writeGarbage},
        {"damaged pages", damageTablePages},
        {"a folder in its place", directoryInTheWay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the last round's store before deleting its file, then frees the ".corrupt-1" name
        // so that each round can expect the same number.
        UserDefault::destroyInstance();
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file + ".corrupt-1");
        c.damage(file);

        LogCapture logs;
        UserDefault* opened = UserDefault::reopen(file);
        EXPECT_TRUE(logs.contains("moved it to " + file + ".corrupt-1")) << logs.lines().size();
        EXPECT_TRUE(exists(file + ".corrupt-1"));
        EXPECT_EQ(opened->getPath(), file);
        // "key1" was in the damaged store, so getting the default shows that the new one starts
        // empty.
        EXPECT_EQ(opened->getIntegerForKey("key1", -1), -1);
        EXPECT_EQ(opened->getStringForKey("key1", "default"), "default");

        opened->setIntegerForKey("fresh", 9);
        // Reading through a second open proves the replacement is a file on disk, not a store in
        // memory.
        UserDefault::reopen(file);
        EXPECT_EQ(store()->getIntegerForKey("fresh"), 9);
    }
}

TEST_F(UserDefaultTest, KeysAndValuesNeverChangeTheSql) {
    store()->setIntegerForKey("plain", 1);
    // Quotes and SQL text, an empty key, a NUL, format signs and a very long key must all be taken
    // as plain data. The length 10 keeps "inside" behind the NUL.
    const std::vector<std::string> keys = {
        "a'; DROP TABLE data; --",
        "x\" OR 1=1 --",
        "'); DELETE FROM data; SELECT ('",
        "",
        std::string("nul\0inside", 10),
        "teethgameasset/\xc3\xa9l\xc3\xa8ve %s %n",
        std::string(5000, 'k'),
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        store()->setStringForKey(keys[i], "v" + std::to_string(i) + "'; DROP TABLE data; --");
    }
    // Makes the reads below come from the file.
    UserDefault::reopen(file);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store()->getStringForKey(keys[i]), "v" + std::to_string(i) + "'; DROP TABLE data; --")
            << i;
    }
    // Would be gone if one of the keys or values had run as SQL.
    EXPECT_EQ(store()->getIntegerForKey("plain"), 1);
    EXPECT_FALSE(store()->hasKey("nul"));  // the full key is the key
}

TEST_F(UserDefaultTest, RecordsEachWriteInTheTrace) {
    std::vector<std::string> lines;
    Trace::setListener([&](const std::string& line) { lines.push_back(line); });
    // This first use also opens the store; the exact count below shows that opening adds no trace
    // line.
    store()->setBoolForKey("music", true);
    store()->setIntegerForKey("coins", 3);
    store()->setFloatForKey("vol", 0.5f);
    store()->setDoubleForKey("pi", 3.25);
    store()->setStringForKey("name", "Tom");
    store()->flush();
    store()->getIntegerForKey("coins");  // reads are not recorded
    Trace::setListener(nullptr);

    const std::vector<std::string> expected = {
        R"("kind":"store","op":"set","key":"music","type":"bool","value":true})",
        R"("kind":"store","op":"set","key":"coins","type":"int","value":3})",
        R"("kind":"store","op":"set","key":"vol","type":"float","value":0.5})",
        R"("kind":"store","op":"set","key":"pi","type":"double","value":3.25})",
        R"("kind":"store","op":"set","key":"name","type":"string","value":"Tom"})",
        R"("kind":"store","op":"flush"})",
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    }
}

TEST_F(UserDefaultTest, WithoutWritableFolderLivesInMemory) {
    FileUtils::getInstance()->setWritablePath("");
    LogCapture logs;
    // Without an argument the path comes from the writable folder, which is now empty, so there is
    // no file to open.
    UserDefault* opened = UserDefault::reopen();
    EXPECT_TRUE(logs.contains("no writable folder"));
    EXPECT_EQ(opened->getPath(), "");
    opened->setIntegerForKey("k", 4);
    EXPECT_EQ(opened->getIntegerForKey("k"), 4);
}

namespace {

// A disk that is full for files past their current size: the process may not
// write beyond `bytes` (root included) and gets EFBIG instead of SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Must come before the limit is set, since by default this signal ends the process.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Lowers the soft limit and keeps the hard one, so that the destructor can raise it again
        // without special rights.
        rlimit limit = {bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undoes the steps in reverse: the limit is lifted while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

TEST_F(UserDefaultTest, AWriteTheDiskRefusesIsReportedAndTheLastStoredValueStays) {
    store()->setStringForKey("name", "Tom");
    std::vector<std::string> lines;
    Trace::setListener([&](const std::string& line) {
        if (line.find(R"("kind":"store")") != std::string::npos) lines.push_back(line);
    });
    LogCapture logs;
    {
        // The write-ahead log may grow by 512 bytes. The 1 MiB string can't fit, and neither can
        // the small integer, because the log takes whole pages plus a header for each.
        FileSizeLimit full(std::filesystem::file_size(file + "-wal") + 512);
        store()->setStringForKey("name", std::string(1 << 20, 'x'));
        store()->setIntegerForKey("coins", 5);
        // Reads still work under the limit and give the last value that reached the disk, not the
        // refused one.
        EXPECT_EQ(store()->getStringForKey("name"), "Tom");
        EXPECT_FALSE(store()->hasKey("coins"));
    }
    Trace::setListener(nullptr);

    EXPECT_TRUE(logs.contains(R"(could not store the string value of "name")"));
    EXPECT_TRUE(logs.contains(R"(could not store the int value of "coins")"));
    ASSERT_EQ(lines.size(), 2u);
    // A refused set is still traced, with "ok":false at the end. The line for the long string is
    // checked by that ending alone.
    EXPECT_NE(lines[1].find(R"("kind":"store","op":"set","key":"coins","type":"int","value":5,"ok":false})"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[0].find(R"("ok":false})"), std::string::npos) << lines[0];

    // Nothing was moved aside or lost: with room again the store goes on.
    EXPECT_FALSE(exists(file + ".corrupt-1"));
    // The same open store takes this write, so a refusal doesn't switch it off for good.
    store()->setIntegerForKey("coins", 6);
    UserDefault::reopen(file);
    EXPECT_EQ(store()->getStringForKey("name"), "Tom");
    EXPECT_EQ(store()->getIntegerForKey("coins"), 6);
}

TEST_F(UserDefaultTest, AStoreThatCannotOpenOnAFullDiskStaysAndIsOpenedNextLaunch) {
    store()->setIntegerForKey("stickers", 7);
    UserDefault::destroyInstance();

    std::vector<std::string> lines;
    LogCapture logs;
    {
        // No file may grow: the journal's shared-memory file cannot be made.
        FileSizeLimit full(std::filesystem::file_size(file));
        Trace::setListener([&](const std::string& line) {
            if (line.find(R"("kind":"store")") != std::string::npos) lines.push_back(line);
        });
        UserDefault* opened = UserDefault::reopen(file);
        // An empty path marks a store that lives in memory.
        EXPECT_EQ(opened->getPath(), "");
        EXPECT_EQ(opened->getIntegerForKey("stickers", -1), -1);  // defaults for this launch
        opened->setIntegerForKey("stickers", 0);
        EXPECT_EQ(opened->getIntegerForKey("stickers", -1), 0);  // kept in memory meanwhile
        Trace::setListener(nullptr);
        // Drops the memory store before the limit is lifted, so the open below starts from the
        // file.
        UserDefault::destroyInstance();
    }
    EXPECT_TRUE(logs.contains("left it in place"));
    EXPECT_TRUE(logs.contains(R"(could not store the int value of "stickers"; kept for this run only)"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("key":"stickers","type":"int","value":0,"ok":false})"), std::string::npos)
        << lines[0];
    EXPECT_FALSE(exists(file + ".corrupt-1"));

    // Gives 7, not 0: the value set meanwhile was for that run and is not written back.
    EXPECT_EQ(UserDefault::reopen(file)->getIntegerForKey("stickers"), 7);
    EXPECT_EQ(store()->getPath(), file);
}
