/*
 * Builds a Layout preset to the vertical type; the sized create applies its size only once init
 * has succeeded.
 */
#include "ui/VBox.h"

#include "base/Create.h"

namespace engine {

VBox* VBox::create() {
    return finishCreate(new (std::nothrow) VBox(), [&](VBox* box) { return box->init(); });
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
