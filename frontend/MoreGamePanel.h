#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/RefVector.h"
#include "base/Value.h"
#include "core/scene/Layer.h"
#include "ui/PageView.h"
#include "ui/RadioButton.h"

namespace engine {
class Button;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class MivoManager;

// One app of the cross-promotion list.
struct ICON {
    std::string name;
    std::string url;
    std::string link_android;
    std::string link_ios;
    int weight = 0;
};

// Sort order of the panel: the highest weight first.
bool acompare(const ICON& first, const ICON& second);

// The home screen's more-games carousel: one page per app of the downloaded
// list (at most five, installed apps left out, highest stored weight first),
// turned by its own timer every 10 s and by next and back buttons; a close
// button folds it into a single more-games button. Showing a page lowers the
// app's weight a little, tapping it a lot, so often seen apps move back.
//
// The list is downloaded: an entry is taken only when its name is letters,
// digits and underscores and none of the game's own store keys, and its link
// is a store link of the form the settings give or a plain application id.
class MoreGamePanel : public engine::Layer {
public:
    static const char* const kListFile;
    static constexpr int kMaxPages = 5;

    static MoreGamePanel* create();
    bool init() override;
    std::string getClassName() const override { return "MoreGamePanel"; }

    // Reads the list once; later calls do nothing.
    void dowloadIcon();
    void createMenu();
    void onChangedRadioButtonSelect(engine::RadioButton* button);
    void HandleClickGame(std::string name);
    void pageViewEvent(engine::Ref* sender, engine::PageView::EventType type);
    void runAnim(int page);
    void HandleShowGame(std::string name);

    static bool isAcceptedName(const std::string& name);
    static bool isAcceptedLink(const std::string& link);
    // A store key the game itself uses (settings, counters, unlock and
    // progress keys).
    static bool isGameKey(const std::string& name);

    const std::vector<ICON>& getEntries() const { return entries_; }
    int getPageCount() const { return page_count_; }
    int getCurrentPage() const { return current_page_; }
    bool isPanelEnabled() const { return enabled_; }
    engine::PageView* getPageView() const { return page_view_; }
    // While `open` answers false the panel's buttons refuse every touch (its
    // owner has a popup over the panel).
    void setTouchGate(std::function<bool()> open) { touch_gate_ = std::move(open); }

protected:
    MoreGamePanel() = default;
    ~MoreGamePanel() override;

private:
    bool readEntry(const engine::ValueMap& list, int index, ICON& entry) const;
    int weightFor(const std::string& name, int listedWeight) const;
    void addPage(int index);
    void addButtons();
    engine::Sprite* addButton(const std::string& file, const std::string& name, float x, float y, bool onTop);
    void addMoreGamesButton();
    bool onButtonTouchBegan(engine::Sprite* button, engine::Touch* touch);
    void turnToNextPage();
    void turnToPreviousPage();
    void scrollToCurrentPage();
    void startAutoTurn();
    void closePanel();
    void openPanel();
    void lowerWeight(const std::string& name, int by);

    int weight_step_ = 2;
    int auto_turn_period_ = 10;
    int page_count_ = kMaxPages;
    bool list_loaded_ = false;
    bool enabled_ = true;
    MivoManager* manager_ = nullptr;
    engine::PageView* page_view_ = nullptr;
    engine::RefVector<engine::RadioButton> tap_areas_;
    engine::RefVector<engine::SkeletonAnimation> icons_;
    engine::Button* more_games_button_ = nullptr;
    std::vector<ICON> entries_;
    int current_page_ = 0;
    std::vector<engine::Sprite*> buttons_;
    std::function<bool()> touch_gate_;
};
