/*
 * Defines the destructor out of line, so the interface has one home.
 */
#include "collection/AlbumOwner.h"

AlbumOwner::~AlbumOwner() = default;
