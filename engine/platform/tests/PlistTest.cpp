/*
 * Checks turning values into XML or binary property lists and back, first in memory and then
 * through FileUtils. Input that can't be used, such as cut-off data, a wrong root type or a NUL
 * inside a string, must give an empty result and a log line naming the source, never a crash. When
 * a file is refused, its place decides what follows: one in the writable folder is renamed so that
 * the shipped copy is found next time, while a shipped one is left alone.
 */
#include "platform/Plist.h"

#include <string>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

using namespace engine;

namespace {

// Builds one map that mixes the kinds of value a list must carry, nested both ways. Fractions such
// as 0.5 and 2.5 are exact in binary, so the round trips can compare with plain equality.
ValueMap nestedSample() {
    ValueMap frame;
    frame["frame"] = "{{2,4},{100,50}}";
    frame["rotated"] = true;
    frame["offset"] = -3;
    ValueVector list = {Value(1), Value(2.5), Value("three"), Value(false),
                        Value(ValueVector{Value("deep")})};
    ValueMap root;
    root["frames"] = ValueMap{{"setting_button.png", Value(frame)}};
    root["list"] = list;
    root["format"] = 2;
    root["scale"] = 0.5;
    // Holds a two-byte UTF-8 letter and the characters XML must escape.
    root["name"] = "caf\xc3\xa9 & <tags>";
    // Needs more than 32 bits: cut to 32 it would come back as 705032704.
    root["big"] = 5000000000LL;
    root["empty"] = ValueMap{};
    return root;
}

std::string repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace

TEST(PlistTest, XmlAndBinaryRoundTripNestedValues) {
    ValueMap sample = nestedSample();
    std::string xml = Plist::toXml(Value(sample));
    EXPECT_NE(xml.find("<?xml"), std::string::npos);
    EXPECT_EQ(Plist::readMap(xml.data(), xml.size(), "xml"), sample);

    std::vector<unsigned char> bin = Plist::toBinary(Value(sample));
    // Stops here if the header is short, since the next line reads six bytes from the start.
    ASSERT_GE(bin.size(), 8u);
    EXPECT_EQ(std::string(bin.begin(), bin.begin() + 6), "bplist");
    EXPECT_EQ(Plist::readMap(reinterpret_cast<const char*>(bin.data()), bin.size(), "bin"), sample);
}

TEST(PlistTest, ReadsHandWrittenXml) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\"><dict>"
        "<key>n</key><integer>-7</integer>"
        "<key>r</key><real>1.25</real>"
        "<key>a</key><array><string>x</string><true/></array>"
        "</dict></plist>";
    ValueMap map = Plist::readMap(xml.data(), xml.size(), "hand");
    EXPECT_EQ(map["n"].asInt(), -7);
    EXPECT_DOUBLE_EQ(map["r"].asDouble(), 1.25);
    ASSERT_EQ(map["a"].asValueVector().size(), 2u);
    EXPECT_TRUE(map["a"].asValueVector()[1].asBool());
}

TEST(PlistTest, MalformedOrWrongRootIsLoggedAndEmpty) {
    struct Case { const char* name; std::string bytes; };
    // The cut-off binary needs its explicit length of 11: the 8-byte header and three bytes more,
    // far too short for the 32-byte trailer a binary list ends with.
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "this is not a plist at all"},
        {"truncated xml", "<?xml version=\"1.0\"?><plist><dict><key>a</key>"},
        {"truncated binary", std::string("bplist00\xd1\x01\x02", 11)},
        {"array root", "<plist version=\"1.0\"><array><string>x</string></array></plist>"},
        {"too deep", "<plist version=\"1.0\">" + repeat("<array>", 300) + repeat("</array>", 300) + "</plist>"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one can't satisfy the check.
        LogCapture logs;
        EXPECT_TRUE(Plist::readMap(c.bytes.data(), c.bytes.size(), c.name).empty()) << c.name;
        EXPECT_TRUE(logs.contains(c.name)) << c.name;
    }
}

