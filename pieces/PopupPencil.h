#pragma once

#include <string>
#include <vector>

#include "base/Color4B.h"
#include "pieces/ItemPickerPopup.h"

// The photo studio's pencils: six patterns and nine plain colours (patterns
// first in list order, colours 1..6 free). Every button carries a tag: a
// pattern its index among the patterns, a colour its index in the colour
// table. A locked colour whose video was shown paints at once, while the
// video plays; a locked pattern is only asked for. Scrolled by the studio on
// its first show.
class PopupPencil : public ItemPickerPopup {
public:
    ENGINE_CREATE_FUNC(PopupPencil)
    bool init() override;
    std::string getClassName() const override { return "PopupPencil"; }

    void onButtonChosenPencil(engine::Ref* sender, TouchEventType type);
    void onButtonChosenPencilPartern(engine::Ref* sender, TouchEventType type);
    // Index of "pencilN" in the colour table (N - 1); 0 for any other name.
    int getTagPencil(const std::string& name) const;
    int getIndexButton(const std::string& name) const { return buttonIndex(name); }
    // The studio's pencil with the colour at currentTag.
    void setPencil();
    // The studio's patterned pencil with the tint at currentTag and currentName.
    void setPencilPartern();
    // The click, then the studio's close.
    void closePopupPencil();

    const std::vector<engine::Color4B>& colorTable;
    const std::vector<std::string>& patternNames;
    const std::vector<engine::Color4B>& patternTints;
    std::string currentName;
    int currentTag = 0;

protected:
    PopupPencil();

    void attachTapHandler(engine::Button* button, const std::string& name) override;
    void closePopupAction() override { closePopupPencil(); }

private:
    int patternIndex(const std::string& name) const;
    bool takeTap(engine::Ref* sender, TouchEventType type);
};
