#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Button;
class Texture2D;
class Sprite;
}  // namespace engine

class MivoManager;

// The photo popup of the stage scenes with the in-game menu: captures the
// scene under it into "duzorav.jpg" in the writable folder, asks for a copy
// in the album once the file is written and shows the picture on a white
// card, with close and share.
class PopupScreenShot : public engine::Layer {
public:
    static constexpr int kPreviewTag = 1000;
    static const char* const kPhotoFile;
    static const char* const kAlbumName;

    ENGINE_CREATE_FUNC(PopupScreenShot)
    bool init() override;
    std::string getClassName() const override { return "PopupScreenShot"; }

    // Captures the parent (the scene layer); the caller shows the popup.
    void actionSnapshot();
    void closeSnapshot();
    void shareSnapshot();
    void touchForBackGround();

    const std::string& getPhotoPath() const { return photo_path_; }
    engine::Sprite* getPreview() const { return preview_; }
    engine::Button* getCloseButton() const { return close_button_; }
    engine::Button* getShareButton() const { return share_button_; }

protected:
    PopupScreenShot() = default;
    ~PopupScreenShot() override;

private:
    void build();
    void addWhiteCard();
    void addCloseButton();
    void addShareButton();
    void showPreview(engine::Texture2D* texture);
    // True when the file was written.
    bool saveThroughRenderTarget(engine::Texture2D* texture);

    MivoManager* manager_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* white_card_ = nullptr;
    engine::Button* close_button_ = nullptr;
    engine::Button* share_button_ = nullptr;
    engine::Sprite* preview_ = nullptr;
    int preview_tag_ = kPreviewTag;
    std::string photo_path_;
};
