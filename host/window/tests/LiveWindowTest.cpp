// The windowed host on a real (virtual) display: the window shows exactly
// the headless picture, desktop input reaches the game as touches and keys,
// an ad is a panel, and sounds reach the mixer. Run under Xvfb by
// run_under_xvfb.sh.
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "Host.h"
#include "LiveSession.h"
#include "Options.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "SdlSound.h"
#include "audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerAcceleration.h"
#include "core/events/EventListenerKeyboard.h"
#include "core/events/EventListenerTouchAllAtOnce.h"
#include "core/events/Touch.h"
#include "image/Image.h"
#include "platform/Device.h"
#include "platform/testsupport/TempDir.h"
#include "plugins/AdsPlugin.h"
#include "render/SceneCapture.h"

using namespace engine;

namespace {

// One run of the game in a window for the whole program: a short scenario,
// then desktop input.
class LiveWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new TempDir;
        Options options;
        options.window = true;
        options.out = out->path();
        options.resources = TOOTH_RESOURCE_DIR;
        host = new Host(options);
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
        live = new LiveSession(*host);
        ASSERT_TRUE(live->start(error)) << error;
        Script script;
        std::vector<std::string> errors;
        ASSERT_TRUE(Script::parse("launch\nwait 0.3\n", "short", ".", script, errors));
        ASSERT_EQ(ScriptRunner(*host, script).run(), 0);
        ASSERT_FALSE(live->hasFailed());
        live->acceptInput();
    }
    static void TearDownTestSuite() {
        delete live;
        delete host;
        delete out;
    }
    void SetUp() override {
        if (!live || live->hasFailed()) GTEST_SKIP() << "the window did not open";
    }

    // The next shown frame as the window shows it, read back.
    static Image* windowPicture() {
        const std::string before = live->lastScreenshot();
        live->requestScreenshot("window-" + std::to_string(host->frame()) + ".png");
        for (int i = 0; i < 20 && live->lastScreenshot() == before; ++i) host->runFrames(1);
        Image* picture = Image::create();
        EXPECT_TRUE(picture->initWithImageFile(live->lastScreenshot()));
        return picture;
    }
    static void push(Uint32 type, int button, int x, int y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = static_cast<Uint8>(button);
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static std::string at(const Touch* t) {
        return std::to_string(t->getID()) + "@" + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
               std::to_string(static_cast<int>(t->getLocation().y));
    }

    static TempDir* out;
    static Host* host;
    static LiveSession* live;
};

TempDir* LiveWindowTest::out = nullptr;
Host* LiveWindowTest::host = nullptr;
LiveSession* LiveWindowTest::live = nullptr;

TEST_F(LiveWindowTest, WindowShowsExactlyTheHeadlessScreenshotOfTheFrame) {
    Image* shown = windowPicture();
    Size frame = Director::getInstance()->getWinSize();
    Image* headless = SceneCapture::renderRunningScene(static_cast<int>(frame.width), static_cast<int>(frame.height));
    ASSERT_NE(headless, nullptr);
    ASSERT_EQ(shown->getWidth(), headless->getWidth()) << "the window was scaled: is the screen too small?";
    ASSERT_EQ(shown->getHeight(), headless->getHeight());
    EXPECT_EQ(std::vector<unsigned char>(shown->getData(), shown->getData() + shown->getDataLen()),
              std::vector<unsigned char>(headless->getData(), headless->getData() + headless->getDataLen()));
    // Not a blank frame that would match anything.
    bool varied = false;
    for (size_t i = 4; i < headless->getDataLen() && !varied; i += 4) varied = headless->getData()[i] != headless->getData()[0];
    EXPECT_TRUE(varied);
    headless->release();
}

// Left button: one finger; right button: a second; leaving the window
// cancels what is held. Window pixels count from the top, touches from the
// bottom of the 1334 px frame.
TEST_F(LiveWindowTest, MouseAndKeysReachTheGameAsTouchesAndTheBackKey) {
    std::vector<std::string> seen;
    auto* touches = EventListenerTouchAllAtOnce::create();
    auto note = [&seen](const char* what) {
        return [&seen, what](const std::vector<Touch*>& list, Event*) {
            for (const Touch* t : list) seen.push_back(std::string(what) + " " + at(t));
        };
    };
    touches->onTouchesBegan = note("began");
    touches->onTouchesMoved = note("moved");
    touches->onTouchesEnded = note("ended");
    touches->onTouchesCancelled = note("cancelled");
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&seen](KeyCode code, Event*) {
        if (code == KeyCode::KEY_BACK) seen.push_back("back");
    };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touches, -1000);
    dispatcher->addEventListenerWithFixedPriority(keys, -1000);
    host->runFrames(2);  // whatever the display sent by itself goes first
    seen.clear();
    // What the window takes after a frame reaches the game in the next one.

    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 334);
    host->runFrames(1);
    push(SDL_MOUSEMOTION, 0, 150, 434);
    host->runFrames(1);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 150, 434);
    host->runFrames(1);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 434);
    host->runFrames(1);
    push(SDL_MOUSEMOTION, 0, -5, 434);  // out of the window
    host->runFrames(1);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    host->runFrames(2);  // taken after the first frame, delivered in the second
    dispatcher->removeEventListener(touches);
    dispatcher->removeEventListener(keys);

    const std::vector<std::string> expected = {"began 0@100,1000", "moved 0@150,900", "began 1@150,900",
                                               "ended 0@150,900", "cancelled 1@150,900", "back"};
    EXPECT_EQ(seen, expected);
}

