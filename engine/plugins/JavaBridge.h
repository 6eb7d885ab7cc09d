#pragma once

#include <string>
#include <vector>

namespace engine {

// Stand-in of the app's Java part as JNI reaches it: a table of static
// methods by class path, name and signature (text arguments only, boolean or
// void result). Every call is recorded in the trace (kind "bridge": method,
// args as a JSON array of strings, result: a bool, or null for a void call).
//
// PlatformFunctions offers:
//   isConnected ()Z                          the scenario's `net` answer
//   checkAppInstalled (Ljava/lang/String;)Z  the scenario's `installed` answer
//   openAppOnStore (Ljava/lang/String;)V
//   AndroidShareText, saveToAlbum, openFacebookPage
//                 (Ljava/lang/String;Ljava/lang/String;)V
//   sendFaceBookEvent (Ljava/lang/String;)V
// The void methods do nothing here beyond being recorded. A method that is
// not in the table, a call of the wrong result type or with the wrong number
// of arguments is logged; a boolean call then answers false and a void call
// does nothing. Main thread only.
class JavaBridge {
public:
    static constexpr const char* kPlatformFunctions = "com/zandorix/toothcare/PlatformFunctions";

    static bool hasStaticMethod(const std::string& className, const std::string& method,
                                const std::string& signature);
    static void callStaticVoid(const std::string& className, const std::string& method,
                               const std::string& signature, const std::vector<std::string>& args = {});
    static bool callStaticBool(const std::string& className, const std::string& method,
                               const std::string& signature, const std::vector<std::string>& args = {});
};

}  // namespace engine
