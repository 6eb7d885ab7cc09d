#pragma once

#include "base/RefVector.h"
#include "pieces/IceGum.h"
#include "treatment/TreatmentTool.h"

// The ice pack (kind 10): three or four sore gums in distinct slots round
// the mouth. The whole pack, shrunk to 0.6 while held, is the contact area,
// tested by a poll: two contacts shrink a gum to half and then to nothing.
class IcePackTool : public TreatmentTool {
public:
    static constexpr float kHeldScale = 0.6f;
    static constexpr float kShrinkSeconds = 1.0f;

    using TreatmentTool::TreatmentTool;

    void setUp(bool locked) override;

    void checkContactIceGum();
    void checkIcePackDone();
    bool isCheckIcePackDone() const;

    const engine::RefVector<IceGum>& getGums() const { return gums_; }

protected:
    void startWork() override;
    void endWork() override;
    void stopWork() override;

private:
    void addGums();
    void touchGum(int index);

    engine::RefVector<IceGum> gums_;
    engine::Sprite* runner_ = nullptr;
};
