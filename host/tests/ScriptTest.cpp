/*
 * Feeds scenario text to Script::parse and checks the commands or the messages that come out.
 * Parsing covers more than the form of a line: it also follows the state a run would be in, such
 * as launched or not, in the background, which touches are down and how large the screen is.
 * Mistakes in order or position are therefore found without playing anything. Messages start with
 * the file name and line number, and the tables of bad input look for a part of the message, not
 * the whole.
 */
#include <gtest/gtest.h>

#include "CommandSyntax.h"
#include "Script.h"

using namespace engine;

namespace {

struct Parsed {
    bool ok;
    Script script;
    std::vector<std::string> errors;
};

// Parses text as if it came from a file called s.play, which is why the expected messages start
// with that name. The result is returned whole, errors included, so a test can look at a failed
// parse too.
Parsed parse(const std::string& text) {
    Parsed p;
    p.ok = Script::parse(text, "s.play", ".", p.script, p.errors);
    return p;
}

// Joins the errors so that a search finds the expected message whichever line reported it, and so
// that a failed check prints them together.
std::string allErrors(const Parsed& p) {
    std::string text;
    for (const std::string& e : p.errors) text += e + "\n";
    return text;
}

}  // namespace

TEST(Script, SplitsWordsQuotesAndComments) {
    Parsed p = parse(
        "# a comment line\n"
        "\n"
        "setting store_link market://details?id=x#top   # trailing comment\n"
        "launch\n"
        "  tap name=star#2\n"
        "event show_popup {\"a\": 1, \"b\": [2]}\n"
        "event quoted \"two words # not a comment\"\n"
        "expect trace log text=\"a b \\\"c\\\"\" level=x\n");
    ASSERT_TRUE(p.ok) << allErrors(p);
    const auto& c = p.script.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].name, "setting");
    // A # inside a word is part of it, as in this link and in star#2 below; the one that starts a
    // word after a space begins a comment. arg and restFrom count from the word after the command
    // name.
    EXPECT_EQ(c[0].restFrom(1), "market://details?id=x#top");
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[2].arg(0), "name=star#2");
    // The quotes inside a JSON payload are kept, along with its spaces. In the next command the
    // quotes surround the whole payload, so they are removed and only protect the # from being
    // read as a comment.
    EXPECT_EQ(c[3].restFrom(1), "{\"a\": 1, \"b\": [2]}");
    EXPECT_EQ(c[4].restFrom(1), "two words # not a comment");
    // Quotes may also open in the middle of a word, and a backslash keeps a quote as part of the
    // value: text="a b \"c\"" is one argument.
    EXPECT_EQ(c[5].arg(2), "text=a b \"c\"");
    EXPECT_EQ(c[5].arg(3), "level=x");
    Parsed store = parse("store k string \"\"\nstore k2 string two words\n");
    ASSERT_TRUE(store.ok) << allErrors(store);
    EXPECT_EQ(store.script.commands()[0].restFrom(2), "");
    EXPECT_EQ(store.script.commands()[1].restFrom(2), "two words");
}

TEST(Script, EveryCommandKindParses) {
    // The order of the lines matters, as parse also checks the sequence: the setup comes before
    // launch, a touch goes down before it moves, lifts or is cancelled, and foreground follows
    // background.
    Parsed p = parse(
        "device width 750 height 1334 dpi 320 language en safe 0 0 750 1300\n"
        "device language fr\n"
        "setting k v\n"
        "store GMSoundOn bool true\n"
        "net offline\n"
        "installed market://x yes\n"
        "ads ads_rewarded unavailable\n"
        "ads manual\n"
        "http http://h/info.plist 200 files/info.plist\n"
        "launch\n"
        "wait 0.5\n"
        "frames 3\n"
        "tap 10 20.5\n"
        "tap any:class=Sprite#3\n"
        "down 1 10 10\n"
        "move 1 12 12\n"
        "up 1 12 12\n"
        "down 2 1 1\n"
        "cancel 2\n"
        "drag 1 2 3 4\n"
        "drag 1 2 3 4 0.5\n"
        "drag name=a to image=b.png 1\n"
        "back\n"
        "accel 0 -1 0.5\n"
        "background\n"
        "wait 1\n"
        "foreground\n"
        "ad ads_interstitial loaded\n"
        "ad ads_interstitial failed no fill\n"
        "ad ads_rewarded reward 5\n"
        "ad ads_rewarded failed-to-present timeout\n"
        "event name\n"
        "event name payload\n"
        "screenshot shots/a.png\n"
        "dump a.json\n"
        "state s.json\n"
        "expect scene Home\n"
        "expect node tag=5 hidden\n"
        "expect store GMSoundOn true\n"
        "expect trace app\n"
        "expect trace scene op=run scene=Home\n"
        "expect no-trace ad op=show\n");
    EXPECT_TRUE(p.ok) << allErrors(p);
    // One command for each line of the text above, so a line added there raises this number too.
    EXPECT_EQ(p.script.commands().size(), 42u);
}

