/*
 * Splits text at a delimiter and percent-encodes text byte by byte for URLs.
 */
#include "services/GameUtils.h"

#include <cctype>

GameUtils* GameUtils::getInstance() {
    static GameUtils* instance = new GameUtils();
    return instance;
}

std::vector<std::string> GameUtils::split(const std::string& text, const std::string& delimiter) const {
    std::vector<std::string> pieces;
    // An empty delimiter is found at every position without moving start forward, so the loop
    // below would never end.
    if (delimiter.empty()) return {text};
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    // The tail is added even when empty: "a,b," gives "a", "b" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string GameUtils::percentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, because isalnum is undefined for negative values other than EOF and the shift must
    // give 0 to 15: byte 0xC3 becomes "%C3".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}
