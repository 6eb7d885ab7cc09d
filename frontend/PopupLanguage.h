#pragma once

#include <string>

#include "base/RefVector.h"
#include "core/scene/Layer.h"
#include "ui/ListView.h"

namespace engine {
class Button;
class Ref;
class Sprite;
}  // namespace engine

class LanguageManager;

// The language chooser of the home screen: one flag per interface language in
// a scrolling list, a tick on the current one. A choice stores the code,
// reloads the strings and the font, and hides the popup. Keeps no language of
// its own: it reads and writes Lib::string_language.
class PopupLanguage : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PopupLanguage)
    bool init() override;
    std::string getClassName() const override { return "PopupLanguage"; }

    void touchForBackGround();
    // Lays the flags out and puts the tick on the current language.
    void setPositionForButtonLanguage();
    void selectedItemEvent(engine::Ref* list, engine::ListView::EventType event);
    void closePopupLanguage();

    engine::ListView* getListView() const { return list_view_; }
    const engine::RefVector<engine::Button>& getFlags() const { return flags_; }

protected:
    PopupLanguage() = default;
    ~PopupLanguage() override;

private:
    engine::Sprite* addPicture(const std::string& file, float x, float y);
    void addList();
    void addFlags();
    void moveTickTo(const engine::Vec2& flagPosition);
    static std::string titlePicture(const std::string& code);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* title_bar_ = nullptr;
    engine::Sprite* teeth_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Button* close_button_ = nullptr;
    engine::ListView* list_view_ = nullptr;
    engine::Sprite* tick_background_ = nullptr;
    engine::Sprite* tick_ = nullptr;
    engine::RefVector<engine::Button> flags_;
    LanguageManager* language_manager_ = nullptr;
    float flags_height_ = 0;
};
