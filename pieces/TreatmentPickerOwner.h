#pragma once

#include <string>

#include "pieces/PickerOwner.h"

// The treatment scene's side of its tooth-style and freshener pickers. Each
// setter hides the picker that called it.
class TreatmentPickerOwner : public PickerOwner {
public:
    ~TreatmentPickerOwner() override;

    virtual void teethBasic() = 0;
    virtual void teethViolet() = 0;
    virtual void teethGreen() = 0;
    virtual void teethPink() = 0;
    virtual void teethWhale() = 0;
    virtual void teethStrawberry() = 0;
    virtual void teethCream() = 0;
    virtual void teethDiamond() = 0;
    virtual void teethFlowerYellow() = 0;
    virtual void teethDiamondHeart() = 0;
    virtual void teethPrincess() = 0;
    virtual void teethSeaunicorn() = 0;
    virtual void teethStarpink() = 0;
    virtual void teethGreeneddy() = 0;
    virtual void teethLemon() = 0;
    virtual void teethChestnut() = 0;
    virtual void closePopupTeethSticker() = 0;

    virtual void fresh(std::string name) = 0;
    virtual void closePopupFresh() = 0;
};
