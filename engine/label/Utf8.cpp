/*
 * Decodes UTF-8 in one pass, advancing at least one byte per step so that malformed input cannot
 * stall it. The lead byte sets the expected length, continuation bytes add six bits each, and the
 * finished value is checked for range before it is stored.
 */
#include "label/Utf8.h"

namespace engine {

namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
size_t sequenceLength(unsigned char lead) {
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them leads.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

char32_t leadBits(unsigned char lead, size_t length) {
    static const unsigned char masks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    return lead & masks[length];
}

bool isValidCodePoint(char32_t c, size_t length) {
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= smallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::u32string Utf8::decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = sequenceLength(lead);
        if (length == 0 || i + length > text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        char32_t c = leadBits(lead, length);
        size_t k = 1;
        for (; k < length && isContinuation(static_cast<unsigned char>(text[i + k])); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (k < length || !isValidCodePoint(c, length)) {
            out.push_back(REPLACEMENT);
            // Skips only the bytes that matched, so E2 82 41 gives one U+FFFD and then still "A".
            i += k;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace engine
