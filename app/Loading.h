#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "core/events/KeyCode.h"
#include "core/scene/Layer.h"

namespace engine {
class Scene;
}

class AsyncAtlasLoader;
class AsyncImageLoader;

// The first scene: a pulsing title while the pictures of "ListOfImages.plist"
// and then the sheets of "ListOfAtlases.plist" are preloaded, then a zoom and
// a fade to the home screen. The asset update is started beside it. The back
// key shows a hint; a second release within 300 ms ends the app.
class Loading : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Loading* create();

    bool init() override;
    std::string getClassName() const override { return "Loading"; }

    void endLoading();
    void moveToHomeScene();
    void createLabelButtonEsc();

    void onImageLoaded(int index);
    void onImageLoadingFinished(bool ok);
    void onAtlasLoaded();
    void onAtlasLoadingFinished();

    void onKeyReleased(engine::KeyCode code);

protected:
    Loading() = default;
    ~Loading() override;

private:
    static constexpr int64_t kDoublePressMillis = 300;

    void listenForBackKey();
    void addBackground();
    void addPulsingTitle();
    void buildLoaders();
    void storeSafeArea();
    static std::vector<std::string> readList(const std::string& plist);

    engine::Size screen_size_;
    float title_scale_ = 1.0f;
    int64_t last_back_press_ms_ = 0;
    bool first_back_press_pending_ = true;
    engine::RefPtr<AsyncImageLoader> image_loader_;
    engine::RefPtr<AsyncAtlasLoader> atlas_loader_;
};
