/*
 * Shows the opening screen and drives the preloading as a chain of callbacks. init() builds the
 * picture, starts the asset update and then the image loader; when every image is in, the atlas
 * loader starts, and its finish runs the zoom that leads to the home scene. Both loaders hold
 * callbacks with a bare pointer to this layer, so the layer owns them and cancels them when it is
 * destroyed. The back key works beside all this and depends only on the time of the last release.
 */
#include "app/Loading.h"

#include <new>

#include "app/AsyncAtlasLoader.h"
#include "app/AsyncImageLoader.h"
#include "app/ResourceManager.h"
#include "base/Color4B.h"
#include "base/Create.h"
#include "base/Value.h"
#include "core/actions/CallFunc.h"
#include "core/actions/FadeOut.h"
#include "core/actions/RemoveSelf.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerKeyboard.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "services/Lib.h"
#include "services/SceneRouter.h"

using namespace engine;

namespace {

const char* const kTitlePicture = "images/loading-title.png";
const char* const kZoomPicture = "images/loading-img.png";
const char* const kHintPicture = "images/doubleClick.png";
const char* const kImageList = "ListOfImages.plist";
const char* const kAtlasList = "ListOfAtlases.plist";
const char* const kManifest = "project.manifest";

constexpr float kPulseSeconds = 1.5f;
constexpr float kPulseGrowth = 1.15f;
constexpr float kZoomSeconds = 1.5f;
constexpr float kZoomOverflow = 200.0f;  // 100 pixels past each side
constexpr float kFadeSeconds = 0.5f;
constexpr float kHintWidthShare = 0.4f;
constexpr float kHintFadeSeconds = 0.5f;
constexpr int kHintZOrder = 10;

// Seconds x 1000 + microseconds / 1000, truncated.
int64_t nowMillis() { return static_cast<int64_t>(Clock::nowMicros() / 1000); }

}  // namespace

Scene* Loading::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(Loading::create());
    return scene;
}

Loading* Loading::create() {
    return finishCreate(new (std::nothrow) Loading(), [&](Loading* layer) { return layer->init(); });
}

// The loaders call back into this layer: they are silenced (and the atlas
// worker joined) before it goes.
Loading::~Loading() {
    // A loader is still null if init() gave up before buildLoaders().
    if (image_loader_) image_loader_->cancel();
    if (atlas_loader_) atlas_loader_->cancel();
}

bool Loading::init() {
    if (!Layer::init()) return false;
    listenForBackKey();
    // Read before the background and the title are added, since both are sized from it.
    screen_size_ = Director::getInstance()->getVisibleSize();
    addBackground();
    addPulsingTitle();
    ResourceManager::getInstance()->updateAssets(kManifest);
    // Both loaders must exist before the image loader starts: with an empty image list, start()
    // reports success before it returns, and onImageLoadingFinished() then uses atlas_loader_
    // straight away.
    buildLoaders();
    image_loader_->start();
    storeSafeArea();
    return true;
}

void Loading::listenForBackKey() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](KeyCode code, Event*) { onKeyReleased(code); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    first_back_press_pending_ = true;
}

void Loading::addBackground() {
    addChild(LayerColor::create(Color4B(255, 255, 255, 255), screen_size_.width, screen_size_.height));
}

void Loading::addPulsingTitle() {
    Sprite* title = Sprite::create(kTitlePicture);
    title->setPosition(screen_size_.width / 2, screen_size_.height / 2);
    const float width = title->getContentSize().width;
    // Fits the title to half the screen width: a 300 wide picture on a 720 screen gets 360 / 300 =
    // 1.2, and the pulse swings between 1.2 and 1.38. A picture without width keeps scale 1, which
    // avoids the division by zero.
    title_scale_ = width > 0 ? (0.5f * screen_size_.width) / width : 1.0f;
    title->setScale(title_scale_);
    // The second step returns to the starting scale, so each repeat begins where the last one
    // ended and the pulse does not jump.
    title->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseSeconds, title_scale_ * kPulseGrowth),
                                                            ScaleTo::create(kPulseSeconds, title_scale_))));
    addChild(title);
}

