/*
 * Turns manifest JSON into a table of assets keyed by path, and compares two manifests by version
 * and by content. parse() starts from an empty manifest and sets the loaded flag only at its end,
 * so a manifest is either read whole or left empty. Entries it will not accept for download go to
 * a refused list with a reason, and refuse() moves further ones there later. changedSince() then
 * looks at the accepted assets alone.
 */
#include "assets/Manifest.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>

#include "platform/PathGuard.h"

namespace engine {

namespace {

using JsonValue = rapidjson::Value;

// A missing key and a value of another type both read as "", so callers need only one emptiness
// test.
std::string optionalString(const JsonValue& object, const char* key) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return "";
    return member->value.GetString();
}

bool isSha256Hex(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isxdigit(c) != 0;
           });
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::string> splitVersion(const std::string& version) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = version.find('.', start);
        // For the last part dot is npos, and substr cuts the oversized count at the end of the
        // text.
        parts.push_back(version.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

int comparePart(const std::string& a, const std::string& b) {
    if (isNumber(a) && isNumber(b)) {
        // Without leading zeros the longer number is the larger, so digits of any length compare
        // without overflow: "10" beats "9" by size, and "007" equals "7". An all-zero part becomes
        // empty.
        std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
        std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        return x.compare(y);
    }
    return a.compare(b);
}

}  // namespace

bool Manifest::fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    *this = Manifest();
    return false;
}

bool Manifest::parse(const std::string& json, std::string* error) {
    *this = Manifest();
    rapidjson::Document document;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (document.HasParseError())
        return fail(error, std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
    if (!document.IsObject()) return fail(error, "not a JSON object");
    version_ = optionalString(document, "version");
    if (version_.empty()) return fail(error, "no \"version\" string");
    packageUrl_ = optionalString(document, "packageUrl");
    remoteManifestUrl_ = optionalString(document, "remoteManifestUrl");
    remoteVersionUrl_ = optionalString(document, "remoteVersionUrl");

    auto assets = document.FindMember("assets");
    if (assets != document.MemberEnd()) {
        if (!assets->value.IsObject()) return fail(error, "\"assets\" is not an object");
        for (auto& entry : assets->value.GetObject()) {
            std::string path(entry.name.GetString(), entry.name.GetStringLength());
            const JsonValue& value = entry.value;
            if (!value.IsObject()) return fail(error, "asset \"" + path + "\" is not an object");
            auto size = value.FindMember("size");
            std::string sha = optionalString(value, "sha256");
            if (size == value.MemberEnd() || !size->value.IsUint64() || !isSha256Hex(sha))
                return fail(error, "asset \"" + path + "\" needs \"size\" and a 64-digit \"sha256\"");
            auto compressed = value.FindMember("compressed");
            bool isArchive = compressed != value.MemberEnd() && compressed->value.IsBool() && compressed->value.GetBool();
            // A refused entry is skipped while the rest still loads, unlike a malformed one, which
            // fails the whole manifest.
            if (isArchive || !PathGuard::isSafeRelativePath(path)) {
                const char* unsafe = PathGuard::whyUnsafe(path);
                refused_.push_back(Refused{path, isArchive, isArchive ? "archives are not unpacked" : unsafe});
                continue;
            }
            // A path listed twice keeps its last entry. The digest is lowercased so that letter
            // case cannot make equal digests differ.
            assets_[path] = ManifestAsset{path, size->value.GetUint64(), lowercase(sha)};
        }
    }
    loaded_ = true;
    return true;
}

std::string Manifest::urlFor(const ManifestAsset& asset) const {
    if (packageUrl_.empty() || packageUrl_.back() == '/') return packageUrl_ + asset.path;
    return packageUrl_ + "/" + asset.path;
}

// An asset present only in the older manifest is not reported, so removals do not show up here.
std::vector<ManifestAsset> Manifest::changedSince(const Manifest& older) const {
    std::vector<ManifestAsset> changed;
    for (const auto& entry : assets_) {
        auto previous = older.assets_.find(entry.first);
        if (previous == older.assets_.end() || !previous->second.sameContentAs(entry.second))
            changed.push_back(entry.second);
    }
    return changed;
}

void Manifest::refuse(const std::string& path, const std::string& reason) {
    // An unknown path adds no record, so refusing the same path twice lists it once.
    if (assets_.erase(path) == 0) return;
    refused_.push_back(Refused{path, false, reason});
}

int Manifest::compareVersions(const std::string& a, const std::string& b) {
    std::vector<std::string> x = splitVersion(a), y = splitVersion(b);
    size_t count = std::max(x.size(), y.size());
    // Missing parts count as 0, so "1.2" equals "1.2.0".
    x.resize(count, "0");
    y.resize(count, "0");
    for (size_t i = 0; i < count; ++i) {
        int order = comparePart(x[i], y[i]);
        // The first differing part decides; a text comparison may return any magnitude, hence the
        // reduction to -1 or 1.
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace engine