TEST(Script, SyntaxErrorsNameTheLineAndTheForm) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Many texts begin with launch so that the line under test is not refused for coming too
    // early. The form shown in a message narrows with what was typed: tap 10 has a number, so X Y
    // is expected, while tap star could be either form and both are offered.
    const Case cases[] = {
        {"jump 1\n", "s.play:1: unknown command 'jump'"},
        {"launch\nwait soon\n", "s.play:2: wait: S must be a number, not 'soon' (expected wait S)"},
        {"launch\nframes 1.5\n", "frames: N must be an integer"},
        {"launch\ntap 10\n", "tap: missing Y (expected tap X Y)"},
        {"launch\ntap star\n", "tap: X must be a number, not 'star' (expected tap X Y | tap SELECTOR)"},
        {"launch\ntap 10 20 30\n", "tap: unexpected '30' (expected tap X Y)"},
        {"launch\ntap nose=x\n", "expected tap X Y | tap SELECTOR"},
        {"launch\ntap tag=x\n", "tap: selector 'tag=x': a tag is an integer (expected tap SELECTOR)"},
        {"launch\ntap name=a#0\n", "#K counts from 1"},
        {"net maybe\n", "net: expected online|offline, not 'maybe'"},
        {"store k long 1\n", "store: expected bool|int|float|double|string"},
        {"store k int\n", "store: missing VALUE"},
        {"launch\ndrag name=a from name=b\n", "drag: expected to, not 'from'"},
        {"launch\nexpect node name=a shown\n", "expect: expected visible|hidden|absent, not 'shown'"},
        {"launch\nexpect scene\n", "expect: missing CLASS (expected expect scene CLASS)"},
        {"expect trace scene op\n", "'op' is not FIELD=VALUE"},
        {"expect nothing\n", "expect scene CLASS | expect node"},
        {"launch\ndump ../x.json\n", "must stay inside the output folder"},
        {"launch\nscreenshot /tmp/x.png\n", "must be relative to the output folder"},
        {"device width wide\n", "device: 'width' needs an integer"},
        {"device safe 0 0 1\n", "'safe' needs 4 numbers"},
        {"device colour red\n", "unknown device field 'colour'"},
        {"event \"open\n", "s.play:1: unclosed quote"},
        {"launch\nad unit failed\n", "ad: missing REASON (expected ad UNIT failed REASON...)"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(allErrors(p).find(c.message), std::string::npos) << c.text << "-> " << allErrors(p);
    }
}

