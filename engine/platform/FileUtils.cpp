/*
 * Turns relative names into paths over an ordered list of folders, and builds reading, writing,
 * removal and property list loading on that. Reads go through fullPathForFilename(), while writes,
 * removals and renames go through writeTarget(), which does not search. Lookup hits outside the
 * writable folder are remembered in resolved_, which the folder setters and the file-changing
 * calls clear. mutex_ guards the settings and that map for short copies and updates, not during
 * disk access; it is not recursive, so code holding it must not call the locking getters.
 */
#include "platform/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "platform/Plist.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Appended to a refused file's name in the writable folder.
const char* const kRefusedSuffix = ".refused";

// Hands out the pointer by reference so that creation and destruction work on the same slot.
FileUtils*& instanceSlot() {
    static FileUtils* instance = nullptr;
    return instance;
}

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty instead of becoming "/", which would point at the file system root
    // and make an unset writable folder look set.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code form turns a missing or unreachable path into false instead of an exception.
    return fs::is_regular_file(path, ec);
}

// Writes all bytes to an open descriptor, retrying short writes.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal that arrived before any byte was written is no failure; the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    FileUtils*& slot = instanceSlot();
    // Made by the first caller; the slot has no lock of its own, so that call belongs before
    // worker threads start.
    if (!slot) slot = new FileUtils;
    return slot;
}

void FileUtils::destroyInstance() {
    FileUtils*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

void FileUtils::setResourceRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With other folders a remembered path may no longer be the first match, so each folder setter
    // drops them all.
    resolved_.clear();
    resourceRoot_ = withTrailingSlash(path);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolved_.clear();
    std::string entry = withTrailingSlash(path);
    if (front) searchPaths_.insert(searchPaths_.begin(), entry);
    else searchPaths_.push_back(entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolved_.clear();
    searchPaths_.clear();
    for (const std::string& p : paths) searchPaths_.push_back(withTrailingSlash(p));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolved_.clear();
    writablePath_ = withTrailingSlash(path);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

std::vector<std::string> FileUtils::lookupFolders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> folders;
    if (!writablePath_.empty()) folders.push_back(writablePath_);
    for (const std::string& p : searchPaths_) {
        // Relative entries are joined here rather than when added, so a resource root set later
        // still applies: "/res/" and "hd/" give "/res/hd/".
        folders.push_back(isAbsolutePath(p) ? p : resourceRoot_ + p);
    }
    folders.push_back(resourceRoot_);
    return folders;
}

// The writable folder (downloads, saved files) is looked at on every call;
// where a name lies in the search paths and the resource root (read-only
// folders) is found once.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : "";
    const std::string writable = getWritablePath();
    // Comes before the remembered paths, so a download that arrives after the shipped copy was
    // found wins at once.
    if (!writable.empty() && isRegularFile(writable + filename)) return writable + filename;
    {
        // The lock must end with this block, because lookupFolders() takes it again.
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = resolved_.find(filename);
        if (found != resolved_.end()) return found->second;
    }
    for (const std::string& folder : lookupFolders()) {
        // Files in the writable folder are tested afresh on each call, so they must not enter
        // resolved_, whose entries are returned without another look at the disk.
        if (folder == writable) continue;
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            std::lock_guard<std::mutex> lock(mutex_);
            resolved_[filename] = candidate;
            return candidate;
        }
    }
    return "";  // misses are looked up again: the file may come later
}

void FileUtils::purgeCachedEntries() { forgetResolved(); }

void FileUtils::forgetResolved() const {
    std::lock_guard<std::mutex> lock(mutex_);
    resolved_.clear();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    if (isAbsolutePath(path)) return fs::is_directory(path, ec);
    // Follows the same folder order as files, but remembers nothing.
    for (const std::string& folder : lookupFolders()) {
        if (fs::is_directory(folder + path, ec)) return true;
    }
    return false;
}

long long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return -1;
    std::error_code ec;
    auto size = fs::file_size(full, ec);
    // A remembered path whose file has since vanished also ends as -1, by way of the error code.
    return ec ? -1 : static_cast<long long>(size);
}

