#pragma once

#include <array>

// Where the collection album places a page's elements: offsets in design
// pixels from the page centre (x = W/2 + dx*s, y = H/2 + dy*s), an item's
// scale factor (times s) and tilts in degrees.

struct AlbumItemSlot {
    const char* stamp_key;
    float dx;
    float dy;
    float scale;
    float rotation;
};

struct AlbumBadgeSlot {
    float dx;
    float dy;
    float rotation;
};

// One character's page: its ten item buttons, in the order of its stamp
// list, and its special-stamp badge (scaled by s alone).
struct AlbumPageLayout {
    std::array<AlbumItemSlot, 10> items;
    AlbumBadgeSlot badge;
};

// Only some wallpaper rows tilt their sprite; the others leave it as it is.
struct AlbumWallpaperSlot {
    float dx;
    float dy;
    bool rotates;
    float rotation;
};

// By character index (LIST_CHARACTER order).
extern const std::array<AlbumPageLayout, 12> ALBUM_PAGE_LAYOUT;
// The 33 sticker positions every page's wallpaper shares, by sprite order.
extern const std::array<AlbumWallpaperSlot, 33> ALBUM_WALLPAPER_LAYOUT;
