/*
 * Joins shared skeleton data, an optional atlas and per-node track state into a scene node that
 * can be posed and drawn. Creation loads or takes the data and passes it to initWithData, which
 * must succeed before the other methods run, since they dereference data_ and skeleton_. An update
 * moves the tracks on, writes their values into the skeleton and then recomputes world transforms.
 * Drawing takes posed quads from the skeleton, maps them onto atlas pages and hands them to the
 * renderer, keeping page textures in a per-node cache.
 */
#include "spine/SkeletonAnimation.h"

#include <new>

#include "base/Create.h"
#include "spine/Atlas.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "base/Log.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "core/scene/Renderer.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    std::shared_ptr<const SkeletonData> data = SkeletonJson::readFile(jsonFile, scale);
    // Without a skeleton the atlas is not read at all. Creation still goes on with null data, so a
    // failed load alone does not make it return nullptr.
    std::shared_ptr<const Atlas> atlas = data ? Atlas::createFromFile(atlasFile) : nullptr;
    if (!data) log("SkeletonAnimation: %s gives an empty skeleton", jsonFile.c_str());
    return createWithData(std::move(data), std::move(atlas));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data,
                                                     std::shared_ptr<const Atlas> atlas) {
    // The lambda moves out of the captured parameters, so it is good for one call; a second would
    // pass null pointers on.
    return finishCreate(new (std::nothrow) SkeletonAnimation(), [&](SkeletonAnimation* node) {
        return node->initWithData(std::move(data), std::move(atlas));
    });
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas) {
    if (!Node::init()) return false;
    // Null data becomes an empty SkeletonData, so data_ can be dereferenced without checks from
    // here on. It must be set before skeleton_, which is built from it.
    data_ = data ? std::move(data) : std::make_shared<SkeletonData>();
    atlas_ = std::move(atlas);
    skeleton_ = std::make_unique<Skeleton>(data_);
    scheduleUpdate();
    return true;
}

// The order matters: world transforms computed before apply would leave the previous pose on
// screen for another frame.
void SkeletonAnimation::update(float dt) {
    state_.update(dt);
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (skeleton_->setSkin(skinName)) return true;
    log("SkeletonAnimation: no skin %s", skinName.c_str());
    return false;
}

void SkeletonAnimation::setToSetupPose() {
    skeleton_->setToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    skeleton_->setBonesToSetupPose();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    skeleton_->setSlotsToSetupPose();
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const SpineAnimation* animation = findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: no animation %s", name.c_str());
        return nullptr;
    }
    return state_.setAnimation(trackIndex, *animation, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const SpineAnimation* animation = findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: no animation %s", name.c_str());
        return nullptr;
    }
    return state_.addAnimation(trackIndex, *animation, loop, delay);
}

const SpineAnimation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return data_->findAnimation(name);
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SpineAnimation* animation = findAnimation(name);
    return animation ? animation->getDuration() : 0.0f;
}

Rect SkeletonAnimation::getSkeletonBounds() const {
    Rect bounds;
    skeleton_->computeBounds(atlas_.get(), bounds);
    return bounds;
}

Rect SkeletonAnimation::getBoundingBox() const {
    return getNodeToParentTransform().apply(getSkeletonBounds());
}

std::vector<RegionQuad> SkeletonAnimation::getRegionQuads() const {
    return skeleton_->computeRegionQuads(atlas_.get());
}

namespace {

// Texture coordinates of the picture's corners (bottom-left, bottom-right,
// top-right, top-left). A region rotated by 90 degrees holds the picture
// turned clockwise on the page, as sprite sheets do; 180 and 270 continue
// the turn.
std::array<Vec2, 4> regionTexCoords(const AtlasRegion& region, float pageWidth, float pageHeight) {
    // The region's width and height are those of the upright picture, so a quarter turn swaps them
    // on the page: a 100 by 40 region at 90 degrees covers 40 by 100 pixels.
    const bool sideways = region.rotate == 90 || region.rotate == 270;
    const float w = static_cast<float>(sideways ? region.height : region.width);
    const float h = static_cast<float>(sideways ? region.width : region.height);
    const float l = region.x / pageWidth, t = region.y / pageHeight;
    const float r = (region.x + w) / pageWidth, b = (region.y + h) / pageHeight;
    // Page corners in the order the upright picture's corners meet them.
    const std::array<Vec2, 4> upright = {Vec2(l, b), Vec2(r, b), Vec2(r, t), Vec2(l, t)};
    const int turns = (region.rotate / 90) % 4;
    std::array<Vec2, 4> uv;
    // Shifts the corners by one place per quarter turn. At 90 degrees turns is 1, so the picture's
    // bottom-left (i = 0) takes upright[3], the page's top-left. Adding 4 keeps the index from
    // going negative.
    for (int i = 0; i < 4; ++i) uv[static_cast<size_t>(i)] = upright[static_cast<size_t>((i + 4 - turns) % 4)];
    return uv;
}

}  // namespace

// Needs a non-null atlas_, which draw checks first. The cache grows to fit the index asked for,
// and a page that gave no texture stays null and is looked up again on the next call.
Texture2D* SkeletonAnimation::pageTexture(int pageIndex) {
    if (pageIndex < 0) return nullptr;
    if (pageTextures_.size() <= static_cast<size_t>(pageIndex)) pageTextures_.resize(static_cast<size_t>(pageIndex) + 1);
    RefPtr<Texture2D>& texture = pageTextures_[static_cast<size_t>(pageIndex)];
    if (!texture) {
        const std::string page = atlas_->getPagePath(pageIndex);
        texture = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
    }
    return texture.get();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!atlas_) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (const RegionQuad& region : getRegionQuads()) {
        if (!region.region) continue;
        Texture2D* texture = pageTexture(region.region->pageIndex);
        if (!texture || texture->isEmpty()) continue;
        // Region positions are in page pixels, so they are divided by the texture's pixel size to
        // give coordinates from 0 to 1.
        const auto uv = regionTexCoords(*region.region, static_cast<float>(texture->getPixelsWide()),
                                        static_cast<float>(texture->getPixelsHigh()));
        Quad quad;
        // Corners and texture coordinates share one order: bottom-left, bottom-right, top-right,
        // top-left. Changing it on one side alone would twist the picture.
        quad.bl = {region.corners[0], uv[0], color};
        quad.br = {region.corners[1], uv[1], color};
        quad.tr = {region.corners[2], uv[2], color};
        quad.tl = {region.corners[3], uv[3], color};
        // Blending is chosen per page, so one skeleton can mix both kinds. The index is not
        // negative here, because pageTexture returned a texture for it.
        const bool premultiplied = atlas_->getPages()[static_cast<size_t>(region.region->pageIndex)].premultipliedAlpha;
        renderer.drawQuad(texture, quad, nodeToWorld,
                          premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED,
                          getGlobalZOrder());
    }
}

}  // namespace engine
