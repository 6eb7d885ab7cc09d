#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder under /tmp, removed with everything in it at the end. The
// prefix names the tests it belongs to, for whoever finds one left over.
class TempDir {
public:
    TempDir() : TempDir("platform-test") {}
    explicit TempDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        char* made = mkdtemp(pattern.data());
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }

    // Writes `bytes` to path()/relative, creating the folders on the way, and
    // returns the full path.
    std::string write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        std::string full = path_ + relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return full;
    }
    std::string write(const std::string& relative, const std::string& content) const {
        return write(relative, std::vector<unsigned char>(content.begin(), content.end()));
    }

private:
    std::string path_;
};