// One read of the size the file has (a file that grows meanwhile is read
// on to its end).
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return {};
    }
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        log("FileUtils: cannot open %s", full.c_str());
        // Here the file may have opened and only fstat failed, so the descriptor still has to be
        // closed.
        if (fd >= 0) ::close(fd);
        return {};
    }
    // The spare byte leaves room for the read that reports the end: a 100-byte file gets 101
    // bytes, reads 100, then 0, without growing. It also gives a file of reported size 0 a buffer
    // that can be doubled.
    std::vector<unsigned char> data(static_cast<size_t>(std::max<off_t>(info.st_size, 0)) + 1);
    size_t size = 0;
    for (;;) {
        if (size == data.size()) data.resize(data.size() * 2);
        const ssize_t got = ::read(fd, data.data() + size, data.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            log("FileUtils: cannot read %s: %s", full.c_str(), std::strerror(errno));
            ::close(fd);
            // Bytes read before the error are dropped, so callers get no partial file.
            return {};
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    ::close(fd);
    data.resize(size);
    return data;
}

// Copies the bytes as they are, zero bytes included; a missing file and an empty one both give "".
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

// Joins without searching, so a write never lands in a search path by itself. An empty path means
// the writable folder itself, and while that folder is unset a relative path is taken from the
// process's working directory.
std::string FileUtils::writeTarget(const std::string& path) const {
    return isAbsolutePath(path) ? path : getWritablePath() + path;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& path) const {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), writeTarget(path));
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), writeTarget(path));
}

bool FileUtils::writeBytes(const char* data, size_t size, const std::string& path) const {
    // An empty name has already become the writable folder with its final "/", so the second test
    // catches it.
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file path", path.c_str());
        return false;
    }
    // A name of its own per write, so two threads writing one file never share it.
    static std::atomic<unsigned> writeCount{0};
    // Lies beside the target, hence on the same file system, where rename can replace the target
    // in one step. isInterruptedWrite() parses this form, so the two must change together:
    // "save.plist.tmp-4242-7".
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writeCount);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The data is flushed before the rename; otherwise a power loss could leave the final name on
    // contents that never reached the disk.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Logged before the unlink, which may change errno.
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The new file may now come first for a name that was found in a later folder.
    forgetResolved();
    traceWrite(path);
    return true;
}

// Writes under the writable folder show in the trace by their relative path.
void FileUtils::traceWrite(const std::string& fullPath) const {
    std::string writable = getWritablePath();
    // The writable path ends in "/", so "/data/" does not match "/database/x". Writes elsewhere
    // are not traced.
    if (writable.empty() || fullPath.compare(0, writable.size(), writable) != 0) return;
    std::string relative = fullPath.substr(writable.size());
    // Takes the path by value because a posted call may run after this function has returned.
    auto record = [relative] {
        if (Trace::enabled()) Trace::record("file", {{"op", "write"}, {"path", relative}});
    };
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    // Only the main thread records directly; other threads hand the record to the queue, so it may
    // appear later than the write.
    if (queue.isMainThread()) record();
    else queue.post(record);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    std::string target = writeTarget(path);
    forgetResolved();
    fs::create_directories(target, ec);
    // Decides the result, because create_directories() also returns false when the folder was
    // already there.
    if (fs::is_directory(target, ec)) return true;
    log("FileUtils: cannot create directory %s", target.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string target = writeTarget(path);
    forgetResolved();
    if (::unlink(target.c_str()) == 0) return true;
    // A missing file gives false without a log line; other failures are logged.
    if (errno != ENOENT) log("FileUtils: cannot remove %s: %s", target.c_str(), std::strerror(errno));
    return false;
}

size_t FileUtils::removeLeftovers(const std::string& folder, const std::function<bool(const std::string&)>& isLeftover,
                                  const char* why) const {
    std::error_code ec;
    const std::string root = writeTarget(folder);
    if (root.empty() || !fs::is_directory(root, ec)) return 0;
    std::vector<fs::path> leftovers;
    // Files are collected first and removed afterwards, so the walk does not run over folders that
    // are changing. An error ends the walk, but what was found until then is still removed.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status() looks at the entry itself, so a link to a regular file does not pass as
        // one.
        if (it->symlink_status(ec).type() == fs::file_type::regular && isLeftover(it->path().filename().string()))
            leftovers.push_back(it->path());
    }
    size_t removed = 0;
    for (const fs::path& path : leftovers) {
        // False also when the file went away in the meantime; such files are neither logged nor
        // counted.
        if (!fs::remove(path, ec)) continue;
        log("FileUtils: removed %s, %s", path.c_str(), why);
        ++removed;
    }
    if (removed > 0) forgetResolved();
    return removed;
}

