// SDL loads the X11 and GL libraries it uses at run time and unloads them
// when it quits; what those libraries keep for the process's life would then
// show in leak reports without a name. Loaded here once for good, their
// allocations keep their names, and lsan.supp leaves them out.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepSystemLibraries {
    KeepSystemLibraries() {
        for (const char* name : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXfixes.so.3",
                                 "libXrandr.so.2", "libXss.so.1", "libxkbcommon.so.0", "libGL.so.1", "libGLX.so.0",
                                 "libEGL.so.1", "libGLESv2.so.2", "libGLX_mesa.so.0", "libdbus-1.so.3",
                                 "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keep;

}  // namespace
