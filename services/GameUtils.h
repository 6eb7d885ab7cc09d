#pragma once

#include <string>
#include <vector>

// Text helpers of the services. One instance per process, never freed.
class GameUtils {
public:
    static GameUtils* getInstance();

    // Every piece between delimiters, empty ones included (also at the ends);
    // a text without the delimiter is its own only piece.
    std::vector<std::string> split(const std::string& text, const std::string& delimiter) const;

    // RFC 3986 percent-encoding of everything but the unreserved characters,
    // for text from outside that goes into a URL's query.
    static std::string percentEncode(const std::string& text);

private:
    GameUtils() = default;
};
