#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "core/scene/Layer.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class ScrollView;
class Sprite;
}  // namespace engine

class MivoManager;

// The frame every item picker shares: a dimmer that swallows the scene's
// touches while the picker is shown, a panel with a close button, a scroll
// bar whose knob and the list follow each other, and a three-column grid of
// item buttons. Open items fill the grid first, the others follow in list
// order with a video badge; a tap on a locked item asks for a rewarded video,
// and the owning scene completes the unlock on the next frame after that
// video's payout (completePendingUnlock). The grid is fixed for the picker's life:
// an item unlocked now moves up among the open ones at the next build.
//
// A member supplies its data (Setup) and its taps, its close action and the
// end of a badge. It reaches its scene through a checked cast of its parent
// to the scene's owner interface; a call is dropped when the parent is not
// one. Main thread only.
class ItemPickerPopup : public engine::Layer {
public:
    using TouchEventType = engine::Widget::TouchEventType;

    static constexpr float kViewWidth = 600;
    static constexpr float kViewHeight = 815;
    static constexpr float kFirstScrollDelay = 0.5f;
    static constexpr float kFirstScrollTime = 0.5f;
    static constexpr float kBadgeFadeTime = 1.0f;
    static constexpr float kParticleTime = 1.0f;
    static const char* const kClickSound;

    // What a member hands to the frame; sizes in design pixels.
    struct Setup {
        std::vector<std::string> masterList;  // display order
        std::vector<std::string> freeItems;   // always open
        std::string keyFormat;                // unlock key, "%s" = the item name
        std::string pictureFormat;            // button picture, "%s" = the item name
        float itemScale = 1;                  // times Lib::scale_of_sprite
        float innerHeight = kViewHeight;      // the list's content height
        engine::Vec2 badgeOffset;             // from the button's right edge, its bottom
        float rowPitch = 193;                 // the row height the first scroll assumes
        bool scrollAfterBuild = false;        // else the scene scrolls on its first show
        bool challengeMode = false;           // wantedName opens without an ad
        std::string wantedName;
    };

    // True when the item is locked (not in openNames).
    bool checkVideo(const std::string& name) const;
    // Completes the unlock of the item of that name: particle, key, badge.
    // Nothing happens for a name without a badge.
    void clearVideo(const std::string& name);
    // The unlock particle at pendingPosition, for 1 s.
    void createParticleAds();
    // The first scroll: to firstScrollPercent() in 0.5 s.
    void initScrollView();
    virtual float firstScrollPercent() const;
    void touchForBackGround();
    void touchForScrollControl();
    std::string unlockKey(const std::string& name) const;

    // The owning scene's side of a payout, for one picker: the pending item,
    // when the video paid was its own and it is not yet open, is appended
    // to openNames; the pending item is cleared in any case.
    void completePendingUnlock();
    // Clears Lib::set_un_lock and completes the pending item of every picker
    // given (null ones are not built and are skipped); only the picker whose
    // video paid unlocks anything. False when the flag was not set.
    static bool serveUnlockFlag(std::initializer_list<ItemPickerPopup*> pickers);

    void update(float dt) override;

    // The frame's state; the owning scene reads openNames, pendingName,
    // firstShown and closeButton and writes the first three.
    std::vector<std::string> openList;  // open at build: free, then stored unlocks
    float minScrollPercent = 0.1f;
    int itemCount = 0;
    engine::Sprite* dimmer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Sprite* scrollBar = nullptr;
    engine::Sprite* knob = nullptr;
    engine::Vec2 knobPosition;
    float knobTop = 0;
    float knobBottom = 0;
    float knobTravel = 0;
    float scrollDistance = 0;
    engine::ScrollView* scrollView = nullptr;
    engine::Sprite* workingCell = nullptr;
    engine::Sprite* templateCell = nullptr;
    float gap = 0;
    engine::RefVector<engine::Sprite> cells;
    bool currentLocked = false;
    engine::RefVector<engine::Button> buttons;
    std::string pendingName;
    int pendingTicket = 0;  // the VideoTicket of pendingName's video
    engine::RefVector<engine::Sprite> badges;
    std::vector<std::string> openNames;
    engine::Vec2 pendingPosition;
    bool firstShown = false;
    MivoManager* manager = nullptr;
    std::string lastEventName;

protected:
    ItemPickerPopup() = default;

    // The whole build, from the dimmer to the per-frame update.
    bool build(const Setup& setup);
    const Setup& setup() const { return setup_; }

    virtual void attachTapHandler(engine::Button* button, const std::string& name) = 0;
    virtual void closePopupAction() = 0;
    virtual void addMemberExtras() {}
    // The badge of an item just unlocked: fades out by default.
    virtual void finishBadge(engine::Sprite* badge);

    // The locked branch of a tap: the no-network or no-video notice, or a
    // video whose item becomes the pending one. True when a video was shown.
    bool requestUnlockVideo(engine::Button* sender, const std::string& name);
    void logTapEvent(const std::string& format, const std::string& name);
    static void playClick();
    static bool isTouchEnded(TouchEventType type) { return type == TouchEventType::ENDED; }
    static std::string formatName(const std::string& format, const std::string& name);
    // stem + first .. stem + last ("fresh1" .. "fresh15").
    static std::vector<std::string> numberedList(const std::string& stem, int first, int last);

    // Index in buttons of the first button of that name, buttons.size() when none.
    int buttonIndex(const std::string& name) const;
    engine::Button* buttonNamed(const std::string& name) const;
    // The percentage that `rows` rows of the member's pitch make of the
    // scrollable distance.
    float rowsPercent(int rows) const;
    // Challenge rule: the rows above the wanted item's button, over the whole
    // content height.
    float challengeScrollPercent() const;
    // The pulsing guide on the wanted item's button (scales A and B, 0.5 s
    // each, for ever); nullptr when no button bears the name.
    engine::Sprite* markWantedItem(float scaleA, float scaleB);
    // The button a tap came from (nullptr for anything else).
    static engine::Button* senderButton(engine::Ref* sender);

    template <class Owner>
    Owner* ownerAs() const {
        return dynamic_cast<Owner*>(getParent());
    }

private:
    void addDimmer();
    void addPanel();
    void addCloseButton();
    void addScrollBar();
    void addKnob();
    void addScrollView();
    void addTemplateCell();
    void collectOpenList();
    void addCells();
    void addOpenButtons();
    void addLockedButtons();
    engine::Button* addItemButton(const std::string& name, size_t cellIndex);
    void addBadge(engine::Button* button, const std::string& name);
    void scheduleFirstScroll();
    void followList();
    void dragKnobTo(float y);

    Setup setup_;
};
