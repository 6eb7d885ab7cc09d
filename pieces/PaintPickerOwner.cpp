/*
 * Defines the colour and sticker owner's virtual destructor out of line.
 */
#include "pieces/PaintPickerOwner.h"

PaintPickerOwner::~PaintPickerOwner() = default;
