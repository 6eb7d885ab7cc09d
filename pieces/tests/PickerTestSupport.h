/*
 * Gives the picker tests a common fixture: generated resources, a clean engine for each test,
 * simulated touches and a record of what happened. SetUp resets the engine, points it at the
 * resources and a separate store, and last of all starts listening to the trace. Tests then stage
 * an owner, run frames by hand and tap, and the trace listener and the owners' callbacks both
 * append to the journal. Time passes only when a test runs frames, so each touch or wait has to be
 * followed by enough of them.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "hostapi/HostState.h"
#include "hostapi/Settings.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "pieces/ItemPickerPopup.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "platform/testsupport/TempDir.h"
#include "plugins/AdsPlugin.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/GameManager.h"
#include "services/Lib.h"
#include "services/MivoAds.h"
#include "services/MivoManager.h"
#include "tests/support/ManagerAside.h"
#include "tests/support/StoreAside.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestReset.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

// The pictures, sheet frames, particle and sound the pickers name, written
// once for the whole test program (sizes as the shipped catalogue has them:
// 172-pixel cells make the 193-pixel rows of a 600-pixel list).
inline const std::string& pickerResources() {
    // In an inline function these statics are shared by the test files that include this header.
    // The folder comes first because the initialiser below writes into it, and it stays alive so
    // that the returned path remains valid.
    static TempDir folder;
    // The flag exists to run the lambda a single time, on the first call; its value is not used.
    static const bool written = [] {
        auto picture = [](const std::string& path, int width, int height) {
            TestPictures::writePicture(folder, path, width, height, 180);
        };
        picture("images/opacity_bg.png", 64, 64);
        picture("images/popupteethsticker/background_popup.png", 720, 980);
        picture("images/popupteethsticker/close_popup_button.png", 90, 90);
        picture("images/popupteethsticker/scroll_bar_popup.png", 22, 780);
        picture("images/popupteethsticker/scroll_control.png", 36, 80);
        picture("images/popupteethsticker/background_button.png", 172, 172);
        picture("images/popupteethsticker/bg_item_remove.png", 172, 172);
        picture("images/popupteethsticker/bt_remove_item.png", 56, 56);
        const char* styles[] = {"teeth_basic",    "teeth_violet",     "teeth_green",    "teeth_pink",
                                "teeth_whale",    "teeth_strawberry", "teeth_cream",    "teeth_diamond",
                                "teeth_floweryellow", "teeth_diamond_heart", "teeth_princess",
                                "teeth_seaunicorn", "teeth_starpink", "teeth_greeneddy", "teeth_lemon",
                                "teeth_chestnut"};
        for (const char* style : styles) picture(std::string("images/popupteethsticker/") + style + ".png", 140, 140);
        const char* paintPatterns[] = {"flowerice", "rainbow", "stars",    "greendot", "violetdot", "light",
                                       "icebow",    "jewel",   "universe", "pinksand", "candy"};
        for (const char* p : paintPatterns) picture(std::string("images/bottlecolor/") + p + ".png", 140, 140);
        const char* pencilPatterns[] = {"cow", "green", "pink", "snow", "star", "sun"};
        for (const char* p : pencilPatterns) picture(std::string("images/pencilcolor/") + p + ".png", 140, 140);
        // Writes stem1.png up to and including the last number: "images/fresh/fresh" with 15 gives
        // fresh1.png to fresh15.png. Tests tap the highest numbers too, such as fresh15, sticker99
        // and item21, so lowering a count breaks them.
        auto numbered = [&](const std::string& stem, int last) {
            for (int n = 1; n <= last; ++n) picture(stem + std::to_string(n) + ".png", 140, 140);
        };
        numbered("images/fresh/fresh", 15);
        numbered("images/gluebandteeth/glue", 15);
        numbered("images/bottlecolor/bottle", 68);
        numbered("images/popupsticker/sticker", 48);
        numbered("images/pencilcolor/pencil", 9);
        numbered("images/stickerpaint/sticker", 99);
        numbered("images/itemforchar/small/item", 21);
        picture("particles/particle_ads.png", 32, 32);
        // Emission lasts 0.5 s and a particle lives 0.5 s, so the effect is over after 1 s. The
        // unlock tests wait 1.1 s for it to be gone; longer values here would make them fail.
        folder.write("particles/particle_ads.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                     "<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.5</real>"
                     "<key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>0.5</real>"
                     "<key>speed</key><real>100</real><key>startParticleSize</key><real>20</real>"
                     "<key>textureFileName</key><string>particle_ads.png</string></dict></plist>\n");
        // One sheet with the badge (60 x 60) and the guide (120 x 120).
        picture("plist/common_ui.png", 180, 120);
        // The frames must agree with the picture above: the badge covers x 0 to 60 and the guide x
        // 60 to 180, which together fill its width of 180. Neither is rotated or trimmed, so the
        // source size equals the frame size.
        folder.write("plist/common_ui.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
                     "<key>video_unlock_button.png</key><dict><key>frame</key><string>{{0,0},{60,60}}</string>"
                     "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                     "<key>sourceSize</key><string>{60,60}</string></dict>"
                     "<key>guide.png</key><dict><key>frame</key><string>{{60,0},{120,120}}</string>"
                     "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                     "<key>sourceSize</key><string>{120,120}</string></dict>"
                     "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                     "<key>textureFileName</key><string>common_ui.png</string></dict></dict></plist>\n");
        // Plain text, not audio. The tests recognise the click by the file name in the trace line,
        // so the contents do not matter to them.
        folder.write("sounds/click.mp3", "a click");
        return true;
    }();
    (void)written;
    return folder.path();
}

// A 750 x 1334 window at scale 1, the pickers' resources, a store of its own,
// the plug-in stand-ins (online, no ad unless a test makes one available),
// and a journal of what the pickers made heard and logged, in order:
// "click" for the click sound, "event NAME" for an analytics event, and
// whatever the owners note of the calls they receive.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace engine;
        TestReset::all();
        makeTheManagerAside();
        // Must come before the sprite sheet is loaded below, because that path is relative to the
        // resource root.
        FileUtils::getInstance()->setResourceRoot(pickerResources());
        writable.use();
        AdsPlugin::init();
        AnalyticsPlugin::init();
        MivoAds::getInstance()->initAds();
        // These settings are static and outlive a test, so they are given known values here rather
        // than left as an earlier test had them.
        GameManager::is_show_ads_unlock_tool = false;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/common_ui.plist");
        Lib::window_object = Size(750, 1334);
        Lib::scale_of_sprite = 1;
        Lib::enable_sound = true;
        // Set last, so that nothing traced during the set-up reaches the journal. The lambda holds
        // this fixture, which is why TearDown has to remove it.
        Trace::setListener([this](const std::string& line) { noteTrace(line); });
    }

    void TearDown() override {
        // Removed first: the resets that follow may still trace, and the listener must not outlive
        // the fixture it points to.
        engine::Trace::setListener(nullptr);
        TestReset::adsWrapper();
        TestReset::all();
    }

    // Puts a layer on stage: into a new running scene, or beside the layers
    // of the scene already running (so that earlier ones stay alive).
    static void stage(engine::Node* layer) {
        engine::Director* director = engine::Director::getInstance();
        if (engine::Scene* running = director->getRunningScene()) {
            // No frame is run on this path, so a caller that needs the new layer settled runs
            // frames itself, as the tests do with seconds(1).
            running->addChild(layer);
            return;
        }
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        // One frame with the new scene, so that it is the running one when stage() is called again
        // and the next layer joins it.
        frames(1);
    }

    // Takes every layer off the running scene (their pointers die with them).
    static void clearStage() {
        // The scene itself stays, so the next stage() adds to it. Pickers fetched earlier must not
        // be used after this.
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) running->removeAllChildren();
    }

    // Starts over with an empty store in a folder of its own.
    void freshStore() { writable.fresh(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
    }
    // Counts frames of 0.02 s: 1 s is 50 frames and 1.1 s is 55. Adding 0.5 rounds to the nearest
    // frame, where a quotient like 29.9999 would otherwise be cut to 29.
    static void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }

    // Takes complete keys, suffix included, such as "item19_item_char". It changes the store and
    // not a picker that already exists, so call it before building one.
    static void unlockStored(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) engine::UserDefault::getInstance()->setBoolForKey(key, true);
    }
    // A key that was not written reads as false, which means locked.
    static bool stored(const std::string& key) { return engine::UserDefault::getInstance()->getBoolForKey(key, false); }

    static std::vector<std::string> buttonNames(const ItemPickerPopup* picker) {
        std::vector<std::string> names;
        for (engine::Button* button : picker->buttons) names.push_back(button->getName());
        return names;
    }
    static std::vector<std::string> badgeNames(const ItemPickerPopup* picker) {
        std::vector<std::string> names;
        for (engine::Sprite* badge : picker->badges) names.push_back(badge->getName());
        return names;
    }
    static engine::Button* buttonOf(const ItemPickerPopup* picker, const std::string& name) {
        for (engine::Button* button : picker->buttons)
            if (button->getName() == name) return button;
        // Fails the test but lets it run on with a null result, which is why tapItem checks before
        // it uses the button.
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }

    // A tap, as the host gives one, on the centre of a touch point in window
    // pixels: down, a frame, up, a frame.
    static void tapAt(const engine::Vec2& point) {
        // Down and up carry the same touch id, 1, so they form one touch. The frame after the up
        // delivers it, so the journal is complete when this returns.
        engine::InputQueue* input = engine::Director::getInstance()->getInputQueue();
        input->touchDown(1, point);
        frames(1);
        input->touchUp(1, point);
        frames(1);
    }
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10) {
        engine::InputQueue* input = engine::Director::getInstance()->getInputQueue();
        input->touchDown(1, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Moves in equal parts, one a frame. The cast keeps the division from being done in
            // integers, and the last step, i equal to steps, lands exactly on the end point.
            input->touchMove(1, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        input->touchUp(1, to);
        frames(1);
    }
    // Works in the node's own space, so the anchor does not matter, and converts through its
    // parents. The answer includes the current scroll position, so measure again after the list
    // has moved.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    // Brings the item's button into the list's view (the list clips what it
    // does not show) and taps it.
    static void tapItem(ItemPickerPopup* picker, const std::string& name) {
        engine::Button* button = buttonOf(picker, name);
        if (!button) return;
        engine::ScrollView* list = picker->scrollView;
        // A button at height y inside the container appears at y plus the container's offset, so
        // the offset that centres it is half the list's height minus y. In a list 800 high with a
        // scroll distance of 900, y 1000 gives -600, y 100 gives 300 and is held at 0, and y 1500
        // gives -1100 and is held at -900.
        const float middle = list->getContentSize().height * 0.5f - button->getPositionY();
        const float clamped = std::min(0.0f, std::max(-picker->scrollDistance, middle));
        list->setInnerContainerPosition(engine::Vec2(0, clamped));
        // The centre is taken after the container has moved; measured earlier, the tap would land
        // on the old place.
        tapAt(centreOf(button));
    }

    void note(const std::string& entry) { journal.push_back(entry); }

    StoreAside writable;
    std::vector<std::string> journal;
    // Kept apart from the journal, so the expected lists need not mention ad operations and
    // clearing the journal does not reset the count of videos.
    std::vector<std::string> adOps;  // "show ads_rewarded", ...

private:
    void noteTrace(const std::string& line) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        // Trace lines that are not JSON objects with a kind are ignored.
        if (d.HasParseError() || !d.IsObject() || !d.HasMember("kind")) return;
        const std::string kind = d["kind"].GetString();
        // Gives an empty string for a field that is absent or not a string, so the comparisons
        // below simply do not match.
        auto text = [&](const char* field) {
            return d.HasMember(field) && d[field].IsString() ? std::string(d[field].GetString()) : std::string();
        };
        if (kind == "audio" && text("op") == "playEffect" && text("file") == "sounds/click.mp3") note("click");
        if (kind == "analytics" && !text("name").empty()) note("event " + text("name"));
        // Joins operation and unit: "show" and "ads_rewarded" become "show ads_rewarded", the text
        // that the unlock tests count.
        if (kind == "ad") adOps.push_back(text("op") + " " + text("unit"));
    }
};
