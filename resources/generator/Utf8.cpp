/*
 * Decodes by reading a lead byte, then the continuation bytes it announces, dropping what does not
 * fit.
 */
#include "Utf8.h"

namespace resgen {

std::u32string Utf8::decode(const std::string& text) {
    std::u32string result;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: E2 82 AC starts as 2 and grows to 0x82,
        // then 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead is skipped, so a valid character right after it still decodes.
            ++i;
            continue;
        }
        result.push_back(code);
        i += extra + 1;
    }
    return result;
}

}  // namespace resgen
