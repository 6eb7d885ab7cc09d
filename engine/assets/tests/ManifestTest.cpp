/*
 * Checks how manifest text is parsed, how versions compare, which assets are refused and which
 * count as changed, plus two known SHA-256 digests. The manifests are JSON strings glued together
 * in the tests, so no files are read. Sizes and hashes here are just values in that text and
 * describe no real asset.
 */
#include <gtest/gtest.h>

#include "assets/Manifest.h"
#include "assets/Sha256.h"

using namespace engine;

namespace {
// A well-formed hash of 64 hex digits, for entries whose hash is not what the test is about.
const std::string kHash(64, 'a');

// Wraps one asset entry in an otherwise valid manifest. The path lands between quotes that two
// neighbouring literals supply, so it must already be escaped for JSON; the entry goes in as raw
// JSON.
std::string manifestWithAsset(const std::string& path, const std::string& entry) {
    return R"({"version":"2.0","packageUrl":"http://h/p","assets":{")" + path + R"(":)" + entry + "}}";
}
}  // namespace

TEST(Manifest, VersionsCompareNumericallyPartByPart) {
    // Parts compare as numbers, so 1.10 beats 1.9 because 10 > 9, and 1.02 equals 1.2. A missing
    // part counts as zero in 1.0 against 1.0.0, and letters decide between 1.0b and 1.0a.
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.10", "1.9", 1}, {"1.0", "1.0.0", 0}, {"2", "10", -1}, {"1.02", "1.2", 0},
        {"1.0.1", "1.0", 1}, {"1.0b", "1.0a", 1}, {"0.9", "1.0", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Manifest::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign exactly, so the results are held to -1, 0 and
        // 1.
        EXPECT_EQ(Manifest::compareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(Manifest, ReadsFieldsAndJoinsAssetUrls) {
    Manifest manifest;
    // The hash goes in as upper case and is expected back in lower case, so hashes can be compared
    // as plain strings.
    ASSERT_TRUE(manifest.parse(manifestWithAsset("more/a.png", R"({"size":5,"sha256":")" +
                                                                    std::string(64, 'C') + R"("})")));
    EXPECT_EQ(manifest.getVersion(), "2.0");
    ASSERT_EQ(manifest.getAssets().count("more/a.png"), 1u);
    const ManifestAsset& asset = manifest.getAssets().at("more/a.png");
    EXPECT_EQ(asset.size, 5u);
    EXPECT_EQ(asset.sha256, std::string(64, 'c'));
    EXPECT_EQ(manifest.urlFor(asset), "http://h/p/more/a.png");

    // A manifest with nothing but a version is valid and has no assets.
    Manifest version;
    ASSERT_TRUE(version.parse(R"({"version":"3"})"));
    EXPECT_TRUE(version.getAssets().empty());
}

TEST(Manifest, MalformedTextIsRejectedWithAReason) {
    const std::string good = R"({"size":1,"sha256":")" + kHash + R"("})";
    const std::string inputs[] = {
        "",
        "not json",
        "[1,2]",
        R"({"packageUrl":"x"})",
        R"({"version":"1","assets":[]})",
        manifestWithAsset("a", R"({"size":1})"),
        manifestWithAsset("a", R"({"size":-1,"sha256":")" + kHash + R"("})"),
        manifestWithAsset("a", R"({"size":1,"sha256":"abc"})"),
        manifestWithAsset("a", R"({"size":1,"sha256":")" + std::string(63, 'a') + R"(g"})"),
    };
    for (const auto& input : inputs) {
        // A fresh manifest for each input keeps one case from hiding the result of another.
        Manifest manifest;
        std::string error;
        EXPECT_FALSE(manifest.parse(input, &error)) << input;
        EXPECT_FALSE(manifest.isLoaded());
        EXPECT_FALSE(error.empty()) << input;
    }
    // The same wrapper with a good entry parses, which shows that the entries above caused the
    // failures and not the text around them.
    Manifest manifest;
    EXPECT_TRUE(manifest.parse(manifestWithAsset("a", good)));
}

TEST(Manifest, PathsLeavingTheFolderAndArchivesAreRefusedNotLoaded) {
    const std::string entry = R"({"size":1,"sha256":")" + kHash + R"("})";
    const std::string archive = R"({"size":1,"sha256":")" + kHash + R"(","compressed":true})";
    Manifest manifest;
    // Refused entries do not fail the parse. In the raw literal a\\b stays as two backslashes,
    // which JSON reads as one.
    ASSERT_TRUE(manifest.parse(R"({"version":"1","assets":{)"
                               R"("ok/file.png":)" + entry + "," +
                               R"("../up.txt":)" + entry + "," +
                               R"("a/../../b":)" + entry + "," +
                               R"("/etc/x":)" + entry + "," +
                               R"("a\\b":)" + entry + "," +
                               R"("pack.zip":)" + archive + "}}"));
    EXPECT_EQ(manifest.getAssets().size(), 1u);
    EXPECT_EQ(manifest.getAssets().count("ok/file.png"), 1u);
    ASSERT_EQ(manifest.getRefusedAssets().size(), 5u);
    int archives = 0;
    // Adds 1 for each refused entry marked compressed, so the archive is told apart from the four
    // refused for their paths.
    for (const auto& refused : manifest.getRefusedAssets()) archives += refused.compressed;
    EXPECT_EQ(archives, 1);
}

TEST(Manifest, ChangedAssetsAreNewOrDifferInSizeOrHash) {
    auto asset = [](const char* path, int size, char digit) {
        return std::string("\"") + path + R"(":{"size":)" + std::to_string(size) + R"(,"sha256":")" +
               std::string(64, digit) + R"("})";
    };
    Manifest older, newer;
    ASSERT_TRUE(older.parse(R"({"version":"1","assets":{)" + asset("same", 1, 'a') + "," + asset("hash", 1, 'a') +
                            "," + asset("size", 1, 'a') + "," + asset("dropped", 1, 'a') + "}}"));
    ASSERT_TRUE(newer.parse(R"({"version":"2","assets":{)" + asset("same", 1, 'a') + "," + asset("hash", 1, 'b') +
                            "," + asset("size", 2, 'a') + "," + asset("added", 1, 'a') + "}}"));
    std::vector<std::string> changed;
    for (const auto& a : newer.changedSince(older)) changed.push_back(a.path);
    // The comparison is sensitive to order: results are expected by path, although "added" stands
    // last in the newer text. "dropped" exists just in the older manifest and is not reported.
    EXPECT_EQ(changed, (std::vector<std::string>{"added", "hash", "size"}));
}

TEST(Sha256, GivesTheStandardDigest) {
    EXPECT_EQ(Sha256::hex("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::hex("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}
