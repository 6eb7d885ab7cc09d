/*
 * Runs the resource generator on a small catalogue in a temporary folder and reads the results
 * back, mostly through the engine's own loaders, to check sizes, pixels, names and lengths. The
 * fixture writes the catalogue and one committed language file, and a test then calls generate()
 * before it opens anything under the output folder. Tests that need another catalogue, thread
 * count or output folder change those first and run the generator again, as options_ is read anew
 * on each run. The sound decoder's refusals are tested without the fixture, and the checks through
 * the audio and spine layers are compiled only where those layers are built.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <rapidjson/document.h>

#include "Generator.h"
#include "Mp3Decoder.h"
#include "SoundWriter.h"
#include "ResourceTestSupport.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

#ifdef RESOURCES_HAVE_AUDIO
#include "audio/AudioDuration.h"
#endif
#ifdef RESOURCES_HAVE_SPINE
#include "spine/Atlas.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#endif

namespace resgen {
namespace {

namespace fs = std::filesystem;

// Each entry gives a path, a kind, a size or "-", then options. The tests below repeat its
// numbers, so a changed size, name or option has to be changed there too. The raw string opens
// with a line break, which makes its first line an empty one.
const char* const kFixture = R"(
@list CODE xx
language/{CODE}.json   text  -
ListOfImages.plist     imagelist  -
ListOfAtlases.plist    atlaslist  -
project.manifest       manifest   -
images/button.png      picture  100x60   preload
images/ring.png        picture  80x80    shape=ring
images/bg.png          picture  75x133   shape=rect  color=102030  preload
images/dimmer.png      picture  8x8      shape=rect  color=000000  alpha=150
images/cham.png        picture  1x1      shape=blank
images/tooth.png       picture  60x76    shape=tooth
plist/ui.plist         sheet    -        preload
plist/hidden.plist     sheet    -
setting_button.png     frame    100x100  sheet=plist/ui.plist  shape=ellipse
share_button.png       frame    40x30    sheet=plist/ui.plist
guide.png              frame    20x20    sheet=plist/hidden.plist
sounds/click.mp3       sound    1.5s
fonts/font_xx.fnt      font     32  langs=xx
particles/spark.plist  particle -  texture=particles/spark.png  mode=radius  duration=0.5  count=40
particles/spark.png    picture  32x32  shape=ellipse
images/spine/HENRY.json  skeleton  420x760  atlas=images/spine/HENRY.atlas  origin=bottom  skins=default,virus1  anims=idle:2,done:1.25
)";

// Creates the parent folders first, since an ofstream does not make them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and the generator can read
// it at once. Binary mode keeps line ends and UTF-8 bytes as given.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// GoogleTest builds a new object of this class for each test, so every test has its own folder and
// options, and changes to options_ do not reach the next one.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeText(root_ / "catalogue.txt", kFixture);
        // The letters outside ASCII matter: ä, Н and ß are the glyphs the font test looks for, and
        // they can reach the font only through this file, by way of langs=xx.
        writeText(root_ / "files/language/xx.json", R"({"YES": "Jä", "NO": "Нет", "NETWORK": "ß!"})");
        options_.cataloguePath = (root_ / "catalogue.txt").string();
        options_.filesDir = (root_ / "files").string();
        options_.outDir = (root_ / "out").string();
        options_.threads = 3;
    }
    // Tests read plists through the shared FileUtils, so it is dropped here and does not carry
    // over into the next test.
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run and may report missing files after the first message.
    void generate() {
        std::string error;
        ASSERT_TRUE(Generator::run(options_, error)) << error;
    }
    fs::path out(const std::string& relative) const { return root_ / "out" / relative; }
    void picture(const std::string& relative, engine::Image& image) const {
        EXPECT_TRUE(image.initWithImageFile(out(relative).string())) << relative;
    }

    // Must stay declared before root_, which is initialised from its path; members are built in
    // the order of declaration.
    TempDir scratch_{"resgen"};
    fs::path root_ = scratch_.path();
    Generator::Options options_;
};

TEST_F(GeneratorTest, PicturesHaveTheirSizesAndRealAlpha) {
    generate();
    engine::Image button;
    picture("images/button.png", button);
    EXPECT_EQ(button.getWidth(), 100);
    EXPECT_EQ(button.getHeight(), 60);
    // The button is 100x60, so (0, 0) lies outside its rounded corner and (50, 30) is its centre.
    EXPECT_EQ(button.getPixel(0, 0).a, 0) << "rounded corners are clear";
    EXPECT_EQ(button.getPixel(50, 30).a, 255);

    engine::Image ring;
    picture("images/ring.png", ring);
    EXPECT_EQ(ring.getPixel(40, 40).a, 0) << "a ring's middle is clear";
    // Three pixels below the top edge and 37 from the centre at (40, 40), so this point has to
    // fall within the ring's band.
    EXPECT_EQ(ring.getPixel(40, 3).a, 255);

    engine::Image background;
    picture("images/bg.png", background);
    EXPECT_EQ(background.getPixel(0, 0).a, 255) << "a rect covers its corners";
    // (74, 132) is the last pixel of a 75x133 picture, so the fill reaches the far corner too;
    // 0x10 is the red part of color=102030.
    EXPECT_EQ(background.getPixel(74, 132).r, 0x10);

    engine::Image dimmer;
    picture("images/dimmer.png", dimmer);
    // Alpha has to come back as exactly 150, so neither drawing nor saving may round it or blend
    // it with a background.
    EXPECT_EQ(dimmer.getPixel(4, 4).a, 150);
    EXPECT_EQ(dimmer.getPixel(4, 4).r, 0);

    engine::Image marker;
    picture("images/cham.png", marker);
    EXPECT_EQ(marker.getWidth(), 1);
    EXPECT_EQ(marker.getHeight(), 1);
    EXPECT_EQ(marker.getPixel(0, 0).a, 0);

    engine::Image tooth;
    picture("images/tooth.png", tooth);
    // Rows count down from the top: the crown is tested at y = 20 and the roots near the lower
    // edge of the 76 rows. x = 30 is the middle of the 60 columns, where the roots part.
    EXPECT_EQ(tooth.getPixel(30, 20).a, 255) << "crown";
    EXPECT_EQ(tooth.getPixel(30, 74).a, 0) << "the gap between the roots";
    EXPECT_EQ(tooth.getPixel(16, 70).a, 255) << "a root";
}

TEST_F(GeneratorTest, SheetFramesAreFoundByNameWithTheirSizes) {
    generate();
    engine::DecodedSpriteSheet sheet = engine::SpriteFrameCache::decodeSpriteSheet(out("plist/ui.plist").string());
    ASSERT_TRUE(sheet.ok()) << sheet.error;
    ASSERT_TRUE(sheet.image);
    std::map<std::string, engine::DecodedSpriteSheet::Frame> frames;
    // Indexed by name because the order of frames in a sheet is not part of the test. guide.png
    // belongs to hidden.plist, so a count of two also shows that the sheets do not mix.
    for (const auto& frame : sheet.frames) frames[frame.name] = frame;
    ASSERT_EQ(frames.size(), 2u) << "only the frames of this sheet";
    const auto& setting = frames.at("setting_button.png");
    EXPECT_EQ(setting.rect.size.width, 100);
    EXPECT_EQ(setting.rect.size.height, 100);
    // The size checks and the pixel lookups below take the rect as upright, which holds only for a
    // frame that was not turned when packed.
    EXPECT_FALSE(setting.rotated);
    EXPECT_EQ(setting.originalSize.width, 100);
    const auto& share = frames.at("share_button.png");
    EXPECT_EQ(share.rect.size.width, 40);
    EXPECT_EQ(share.rect.size.height, 30);
    // The rect's origin is the frame's corner in the sheet picture, so adding half of 100 gives
    // the centre of the ellipse, which must be solid wherever the packer placed it.
    int cx = static_cast<int>(setting.rect.origin.x + 50);
    int cy = static_cast<int>(setting.rect.origin.y + 50);
    EXPECT_EQ(sheet.image->getPixel(cx, cy).a, 255) << "the frame's picture sits at its rect";
    EXPECT_EQ(sheet.image->getPixel(static_cast<int>(setting.rect.origin.x), static_cast<int>(setting.rect.origin.y)).a,
              0)
        << "an ellipse frame keeps clear corners";
}

TEST_F(GeneratorTest, FontCarriesAsciiAndTheLettersOfItsLanguagesWithGlyphsOnItsPage) {
    generate();
    std::istringstream fnt(readText(out("fonts/font_xx.fnt")));
    std::string line;
    std::map<uint32_t, std::map<std::string, int>> chars;
    std::string pageFile;
    int scaleW = 0, scaleH = 0, lineHeight = 0;
    while (std::getline(fnt, line)) {
        // Reads the text form of a .fnt file: the first word is the tag, the others are key=value
        // pairs. "char id=65 x=4" gives the tag char and the fields id and x. Words without "="
        // are skipped, so a quoted value with a space in it would be kept only up to that space.
        std::istringstream words(line);
        std::string tag, word;
        words >> tag;
        std::map<std::string, std::string> fields;
        while (words >> word) {
            size_t eq = word.find('=');
            if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
        }
        if (tag == "common") {
            // A missing key yields an empty string here, on which std::stoi throws, so an
            // incomplete line fails the test instead of counting as 0.
            lineHeight = std::stoi(fields["lineHeight"]);
            scaleW = std::stoi(fields["scaleW"]);
            scaleH = std::stoi(fields["scaleH"]);
        } else if (tag == "page") {
            pageFile = fields["file"];
        } else if (tag == "char") {
            auto& c = chars[static_cast<uint32_t>(std::stoul(fields["id"]))];
            for (const char* key : {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"}) {
                c[key] = std::stoi(fields[key]);
            }
        }
    }
    // The parser keeps the quotes around the value, hence the escaped ones in the expected name.
    EXPECT_EQ(pageFile, "\"font_xx.png\"");
    EXPECT_GT(lineHeight, 32);
    // 32 and 126 are the first and last printable ASCII characters. Only xadvance is checked for
    // all of them, because a space moves the pen but has nothing to draw.
    for (uint32_t id : {32u, 65u, 126u, 0xE4u /* ä */, 0x41Du /* Н */, 0xDFu /* ß */}) {
        ASSERT_TRUE(chars.count(id)) << "missing glyph " << id;
        EXPECT_GT(chars[id]["xadvance"], 0) << id;
    }
    EXPECT_EQ(chars.count(0x4E00u), 0u) << "no letters beyond the fixture's";
    auto& a = chars[65];
    EXPECT_GT(a["width"], 10);
    EXPECT_GT(a["height"], 15);
    EXPECT_LE(a["x"] + a["width"], scaleW);
    EXPECT_LE(a["y"] + a["height"], scaleH);

    engine::Image page;
    picture("fonts/font_xx.png", page);
    EXPECT_EQ(page.getWidth(), scaleW);
    EXPECT_EQ(page.getHeight(), scaleH);
    int covered = 0;
    for (int y = a["y"]; y < a["y"] + a["height"]; ++y) {
        for (int x = a["x"]; x < a["x"] + a["width"]; ++x) covered += page.getPixel(x, y).a > 128;
    }
    // The comparison adds 1 for each pixel more than half opaque. An A leaves much of its box
    // empty, so an eighth is enough to tell a drawn glyph from a blank or misplaced rect.
    EXPECT_GT(covered, a["width"] * a["height"] / 8) << "the glyph of A is drawn in its rect";
}

