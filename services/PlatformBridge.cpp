/*
 * Turns each platform request into a call of a static Java method, found by its name and signature
 * text. The C++ compiler cannot check either against the Java class, so a change to a method there
 * must be matched here.
 */
#include "services/PlatformBridge.h"

#include "plugins/JavaBridge.h"

using namespace engine;

namespace {

// In a JNI signature the parameter types stand in brackets and the return type follows: V is void
// and Z is boolean. The number of strings in the argument list must agree with it.
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

const char* const PlatformBridge::kClassPath = JavaBridge::kPlatformFunctions;

bool PlatformBridge::checkInternet() { return JavaBridge::callStaticBool(kClassPath, "isConnected", "()Z"); }

void PlatformBridge::openAppOnStore(const std::string& link) {
    JavaBridge::callStaticVoid(kClassPath, "openAppOnStore", kOneString, {link});
}

bool PlatformBridge::CheckAppIstalled(const std::string& link) {
    return JavaBridge::callStaticBool(kClassPath, "checkAppInstalled", "(Ljava/lang/String;)Z", {link});
}

void PlatformBridge::AndroidShareText(const std::string& title, const std::string& text, const std::string& /*image*/) {
    JavaBridge::callStaticVoid(kClassPath, "AndroidShareText", kTwoStrings, {title, text});
}

void PlatformBridge::saveToAlbum(const std::string& file, const std::string& album) {
    JavaBridge::callStaticVoid(kClassPath, "saveToAlbum", kTwoStrings, {file, album});
}

void PlatformBridge::openFacebookPage(const std::string& name, const std::string& id) {
    JavaBridge::callStaticVoid(kClassPath, "openFacebookPage", kTwoStrings, {name, id});
}

void PlatformBridge::ATTInfoUpdate() {}
