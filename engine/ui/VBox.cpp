#include "ui/VBox.h"

namespace engine {

VBox* VBox::create() {
    VBox* box = new (std::nothrow) VBox();
    if (box && box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

VBox* VBox::create(const Size& size) {
    VBox* box = create();
    if (box) box->setContentSize(size);
    return box;
}

bool VBox::init() {
    if (!Layout::init()) return false;
    setLayoutType(Type::VERTICAL);
    return true;
}

}  // namespace engine
