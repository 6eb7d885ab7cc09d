/*
 * Checks how JavaBridge answers calls to static Java methods by class, name and signature, with
 * HostState standing for the device. Boolean calls take their answer from that state, void calls
 * are only recorded, and calls that match no method or are misused answer false or null and log
 * why. Each call, failed ones too, is expected to leave one bridge trace line, which the fixture
 * collects for comparison.
 */
#include "plugins/JavaBridge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Trace.h"
#include "hostapi/HostState.h"

using namespace engine;

namespace {

const std::string kClass = JavaBridge::kPlatformFunctions;
// JNI signatures: argument types in parentheses, then the return type, Z for boolean and V for
// void. The bridge compares them as part of the method's identity, so they must match to the
// letter.
const char* const kString1Z = "(Ljava/lang/String;)Z";
const char* const kString1V = "(Ljava/lang/String;)V";
const char* const kString2V = "(Ljava/lang/String;Ljava/lang/String;)V";

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Host state is shared by all tests, so it is reset on both sides of each one; the first
        // check below relies on a reset host being online.
        HostState::reset();
        Trace::setListener([this](const std::string& line) {
            // Other kinds of trace line are skipped, and what precedes "method" is cut off so that
            // the expected strings hold only the call and its result.
            if (line.find("\"kind\":\"bridge\"") != std::string::npos) lines.push_back(line.substr(line.find("\"method\"")));
        });
    }
    void TearDown() override {
        Trace::setListener(nullptr);
        HostState::reset();
    }
    std::vector<std::string> lines;
};

TEST_F(JavaBridgeTest, BooleanMethodsAnswerFromTheHost) {
    EXPECT_TRUE(JavaBridge::callStaticBool(kClass, "isConnected", "()Z"));
    HostState::setOnline(false);
    EXPECT_FALSE(JavaBridge::callStaticBool(kClass, "isConnected", "()Z"));
    HostState::setAppInstalled("market://details?id=a.b", true);
    EXPECT_TRUE(JavaBridge::callStaticBool(kClass, "checkAppInstalled", kString1Z, {"market://details?id=a.b"}));
    // This link was never set as installed, and an unknown one counts as not installed.
    EXPECT_FALSE(JavaBridge::callStaticBool(kClass, "checkAppInstalled", kString1Z, {"market://details?id=c"}));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"("method":"isConnected","args":[],"result":true})",
                         R"("method":"isConnected","args":[],"result":false})",
                         R"("method":"checkAppInstalled","args":["market://details?id=a.b"],"result":true})",
                         R"("method":"checkAppInstalled","args":["market://details?id=c"],"result":false})",
                     }));
}

TEST_F(JavaBridgeTest, VoidMethodsAreRecordedWithTheirArguments) {
    JavaBridge::callStaticVoid(kClass, "openAppOnStore", kString1V, {"market://details?id=x"});
    // The quotes inside the argument come out escaped in the trace; the expected text is a raw
    // string, so its backslashes are literally part of the line.
    JavaBridge::callStaticVoid(kClass, "AndroidShareText", kString2V, {"Title", "Say \"hi\""});
    JavaBridge::callStaticVoid(kClass, "saveToAlbum", kString2V, {"shot.png", "Album"});
    JavaBridge::callStaticVoid(kClass, "openFacebookPage", kString2V, {"page", "123"});
    JavaBridge::callStaticVoid(kClass, "sendFaceBookEvent", kString1V, {"level_done"});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"("method":"openAppOnStore","args":["market://details?id=x"],"result":null})",
                         R"("method":"AndroidShareText","args":["Title","Say \"hi\""],"result":null})",
                         R"("method":"saveToAlbum","args":["shot.png","Album"],"result":null})",
                         R"("method":"openFacebookPage","args":["page","123"],"result":null})",
                         R"("method":"sendFaceBookEvent","args":["level_done"],"result":null})",
                     }));
}

TEST_F(JavaBridgeTest, MissingOrMisusedMethodAnswersFalseAndLogs) {
    // The first three cases fail the lookup by name, return type and class. The others find the
    // method but pass too few arguments, ask a void method for a boolean, or pass too many
    // arguments. The log field is a part of the message that must appear.
    struct Case { std::string className, method, signature; std::vector<std::string> args; bool boolCall; const char* log; };
    const Case cases[] = {
        {kClass, "isOnline", "()Z", {}, true, "has no static method isOnline()Z"},
        {kClass, "isConnected", "()V", {}, false, "has no static method isConnected()V"},
        {"org/other/Functions", "isConnected", "()Z", {}, true, "org/other/Functions has no static method"},
        {kClass, "openAppOnStore", kString1V, {}, false, "openAppOnStore(Ljava/lang/String;)V called with 0 arguments"},
        {kClass, "openAppOnStore", kString1V, {"link"}, true, "called for a boolean result"},
        {kClass, "checkAppInstalled", kString1Z, {"a", "b"}, true, "called with 2 arguments"},
    };
    // With the host online a real isConnected answers true, so a false below can only come from
    // the refused call.
    HostState::setOnline(true);
    for (const Case& c : cases) {
        // Fresh for each case, like the cleared lines, so a message from an earlier case cannot
        // satisfy a later one.
        LogCapture logs;
        lines.clear();
        if (c.boolCall) {
            EXPECT_FALSE(JavaBridge::callStaticBool(c.className, c.method, c.signature, c.args)) << c.method;
            // ASSERT rather than EXPECT, as the next check reads lines[0] and an empty list must
            // stop the test first.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("\"result\":false}"), std::string::npos) << lines[0];
        } else {
            JavaBridge::callStaticVoid(c.className, c.method, c.signature, c.args);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("\"result\":null}"), std::string::npos) << lines[0];
        }
        EXPECT_TRUE(logs.contains(c.log)) << c.method << " " << c.signature;
    }
    // Same class and name, one string against two: only the signature decides between them.
    EXPECT_TRUE(JavaBridge::hasStaticMethod(kClass, "sendFaceBookEvent", kString1V));
    EXPECT_FALSE(JavaBridge::hasStaticMethod(kClass, "sendFaceBookEvent", kString2V));
}

}  // namespace
