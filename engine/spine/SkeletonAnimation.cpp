#include "SkeletonAnimation.h"

#include <new>

#include "Atlas.h"
#include "SkeletonData.h"
#include "SkeletonJson.h"
#include "base/Log.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    std::shared_ptr<const SkeletonData> data = SkeletonJson::readFile(jsonFile, scale);
    std::shared_ptr<const Atlas> atlas = data ? Atlas::createFromFile(atlasFile) : nullptr;
    if (!data) log("SkeletonAnimation: %s gives an empty skeleton", jsonFile.c_str());
    return createWithData(std::move(data), std::move(atlas));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data,
                                                     std::shared_ptr<const Atlas> atlas) {
    auto* node = new (std::nothrow) SkeletonAnimation();
    if (node && node->initWithData(std::move(data), std::move(atlas))) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas) {
    if (!Node::init()) return false;
    data_ = data ? std::move(data) : std::make_shared<SkeletonData>();
    atlas_ = std::move(atlas);
    skeleton_ = std::make_unique<Skeleton>(data_);
    scheduleUpdate();
    return true;
}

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
    const Animation* animation = findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: no animation %s", name.c_str());
        return nullptr;
    }
    return state_.setAnimation(trackIndex, *animation, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const Animation* animation = findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: no animation %s", name.c_str());
        return nullptr;
    }
    return state_.addAnimation(trackIndex, *animation, loop, delay);
}

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return data_->findAnimation(name);
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const Animation* animation = findAnimation(name);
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

}  // namespace engine
