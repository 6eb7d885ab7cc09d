/*
 * Asks the player to confirm leaving and carries out the answer. build() places the panel, the two
 * answers and the animated teeth, and adds the labels last because they are placed from the
 * buttons and the panel. YES goes through outGame(), which picks the way out from
 * Lib::set_out_game; NO goes through cancel(), which hides the popup and lets a mini-game resume.
 * A mini-game is reached through the parent node as a LeaveGameOwner, so the popup has to be a
 * direct child of the game for its hooks to run.
 */
#include "frontend/PopupOutGame.h"

#include "base/Log.h"
#include "core/actions/Actions.h"
#include "core/director/Director.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "frontend/LeaveGameOwner.h"
#include "label/Label.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "services/SceneRouter.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kPanel = "images/bg_outgame.png";
const char* const kGreenButton = "images/button_green.png";
const char* const kHappyTooth = "images/icon_teeth_yes.png";
const char* const kSadTooth = "images/icon_teeth_no.png";
const char* const kClick = "sounds/click.mp3";
const char* const kEnglishFont = "fonts/font_en.fnt";
const char* const kLeaveStage = "char";
const char* const kLeaveMiniGame = "game";

const Color3B kYesColour(0, 102, 228);
const Color3B kNoColour(255, 84, 0);
const Color3B kOutGameColour(246, 64, 128);
const int kOutGameLineWidth = 640;
const int kClawGame = 1;

}  // namespace

bool PopupOutGame::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

PopupOutGame::~PopupOutGame() = default;

// Games are numbered from 1 while the table starts at 0: index 1 gives the first entry, 8 the
// last, and 0 or 9 an empty string, which leaveMiniGame() takes as nothing to log. The order of
// the entries therefore has to follow the game numbers.
std::string PopupOutGame::lostEventForGame(int indexGame) {
    static const char* const kLostEvents[] = {
        "minigame_CatchVirut_lost", "minigame_MemoryScene_lost", "minigame_FlaplyVirut_lost",
        "minigame_XayThap_lost",    "minigame_HitVirus_lost",    "minigame_Crocodile_lost",
        "minigame_BridgeVirut_lost", "minigame_PingPongVirut_lost",
    };
    if (indexGame < 1 || indexGame > 8) return "";
    return kLostEvents[indexGame - 1];
}

void PopupOutGame::build() {
    manager_ = MivoManager::getInstance();
    language_manager_ = LanguageManager::getInstance();
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;

    dimmer_ = PopupShade::addTo(this);

    panel_ = Sprite::create(kPanel);
    panel_->setScale(s);
    panel_->setPosition(window.width / 2, DesignSize::y(688));
    addChild(panel_, 0);
    const Vec2 panel = panel_->getPosition();

    // The answers mirror each other about the panel's centre line: at a scale of 0.5 they sit 77.5
    // pixels to either side of it and 122.5 below its middle.
    const Vec2 yesPlace = panel + Vec2(-155 * s, -245 * s);
    const Vec2 noPlace = panel + Vec2(155 * s, -245 * s);
    yes_plate_ = Sprite::create(kGreenButton);
    yes_plate_->setScale(s);
    yes_plate_->setPosition(yesPlace);
    addChild(yes_plate_, 0);
    yes_button_ = addAnswerButton(yesPlace);
    yes_button_->addClickEventListener([this](Ref*) { outGame(); });

    no_plate_ = Sprite::create(kGreenButton);
    no_plate_->setScale(s);
    no_plate_->setPosition(noPlace);
    addChild(no_plate_, 0);
    no_button_ = addAnswerButton(noPlace);
    no_button_->addClickEventListener([this](Ref*) { cancel(); });

    happy_tooth_ = Sprite::create(kHappyTooth);
    happy_tooth_->setScale(s);
    // The resting place is kept in a field because startWiggle() builds its moves from it, so it
    // must be set before that call.
    happy_tooth_place_ = panel + Vec2(-155 * s, -136 * s);
    happy_tooth_->setPosition(happy_tooth_place_);
    addChild(happy_tooth_, 0);
    startWiggle();

    sad_tooth_ = Sprite::create(kSadTooth);
    sad_tooth_->setScale(s);
    // A sprite turns about its anchor, so the rocking pivots on the bottom edge of the picture, 70
    // percent of the way across.
    sad_tooth_->setAnchorPoint(Vec2(0.7f, 0));
    sad_tooth_->setPosition(panel + Vec2(168 * s, -198 * s));
    addChild(sad_tooth_, 0);
    startRock();

    buildLabels();
}

Button* PopupOutGame::addAnswerButton(const Vec2& position) {
    Button* button = Button::create(kGreenButton, kGreenButton, kGreenButton);
    button->setScale(Lib::scale_of_sprite);
    button->setPosition(position);
    addChild(button, 0);
    return button;
}

