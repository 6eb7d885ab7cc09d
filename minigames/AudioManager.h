#pragma once

#include <string>

// Values the claw game's pieces share. Despite its name it plays nothing:
// sound goes through AudioManager2.
class AudioManager {
public:
    // The rope's rest height, where a pull ends.
    static int heighRope;
    // The skin of the virus last hung on the claw; the bottle show draws it.
    static std::string virutNames;
    // 1 with sound effects on, 0 with them off, as the claw game last found them.
    static float volume;

    AudioManager() = delete;
};
