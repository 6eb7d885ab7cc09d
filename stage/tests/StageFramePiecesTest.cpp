/*
 * Tests the pieces that frame a stage scene: clearing coverage, the next button, video unlocks,
 * the celebration, scene entry and the layer ladder. Pure pixel and catalogue checks use plain
 * tests, while those that need nodes, time or recorded audio run on the fixture's layer. Timed
 * behaviour is pinned by looking just before and just after the expected moment. Much of the state
 * lives in Lib and TeethSpecial statics, so tests set what they depend on before they act.
 */
#include <vector>

#include "StageFrameTestSupport.h"
#include "core/actions/ActionManager.h"
#include "core/scene/Sprite.h"
#include "frontend/StageSceneParts.h"
#include "pieces/TeethSpecial.h"
#include "render/RenderTexture.h"
#include "services/SceneCatalogue.h"
#include "stage/NextStageButton.h"
#include "stage/RenderCoverage.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"

using namespace engine;

namespace {

using StageFramePiecesTest = StageFrameTest;

// w x h RGBA pixels, all fully transparent.
std::vector<unsigned char> mask(int w, int h) { return std::vector<unsigned char>(static_cast<size_t>(w * h * 4), 0); }
// Rows are packed without padding, so in a 10 wide picture pixel (9, 9) starts at byte (9 + 9 *
// 10) * 4 = 396, the last pixel of the buffer.
void setPixel(std::vector<unsigned char>& rgba, int w, int x, int y, Color4B c) {
    unsigned char* p = &rgba[static_cast<size_t>((x + y * w) * 4)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

TEST(RenderCoverageTest, OnlyAlphaDecidesWhetherAPixelIsCleared) {
    const int w = 10, h = 10;
    std::vector<unsigned char> rgba = mask(w, h);
    EXPECT_TRUE(RenderCoverage::isClear(rgba.data(), w, w, h));
    // Colour under zero alpha is cleared; opaque black and pure red are paint.
    setPixel(rgba, w, 3, 4, Color4B(255, 255, 255, 0));
    EXPECT_TRUE(RenderCoverage::isClear(rgba.data(), w, w, h));
    setPixel(rgba, w, 9, 9, Color4B(0, 0, 0, 255));
    EXPECT_FALSE(RenderCoverage::isClear(rgba.data(), w, w, h));
    setPixel(rgba, w, 9, 9, Color4B(0, 0, 0, 0));
    // The pixel at (9, 9) has just been made transparent again, so this red one is the only paint
    // left and 99 of 100 pixels count as clear.
    setPixel(rgba, w, 0, 7, Color4B(255, 0, 0, 255));
    EXPECT_FALSE(RenderCoverage::isClear(rgba.data(), w, w, h));
    EXPECT_EQ(RenderCoverage::countClear(rgba.data(), w, w, h), 99);
    // Only the content area is scanned within wider rows.
    EXPECT_TRUE(RenderCoverage::isClear(rgba.data(), w, w, 7));
}

TEST_F(StageFramePiecesTest, TheStrictAndLenientTestsReadTheTextureBack) {
    RenderTexture* texture = RenderTexture::create(10, 10);
    layer->addChild(texture);
    RenderCoverage coverage;
    EXPECT_TRUE(coverage.myIsDataClear(texture));
    EXPECT_TRUE(coverage.myIsDataClearByCountPixcel(texture));
    // The count is left behind by the lenient test above; a fresh 10 x 10 texture gives all 100
    // pixels.
    EXPECT_EQ(coverage.getClearCount(), 100);

    texture->clear(0, 0, 0, 1);  // opaque black all over
    // A frame has to run between the clear and the read-back for the new contents to be there.
    runFrames(1);
    EXPECT_FALSE(coverage.myIsDataClear(texture));
    EXPECT_FALSE(coverage.myIsDataClearByCountPixcel(texture));
    EXPECT_EQ(coverage.getClearCount(), 0);

    texture->clear(1, 0, 0, 0);  // red under zero alpha
    runFrames(1);
    EXPECT_TRUE(coverage.myIsDataClear(texture));
}

TEST(RenderCoverageTest, TheLenientTestHoldsUpToTwoPercentOfPaint) {
    const int w = 10, h = 10;
    std::vector<unsigned char> rgba = mask(w, h);
    setPixel(rgba, w, 1, 1, Color4B(0, 0, 0, 255));
    // An alpha of 1 already counts as paint, however faint. Two such pixels leave 98 of 100 clear,
    // which still passes; the third brings it to 97, below the limit.
    setPixel(rgba, w, 2, 2, Color4B(0, 0, 0, 1));
    EXPECT_GE(RenderCoverage::countClear(rgba.data(), w, w, h) * 100.0f / (w * h), RenderCoverage::kLenientPercent);
    setPixel(rgba, w, 3, 3, Color4B(0, 0, 0, 1));
    EXPECT_LT(RenderCoverage::countClear(rgba.data(), w, w, h) * 100.0f / (w * h), RenderCoverage::kLenientPercent);
}

TEST_F(StageFramePiecesTest, TheNextButtonSlidesToItsMarkerAndIsArmedOnce) {
    int taps = 0, arrivals = 0, steps = 0;
    NextStageButton next;
    // The button starts at (375, 667) and slides to the given point, where an invisible marker
    // stands at the given z; the button itself is at 900.
    next.create(layer, Vec2(650, 1200), 451, [&] { ++taps; }, [&] { ++arrivals; });
    Button* button = next.getButton();
    EXPECT_EQ(button->getPosition(), Vec2(375, 667));
    EXPECT_TRUE(button->isFlippedX());
    EXPECT_EQ(button->getLocalZOrder(), 900);
    EXPECT_EQ(next.getMarker()->getOpacity(), 0);
    EXPECT_EQ(next.getMarker()->getLocalZOrder(), 451);

    // An interstitial event before any tap does nothing.
    next.onInterstitial(layer, [&] { ++steps; });
    runSeconds(1);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(button->getPosition(), Vec2(650, 1200));
    // After one second the button is already in place, but the arrival callback comes later,
    // within the next 0.4 seconds.
    EXPECT_EQ(arrivals, 0);
    runSeconds(0.4f);
    EXPECT_EQ(arrivals, 1);

    tapAt(Vec2(650, 1200));
    // The first tap disarms the button, so the second one is not counted.
    tapAt(Vec2(650, 1200));
    EXPECT_EQ(taps, 1);
    next.onInterstitial(layer, [&] { ++steps; });
    // A repeated event must not queue a second step. The single step falls between 0.4 and 0.6
    // seconds after the events, and the extra second at the end would reveal a late duplicate.
    next.onInterstitial(layer, [&] { ++steps; });
    runSeconds(0.4f);
    EXPECT_EQ(steps, 0);
    runSeconds(0.2f);
    EXPECT_EQ(steps, 1);
    runSeconds(1);
    EXPECT_EQ(steps, 1);
}

TEST_F(StageFramePiecesTest, APayoutCompletesThePendingItemAndTheFlagIsSpentEvenWithoutOne) {
    Node* free = Node::create();
    free->setName("strawberry");
    Node* locked = Node::create();
    locked->setName("mint");
    VideoUnlock::addBadge(locked, 0, 0);
    locked->addChild(Node::create());  // a picture of the item itself stays
    const std::vector<Node*> items = {free, locked};

    int completions = 0;
    // Without a payout poll returns false and leaves the callback alone, which is why completions
    // is still 1 after the next call.
    EXPECT_FALSE(VideoUnlock::poll([&] { ++completions; }));
    Lib::set_un_lock = true;
    EXPECT_TRUE(VideoUnlock::poll([&] {
        ++completions;
        // No item is called lemon, so nothing is unlocked, yet the payout is used up all the same.
        EXPECT_FALSE(VideoUnlock::clearVideo(items, "lemon", "_toothpaste"));
    }));
    EXPECT_FALSE(Lib::set_un_lock);
    EXPECT_EQ(completions, 1);

    EXPECT_TRUE(VideoUnlock::clearVideo(items, "mint", "_toothpaste"));
    EXPECT_FALSE(VideoUnlock::isLocked(locked));
    // Only the badge is removed; the item's other child remains.
    EXPECT_EQ(locked->getChildrenCount(), 1u);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("mint_toothpaste", false));
    // The failed attempt for lemon must not have stored a key.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("lemon_toothpaste", false));
}

TEST_F(StageFramePiecesTest, TheDoneGameCelebrationContinuesThreeSecondsLater) {
    int continued = 0;
    StageCelebration::createParticleDoneGame(layer, [&] { ++continued; });
    EXPECT_EQ(count("audio", "sounds/great.mp3"), 1);
    // 2.9 and then 3.1 seconds bracket the three second delay.
    runSeconds(2.9f);
    EXPECT_EQ(continued, 0);
    runSeconds(0.2f);
    EXPECT_EQ(continued, 1);

    bool settled = false;
    Sprite* tick = StageCelebration::showTickDone(layer, Vec2(100, 100), [&] { settled = true; });
    EXPECT_FLOAT_EQ(tick->getScale(), 0.8f);
    runSeconds(0.26f);
    // The tick grows from 0.8 past its final size, above 1.05 about halfway, and settles at 1
    // before the callback is checked.
    EXPECT_GT(tick->getScale(), 1.05f);
    runSeconds(0.26f);
    EXPECT_TRUE(settled);
    EXPECT_FLOAT_EQ(tick->getScale(), 1);
}

TEST_F(StageFramePiecesTest, EachSceneWritesItsRunStateAndStartsItsTrack) {
    struct Entry {
        SceneId id;
        int index_stage_before;
        int index_stage_after;
        bool done_after;
        const char* track;
        const char* volume;
    };
    // The track follows the stage index after entry: 0 plays bg_music_1, 1 plays bg_music_2 and 2
    // plays bg_music_3. The volume depends on the scene, since two scenes with index 2 play the
    // same file at 1.0 and 0.8.
    const Entry entries[] = {
        {SceneId::ChooseToothpaste, 1, 0, false, "sounds/bg_music_1.mp3", "0.8"},
        {SceneId::XRayBandTeeth, 0, 2, false, "sounds/bg_music_3.mp3", "1.0"},
        {SceneId::GlueBandTeeth, 2, 2, true, "sounds/bg_music_3.mp3", "0.8"},
        {SceneId::PaintTeeth, 1, 1, true, "sounds/bg_music_2.mp3", "0.8"},
        {SceneId::SnapshotTeeth, 2, 2, true, "sounds/bg_music_3.mp3", "0.8"},
    };
    for (const Entry& entry : entries) {
        Lib::index_stage = entry.index_stage_before;
        // The flags start as the opposite of what a run start writes, and the list gets one tooth,
        // so a reset is visible and an untouched value is too.
        Lib::check_done_game = true;
        Lib::check_clear_vector_stage_game = true;
        Lib::check_enable_sound_bg = true;
        TeethSpecial::vector_teeth_special.pushBack(TeethSpecial::createTeethSpecial());
        traceLines.clear();
        StageSceneParts parts;
        StageSceneEntry::enter(entry.id, parts);
        const std::string at = std::to_string(toInt(entry.id));
        EXPECT_EQ(Lib::id_scene, entry.id) << at;
        EXPECT_EQ(Lib::index_stage, entry.index_stage_after) << at;
        EXPECT_EQ(Lib::check_done_game, entry.done_after) << at;
        const bool startsRun = entry.id == SceneId::ChooseToothpaste || entry.id == SceneId::XRayBandTeeth;
        EXPECT_EQ(Lib::check_clear_vector_stage_game, !startsRun) << at;
        EXPECT_EQ(TeethSpecial::vector_teeth_special.empty(), startsRun) << at;
        // PaintTeeth is the one scene in this table that switches this flag off on entry.
        EXPECT_EQ(Lib::check_enable_sound_bg, entry.id != SceneId::PaintTeeth) << at;
        EXPECT_EQ(count("audio", std::string(R"("op":"playMusic","file":")") + entry.track +
                                     R"(","loop":true,"volume":)" + entry.volume),
                  1)
            << at;
        EXPECT_TRUE(parts.isMusicStarted()) << at;
    }
    // The last rows start no run and so leave their teeth in this static list, which would carry
    // over into later tests.
    TeethSpecial::vector_teeth_special.clear();

    // Entered with music off: nothing plays until the menu switches it on.
    Lib::enable_sound_bg = false;
    traceLines.clear();
    StageSceneParts parts;
    StageSceneEntry::enter(SceneId::BrushTeeth, parts);
    // Searching for the bare operation catches any track, not just the one expected for this
    // scene.
    EXPECT_EQ(count("audio", "\"op\":\"playMusic\""), 0);
    EXPECT_FALSE(parts.isMusicStarted());
}

TEST(SceneCatalogueTest, LayerLaddersDifferOnlyInTableMenuAndPopups) {
    const StageLayerZ brush = SceneCatalogue::layerZOf(SceneId::BrushTeeth);
    EXPECT_EQ(brush.body, 10);
    EXPECT_EQ(brush.eyes, 5);
    EXPECT_EQ(brush.side_teeth, 35);
    EXPECT_EQ(brush.menu, 450);
    EXPECT_EQ(brush.popups, 1500);
    // The menu layer varies by scene: 450 for brushing, 400 for the x-ray and 20 for the final
    // scene.
    EXPECT_EQ(SceneCatalogue::layerZOf(SceneId::XRayBandTeeth).menu, 400);
    EXPECT_EQ(SceneCatalogue::layerZOf(SceneId::FinalBandTeeth).menu, 20);
    EXPECT_EQ(SceneCatalogue::layerZOf(SceneId::GlueBandTeeth).notices, 1050);
    EXPECT_EQ(SceneCatalogue::layerZOf(SceneId::ChooseBrushTeeth).popups, 1500);
}

}  // namespace
