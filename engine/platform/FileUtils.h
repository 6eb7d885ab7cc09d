#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <string>
#include <vector>

#include "base/Value.h"

namespace engine {

// Finds, reads and writes files.
//
// A relative name is looked up in this order, first hit wins:
//   1. the writable folder (downloaded files override the shipped ones),
//   2. each search path in the order added (relative ones are taken from the
//      resource root),
//   3. the resource root itself.
// An absolute name is used as it is.
//
// Reads are safe from worker threads (texture decoding); the configuration
// setters are meant for the main thread at start-up.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets every setting (tests).
    static void destroyInstance();

    // --- where files live
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;
    // Appends (or, with front, prepends) a search path; the writable folder
    // stays ahead of all of them.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    // Always ends with "/" (added if missing). Empty until the host sets it.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Full path of the first match, or "" when no folder has the file. The
    // writable folder is looked at every time; a name found in the search
    // paths or the root is not looked up there again until the folders change
    // or a file is written, removed or renamed through these utilities (or the
    // entries are purged: resource files changed by other means).
    std::string fullPathForFilename(const std::string& filename) const;
    void purgeCachedEntries();
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    // Size in bytes, -1 when missing.
    long long getFileSize(const std::string& filename) const;

    // --- reading (missing file: logged error, empty result)
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // --- writing. A relative path is taken from the writable folder. The data
    // goes to a temporary file first and replaces the target only when
    // complete, so a crash never leaves half a file.
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    // Creates the folder and its missing parents. True if it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    // Removes every file under `folder` (relative: from the writable folder)
    // whose name `isLeftover` accepts, each logged with `why`; folders and
    // links stay. Returns how many went.
    size_t removeLeftovers(const std::string& folder, const std::function<bool(const std::string&)>& isLeftover,
                           const char* why) const;
    // The temporary files ("<file>.tmp-PID-N") of writes a killed process
    // left in the writable folder; one of a process still running stays.
    size_t removeInterruptedWrites() const;

    // --- property lists (XML or binary; see Plist). A file that cannot be
    // read whole reads as empty; if a relative name found it in the writable
    // folder it is renamed to "<name>.refused" so that it is not met again.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromData(const char* data, size_t size) const;
    // Writes XML. A relative path is taken from the writable folder.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

private:
    FileUtils() = default;

    std::vector<std::string> lookupFolders() const;
    Value readPlistFile(const std::string& filename) const;
    void setAsideRefused(const std::string& fullPath) const;
    std::string writeTarget(const std::string& path) const;
    bool writeBytes(const char* data, size_t size, const std::string& path) const;
    void traceWrite(const std::string& fullPath) const;
    void forgetResolved() const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> resolved_;  // name -> full path found
};

}  // namespace engine
