/*
 * Writes files below one root and keeps the set of relative paths that succeeded. Both write
 * overloads and copyTree end in the text version of write, which checks the path, writes the file
 * and records it. finish then compares that set with the list left by the last run, removes what
 * is stale and stores the new list. It reads the set without the lock, so call it once, after all
 * writing threads are done.
 */
#include "OutputFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace resgen {

namespace fs = std::filesystem;

namespace {

const char* const kListName = ".generated";

bool writeFile(const fs::path& path, const char* data, size_t size, std::string& error) {
    std::error_code code;
    fs::create_directories(path.parent_path(), code);
    if (code) {
        error = "cannot create " + path.parent_path().string() + ": " + code.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the stream's buffer, so an error that shows only then, such as a full disk,
    // is caught by the test below; a file that failed to open fails it too.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

OutputFolder::OutputFolder(std::string root) : root_(std::move(root)) {}

std::string OutputFolder::fullPath(const std::string& relative) const {
    return (fs::path(root_) / relative).string();
}

bool OutputFolder::isSafe(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos) return false;
    // Compares whole path components: "a/../b" is refused, while "a..b/c" passes.
    for (const auto& part : fs::path(relative)) {
        if (part == "..") return false;
    }
    return true;
}

bool OutputFolder::write(const std::string& relative, const std::vector<unsigned char>& bytes, std::string& error) {
    return write(relative, std::string(bytes.begin(), bytes.end()), error);
}

bool OutputFolder::write(const std::string& relative, const std::string& text, std::string& error) {
    if (!isSafe(relative)) {
        error = "refused output path " + relative;
        return false;
    }
    if (!writeFile(fs::path(root_) / relative, text.data(), text.size(), error)) return false;
    // The lock guards the set alone, so threads write their files in parallel. A path is recorded
    // only after its file was written, and a repeated path is kept once.
    std::lock_guard<std::mutex> lock(mutex_);
    written_.insert(relative);
    return true;
}

bool OutputFolder::copyTree(const std::string& source, std::string& error) {
    std::error_code code;
    if (!fs::is_directory(source, code)) {
        error = "no folder " + source;
        return false;
    }
    // An error in opening or advancing the iterator ends the loop through code, which is tested
    // after it.
    for (auto it = fs::recursive_directory_iterator(source, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        // Taken relative to source with forward slashes, the form in which write records paths.
        std::string relative = fs::relative(it->path(), source).generic_string();
        if (!write(relative, data.str(), error)) return false;
    }
    if (code) {
        error = "cannot list " + source + ": " + code.message();
        return false;
    }
    return true;
}

bool OutputFolder::finish(std::string& error) {
    fs::path list = fs::path(root_) / kListName;
    // On a first run there is no list, so the loop ends at once and nothing is deleted.
    std::ifstream previous(list);
    std::string line;
    std::error_code code;
    while (std::getline(previous, line)) {
        // With "a.png" and "b.png" in the old list and only "b.png" written now, "a.png" is
        // removed. Lines read from disk pass the same path check as writes, so an odd line cannot
        // lead outside the root.
        if (line.empty() || written_.count(line) || !isSafe(line)) continue;
        // A failed removal is ignored and does not stop the run; folders left empty stay.
        fs::remove(fs::path(root_) / line, code);
    }
    previous.close();
    std::string text;
    // The set is sorted, so the list does not depend on the order in which threads wrote.
    for (const std::string& path : written_) text += path + "\n";
    return writeFile(list, text.data(), text.size(), error);
}

std::vector<std::string> OutputFolder::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {written_.begin(), written_.end()};
}

}  // namespace resgen
