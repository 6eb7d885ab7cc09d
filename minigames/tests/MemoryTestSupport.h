/*
 * Sets up memory game tests: each starts with a freshly written one-row sprite sheet and plist,
 * the sheet's key in the settings and a fixed random seed. Helpers then deal a plane on the
 * running scene, pick pairs of cards and tap them, while listeners turn widget events into text
 * for the test to compare. The sheet and the key setting must be in place before a plane is dealt,
 * because dealing loads the sheet first. The listeners capture the fixture, so they are removed
 * before the base teardown.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Random.h"
#include "core/events/EventCustom.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerCustom.h"
#include "hostapi/Settings.h"
#include "image/EncryptedTexture.h"
#include "minigames/Card.h"
#include "minigames/CardsPlane.h"
#include "minigames/Counter.h"
#include "minigames/MemoryCardSheet.h"
#include "services/GameSettings.h"
#include "tests/support/StageTest.h"

// The stage fixture plus the memory game's card sheet, sealed with a test key
// that the game's key setting names, and a log of the three widget events
// with their payloads.
class MemoryTest : public StageTest {
protected:
    // Both writeSheet and the key setting take this constant, so the sheet and the game agree on
    // the key.
    static constexpr const char* kKeyHex = "0123456789abcdef0badf00ddeadbeef";
    // Same length as kKeyHex and just as well formed, but the last digit differs, so it parses to
    // another key.
    static constexpr const char* kWrongKeyHex = "0123456789abcdef0badf00ddeadbeee";
    // Side of a square frame in pixels. The plist rectangles and the image size are both worked
    // out from it, so they cannot drift apart.
    static constexpr int kFrameSize = 64;

    void SetUp() override {
        StageTest::SetUp();
        writeSheet();
        engine::Settings::set(GameSettings::kTextureKey, kKeyHex);
        // A fixed seed makes the draws from engine::Random repeat from run to run.
        engine::Random::seed(11);
        Lib::id_scene = SceneId::ChooseChar;
        Lib::is_playing_game = true;
        listenFor(CardsPlane::MATCHING);
        listenFor(CardsPlane::COMPLETE);
        listenFor(Counter::COUNT_DOWN_TO_ZERO);
    }
    void TearDown() override {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Removal goes by name and takes whatever custom listeners these names have. The lambdas
        // hold this fixture's pointer, so one left behind would write to a dead object.
        for (const char* name : {CardsPlane::MATCHING, CardsPlane::COMPLETE, Counter::COUNT_DOWN_TO_ZERO})
            dispatcher->removeCustomEventListeners(name);
        engine::EncryptedTexture::clearEncryptionKey();
        StageTest::TearDown();
    }

    // Gives 6 + 11 + 12 = 29 names. The order decides where a frame lies in the sheet: char1.png
    // has index 6 and so starts at x = 6 * 64 = 384.
    static std::vector<std::string> frameNames() {
        std::vector<std::string> names = {"card_open.png", "card_close.png", "card_icon.png", "card_bg.png",
                                          "time_bg.png", "home_bt.png"};
        for (int i = 1; i <= 11; ++i) names.push_back("char" + std::to_string(i) + ".png");
        for (int i = 1; i <= 12; ++i) names.push_back("virus" + std::to_string(i) + ".png");
        return names;
    }

    // A plane dealt on stage, the deal complete and, when asked, concealed
    // with the flips done.
    CardsPlane* dealPlane(int columns, int rows, bool conceal) {
        MemoryCardSheet::load();
        CardsPlane* plane = CardsPlane::create();
        plane->setPosition(engine::Vec2(375, 600));
        onStage(plane);
        plane->dealCards(columns, rows);
        // Allows one delay per card, then one animation, with 0.1 s to spare; a 4 by 3 plane waits
        // 12 delays.
        runSeconds(columns * rows * CardsPlane::DELAY_SHOW_CARD + CardsPlane::ANIM_TIME + 0.1f);
        if (conceal) {
            plane->concealAllCards();
            runSeconds(0.7f);
        }
        // The scene holds the plane. A second deal in the same test goes through onStage, which
        // removes the scene's children, so do not keep using the earlier pointer.
        return plane;
    }

    // Onto the running scene, or a new one when none runs yet.
    static void onStage(engine::Node* node) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) {
            stage(node);
            return;
        }
        running->removeAllChildren();
        running->addChild(node);
        runFrames(1);
    }

    // Takes the middle in the card's own space and converts it, so the point stays right wherever
    // the plane stands.
    static engine::Vec2 centreOf(const Card* card) {
        const engine::Size size = card->getContentSize();
        return card->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void tapCard(const Card* card) { tapAt(centreOf(card)); }

    // Two live cards of the plane with the same face, or two different ones.
    static std::pair<Card*, Card*> pairOf(const CardsPlane* plane, bool same) {
        // Returns the first match in card order, passing over null slots and cards whose tag
        // equals the plane's base tag. With ids 3, 5, 3, same gives the first and third cards, and
        // not same gives the first and second.
        const std::vector<Card*>& cards = plane->getCards();
        for (Card* a : cards)
            for (Card* b : cards)
                if (a && b && a != b && a->getTag() != plane->getTagBase() && b->getTag() != plane->getTagBase() &&
                    (a->getId() == b->getId()) == same)
                    return {a, b};
        // Without a match both pointers are null, so a caller must check before tapping.
        return {nullptr, nullptr};
    }

    // Event names and payloads in the order they came.
    std::vector<std::string> events;

private:
    void listenFor(const char* name) {
        // The lambda keeps its own copy of the name and does not depend on the caller's pointer.
        const std::string eventName = name;
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, eventName](engine::EventCustom* event) {
                // The payload is read as a C string, so these events must carry text or null. It
                // is copied here, and the sender's buffer need not outlive the dispatch.
                const char* text = static_cast<const char*>(event->getUserData());
                events.push_back(text ? eventName + " " + text : eventName);
            });
    }

    void writeSheet() const {
        const std::vector<std::string> names = frameNames();
        std::string frames;
        for (size_t i = 0; i < names.size(); ++i) {
            // Frames stand side by side from x = 0, in the order of frameNames.
            const std::string x = std::to_string(i * kFrameSize);
            const std::string size = std::to_string(kFrameSize);
            frames += "<key>" + names[i] + "</key><dict><key>frame</key><string>{{" + x + ",0},{" + size + "," +
                      size + "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>" +
                      "<key>sourceSize</key><string>{" + size + "," + size + "}</string></dict>";
        }
        resources.write("plistFile/cartoon.plist",
                        plistDocument("<dict><key>frames</key><dict>" + frames +
                                      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                      "<key>textureFileName</key><string>cartoon.pvr.ccz</string></dict></dict>"));
        // 29 names give a sheet of 1856 by 64 pixels, just wide enough for the last frame in the
        // plist.
        const int width = static_cast<int>(names.size()) * kFrameSize;
        // Four bytes per pixel, each 200, so the frames all look alike and tests must tell cards
        // apart by id.
        std::vector<unsigned char> pixels(static_cast<size_t>(width * kFrameSize * 4), 200);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), width, kFrameSize);
        engine::EncryptedTexture::Key key{};
        // The hex goes through the card sheet's own parser, so the test keeps no second reading of
        // the key format.
        MemoryCardSheet::parseKey(kKeyHex, key);
        resources.write("plistFile/cartoon.pvr.ccz", engine::EncryptedTexture::encode(*image, key));
    }
};
