#pragma once

namespace engine {

// Keys the host can deliver. The Android back key arrives as KEY_BACK.
enum class KeyCode { KEY_NONE, KEY_BACK, KEY_ESCAPE, KEY_MENU, KEY_ENTER, KEY_SPACE };

}  // namespace engine