void PopupOutGame::startWiggle() {
    const float s = Lib::scale_of_sprite;
    const Vec2 place = happy_tooth_place_;
    Sprite* tooth = happy_tooth_;
    auto turn = [tooth](float degrees) { return CallFunc::create([tooth, degrees] { tooth->setRotation(degrees); }); };
    auto rest = [tooth, place] {
        return CallFunc::create([tooth, place] {
            tooth->setPosition(place);
            tooth->setRotation(0);
        });
    };
    auto* wiggle = Sequence::create(turn(5), MoveTo::create(0.2f, place + Vec2(2 * s, 10 * s)), rest(),
                                    DelayTime::create(0.1f), turn(-5),
                                    MoveTo::create(0.2f, place + Vec2(-2 * s, 10 * s)), rest(),
                                    DelayTime::create(0.5f));
    happy_tooth_->runAction(RepeatForever::create(wiggle));
}

void PopupOutGame::startRock() {
    auto* rock = Sequence::create(RotateTo::create(0.1f, 5), RotateTo::create(0.1f, 0), DelayTime::create(0.5f));
    sad_tooth_->runAction(RepeatForever::create(rock));
}

// The text and the font are looked up when the label is made, so a label does not follow a later
// change of language; changeLabel() makes new ones for that.
Label* PopupOutGame::makeLabel(const char* key, float scale, int maxLineWidth, const Vec2& position,
                               const Color3B& colour) {
    Label* label = Label::createWithBMFont(Lib::string_for_font_language, language_manager_->getStringForKey(key),
                                           TextHAlignment::CENTER, maxLineWidth);
    label->setScale(scale);
    label->setPosition(position);
    label->setColor(colour);
    addChild(label, 0);
    return label;
}

void PopupOutGame::buildLabels() {
    const float s = Lib::scale_of_sprite;
    const int windowWidth = static_cast<int>(Lib::window_object.width);
    yes_label_ = makeLabel("YES", 2 * s, windowWidth, yes_button_->getPosition(), kYesColour);
    no_label_ = makeLabel("NO", 2 * s, windowWidth, no_button_->getPosition(), kNoColour);
    outgame_label_ = makeLabel("OUTGAME", s, kOutGameLineWidth,
                               Vec2(Lib::window_object.width / 2, panel_->getPositionY() + 35 * s), kOutGameColour);
}

void PopupOutGame::changeLabel() {
    for (Label* label : {yes_label_, no_label_, outgame_label_})
        if (label) label->removeFromParentAndCleanup(true);
    buildLabels();
    // The English font sits low in its line box: lift the answers a little.
    if (Lib::string_for_font_language == kEnglishFont) {
        // Measured from the button and not from the label, so repeated calls do not push the
        // answers higher and higher.
        const float lifted = yes_button_->getPositionY() + 7 * Lib::scale_of_sprite;
        yes_label_->setPositionY(lifted);
        no_label_->setPositionY(lifted);
    }
}

void PopupOutGame::outGame() {
    Lib::playSoundOne(kClick);
    if (!answer_ready_) return;
    // Cleared before the scene change starts: a second YES during the transition would otherwise
    // route again, and a NO would hide the popup and resume a game that is being left. Nothing
    // here sets it back to true.
    answer_ready_ = false;
    if (Lib::set_out_game == kLeaveStage) {
        leaveForCharacterSelection();
    } else if (Lib::set_out_game == kLeaveMiniGame) {
        leaveMiniGame();
    }
}

void PopupOutGame::leaveForCharacterSelection() {
    SceneRouter::replace(SceneId::ChooseChar, SceneTransition::tileFade(kCharTransitionSeconds));
}

// A won game is told through setOutGame() and nothing more is done here: no lost event and no
// scene change. Otherwise the hooks run first, while the game is still the parent, and the menu
// replaces the scene last. Without a LeaveGameOwner a lost game skips the hooks but is still
// logged and left.
void PopupOutGame::leaveMiniGame() {
    auto* game = dynamic_cast<LeaveGameOwner*>(getParent());
    if (!game) log("PopupOutGame: the parent is not a mini-game; its hooks are skipped");
    if (Lib::is_win_game) {
        if (game) game->setOutGame();
        return;
    }
    if (game) game->soundOffBg();
    if (Lib::index_game == kClawGame && game) game->removeTexture();
    const std::string lost = lostEventForGame(Lib::index_game);
    if (!lost.empty()) manager_->setLogEvent(lost, "", "");
    // The scheduler belongs to the director and outlives the scene, so a time scale changed during
    // the game would carry over into the menu.
    Director::getInstance()->getScheduler()->setTimeScale(1);
    SceneRouter::replace(SceneId::MenuMiniGame, SceneTransition::fade(kGameTransitionSeconds));
}

void PopupOutGame::cancel() {
    Lib::playSoundOne(kClick);
    if (!answer_ready_) return;
    // answer_ready_ stays true after a NO, so the same popup can ask again. Leaving a stage needs
    // no more than hiding; a mini-game is also told to resume.
    setVisible(false);
    if (Lib::set_out_game != kLeaveMiniGame) return;
    if (auto* game = dynamic_cast<LeaveGameOwner*>(getParent())) game->resumeGame();
}
