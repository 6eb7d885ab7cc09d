/*
 * Checks how files are found, read, written and cleaned up. A relative name is looked up in the
 * writable folder, then the search paths in order, then the resource root, and a hit in the
 * resources is remembered until the folders change, the file is removed through FileUtils or the
 * entries are purged. Relative writes go to the writable folder. Each test gets two fresh folders
 * and a new FileUtils, and many place files straight on disk to show what FileUtils does or does
 * not notice.
 */
#include "platform/FileUtils.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "platform/testsupport/TempDir.h"

using namespace engine;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::getInstance().setMainThread();
        files = FileUtils::getInstance();
        files->setResourceRoot(resources.path());
        files->setWritablePath(writable.path());
    }
    // Drops the singleton so that search paths and remembered lookups don't reach the next test.
    // The temporary folders are members and go later, with the fixture.
    void TearDown() override { FileUtils::destroyInstance(); }

    TempDir resources;
    TempDir writable;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithSlash) {
    files->setWritablePath("/tmp/some/folder");
    EXPECT_EQ(files->getWritablePath(), "/tmp/some/folder/");
    files->setWritablePath("/tmp/other/");
    EXPECT_EQ(files->getWritablePath(), "/tmp/other/");
}

TEST_F(FileUtilsTest, LooksInWritableFolderFirstThenSearchPathsThenRoot) {
    const std::string name = "teethgameasset/images/a.png";
    resources.write(name, "root");
    resources.write("hd/" + name, "hd");
    resources.write("sd/" + name, "sd");
    files->addSearchPath("sd");
    // "hd" goes in front of "sd", so the order is hd, sd, root, although sd was added first.
    files->addSearchPath("hd", /*front=*/true);

    EXPECT_EQ(files->getStringFromFile(name), "hd");
    // The name was just found in hd, yet this copy wins without a purge: a remembered resource
    // must not hide a new download.
    writable.write(name, "downloaded");
    EXPECT_EQ(files->fullPathForFilename(name), writable.path() + name);
    EXPECT_EQ(files->getStringFromFile(name), "downloaded");

    // With no search paths left, the resource root itself is still searched.
    files->setSearchPaths({});
    resources.write("only-root.txt", "root file");
    EXPECT_EQ(files->getStringFromFile("only-root.txt"), "root file");
}

TEST_F(FileUtilsTest, ANameFoundInTheResourcesIsKeptUntilTheFoldersChangeOrTheEntriesArePurged) {
    resources.write("pic.png", "root");
    files->addSearchPath("hd");
    EXPECT_EQ(files->getStringFromFile("pic.png"), "root");
    resources.write("hd/pic.png", "hd");  // behind the utilities' back
    // hd comes before the root, but the remembered path still points at the root copy.
    EXPECT_EQ(files->getStringFromFile("pic.png"), "root");
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("pic.png"), "hd");
    resources.write("sd/pic.png", "sd");
    // Changing the search paths forgets the remembered names, so no purge is needed here.
    files->addSearchPath("sd", /*front=*/true);
    EXPECT_EQ(files->getStringFromFile("pic.png"), "sd");
    // Removed through the utilities: looked up again.
    EXPECT_TRUE(files->removeFile(resources.path() + "sd/pic.png"));
    EXPECT_EQ(files->getStringFromFile("pic.png"), "hd");
    EXPECT_TRUE(files->removeFile(resources.path() + "hd/pic.png"));
    EXPECT_TRUE(files->removeFile(resources.path() + "pic.png"));
    EXPECT_EQ(files->fullPathForFilename("pic.png"), "");
}

TEST_F(FileUtilsTest, FilesAreReadWholeWhateverTheirSize) {
    // Covers an empty file, a single byte, 4096 bytes, and 3 MiB + 7, which leaves an uneven rest
    // for a reader that works in blocks.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{3 * 1024 * 1024 + 7}}) {
        std::string bytes(size, '\0');
        // The pattern repeats after 251 bytes, which doesn't divide 4096 (4096 = 16 * 251 + 80),
        // so a dropped or doubled 4096-byte block shifts the content and shows up.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
        resources.write("blob.bin", bytes);
        files->purgeCachedEntries();
        const std::vector<unsigned char> read = files->getDataFromFile("blob.bin");
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes) << size;
    }
}

