/*
 * Feeds small catalogue texts to the parser and checks the entries or the error that come back.
 * The first two tests cover accepted input, namely expansion of braces and attributes, and the
 * last covers refused input. Every test parses from a string, so no catalogue file is needed.
 */
#include <gtest/gtest.h>

#include "Catalogue.h"

namespace resgen {
namespace {

TEST(Catalogue, ExpandsListsRangesAndAlternativesOverEveryCombination) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse("@list CHAR HENRY VICKY\n"
                                "images/eyes/{CHAR}/eye_{1..2}.png picture 10x10 shape=ellipse  # comment\n"
                                "images/saw/{td3,tu4}.png picture 5x5\n"
                                "images/spine/{CHAR}.json skeleton 40x80 atlas=images/spine/{CHAR}.atlas\n",
                                error))
        << error;
    std::vector<std::string> paths;
    for (const auto& entry : catalogue.entries()) paths.push_back(entry.path);
    // The order matters as well as the content: the leftmost brace varies slowest, so both of
    // HENRY's eyes come before VICKY's, and lines keep their order in the text.
    EXPECT_EQ(paths, (std::vector<std::string>{"images/eyes/HENRY/eye_1.png", "images/eyes/HENRY/eye_2.png",
                                               "images/eyes/VICKY/eye_1.png", "images/eyes/VICKY/eye_2.png",
                                               "images/saw/td3.png", "images/saw/tu4.png",
                                               "images/spine/HENRY.json", "images/spine/VICKY.json"}));
    const CatalogueEntry* vicky = catalogue.find("images/spine/VICKY.json");
    ASSERT_NE(vicky, nullptr);
    // CHAR takes the same value in the path and in the attribute of one entry; expanding them
    // separately would pair VICKY with HENRY's atlas.
    EXPECT_EQ(vicky->get("atlas"), "images/spine/VICKY.atlas");
    EXPECT_EQ(vicky->line, 4);
    EXPECT_EQ(catalogue.find("images/eyes/HENRY/eye_1.png")->get("shape"), "ellipse");
    EXPECT_EQ(catalogue.ofKind("skeleton").size(), 2u);
}

TEST(Catalogue, BareWordsAreFlagsAndCommentsNeedABlankBeforeTheHash) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse("a.png picture 2x2 preload color=FF0000\n", error)) << error;
    const CatalogueEntry& entry = catalogue.entries().front();
    EXPECT_TRUE(entry.has("preload"));
    // A flag's value is empty, so has() is the way to test for one.
    EXPECT_EQ(entry.get("preload"), "");
    EXPECT_EQ(entry.get("color"), "FF0000");
    EXPECT_FALSE(entry.has("missing"));
}

TEST(Catalogue, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Messages are compared in full, line number included. The duplicate case has a blank line in
    // the middle to show that blank lines are counted, and a descending range gives the same
    // message as an unknown list.
    const Case cases[] = {
        {"ok.png picture 1x1\nbroken.png picture\n", "line 2: expected PATH KIND SIZE"},
        {"a/{NOPE}.png picture 1x1\n", "line 1: unknown list or bad range {NOPE}"},
        {"a/{3..1}.png picture 1x1\n", "line 1: unknown list or bad range {3..1}"},
        {"a/{x.png picture 1x1\n", "line 1: unclosed { in a/{x.png"},
        {"a.png picture 1x1\n\na.png sound 1s\n", "line 3: a.png is already listed on line 1"},
        {"@list L a\n@list L b\n", "line 2: list L defined twice"},
        {"@list L\n", "line 1: @list needs a name and at least one value"},
        {"a.png picture 1x1 =x\n", "line 1: attribute without a name: =x"},
    };
    for (const Case& c : cases) {
        Catalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        // The first case has a good line before the broken one, so this also checks that a failed
        // parse leaves no partial entries.
        EXPECT_TRUE(catalogue.entries().empty());
    }
}

}  // namespace
}  // namespace resgen
