/*
 * Covers the two ways a scenario refers to what happened: a Selector picks a node from a
 * front-to-back list, and a TraceWatch looks for a line among the JSON lines it was given. The
 * selector tests run on hand-made NodeInfo entries, so no scene is needed. For the trace, a line
 * must have the right kind and meet each condition in the list. The watch also keeps a mark that a
 * successful take moves forward, so the order of calls affects later matches.
 */
#include <gtest/gtest.h>

#include "Selector.h"
#include "TraceWatch.h"

using namespace engine;

namespace {

NodeInfo node(const std::string& cls, const std::string& name, int tag, const std::string& picture,
              const std::string& frame, bool shown) {
    NodeInfo n;
    n.className = cls;
    n.name = name;
    n.tag = tag;
    n.picture = picture;
    n.frame = frame;
    n.shown = shown;
    return n;
}

class SelectorTest : public ::testing::Test {
protected:
    // Front-most first.
    std::vector<NodeInfo> nodes = {
        node("Sprite", "star", 7, "/res/images/star.png", "", true),
        node("Sprite", "star", 8, "/res/images/star.png", "", false),
        node("Sprite", "star", 9, "/res/sheet.png", "star_frame.png", true),
        node("Layer", "", -1, "", "", true),
    };
    // The pointers lead into the nodes member, so the list is good for as long as that vector is
    // not resized. It is built anew for each lookup, which lets a test change a node first.
    std::vector<const NodeInfo*> order() const {
        std::vector<const NodeInfo*> out;
        for (const NodeInfo& n : nodes) out.push_back(&n);
        return out;
    }
    // Returns the tag as a short way to tell which node was found. 0 stands for no match, which
    // works because no node in the fixture has that tag; -1 is a real result, the tag of the
    // layer.
    int tagOf(const std::string& text, bool includeHidden = false) {
        Selector s;
        std::string error;
        EXPECT_TRUE(Selector::parse(text, s, error)) << error;
        const NodeInfo* n = s.find(order(), includeHidden);
        return n ? n->tag : 0;
    }
};

}  // namespace

TEST_F(SelectorTest, KindsIndexAndVisibility) {
    EXPECT_EQ(tagOf("name=star"), 7);
    // The index counts matches from the front, starting at 1. Among shown nodes the stars are 7
    // and 9, so #2 is 9; with any: the hidden 8 counts as well and becomes the second.
    EXPECT_EQ(tagOf("name=star#2"), 9);  // the hidden one does not count
    EXPECT_EQ(tagOf("any:name=star#2"), 8);
    EXPECT_EQ(tagOf("name=star#3"), 0);
    // The includeHidden argument has the same effect here as writing any: in the selector.
    EXPECT_EQ(tagOf("name=star#2", true), 8);
    EXPECT_EQ(tagOf("tag=9"), 9);
    EXPECT_EQ(tagOf("tag=8"), 0);
    EXPECT_EQ(tagOf("any:tag=8"), 8);
    EXPECT_EQ(tagOf("class=Layer"), -1);
    EXPECT_EQ(tagOf("tag=-1"), -1);
    EXPECT_EQ(tagOf("image=images/star.png"), 7);     // a tail of the full path
    EXPECT_EQ(tagOf("image=/res/images/star.png"), 7);
    EXPECT_EQ(tagOf("image=star.png"), 7);
    EXPECT_EQ(tagOf("image=ges/star.png"), 0);         // only whole folder names
    EXPECT_EQ(tagOf("image=star_frame.png"), 9);      // a sprite-frame name
}

TEST_F(SelectorTest, HashWithoutDigitsBelongsToTheValue) {
    nodes[0].name = "a#b";
    // What follows this # is not a number, so it stays in the name. In a#b#12 below, the last part
    // is a number and is split off as the index.
    EXPECT_EQ(tagOf("name=a#b"), 7);
    Selector s;
    std::string error;
    ASSERT_TRUE(Selector::parse("name=a#b#12", s, error));
    EXPECT_EQ(s.value(), "a#b");
    EXPECT_EQ(s.index(), 12);
}

