#pragma once

#include <string>

// The calls into the app's Java part: static methods of its PlatformFunctions
// class, reached through the engine's Java bridge. A method the Java side does
// not have answers false (boolean calls) or does nothing (void calls).
// Only the services manager calls these. Main thread only.
class PlatformBridge {
public:
    static const char* const kClassPath;

    static bool checkInternet();
    static void openAppOnStore(const std::string& link);
    static bool CheckAppIstalled(const std::string& link);
    // The image path stays on this side: the Java method takes title and text.
    static void AndroidShareText(const std::string& title, const std::string& text, const std::string& image);
    static void saveToAlbum(const std::string& file, const std::string& album);
    static void openFacebookPage(const std::string& name, const std::string& id);
    // App-tracking consent exists only on iOS: nothing to do here.
    static void ATTInfoUpdate();
};
