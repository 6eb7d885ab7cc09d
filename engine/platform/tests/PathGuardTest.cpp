/*
 * Checks the guard that keeps relative paths inside their folder. It judges the text of a path: a
 * ".." part, a leading slash, a backslash, a NUL byte or an empty path is refused. Join applies
 * this to its second argument and returns an empty string on refusal.
 */
#include "platform/PathGuard.h"

#include <string>

#include <gtest/gtest.h>

#include "base/Log.h"

using namespace engine;

TEST(PathGuardTest, AcceptsOnlyPathsThatStayInTheirFolder) {
    struct Case { std::string path; bool safe; };
    // The explicit length 11 keeps the bytes behind the NUL; without it the string would end as
    // the acceptable "ok.png".
    const Case cases[] = {
        {"images/a.png", true},
        {"teethgameasset/sounds/x.mp3", true},
        {"a..b/...", true},
        {"./here", true},
        {"..hidden", true},
        {"", false},
        {"..", false},
        {"../secret", false},
        {"a/../../b", false},
        {"a/..", false},
        {"a/../b", false},  // even when it would come back in
        {"/etc/passwd", false},
        {"//server/share", false},
        {"a\\..\\b", false},
        {"dir\\file", false},
        {std::string("ok.png\0../x", 11), false},
        {std::string("\0", 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathGuard::isSafeRelativePath(c.path), c.safe) << "\"" << c.path << "\"";
    }
}

TEST(PathGuardTest, JoinAddsOneSlashOrRefusesWithLog) {
    EXPECT_EQ(PathGuard::join("/w", "a/b.png"), "/w/a/b.png");
    EXPECT_EQ(PathGuard::join("/w/", "a/b.png"), "/w/a/b.png");

    LogCapture logs;
    EXPECT_EQ(PathGuard::join("/w/", "../b.png"), "");
    EXPECT_TRUE(logs.contains("\"..\" in path"));
    EXPECT_EQ(PathGuard::join("/w/", "/abs"), "");
    EXPECT_TRUE(logs.contains("absolute path"));
}
