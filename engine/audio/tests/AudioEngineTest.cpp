/*
 * Drives the audio engine through the real director, scheduler and trace, with small generated
 * sound files in a temporary folder. Time moves just when a test runs frames, at 0.02 s a step, so
 * endings can be checked to the exact frame. The fixture collects trace lines for tests to search,
 * and a recording output stands in for a sound device. Engine and director are shared by the whole
 * process, so the fixture resets both around each test.
 */
#include "audio/AudioEngine.h"
#include "audio/AudioOutput.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/scheduler/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/testsupport/TempDir.h"

using namespace engine;
namespace sf = sound_fixtures;
using State = AudioEngine::AudioState;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::getInstance().setMainThread();
        writeSound("sounds/click.mp3", sf::wav(0.2));              // a WAV under an .mp3 name
        writeSound("sounds/bg_music_home.mp3", sf::mp3(40, true));  // 40 frames of 1152 samples
        resources.write("sounds/odd.mp3", "no header here");
        FileUtils::getInstance()->setResourceRoot(resources.path());
        // The director goes first because the engine's reset takes the director's current time as
        // its starting point.
        Director::getInstance()->reset();
        AudioEngine::reset();
        Trace::setListener([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        Trace::setListener(nullptr);
        // Done while the test's files and director state are still in place; it also takes the
        // engine's update off the scheduler.
        AudioEngine::reset();
        Director::getInstance()->reset();
        FileUtils::destroyInstance();
    }
    void writeSound(const std::string& name, const std::vector<unsigned char>& bytes) {
        // Built from a range of iterators, so zero bytes in the sound data do not cut the string
        // short.
        resources.write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The first frame after a director reset adds no time, so n frames from there move the clock
    // by (n - 1) x 0.02 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    // Frames run until the id's sound is over (at most `limit`).
    static int framesUntilEnded(int id, int limit = 500) {
        // An ended id reads as Error, which stops the count. The limit turns a sound that does not
        // end into a wrong number instead of an endless loop.
        int n = 0;
        while (AudioEngine::getState(id) != State::Error && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    // Searches for plain text, so the fragments must give the keys in the order in which the
    // engine writes them.
    bool traced(const std::string& fragment) const {
        for (const std::string& line : lines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    TempDir resources;
    std::vector<std::string> lines;
};

TEST_F(AudioEngineTest, IdsStartAtOneAndStopEndsOnlyThatSound) {
    int music = AudioEngine::play2d("sounds/bg_music_home.mp3", true, 0.5f, AudioEngine::Channel::Music);
    int effect = AudioEngine::play2d("sounds/click.mp3");
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effect, 2);

    AudioEngine::stop(music);
    EXPECT_EQ(AudioEngine::getState(music), State::Error);
    EXPECT_EQ(AudioEngine::getState(effect), State::Playing);
    AudioEngine::stop(music);  // again: recorded, nothing else
    // An id that was not given out leaves no file to name, which is why the expected line has
    // nulls and the effect op.
    AudioEngine::stop(42);

    EXPECT_TRUE(traced(R"("kind":"audio","op":"playMusic","file":"sounds/bg_music_home.mp3","loop":true,"volume":0.5,"id":1})"));
    EXPECT_TRUE(traced(R"("op":"playEffect","file":"sounds/click.mp3","loop":false,"volume":1.0,"id":2})"));
    EXPECT_TRUE(traced(R"("op":"stopMusic","file":"sounds/bg_music_home.mp3","loop":true,"volume":0.5,"id":1})"));
    EXPECT_TRUE(traced(R"("op":"stopEffect","file":null,"loop":null,"volume":null,"id":42})"));

    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::Error);
    EXPECT_TRUE(traced(R"("kind":"audio","op":"stopAll"})"));
    // Neither the stopped sounds nor the call with 42 affect the counter.
    EXPECT_EQ(AudioEngine::play2d("sounds/click.mp3"), 3);  // ids are not reused
}

TEST_F(AudioEngineTest, MissingFileGivesTheInvalidIdWithALog) {
    LogCapture logs;
    EXPECT_EQ(AudioEngine::play2d("sounds/none.mp3", false, 1.0f), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(logs.contains("sounds/none.mp3"));
    EXPECT_TRUE(traced(R"("op":"playEffect","file":"sounds/none.mp3","loop":false,"volume":1.0,"id":-1})"));
    EXPECT_EQ(AudioEngine::getState(AudioEngine::INVALID_AUDIO_ID), State::Error);
    // Pausing and resuming with the invalid id must be harmless, because callers may pass on what
    // play2d returned without checking it.
    AudioEngine::pause(AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::resume(AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::preload("sounds/none.mp3"));
}

// Played between frames at time 0, a sound of length L is over in the first
// frame whose time reaches L: frame ceil(L / 0.02) + 1.
TEST_F(AudioEngineTest, EffectEndsAfterItsFilesLength) {
    struct Case { const char* file; int frames; };
    // Worked through the formula: 0.2 / 0.02 = 10, plus 1 is 11; 1.045 / 0.02 rounds up to 53,
    // plus 1 is 54; 1 / 0.02 = 50, plus 1 is 51.
    const Case cases[] = {
        {"sounds/click.mp3", 11},          // WAV, 0.2 s
        {"sounds/bg_music_home.mp3", 54},  // MP3, 40 x 1152 / 44100 = 1.045 s
        {"sounds/odd.mp3", 51},            // no header: the 1 s default
    };
    for (const Case& c : cases) {
        // Each case starts again at time 0, which the frame formula depends on; it also sets the
        // frame total that the callback reads back to its start.
        Director::getInstance()->reset();
        AudioEngine::reset();
        int finishedAtFrame = -1;
        int id = AudioEngine::play2d(c.file);
        // The callback captures locals by reference, which works because the sound ends inside
        // this pass of the loop.
        AudioEngine::setFinishCallback(id, [&](int doneId, const std::string& file) {
            EXPECT_EQ(doneId, id);
            EXPECT_EQ(file, c.file);
            finishedAtFrame = static_cast<int>(Director::getInstance()->getTotalFrames());
        });
        EXPECT_EQ(framesUntilEnded(id), c.frames) << c.file;
        // The callback must run in the very frame in which the id first reads as ended.
        EXPECT_EQ(finishedAtFrame, c.frames) << c.file;
    }
}

TEST_F(AudioEngineTest, LoopsNeverEndAndPausedTimeStandsStill) {
    int loop = AudioEngine::play2d("sounds/click.mp3", true);
    int paused = AudioEngine::play2d("sounds/click.mp3");
    // Five frames make four steps, as the first adds no time.
    frames(5);  // 0.08 s played
    AudioEngine::pause(paused);
    EXPECT_EQ(AudioEngine::getState(paused), State::Paused);
    // Two seconds go by, ten times the length of the click, so both a paused sound that kept
    // counting and a loop that ended would show.
    frames(100);
    EXPECT_EQ(AudioEngine::getState(paused), State::Paused);
    EXPECT_EQ(AudioEngine::getState(loop), State::Playing);
    AudioEngine::resume(paused);
    // The clock is already running here, so 0.12 / 0.02 gives 6 frames without the extra one.
    EXPECT_EQ(framesUntilEnded(paused), 6);  // the 0.12 s left
    EXPECT_EQ(AudioEngine::getState(loop), State::Playing);
    EXPECT_TRUE(traced(R"("op":"pauseEffect","file":"sounds/click.mp3")"));
    EXPECT_TRUE(traced(R"("op":"resumeEffect","file":"sounds/click.mp3")"));
}

// A device's mixer keeps playing while the game freezes its scheduler.
TEST_F(AudioEngineTest, SchedulerTimeScaleDoesNotSlowSounds) {
    bool finished = false;
    int id = AudioEngine::play2d("sounds/click.mp3");
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    Director::getInstance()->getScheduler()->setTimeScale(0);
    // Nineteen steps make 0.38 s, well past the 0.2 s of the click. The state is judged by the
    // director's clock and reads as ended, although the engine's own update has not yet run.
    frames(20);
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    EXPECT_FALSE(finished);  // callbacks wait for the scheduler
    Director::getInstance()->getScheduler()->setTimeScale(1);
    // One frame at normal speed lets the update run, which finds the overdue sound and calls back.
    frames(1);
    EXPECT_TRUE(finished);
}

TEST_F(AudioEngineTest, VolumePreloadAndUncacheAreRecorded) {
    EXPECT_TRUE(AudioEngine::preload("sounds/click.mp3"));
    int id = AudioEngine::play2d("sounds/click.mp3", false, 3.0f);
    // The requested 3.0 has been clamped to the top of the range.
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.25f);
    EXPECT_NEAR(AudioEngine::getDuration(id), 0.2, 1e-9);
    AudioEngine::uncache("sounds/click.mp3");
    // Forgetting the file also stopped the sound that was playing from it.
    EXPECT_EQ(AudioEngine::getState(id), State::Error);

    EXPECT_TRUE(traced(R"("kind":"audio","op":"preload","file":"sounds/click.mp3"})"));
    EXPECT_TRUE(traced(R"("op":"setVolume","file":"sounds/click.mp3","loop":false,"volume":0.25,"id":1})"));
    EXPECT_TRUE(traced(R"("kind":"audio","op":"uncache","file":"sounds/click.mp3"})"));
}

namespace {

// Writes each call as "what id [detail]".
class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> calls;
    void soundStarted(int id, const std::string& fullPath, AudioEngine::Channel channel, bool loop,
                      float volume) override {
        // Keeps the file name alone, since the temporary folder differs between runs. Without a
        // slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole string.
        const std::string name = fullPath.substr(fullPath.rfind('/') + 1);
        const char* kind = channel == AudioEngine::Channel::Music ? " music" : " effect";
        calls.push_back("start " + std::to_string(id) + " " + name + kind + (loop ? " loop " : " once ") +
                        amount(volume));
    }
    void soundChanged(int id, bool paused, bool loop, float volume) override {
        calls.push_back("change " + std::to_string(id) + (paused ? " paused" : " playing") + (loop ? " loop " : " once ") +
                        amount(volume));
    }
    void soundEnded(int id) override { calls.push_back("end " + std::to_string(id)); }

private:
    // Whole percent, rounded to nearest by the added half, so that the expected strings need no
    // float formatting: 0.5 becomes 50.
    static std::string amount(float volume) { return std::to_string(static_cast<int>(volume * 100 + 0.5f)); }
};

}  // namespace

// The device hears every live sound's life as the engine keeps it; calls on
// ended or unknown ids reach it not at all.
TEST_F(AudioEngineTest, OutputHearsEveryChangeOfALiveSound) {
    RecordingOutput device;
    AudioEngine::setOutput(&device);
    const int music = AudioEngine::play2d("sounds/bg_music_home.mp3", true, 0.5f, AudioEngine::Channel::Music);
    const int click = AudioEngine::play2d("sounds/click.mp3");
    // The missing file reaches the device not at all and uses up no id, so the sound played later
    // gets 3.
    AudioEngine::play2d("sounds/none.mp3");
    AudioEngine::setVolume(music, 2.0f);
    // Sounds are paused in id order, which fixes the order of the two paused lines expected below.
    AudioEngine::pauseAll();
    AudioEngine::resume(music);
    // No frame has run yet, so the music has played 0 s and goes on as a sound that will end once.
    AudioEngine::setLoop(music, false);
    AudioEngine::resume(click);
    // Eleven steps make 0.22 s: enough to end the click at 0.2 s, while the music of 1.045 s plays
    // on.
    frames(12);  // the click runs out
    // The click has already ended, so the device must not hear a second end.
    AudioEngine::stop(click);
    const int again = AudioEngine::play2d("sounds/click.mp3", true);
    AudioEngine::stop(music);
    // The looping click is still live here and accounts for the last expected line.
    AudioEngine::reset();
    // The engine holds a bare pointer that outlasts reset(), and the device is a local of this
    // test, so it must be unplugged before it goes out of scope.
    AudioEngine::setOutput(nullptr);
    // Played with no device attached, this must add nothing to the calls.
    AudioEngine::play2d("sounds/click.mp3");

    const std::vector<std::string> expected = {
        "start 1 bg_music_home.mp3 music loop 50", "start 2 click.mp3 effect once 100", "change 1 playing loop 100",
        "change 1 paused loop 100",          "change 2 paused once 100",   "change 1 playing loop 100",
        "change 1 playing once 100",         "change 2 playing once 100",  "end 2",
        "start 3 click.mp3 effect loop 100", "end 1",                      "end " + std::to_string(again),
    };
    EXPECT_EQ(device.calls, expected);
}
