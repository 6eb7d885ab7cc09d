/*
 * Adds the room picture and the table to a braces scene and returns the sprites for later changes.
 */
#include "braces/BracesBackdrop.h"

#include "core/scene/Node.h"
#include "core/scene/Sprite.h"
#include "services/Lib.h"
#include "services/WindowBackground.h"

using namespace engine;

Sprite* BracesBackdrop::addRoom(Node* scene) { return WindowBackground::addTo(scene, "images/bg_treatment_teeth.jpg"); }

Sprite* BracesBackdrop::addTable(Node* scene, int z) {
    const float s = Lib::scale_of_sprite;
    Sprite* table = Sprite::create("images/table_treatment_teeth.png");
    const Size size = table->getContentSize();
    // A picture with no width keeps its own scale instead of dividing by zero.
    if (size.width > 0) table->setScaleX(Lib::window_object.width / size.width);
    table->setScaleY(s);
    // Half the scaled height puts the lower edge at 0.
    table->setPosition(Lib::window_object.width / 2, size.height * s / 2);
    scene->addChild(table, z);
    return table;
}
