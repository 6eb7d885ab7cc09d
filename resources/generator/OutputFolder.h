#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace resgen {

// The generated resource folder. Remembers what this run wrote, so that files
// of entries since removed from the catalogue are deleted at the end (the list
// of the last run is kept in ".generated"). write is safe from several threads.
class OutputFolder {
public:
    explicit OutputFolder(std::string root);

    const std::string& root() const { return root_; }
    std::string fullPath(const std::string& relative) const;

    // Writes a file under the folder, creating its parents. Relative paths
    // only: absolute ones and ".." are refused.
    bool write(const std::string& relative, const std::vector<unsigned char>& bytes, std::string& error);
    bool write(const std::string& relative, const std::string& text, std::string& error);
    // Copies every file below `source` to the same relative path here.
    bool copyTree(const std::string& source, std::string& error);
    // Deletes what the previous run wrote and this one did not; records this
    // run's list.
    bool finish(std::string& error);

    std::vector<std::string> written() const;

private:
    static bool isSafe(const std::string& relative);

    std::string root_;
    mutable std::mutex mutex_;
    std::set<std::string> written_;
};

}  // namespace resgen