TEST_F(GeneratorTest, SoundsAreSmallMp3FilesExactlyAsLongAsListed) {
    generate();
    std::string text = readText(out("sounds/click.mp3"));
    // Copied to unsigned bytes because plain char may be signed, and 0xFF would then compare as
    // -1.
    std::vector<unsigned char> bytes(text.begin(), text.end());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    // An MPEG audio frame opens with eleven set bits: all of the first byte and the top three of
    // the second.
    EXPECT_EQ(bytes[1] & 0xE0, 0xE0) << "an MPEG frame first, no other container";
    // 6000 bytes over 1.5 s come to 32 kbit/s, so the encoder has to stay below that rate on
    // average.
    EXPECT_LT(bytes.size(), 6000u) << "a placeholder of 1.5 s stays small";
    Mp3Decoder::Result decoded;
    std::string error;
    ASSERT_TRUE(Mp3Decoder::decode(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.sampleRate, SoundWriter::kSampleRate);
    // MP3 codes sound in whole frames, so an exact count requires the encoder's delay and padding
    // to be cut off again when decoding.
    EXPECT_EQ(decoded.samples, static_cast<size_t>(1.5 * SoundWriter::kSampleRate)) << "gapless, to the sample";
#ifdef RESOURCES_HAVE_AUDIO
    EXPECT_EQ(engine::AudioDuration::fromData(bytes), 1.5) << "the audio layer reads the same length from the header";
#endif
}

TEST(Mp3Decoder, RefusesWhatIsNoMp3) {
    const std::string wave = "RIFF\x24\0\0\0WAVEfmt ";
    const std::vector<std::vector<unsigned char>> cases = {{}, std::vector<unsigned char>(wave.begin(), wave.end()),
                                                           std::vector<unsigned char>(3000, 0x55)};
    // Refusal means both a false result and a message. Empty input must be refused as well, not
    // decoded to zero samples, and 3000 bytes of 0x55 contain no 0xFF that could start a frame.
    for (const auto& bytes : cases) {
        Mp3Decoder::Result decoded;
        std::string error;
        EXPECT_FALSE(Mp3Decoder::decode(bytes, decoded, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(GeneratorTest, ListsManifestAndParticleHoldWhatTheGameReads) {
    generate();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::ValueVector images = files->getValueVectorFromFile(out("ListOfImages.plist").string());
    // Only entries marked preload are listed, in catalogue order: ring.png and hidden.plist lack
    // the mark and stay out of their lists.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].asString(), "images/button.png");
    EXPECT_EQ(images[1].asString(), "images/bg.png");
    engine::ValueVector atlases = files->getValueVectorFromFile(out("ListOfAtlases.plist").string());
    ASSERT_EQ(atlases.size(), 1u);
    EXPECT_EQ(atlases[0].asString(), "plist/ui.plist");

    engine::ValueMap particle = files->getValueMapFromFile(out("particles/spark.plist").string());
    // The catalogue names particles/spark.png, but the plist stores the name relative to its own
    // folder. The entry's mode=radius becomes emitter type 1.
    EXPECT_EQ(particle["textureFileName"].asString(), "spark.png");
    EXPECT_EQ(particle["maxParticles"].asInt(), 40);
    EXPECT_EQ(particle["emitterType"].asInt(), 1);
    EXPECT_DOUBLE_EQ(particle["duration"].asDouble(), 0.5);

    rapidjson::Document manifest;
    std::string text = readText(out("project.manifest"));
    ASSERT_FALSE(manifest.Parse(text.c_str()).HasParseError());
    EXPECT_STREQ(manifest["version"].GetString(), "1.0.0");
    std::string remote = manifest["remoteManifestUrl"].GetString();
    // The .invalid top-level domain is reserved and never resolves, so a game that reads this
    // manifest cannot reach a server by it.
    EXPECT_NE(remote.find(".invalid/"), std::string::npos) << "no real address";
    EXPECT_TRUE(manifest["assets"].IsObject());

    EXPECT_EQ(readText(out("language/xx.json")), readText(root_ / "files/language/xx.json")) << "committed, copied";
}

TEST_F(GeneratorTest, ARemovedEntryLosesItsFileOnTheNextRun) {
    generate();
    ASSERT_TRUE(fs::exists(out("images/ring.png")));
    std::string text = kFixture;
    // The erased length is that of the whole entry, spaces included, so this string must match the
    // fixture's spacing. The line break stays and leaves an empty line in the catalogue.
    text.erase(text.find("images/ring.png"), std::string("images/ring.png        picture  80x80    shape=ring").size());
    writeText(root_ / "catalogue.txt", text);
    // Written into the output folder between the two runs, so the second run meets a file that the
    // first did not make.
    writeText(out("keep/by_hand.txt"), "not ours");
    generate();
    EXPECT_FALSE(fs::exists(out("images/ring.png")));
    EXPECT_TRUE(fs::exists(out("images/button.png")));
    EXPECT_TRUE(fs::exists(out("keep/by_hand.txt"))) << "only files of earlier runs are removed";
}

TEST_F(GeneratorTest, OutputDoesNotDependOnTheNumberOfThreads) {
    generate();
    std::string sheet = readText(out("plist/ui.png"));
    std::string font = readText(out("fonts/font_xx.fnt"));
    options_.threads = 1;
    // A separate folder forces the second run to write everything itself; in the old one, files
    // left by the first run could make the comparison pass.
    options_.outDir = (root_ / "single").string();
    generate();
    EXPECT_EQ(readText(root_ / "single/plist/ui.png"), sheet);
    EXPECT_EQ(readText(root_ / "single/fonts/font_xx.fnt"), font);
}

#ifdef RESOURCES_HAVE_SPINE
TEST_F(GeneratorTest, SkeletonsReadBackWithTheirAnimationsSkinsAndBox) {
    generate();
    std::string error;
    auto data = engine::SkeletonJson::parse(readText(out("images/spine/HENRY.json")), 1.0f, error);
    ASSERT_TRUE(data) << error;
    const engine::SpineAnimation* idle = data->findAnimation("idle");
    const engine::SpineAnimation* done = data->findAnimation("done");
    ASSERT_TRUE(idle && done);
    // The entry's anims=idle:2,done:1.25 gives each animation's length in seconds.
    EXPECT_FLOAT_EQ(idle->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(done->getDuration(), 1.25f);
    EXPECT_TRUE(data->getDefaultSkin());
    EXPECT_TRUE(data->findSkin("virus1"));

    auto atlas = engine::Atlas::parse(readText(out("images/spine/HENRY.atlas")));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_TRUE(atlas->findRegion("body"));
    EXPECT_TRUE(atlas->findRegion("head"));
    // Regions of the default skin carry the plain part name, those of another skin have the skin's
    // name in front.
    EXPECT_TRUE(atlas->findRegion("virus1/head"));
    EXPECT_TRUE(fs::exists(out("images/spine/HENRY.png")));

    // The regions span the catalogue's box, feet at the origin.
    rapidjson::Document json;
    std::string text = readText(out("images/spine/HENRY.json"));
    json.Parse(text.c_str());
    const auto& skin = json["skins"]["default"];
    const auto& body = skin["body"]["body"];
    const auto& head = skin["head"]["head"];
    double headCentre = 0;
    for (const auto& bone : json["bones"].GetArray()) {
        if (std::string(bone["name"].GetString()) == "head") headCentre = bone["y"].GetDouble();
    }
    // Attachments are placed by their centre with y upwards, so half the height below the centre
    // is the lower edge, which origin=bottom puts at 0. The head's upper edge must in turn reach
    // the 760 of the 420x760 box.
    EXPECT_NEAR(body["y"].GetDouble() - body["height"].GetDouble() / 2, 0, 0.5);
    EXPECT_NEAR(headCentre + head["height"].GetDouble() / 2, 760, 2);
    EXPECT_EQ(head["width"].GetInt(), 420);
}
#endif

// Each case is a catalogue of a single line, which replaces the one before. The checks do not stop
// the test, so one wrong message does not hide the rest.
TEST_F(GeneratorTest, BadEntriesFailTheRunWithTheirLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"x.png picture 10 \n", "(x.png): size must be WxH, not 10"},
        {"x.png picture 10x10 shape=star\n", "(x.png): unknown shape star"},
        {"x.png frame 10x10 sheet=nope.plist\n", "(x.png): sheet= must name a sheet entry"},
        {"a.plist sheet -\n", "(a.plist): a sheet without frames"},
        {"x.mp3 sound 10\n", "(x.mp3): a sound's size is its length"},
        {"x.dat blob -\n", "(x.dat): unknown kind blob"},
        {"language/zz.json text -\n", "(language/zz.json): no committed file"},
        {"x.json skeleton 10x10 atlas=x.atlas anims=idle\n", "(x.json): animation idle needs name:seconds"},
        {"x.plist particle -\n", "(x.plist): a particle needs texture="},
        {"res/none.csb scene -\n", "(res/none.csb): no committed file for this scene entry"},
        {"res/bad.csb scene -\n", "(res/bad.csb): root/hand: picture nope.png is not a picture of the catalogue"},
        {"none.plist shapes -\n", "(none.plist): no committed file for this shapes entry"},
        {"bad.plist shapes -\n", "(bad.plist): not a physics-shape file: metadata/format must be the integer 1"},
    };
    // This shape file and the scene below are committed inputs that exist but hold one bad value
    // each, so their cases get past the "no committed file" check and reach the checks of the
    // content.
    writeText(root_ / "files/bad.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>bodies</key><dict/>"
              "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
    writeText(root_ / "files/res/bad.csb",
              R"({"root": {"type": "Node", "children": [{"type": "Sprite", "name": "hand", "picture": "nope.png"}]}})");
    for (const Case& c : cases) {
        writeText(root_ / "catalogue.txt", c.line);
        std::string error;
        EXPECT_FALSE(Generator::run(options_, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("line 1 "), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace resgen