TEST(Script, LinesTheHostCannotPlayAreRefusedBeforeAnythingPlays) {
    struct Case {
        const char* text;
        const char* message;
    };
    // With no device line the screen is 750 x 1334, so x = 751 is outside; a device line changes
    // the limits for the lines after it. 1e308 is read as a number and fails on its range, whereas
    // inf and nan are not accepted as numbers at all.
    const Case cases[] = {
        {"device width 0 height 0\n", "s.play:1: device: 'width' must be at least 1"},
        {"device height -4\n", "device: 'height' must be at least 1"},
        {"launch\nwait -1\n", "s.play:2: wait: S must be from 0 to 42949672 seconds, not '-1'"},
        {"launch\nwait 1e308\n", "wait: S must be from 0 to 42949672 seconds, not '1e308'"},
        {"launch\nwait inf\n", "wait: S must be a number, not 'inf'"},
        {"launch\nwait nan\n", "wait: S must be a number, not 'nan'"},
        {"launch\nframes -1\n", "frames: N must not be negative, not '-1'"},
        {"launch\ndrag 1 1 2 2 -0.5\n", "S must be from 0 to"},
        {"launch\nexpect trace log text~=(\n", "'text~=(': not a regular expression"},
        {"launch\ntap 751 10\n", "s.play:2: tap at (751, 10) is outside the 750 x 1334 screen"},
        {"launch\ntap 10 -0.5\n", "tap at (10, -0.5) is outside"},
        {"device width 320 height 480\nlaunch\ndown 1 400 10\n", "down at (400, 10) is outside the 320 x 480 screen"},
        {"launch\ndrag 760 10 10 10\n", "drag at (760, 10) is outside"},
        {"launch\ntap name=star#0\n", "selector 'name=star#0': #K counts from 1"},
        {"launch\ntap name=star#-1\n", "selector 'name=star#-1': #K counts from 1"},
        {"launch\nexpect node any:text=a#-2 visible\n", "#K counts from 1"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(allErrors(p).find(c.message), std::string::npos) << c.text << "-> " << allErrors(p);
    }
    // A touch may leave the screen once it is down, and time may be nil.
    Parsed p = parse("launch\ndown 1 10 10\nmove 1 -50 2000\nup 1 900 -3\ndrag 0 0 -100 1400\n"
                     "drag 750 1334 10 10 0\nwait 0\nframes 0\nexpect trace log text~=^a\ntap name=star#2\n");
    // Both drags start exactly on a corner, (0, 0) and (750, 1334), so the edges belong to the
    // screen. The end of a drag, like move and up, is not held to it.
    EXPECT_TRUE(p.ok) << allErrors(p);
}

TEST(Script, EveryBadLineIsReported) {
    Parsed p = parse("jump\nlaunch\nwait x\nframes y\n");
    ASSERT_EQ(p.errors.size(), 3u) << allErrors(p);
    // rfind with position 0 can match at the start alone, so this asks whether the message begins
    // with the text.
    EXPECT_EQ(p.errors[0].rfind("s.play:1:", 0), 0u);
    EXPECT_EQ(p.errors[1].rfind("s.play:3:", 0), 0u);
    EXPECT_EQ(p.errors[2].rfind("s.play:4:", 0), 0u);
}

TEST(Script, OrderErrors) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\n", "s.play:1: wait needs the app launched first"},
        {"expect scene Home\n", "expect needs the app launched first"},
        {"launch\nlaunch\n", "s.play:2: the app is already launched (line 1)"},
        {"launch\ndevice width 1\n", "device must come before launch (line 1)"},
        {"launch\nstore k int 1\n", "store must come before launch"},
        {"launch\nhttp u 200 f\n", "http must come before launch"},
        {"launch\nforeground\n", "foreground needs the app in the background"},
        {"launch\nbackground\nbackground\n", "s.play:3: the app is already in the background (line 2)"},
        {"launch\nbackground\ntap 1 1\n", "no input while the app is in the background (since line 2)"},
        {"launch\nmove 1 0 0\n", "touch 1 is not down"},
        {"launch\ndown 1 0 0\ndown 1 0 0\n", "s.play:3: touch 1 is already down"},
        {"launch\ndown 1 0 0\nup 1 0 0\nup 1 0 0\n", "s.play:4: touch 1 is not down"},
        {"launch\ndown 1 0 0\ncancel 1\ncancel 1\n", "s.play:4: touch 1 is not down"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(allErrors(p).find(c.message), std::string::npos) << c.text << "-> " << allErrors(p);
    }
    // These commands are not tied to one side of launch: net and ads appear before and after it,
    // and store and trace can be checked before the app runs. In the background, events and
    // waiting are still allowed, unlike input.
    EXPECT_TRUE(parse("net online\nads u available\nexpect store k v\nstate s.json\nexpect trace app\nlaunch\n"
                      "net offline\nads u unavailable\nbackground\nevent e\nwait 1\nforeground\n")
                    .ok);
}

TEST(Script, MissingFileIsAnError) {
    Script s;
    std::vector<std::string> errors;
    // A file that cannot be read is reported through the same list as syntax errors, as a single
    // entry.
    EXPECT_FALSE(Script::load("/nonexistent/x.play", s, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read the scenario file"), std::string::npos);
}