TEST(Selector, BadSelectors) {
    // Covers a missing =, an unknown kind, a missing value with and without an index, tags that
    // are no number or too large for a 32-bit int, and an index below 1.
    for (const char* text : {"star", "any:star", "size=3", "name=", "name=#2", "tag=abc", "tag=99999999999",
                             "name=x#0"}) {
        Selector s;
        std::string error;
        EXPECT_FALSE(Selector::parse(text, s, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(TraceWatch, MatchesKindAndFieldsByType) {
    TraceWatch w;
    w.add(R"({"frame":1,"t":0.02,"kind":"scene","op":"run","scene":"Home","transition":"none","duration":0.3})");
    w.add(R"({"frame":2,"t":0.04,"kind":"audio","op":"playMusic","loop":true,"volume":1.0,"id":null})");
    w.add(R"({"frame":3,"t":0.06,"kind":"bridge","method":"isConnected","args":["a","b"],"result":false})");
    auto c = [](const std::string& text) { return TraceWatch::condition(text); };
    // With no conditions the kind alone decides.
    EXPECT_TRUE(w.anyMatches("scene", {}));
    EXPECT_TRUE(w.anyMatches("scene", {c("op=run"), c("scene=Home")}));
    EXPECT_FALSE(w.anyMatches("scene", {c("op=run"), c("scene=home")}));
    // Numbers are compared with a small tolerance: 0.30000001 passes for 0.3, but 0.31 does not.
    EXPECT_TRUE(w.anyMatches("scene", {c("duration=0.3"), c("duration=0.30000001")}));
    EXPECT_FALSE(w.anyMatches("scene", {c("duration=0.31")}));
    EXPECT_FALSE(w.anyMatches("scene", {c("duration=abc")}));
    EXPECT_TRUE(w.anyMatches("audio", {c("loop=true"), c("volume=1"), c("id=null")}));
    // The type of the field in the JSON decides how the value is read, so 1 does not pass for
    // true, although it does match the number 1.0.
    EXPECT_FALSE(w.anyMatches("audio", {c("loop=1")}));
    EXPECT_FALSE(w.anyMatches("audio", {c("file=x")}));  // no such field
    EXPECT_TRUE(w.anyMatches("bridge", {c(R"(args=["a","b"])"), c("result=false")}));
    // Arrays are compared as parsed JSON, so spacing makes no difference but a missing element
    // does.
    EXPECT_TRUE(w.anyMatches("bridge", {c(R"(args=[ "a", "b" ])")}));
    EXPECT_FALSE(w.anyMatches("bridge", {c(R"(args=["a"])")}));
    EXPECT_FALSE(w.anyMatches("bridge", {c("args=junk")}));
    EXPECT_FALSE(w.anyMatches("http", {}));
    EXPECT_EQ(w.summary("http"), "no 'http' line at all");
    EXPECT_NE(w.summary("scene").find("1 'scene' line, the last: {"), std::string::npos);
}

TEST(TraceWatch, TakingAMatchMovesTheMarkPastIt) {
    TraceWatch w;
    w.add(R"({"kind":"log","text":"a"})");
    w.add(R"({"kind":"log","text":"b"})");
    w.add(R"({"kind":"log","text":"a"})");
    // Fills in field and value directly, without going through TraceWatch::condition.
    auto text = [](const std::string& t) { return std::vector<TraceWatch::Condition>{{"text", t}}; };
    EXPECT_TRUE(w.takeFirstMatch("log", text("b")));
    EXPECT_FALSE(w.takeFirstMatch("log", text("b")));  // already behind the mark; the mark stays
    EXPECT_TRUE(w.anyMatches("log", text("a")));
    EXPECT_TRUE(w.takeFirstMatch("log", text("a")));
    // The mark now stands after the last line, so even a search without conditions finds nothing
    // until another line is added.
    EXPECT_FALSE(w.anyMatches("log", {}));
    w.add(R"({"kind":"log","text":"b"})");
    EXPECT_TRUE(w.takeFirstMatch("log", text("b")));
}

TEST(TraceWatch, ConditionSplitsAtTheFirstEquals) {
    TraceWatch::Condition c = TraceWatch::condition("text=a=b");
    EXPECT_EQ(c.field, "text");
    EXPECT_EQ(c.value, "a=b");
    EXPECT_TRUE(TraceWatch::lineMatches(R"({"kind":"log","text":"a=b"})", "log", {c}));
    // Text that is not JSON counts as no match and does not raise an error.
    EXPECT_FALSE(TraceWatch::lineMatches("not json", "log", {}));
}

TEST(TraceWatch, APatternConditionSearchesTheFieldsText) {
    auto c = [](const std::string& text) { return TraceWatch::condition(text); };
    const std::string line = R"({"kind":"log","text":"load icon: B with weigh:80","frame":12,"ok":false})";
    // The pattern is searched for anywhere in the text unless it is anchored: weigh:80 ends the
    // text, so this matches, while ^weigh fails below because the text begins with load.
    EXPECT_TRUE(TraceWatch::lineMatches(line, "log", {c("text~=weigh:\\d+$")}));
    EXPECT_TRUE(TraceWatch::lineMatches(line, "log", {c("text~=^load"), c("frame~=^1")}));  // a number as its JSON
    EXPECT_TRUE(TraceWatch::lineMatches(line, "log", {c("ok~=false")}));
    EXPECT_FALSE(TraceWatch::lineMatches(line, "log", {c("text~=^weigh")}));
    // The pattern . would match any character, so it is the absent field that makes this fail.
    EXPECT_FALSE(TraceWatch::lineMatches(line, "log", {c("missing~=.")}));
    EXPECT_FALSE(TraceWatch::lineMatches(R"({"kind":"log","text~":"x"})", "log", {c("text~=x")}))
        << "a pattern on text, not a field named 'text~'";
    EXPECT_EQ(TraceWatch::conditionProblem("text~=a"), "");
    // A broken pattern is described in the returned text, so it can be reported before a line is
    // matched against it.
    EXPECT_NE(TraceWatch::conditionProblem("text~=(").find("not a regular expression"), std::string::npos);
    EXPECT_NE(TraceWatch::conditionProblem("~=a").find("is not FIELD=VALUE or FIELD~=RE"), std::string::npos);
}