// Arrows tilt and S shakes the accelerometer; B sends the app to the
// background and back; F12 writes the window's picture under --out.
TEST_F(LiveWindowTest, KeysTiltShakeBackgroundAndTakeScreenshots) {
    std::vector<double> xs;
    auto* tilt = EventListenerAcceleration::create([&xs](Acceleration* a, Event*) { xs.push_back(a->x); });
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(tilt, -1000);
    const bool sensorWasOn = Device::isAccelerometerEnabled();
    Device::setAccelerometerEnabled(true);  // as a game that reads tilt does
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    host->runFrames(2);
    pushKey(SDL_KEYUP, SDLK_LEFT);
    host->runFrames(2);
    pushKey(SDL_KEYDOWN, SDLK_s);
    host->runFrames(8);
    dispatcher->removeEventListener(tilt);
    Device::setAccelerometerEnabled(sensorWasOn);
    EXPECT_EQ(xs, (std::vector<double>{-0.5, 0, 2.5, -2.5, 2.5, -2.5, 2.5, 0}));

    pushKey(SDL_KEYDOWN, SDLK_b);
    host->runFrames(1);
    EXPECT_TRUE(host->isInBackground());
    pushKey(SDL_KEYDOWN, SDLK_b);
    host->runFrames(1);
    EXPECT_FALSE(host->isInBackground());

    const std::string before = live->lastScreenshot();
    pushKey(SDL_KEYDOWN, SDLK_F12);
    for (int i = 0; i < 20 && live->lastScreenshot() == before; ++i) host->runFrames(1);
    EXPECT_NE(live->lastScreenshot().find("/window-"), std::string::npos) << live->lastScreenshot();
}

// A full-screen ad covers the frame with a plain panel until it is gone.
TEST_F(LiveWindowTest, ShownAdIsAPanelForAsLongAsItIsUp) {
    std::string error;
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_interstitial", "will-present", "", error)) << error;
    Image* panel = windowPicture();
    ASSERT_FALSE(panel->isEmpty());
    const unsigned char* corner = panel->getData();
    EXPECT_EQ(std::vector<int>(corner, corner + 3), (std::vector<int>{40, 40, 90}));
    ASSERT_TRUE(AdsPlugin::fireCommand("ads_interstitial", "dismissed", "", error)) << error;
    Image* frame = windowPicture();
    EXPECT_NE(std::vector<int>(frame->getData(), frame->getData() + 3), (std::vector<int>{40, 40, 90}));
}

// What the game plays reaches the mixer: an MP3 effect on a channel of its
// own and an MP3 track on the music stream, each with its volume, paused,
// resumed and stopped by id.
TEST_F(LiveWindowTest, PlayedSoundsReachTheMixerUntilTheyStop) {
    const SdlSound* sound = live->sound();
    ASSERT_NE(sound, nullptr) << "no sound device (SDL_AUDIODRIVER=dummy gives one)";
    const int effect = AudioEngine::play2d("sounds/done_tool.mp3", true, 0.5f);
    const int music = AudioEngine::play2d("sounds/bg_music_1.mp3", true, 0.25f, AudioEngine::Channel::Music);
    ASSERT_NE(effect, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    struct Expected { int id; bool music; bool paused; int volume; };
    auto check = [sound](const Expected& e, const char* when) {
        SdlSound::Voice voice;
        ASSERT_TRUE(sound->voice(e.id, voice)) << when;
        EXPECT_EQ(voice.music, e.music) << when;
        EXPECT_TRUE(voice.playing) << when;
        EXPECT_EQ(voice.paused, e.paused) << when;
        EXPECT_EQ(voice.volume, e.volume) << when;
    };
    check({effect, false, false, 64}, "effect started");
    check({music, true, false, 32}, "music started");

    AudioEngine::pause(effect);
    AudioEngine::pause(music);
    AudioEngine::setVolume(effect, 1.0f);
    check({effect, false, true, 128}, "effect paused, louder");
    check({music, true, true, 32}, "music paused");
    host->runFrames(2);
    AudioEngine::resume(effect);
    AudioEngine::resume(music);
    check({effect, false, false, 128}, "effect resumed");
    check({music, true, false, 32}, "music resumed");

    AudioEngine::stop(effect);
    AudioEngine::stop(music);
    SdlSound::Voice voice;
    EXPECT_FALSE(sound->voice(effect, voice));
    EXPECT_FALSE(sound->voice(music, voice));
}

}  // namespace
