/*
 * Looks up Java static methods in a fixed table and runs small C++ bodies in their place. Both
 * call functions go through resolve, which accepts a call only if class, name and signature match
 * an entry, the result type fits and the argument count equals the signature's. They then record
 * the call, whether it ran or not, so the trace also holds refused calls. The table is built on
 * first use and constant afterwards.
 */
#include "plugins/JavaBridge.h"

#include <functional>

#include "base/Log.h"
#include "base/Trace.h"
#include "hostapi/HostState.h"

namespace engine {
namespace {

using Args = std::vector<std::string>;

struct Method {
    const char* className;
    const char* name;
    const char* signature;
    std::function<bool(const Args&)> body;  // the result of a void method is ignored
};

constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// Shared body of the void methods; the false only fits the common function type.
bool nothing(const Args&) { return false; }

const std::vector<Method>& table() {
    // The bodies index args without a check, since resolve has already compared the count with the
    // signature. A new body has to stay within the count its own signature gives.
    static const std::vector<Method> methods = {
        {JavaBridge::kPlatformFunctions, "isConnected", "()Z", [](const Args&) { return HostState::isOnline(); }},
        {JavaBridge::kPlatformFunctions, "checkAppInstalled", "(Ljava/lang/String;)Z",
         [](const Args& a) { return HostState::isAppInstalled(a[0]); }},
        {JavaBridge::kPlatformFunctions, "openAppOnStore", kOneString, nothing},
        {JavaBridge::kPlatformFunctions, "AndroidShareText", kTwoStrings, nothing},
        {JavaBridge::kPlatformFunctions, "saveToAlbum", kTwoStrings, nothing},
        {JavaBridge::kPlatformFunctions, "openFacebookPage", kTwoStrings, nothing},
        {JavaBridge::kPlatformFunctions, "sendFaceBookEvent", kOneString, nothing},
    };
    return methods;
}

// The returned pointer stays valid, as the table never changes once it is built.
const Method* find(const std::string& className, const std::string& name, const std::string& signature) {
    for (const Method& m : table())
        if (className == m.className && name == m.name && signature == m.signature) return &m;
    return nullptr;
}

// Counts the string parameters of a signature; -1 if it has a parameter of
// any other type.
int stringParameterCount(const std::string& signature) {
    static const std::string kString = "Ljava/lang/String;";
    const size_t close = signature.find(')');
    if (signature.empty() || signature[0] != '(' || close == std::string::npos) return -1;
    int count = 0;
    // Each String entry is 18 characters long. For two strings at goes 1, 19, 37, and 37 is the
    // closing bracket, so the count is 2; "()Z" gives 0 and "(I)V" gives -1.
    for (size_t at = 1; at < close; at += kString.size(), ++count)
        if (signature.compare(at, kString.size(), kString) != 0) return -1;
    return count;
}

char resultType(const std::string& signature) {
    const size_t close = signature.find(')');
    // A signature that ends at its bracket gives '\0', which matches neither 'Z' nor 'V'.
    return close == std::string::npos || close + 1 >= signature.size() ? '\0' : signature[close + 1];
}

void record(const std::string& method, const Args& args, TraceValue result) {
    if (!Trace::enabled()) return;
    Trace::record("bridge", {{"method", method}, {"args", TraceValue::json(Trace::jsonArray(args))}, {"result", result}});
}

// The method to run, or nullptr (logged) when the call cannot be made.
const Method* resolve(const std::string& className, const std::string& name, const std::string& signature,
                      const Args& args, char expectedResult) {
    const Method* m = find(className, name, signature);
    if (!m) {
        log("bridge: %s has no static method %s%s", className.c_str(), name.c_str(), signature.c_str());
        return nullptr;
    }
    if (resultType(signature) != expectedResult) {
        log("bridge: %s%s called for a %s result", name.c_str(), signature.c_str(),
            expectedResult == 'Z' ? "boolean" : "void");
        return nullptr;
    }
    // -1 never equals a count, so a method with other parameter types is refused too.
    if (stringParameterCount(signature) != static_cast<int>(args.size())) {
        log("bridge: %s%s called with %zu arguments", name.c_str(), signature.c_str(), args.size());
        return nullptr;
    }
    return m;
}

}  // namespace

bool JavaBridge::hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) {
    return find(className, method, signature) != nullptr;
}

void JavaBridge::callStaticVoid(const std::string& className, const std::string& method,
                                const std::string& signature, const Args& args) {
    if (const Method* m = resolve(className, method, signature, args, 'V')) m->body(args);
    record(method, args, nullptr);
}

bool JavaBridge::callStaticBool(const std::string& className, const std::string& method,
                                const std::string& signature, const Args& args) {
    const Method* m = resolve(className, method, signature, args, 'Z');
    // The body is not run without a method. A refused call is recorded as false, just like a real
    // false answer; only the log tells them apart.
    const bool result = m && m->body(args);
    record(method, args, result);
    return result;
}

}  // namespace engine
