#include "ui/HBox.h"

namespace engine {

HBox* HBox::create() {
    HBox* box = new (std::nothrow) HBox();
    if (box && box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

HBox* HBox::create(const Size& size) {
    HBox* box = create();
    if (box) box->setContentSize(size);
    return box;
}

bool HBox::init() {
    if (!Layout::init()) return false;
    setLayoutType(Type::HORIZONTAL);
    return true;
}

}  // namespace engine
