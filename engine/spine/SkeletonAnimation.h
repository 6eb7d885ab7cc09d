#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/AnimationState.h"
#include "spine/RegionQuad.h"
#include "spine/Skeleton.h"
#include "base/RefPtr.h"
#include "image/Texture2D.h"
#include "core/scene/Node.h"

namespace engine {

class SpineAnimation;
class Atlas;
class SkeletonData;

// A node showing one skeleton: loads the skeleton JSON (see SkeletonData.h)
// and its atlas, plays animations on tracks and poses the bones every frame.
//
// The skeleton's origin is the node's origin: bone world positions are in
// the node's own space (convertToWorldSpace takes them to the screen). The
// node keeps a zero content size; getBoundingBox is the box of the current
// skin's region attachments as posed now, through the node's transform.
//
// A file that is missing or does not parse gives an empty skeleton (no
// bones, skins or animations) after a logged error; every call stays safe.
class SkeletonAnimation : public Node {
public:
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    // Shares already loaded data (nullptr data: an empty skeleton).
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data,
                                             std::shared_ptr<const Atlas> atlas);

    std::string getClassName() const override { return "SkeletonAnimation"; }

    // Advances the tracks by dt (times the time scale) and poses the
    // skeleton. Runs every frame while the node is on stage; may be called
    // by hand, e.g. with 0 right after creation to show the setup pose.
    void update(float dt) override;

    // False (and a logged error) for a skin the file lacks.
    bool setSkin(const std::string& skinName);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    void setTimeScale(float scale) { state_.setTimeScale(scale); }
    float getTimeScale() const { return state_.getTimeScale(); }

    // nullptr (and a logged error) for an unknown animation.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Delay: see AnimationState.
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int trackIndex = 0) { state_.clearTrack(trackIndex); }
    void clearTracks() { state_.clearTracks(); }
    TrackEntry* getCurrent(int trackIndex = 0) const { return state_.getCurrent(trackIndex); }

    const SpineAnimation* findAnimation(const std::string& name) const;
    // Seconds; 0 for an unknown animation.
    float getAnimationDuration(const std::string& name) const;
    // nullptr when the skeleton has no such bone.
    const Bone* findBone(const std::string& name) const { return skeleton_->findBone(name); }

    void setStartListener(AnimationState::EntryListener listener) { state_.setStartListener(std::move(listener)); }
    void setEndListener(AnimationState::EntryListener listener) { state_.setEndListener(std::move(listener)); }
    void setCompleteListener(AnimationState::EntryListener listener) {
        state_.setCompleteListener(std::move(listener));
    }
    void setEventListener(AnimationState::EventListener listener) { state_.setEventListener(std::move(listener)); }

    Rect getBoundingBox() const override;
    // The attachments' box in the node's own space (empty at the origin when
    // nothing is shown).
    Rect getSkeletonBounds() const;
    // For the renderer: one quad per shown region attachment, in draw order,
    // corners in the node's own space.
    std::vector<RegionQuad> getRegionQuads() const;
    // Draws the shown region attachments whose atlas page picture loads, in
    // draw order, tinted by the node's displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    const SkeletonData& getSkeletonData() const { return *data_; }
    AnimationState& getState() { return state_; }
    // nullptr when the atlas could not be read.
    const Atlas* getAtlas() const { return atlas_.get(); }

protected:
    SkeletonAnimation() = default;
    bool initWithData(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas);

private:
    Texture2D* pageTexture(int pageIndex);

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Atlas> atlas_;
    // Page pictures looked up once: the lookup asks the file system.
    std::vector<RefPtr<Texture2D>> pageTextures_;
    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
};

}  // namespace engine
