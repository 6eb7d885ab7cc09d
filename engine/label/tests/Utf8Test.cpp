/*
 * Checks that decoding turns well-formed UTF-8 into code points and puts replacement characters
 * where bytes are malformed.
 */
#include <gtest/gtest.h>

#include "label/Utf8.h"

using engine::Utf8;

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachMalformedSequence) {
    const char32_t R = Utf8::REPLACEMENT;
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Literals are split before the "A" because a hex escape swallows following hex digits, and A
    // is one.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9\xE4\xB8\x80\xF0\x9F\x98\x80", U"\u00E9\u4E00\U0001F600"},
        {"\x80" "A", {R, U'A'}},           // stray continuation byte
        {"\xE4\xB8" "A", {R, U'A'}},        // sequence cut short
        {"\xC0\xAF", {R, R}},               // overlong lead
        {"\xED\xA0\x80", {R}},              // surrogate
        {"\xE4\xB8", {R, R}},               // cut at the end
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::decode(c.bytes), c.expected) << c.bytes;
}
