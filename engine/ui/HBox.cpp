/*
 * Makes a Layout preset to HORIZONTAL, whose doLayout() puts widget children in a row, optionally
 * with a starting content size.
 */
#include "ui/HBox.h"

#include "base/Create.h"

namespace engine {

HBox* HBox::create() {
    return finishCreate(new (std::nothrow) HBox(), [&](HBox* box) { return box->init(); });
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
