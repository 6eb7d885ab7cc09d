/*
 * Streams the manifest through RapidJSON's writer, so the keys come out in the order of the calls
 * and need no document in memory; both remote addresses are the base url with a file name
 * appended.
 */
#include "ManifestWriter.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace resgen {

std::string ManifestWriter::json(const CatalogueEntry& entry) {
    std::string url = entry.get("url", kDefaultUrl);
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> json(buffer);
    json.SetIndent(' ', 2);
    json.StartObject();
    json.Key("version");
    json.String(entry.get("version", "1.0.0").c_str());
    json.Key("packageUrl");
    json.String(url.c_str());
    json.Key("remoteManifestUrl");
    // The slash is added here, so url= is given without a trailing one.
    json.String((url + "/project.manifest").c_str());
    json.Key("remoteVersionUrl");
    json.String((url + "/version.manifest").c_str());
    json.Key("assets");
    json.StartObject();
    json.EndObject();
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace resgen