namespace {

// "<file>.tmp-PID-N" as writeBytes names it, PID a process that has ended.
bool isInterruptedWrite(const std::string& name) {
    // The last mark counts, since the target's own name may contain ".tmp-"; a mark at position 0
    // has no file name before it.
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return false;
    // Skips the five characters of ".tmp-": "a.plist.tmp-4242-7" leaves "4242-7", with the dash at
    // 4 and PID 4242.
    const std::string tail = name.substr(mark + 5);
    const size_t dash = tail.find('-');
    auto digits = [](const std::string& text) {
        // Nine digits at most, so the number fits a 32-bit integer: std::stol cannot throw and the
        // cast keeps the value.
        return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) return false;
    const pid_t pid = static_cast<pid_t>(std::stol(tail.substr(0, dash)));
    // EPERM: the process runs under another user; it runs all the same.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

size_t FileUtils::removeInterruptedWrites() const {
    if (getWritablePath().empty()) return 0;
    return removeLeftovers(getWritablePath(), isInterruptedWrite, "left by an interrupted write");
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    std::string target = writeTarget(path);
    forgetResolved();
    // A folder that does not exist is no error here, so the result is true, unlike removeFile() on
    // a missing file.
    fs::remove_all(target, ec);
    if (ec) log("FileUtils: cannot remove directory %s", target.c_str());
    return !ec;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::string source = writeTarget(from);
    std::string target = writeTarget(to);
    forgetResolved();
    // An existing file at the target is replaced without notice; a move to another file system
    // fails.
    if (std::rename(source.c_str(), target.c_str()) == 0) return true;
    log("FileUtils: cannot rename %s to %s: %s", source.c_str(), target.c_str(),
        std::strerror(errno));
    return false;
}

Value FileUtils::readPlistFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        log("FileUtils: plist not found: %s", filename.c_str());
        return Value();
    }
    // Passes the resolved path, so that with absolute folders the bytes parsed come from the very
    // file that may be renamed below.
    std::vector<unsigned char> data = getDataFromFile(full);
    Value root;
    const bool refused = !Plist::parse(reinterpret_cast<const char*>(data.data()), data.size(), full, root);
    // Tests the name the caller gave, because the resolved path may be absolute in both cases.
    if (refused && !isAbsolutePath(filename)) setAsideRefused(full);
    return root;
}

// A refused file found by its relative name in the writable folder is a
// download standing in for the shipped one (or a damaged write); renamed, it
// no longer hides the shipped copy nor meets the next launch, and stays there
// for whoever wants to look at it. Files read by absolute path are the
// caller's own business.
void FileUtils::setAsideRefused(const std::string& fullPath) const {
    const std::string writable = getWritablePath();
    // The prefix test leaves shipped files in the search paths and the resource root where they
    // are.
    if (writable.empty() || fullPath.compare(0, writable.size(), writable) != 0) return;
    const std::string aside = fullPath + kRefusedSuffix;
    // Replaces an earlier refused copy of the same name, so one per file is kept.
    if (std::rename(fullPath.c_str(), aside.c_str()) == 0) {
        log("FileUtils: moved the refused file %s aside to %s", fullPath.c_str(), aside.c_str());
    } else {
        log("FileUtils: cannot move the refused file %s aside: %s", fullPath.c_str(), std::strerror(errno));
    }
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root = readPlistFile(filename);
    // The root is local, so its contents can be moved out instead of copied.
    if (root.getType() == Value::Type::Map) return std::move(root.asValueMap());
    // A null root gets no message here, as readPlistFile() has already logged a missing file. One
    // that parses but holds another type is logged and stays in place.
    if (!root.isNull()) log("Plist: %s does not hold a dictionary", filename.c_str());
    return {};
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    // No file stands behind these bytes, so nothing is set aside when they cannot be parsed.
    return Plist::readMap(data, size, "<memory>");
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root = readPlistFile(filename);
    if (root.getType() == Value::Type::Vector) return std::move(root.asValueVector());
    if (!root.isNull()) log("Plist: %s does not hold an array", filename.c_str());
    return {};
}

ValueVector FileUtils::getValueVectorFromData(const char* data, size_t size) const {
    return Plist::readVector(data, size, "<memory>");
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    // Goes through writeStringToFile(), so the XML gets the same temporary file, rename and trace
    // entry as other writes.
    return writeStringToFile(Plist::toXml(Value(map)), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return writeStringToFile(Plist::toXml(Value(vector)), path);
}

}  // namespace engine
