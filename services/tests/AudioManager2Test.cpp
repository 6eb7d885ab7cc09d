/*
 * Checks the rules of AudioManager2: one music track at a time, any number of effects known by
 * their ids, and preloading once per key. Calls go to the manager, and results are read from
 * AudioEngine's state for an id or from the audio trace. An id whose sound has been stopped reads
 * as State::Error, which is how the tests recognise a stop.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"

using namespace engine;
using State = AudioEngine::AudioState;

namespace {

// A manager of its own per test, so that no music id leaks between tests.
class FreshAudioManager : public AudioManager2 {
public:
    // Makes construction public, so that the fixture can hold a manager as a plain member instead
    // of sharing the singleton.
    FreshAudioManager() = default;
};

}  // namespace

class AudioManager2Test : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The content is a mere letter: the tests need files that exist, not real sound. A missing
        // file makes playEffect return INVALID_AUDIO_ID.
        resources.write("sounds/a.mp3", "x");
        resources.write("sounds/b.mp3", "x");
        resources.write("sounds/click.mp3", "x");
    }
    FreshAudioManager audio;
};

TEST_F(AudioManager2Test, MusicCallsBeforeAnyMusicDoNothing) {
    audio.stopBackgroundMusic();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(traced("audio").empty());
}

// Starting a track stops the one before, so the first id is dead and getMusicId moves to the
// second.
TEST_F(AudioManager2Test, OneMusicChannelNewTrackStopsTheOldOne) {
    int first = audio.playBackgroundMusic("sounds/a.mp3", true, 1.0f);
    int second = audio.playBackgroundMusic("sounds/b.mp3", true, 0.8f);
    EXPECT_EQ(AudioEngine::getState(first), State::Error);
    EXPECT_EQ(AudioEngine::getState(second), State::Playing);
    EXPECT_EQ(audio.getMusicId(), second);
    EXPECT_EQ(traced("audio", {"\"op\":\"stopMusic\"", "sounds/a.mp3"}).size(), 1u);
    EXPECT_EQ(traced("audio", {"\"op\":\"playMusic\"", "sounds/b.mp3", "\"loop\":true"}).size(), 1u);
}

TEST_F(AudioManager2Test, PausedTrackIsStoppedByTheNextAndPauseResumeActOnTheCurrent) {
    int first = audio.playBackgroundMusic("sounds/a.mp3", true, 1.0f);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(first), State::Paused);
    int second = audio.playBackgroundMusic("sounds/b.mp3", true, 1.0f);
    // A paused track must be stopped too, or it would linger with no id left in the manager to
    // reach it.
    EXPECT_EQ(AudioEngine::getState(first), State::Error);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(second), State::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(second), State::Playing);
    audio.stopBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(second), State::Error);
}

// The manager plays effects whatever Lib::enable_sound says; the check for that switch is in
// Lib::playSoundOne. The flag is put back at once because it is static.
TEST_F(AudioManager2Test, EffectsIgnoreTheSwitchAndStopByTheirId) {
    Lib::enable_sound = false;
    int loop = audio.playEffect("sounds/click.mp3", true, 0.5f);
    Lib::enable_sound = true;
    EXPECT_EQ(AudioEngine::getState(loop), State::Playing);
    EXPECT_TRUE(AudioEngine::isLoop(loop));
    audio.stopEffect(loop);
    EXPECT_EQ(AudioEngine::getState(loop), State::Error);

    size_t before = traced("audio").size();
    // Ids that name no sound must not reach the engine, so the trace keeps its length.
    audio.stopEffect(0);
    audio.stopEffect(AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(traced("audio").size(), before);
    EXPECT_EQ(audio.playEffect("sounds/missing.mp3"), AudioEngine::INVALID_AUDIO_ID);
}

// The key decides, not the list: a second call for menu is refused although click is new, and the
// trace stays at two preloads. Under the key game the same list is accepted.
TEST_F(AudioManager2Test, PreloadOncePerKeyBuildsFolderNamePaths) {
    EXPECT_TRUE(audio.preloadSound({"a", "b"}, "sounds", "menu"));
    EXPECT_EQ(traced("audio", {"\"op\":\"preload\"", "\"file\":\"sounds/a.mp3\""}).size(), 1u);
    EXPECT_EQ(traced("audio", {"\"op\":\"preload\"", "\"file\":\"sounds/b.mp3\""}).size(), 1u);
    EXPECT_FALSE(audio.preloadSound({"click"}, "sounds", "menu"));
    EXPECT_EQ(traced("audio", {"\"op\":\"preload\""}).size(), 2u);
    EXPECT_TRUE(audio.preloadSound({"click"}, "sounds", "game"));
}