std::vector<std::string> Loading::readList(const std::string& plist) {
    std::vector<std::string> files;
    // The order of the plist is kept, and it is the order in which the loaders take the files.
    for (const Value& value : FileUtils::getInstance()->getValueVectorFromFile(plist)) files.push_back(value.asString());
    return files;
}

void Loading::buildLoaders() {
    // The callbacks capture this without a reference count. A counted reference here would form a
    // cycle, the layer holding the loader and the loader the layer, and neither would be freed.
    image_loader_ = AsyncImageLoader::create(
        readList(kImageList), [this](int index) { onImageLoaded(index); },
        [this](bool ok) { onImageLoadingFinished(ok); });
    atlas_loader_ = AsyncAtlasLoader::create(
        readList(kAtlasList), [this] { onAtlasLoaded(); }, [this] { onAtlasLoadingFinished(); });
}

void Loading::storeSafeArea() {
    const Rect area = Device::getSafeArea();
    Lib::minX = area.getMinX();
    Lib::maxX = area.getMaxX();
    Lib::minY = area.getMinY();
    Lib::maxY = area.getMaxY();
    // The strip between the top of the safe area and the top of the frame: a frame 1280 high with
    // an area ending at 1230 gives 50. It relies on GameApplication having stored the frame in
    // Lib::window_object.
    Lib::margin_top = Lib::window_object.height - area.getMaxY();
}

void Loading::onImageLoaded(int /*index*/) {}

void Loading::onImageLoadingFinished(bool ok) {
    // The sheets wait until the whole image list has loaded, so the two loaders do not work at the
    // same time.
    if (ok) atlas_loader_->start();
}

void Loading::onAtlasLoaded() {}

void Loading::onAtlasLoadingFinished() { endLoading(); }

void Loading::endLoading() {
    Sprite* picture = Sprite::create(kZoomPicture);
    picture->setPosition(screen_size_.width / 2, screen_size_.height / 2);
    picture->setScale(1);
    const float width = picture->getContentSize().width;
    // Scales to the screen width plus the overflow: on a 720 screen a 460 wide picture ends at 920
    // / 460 = 2. The scene change is the second step of the sequence, so it waits for the zoom to
    // end.
    const float coverScale = width > 0 ? (screen_size_.width + kZoomOverflow) / width : 1.0f;
    picture->runAction(Sequence::create(ScaleTo::create(kZoomSeconds, coverScale),
                                        CallFunc::create([this] { moveToHomeScene(); })));
    addChild(picture);
}

void Loading::moveToHomeScene() {
    SceneRouter::replace(SceneId::Home, SceneTransition::fade(kFadeSeconds));
}

void Loading::createLabelButtonEsc() {
    Sprite* hint = Sprite::create(kHintPicture);
    const float width = hint->getContentSize().width;
    if (width > 0) hint->setScale((kHintWidthShare * screen_size_.width) / width);
    hint->setPosition(screen_size_.width / 2, screen_size_.height / 2);
    addChild(hint, kHintZOrder);
    // The hint removes itself after fading, so repeated presses do not pile up invisible sprites.
    hint->runAction(Sequence::create(FadeOut::create(kHintFadeSeconds), RemoveSelf::create()));
}

void Loading::onKeyReleased(KeyCode code) {
    if (code != KeyCode::KEY_BACK) return;
    const int64_t now = nowMillis();
    // The first release has no earlier one to compare with. Measured against the initial 0, it
    // could count as a double press if the clock were still at a low value.
    if (first_back_press_pending_) {
        last_back_press_ms_ = now;
        createLabelButtonEsc();
        first_back_press_pending_ = false;
        return;
    }
    // Releases at 1000 and 1250 ms end the app, and a gap of exactly 300 still counts. At 1000 and
    // 1400 the hint shows again and 1400 becomes the new base, so a release at 1650 ends it.
    if (now - last_back_press_ms_ <= kDoublePressMillis) {
        Director::getInstance()->end();
        return;
    }
    last_back_press_ms_ = now;
    createLabelButtonEsc();
}