TEST_F(FileUtilsTest, AbsoluteSearchPathAndAbsoluteName) {
    TempDir elsewhere;
    std::string full = elsewhere.write("x.txt", "abs");
    // This folder lies outside the resource root, so an absolute search path has to be used as it
    // stands.
    files->addSearchPath(elsewhere.path());
    EXPECT_EQ(files->fullPathForFilename("x.txt"), full);
    EXPECT_EQ(files->getStringFromFile(full), "abs");
}

TEST_F(FileUtilsTest, MissingFileIsLoggedAndReadsEmpty) {
    LogCapture logs;
    EXPECT_FALSE(files->isFileExist("nope.png"));
    EXPECT_EQ(files->fullPathForFilename("nope.png"), "");
    EXPECT_TRUE(files->getDataFromFile("nope.png").empty());
    EXPECT_TRUE(logs.contains("nope.png"));
    // -1 tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(files->getFileSize("nope.png"), -1);
    // A folder is not a file.
    resources.write("dir/inner.txt", "x");
    EXPECT_FALSE(files->isFileExist("dir"));
    EXPECT_TRUE(files->isDirectoryExist("dir"));
}

TEST_F(FileUtilsTest, WritesReadBackAndShowInTheTrace) {
    std::vector<std::string> lines;
    Trace::setListener([&](const std::string& line) { lines.push_back(line); });

    // Zero bytes inside and at the end must survive, so the data can't be handled as a C string.
    std::vector<unsigned char> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(files->createDirectory("photos/2024"));
    ASSERT_TRUE(files->writeDataToFile(bytes, "photos/2024/p.bin"));
    EXPECT_EQ(files->getDataFromFile("photos/2024/p.bin"), bytes);
    EXPECT_EQ(files->getFileSize("photos/2024/p.bin"), 5);
    ASSERT_TRUE(files->writeStringToFile("hello", writable.path() + "t.txt"));
    EXPECT_EQ(files->getStringFromFile("t.txt"), "hello");
    Trace::setListener(nullptr);

    // Two writes give two lines; creating the folder and reading back add none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"kind\":\"file\",\"op\":\"write\",\"path\":\"photos/2024/p.bin\""),
              std::string::npos) << lines[0];

    EXPECT_TRUE(files->removeFile("t.txt"));
    EXPECT_FALSE(files->isFileExist("t.txt"));
    EXPECT_FALSE(files->removeFile("t.txt"));
}

TEST_F(FileUtilsTest, WriteIntoMissingFolderFailsWithLog) {
    LogCapture logs;
    EXPECT_FALSE(files->writeStringToFile("x", "no/such/folder/f.txt"));
    EXPECT_TRUE(logs.contains("no/such/folder/f.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", "folder/"));
}

namespace {

// The id of a process that has ended (and been reaped).
pid_t endedProcess() {
    // The child leaves through _exit, so it runs none of the test program's exit handlers. Waiting
    // for it matters too: until it is reaped, its id still counts as an existing process.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST_F(FileUtilsTest, TemporaryFilesOfKilledWritesAreRemovedAndAllElseStays) {
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(getpid());
    struct Case { std::string name; bool removed; };
    // A leftover has a name, ".tmp-", the id of an ended process, "-" and a number. With id 4321,
    // "duzorav.jpg.tmp-4321-3" goes, while "notes.tmp-4321" lacks the number and ".tmp-4321-1" has
    // no name in front, so both stay.
    const std::vector<Case> cases = {
        {"duzorav.jpg.tmp-" + dead + "-3", true},
        {"teethgameasset/images/a.png.download.tmp-" + dead + "-12", true},
        {"duzorav.png.tmp-" + alive + "-1", false},  // a write of a process still running
        {"notes.tmp-" + dead, false},
        {"notes.tmp-x" + dead + "-1", false},
        {"notes.tmp-" + dead + "-", false},
        {".tmp-" + dead + "-1", false},
        {"letter.tmp", false},
        {"duzorav.jpg", false},
    };
    files->createDirectory("teethgameasset/images");
    for (const Case& c : cases) ASSERT_TRUE(files->writeStringToFile("x", c.name)) << c.name;
    std::filesystem::create_directories(writable.path() + "folder.tmp-" + dead + "-1");  // not a file

    LogCapture logs;
    // One of the two lies in a subfolder, so the sweep must go down the tree.
    EXPECT_EQ(files->removeInterruptedWrites(), 2u);
    for (const Case& c : cases) EXPECT_EQ(files->isFileExist(writable.path() + c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(writable.path() + "folder.tmp-" + dead + "-1"));
    EXPECT_TRUE(logs.contains("duzorav.jpg.tmp-" + dead + "-3, left by an interrupted write"));
}