TEST(PlistTest, FilesThroughFileUtils) {
    MainThreadQueue::getInstance().setMainThread();
    TempDir writable;
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(writable.path());
    files->setResourceRoot(writable.path());

    ASSERT_TRUE(files->writeValueMapToFile(nestedSample(), "temp.plist"));
    EXPECT_EQ(files->getValueMapFromFile("temp.plist"), nestedSample());

    ValueVector vector = {Value("a"), Value(ValueMap{{"k", Value(1)}})};
    ASSERT_TRUE(files->writeValueVectorToFile(vector, "v.plist"));
    EXPECT_EQ(files->getValueVectorFromFile("v.plist"), vector);

    std::vector<unsigned char> bin = Plist::toBinary(Value(nestedSample()));
    // The binary form is stored under the same extension as the XML, so the reader has to tell
    // them apart by content.
    ASSERT_TRUE(files->writeDataToFile(bin, "b.plist"));
    EXPECT_EQ(files->getValueMapFromFile("b.plist"), nestedSample());

    LogCapture logs;
    EXPECT_TRUE(files->getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(logs.contains("missing.plist"));
    FileUtils::destroyInstance();
}

// libplist aborts when asked for a string or key holding a NUL byte.
TEST(PlistTest, NulInsideStringOrKeyIsRefusedWithoutAborting) {
    struct Case { const char* name; std::string bytes; };
    // The length 79 counts the whole text with its NUL. Built from the bare literal, the string
    // would stop after "ga" and test a cut-off file instead.
    const std::string xmlNulString("<plist version=\"1.0\"><dict><key>NAME</key><string>ga\0me</string></dict></plist>", 79);
    const Case cases[] = {
        {"xml string", xmlNulString},
        {"binary utf16 string",
         std::string("bplist00\xd1\x01\x02\x51\x4b\x63\x00\xe9\x00\x00\x00\x77\x08\x0b\x0d\x00\x00\x00\x00\x00\x00\x01"
                     "\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x14",
                     55)},
        {"binary utf16 key",
         std::string("bplist00\xd1\x01\x02\x63\x00\xe9\x00\x00\x00\x5a\x51\x76\x08\x0b\x12\x00\x00\x00\x00\x00\x00\x01"
                     "\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x14",
                     55)},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        // Starts as 1 so that the null check below proves a failed parse clears the output.
        Value root(1);
        EXPECT_FALSE(Plist::parse(c.bytes.data(), c.bytes.size(), c.name, root)) << c.name;
        EXPECT_TRUE(root.isNull()) << c.name;
        EXPECT_TRUE(logs.contains(std::string(c.name) + " holds a NUL byte")) << c.name;
    }
}

TEST(PlistTest, RefusedFileInTheWritableFolderIsMovedAsideAndShippedCopyWins) {
    MainThreadQueue::getInstance().setMainThread();
    TempDir writable("plist-writable");
    TempDir shipped("plist-shipped");
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(writable.path());
    files->setResourceRoot(shipped.path());
    const std::string good = Plist::toXml(Value(ValueMap{{"k", Value(1)}}));
    shipped.write("list.plist", good);
    // The file is refused for the NUL in its string; the length 43 keeps the text behind it.
    const std::string bad = writable.write("list.plist", std::string("<plist><dict><key>k</key><string>\0</string>", 43));

    LogCapture logs;
    // The read that meets the bad file returns empty even though a good shipped copy exists. It
    // renames the bad file, so it is the next read that falls through to the resource root.
    EXPECT_TRUE(files->getValueMapFromFile("list.plist").empty());
    EXPECT_TRUE(logs.contains(bad));
    EXPECT_FALSE(files->isFileExist(bad));
    EXPECT_TRUE(files->isFileExist(bad + ".refused"));
    EXPECT_EQ(files->getValueMapFromFile("list.plist"), (ValueMap{{"k", Value(1)}}));

    // A refused shipped file stays where it is.
    shipped.write("broken.plist", std::string("garbage"));
    // Nothing stands behind the shipped copy, so moving it away would gain nothing; reads just
    // stay empty.
    EXPECT_TRUE(files->getValueMapFromFile("broken.plist").empty());
    EXPECT_TRUE(files->isFileExist(shipped.path() + "broken.plist"));
    FileUtils::destroyInstance();
}
