#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "base/RefPtr.h"
#include "image/Image.h"

namespace engine {

// Decoded pixels of pictures the texture cache has dropped, kept under a
// memory budget (the least recently kept or used go first) so that a picture
// that comes back is not decoded again. Each entry remembers its file's size
// and change time: a file changed since is decoded anew. Main thread only.
class DecodedPictureCache {
public:
    static constexpr size_t DEFAULT_BUDGET_MIB = 64;
    // The host setting that changes the budget, in MiB (0 keeps nothing).
    static constexpr const char* BUDGET_SETTING = "decoded_picture_budget_mib";

    // The budget the settings ask for (the default when unset or unreadable).
    static size_t budgetFromSettings();

    explicit DecodedPictureCache(size_t budgetBytes = DEFAULT_BUDGET_MIB << 20) : budget_(budgetBytes) {}

    // Shrinking the budget drops the oldest entries at once.
    void setBudget(size_t bytes);
    size_t getBudget() const { return budget_; }

    // Keeps the pixels decoded from `fullPath` (replacing an older entry); a
    // picture larger than the whole budget is not kept.
    void keep(const std::string& fullPath, Image* image);
    // The kept pixels, handed over (the entry leaves the cache); nullptr when
    // none are kept or the file has changed since.
    RefPtr<Image> take(const std::string& fullPath);
    bool contains(const std::string& fullPath) const { return entries_.count(fullPath) != 0; }
    void clear();

    size_t getBytes() const { return bytes_; }
    size_t getCount() const { return entries_.size(); }

private:
    struct FileStamp {
        long long size = -1;
        long long changedNanos = 0;
        bool operator==(const FileStamp& other) const {
            return size == other.size && changedNanos == other.changedNanos;
        }
    };
    struct Entry {
        RefPtr<Image> image;
        size_t bytes = 0;
        FileStamp stamp;
        std::list<std::string>::iterator age;
    };

    static FileStamp stampOf(const std::string& fullPath);
    void drop(std::unordered_map<std::string, Entry>::iterator entry);
    void fitBudget();

    size_t budget_;
    size_t bytes_ = 0;
    std::list<std::string> ages_;  // oldest first
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
