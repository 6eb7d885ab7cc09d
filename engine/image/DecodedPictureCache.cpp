/*
 * Holds pictures by full path, so that keep and take pass them in and out under a byte budget. A
 * map owns the pictures while a list of paths orders them by age; each entry points at its own
 * list node, and drop updates map, list and byte total together. keep adds at the young end, then
 * fitBudget drops from the old end.
 */
#include "image/DecodedPictureCache.h"

#include <sys/stat.h>

#include "hostapi/Settings.h"

namespace engine {

size_t DecodedPictureCache::budgetFromSettings() {
    const int mib = Settings::getInt(BUDGET_SETTING, static_cast<int>(DEFAULT_BUDGET_MIB));
    return mib < 0 ? DEFAULT_BUDGET_MIB << 20 : static_cast<size_t>(mib) << 20;
}

DecodedPictureCache::FileStamp DecodedPictureCache::stampOf(const std::string& fullPath) {
    struct stat info;
    FileStamp stamp;
    // A failed stat returns size -1, which keep refuses to store, so a vanished file cannot match
    // a kept stamp in take.
    if (::stat(fullPath.c_str(), &info) != 0) return stamp;
    stamp.size = static_cast<long long>(info.st_size);
    stamp.changedNanos = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

void DecodedPictureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    fitBudget();
}

void DecodedPictureCache::keep(const std::string& fullPath, Image* image) {
    auto old = entries_.find(fullPath);
    // Dropped before the checks below, so a picture that is refused still removes the older one.
    if (old != entries_.end()) drop(old);
    if (!image || image->isEmpty() || image->getMemoryBytes() > budget_) return;
    const FileStamp stamp = stampOf(fullPath);
    if (stamp.size < 0) return;
    Entry entry;
    entry.image = image;
    entry.bytes = image->getMemoryBytes();
    entry.stamp = stamp;
    entry.age = ages_.insert(ages_.end(), fullPath);
    bytes_ += entry.bytes;
    entries_.emplace(fullPath, std::move(entry));
    fitBudget();
}

RefPtr<Image> DecodedPictureCache::take(const std::string& fullPath) {
    auto found = entries_.find(fullPath);
    if (found == entries_.end()) return nullptr;
    RefPtr<Image> image = found->second.stamp == stampOf(fullPath) ? found->second.image : nullptr;
    drop(found);
    return image;
}

void DecodedPictureCache::clear() {
    entries_.clear();
    ages_.clear();
    bytes_ = 0;
}

void DecodedPictureCache::drop(std::unordered_map<std::string, Entry>::iterator entry) {
    // Subtracts the size recorded by keep, since the picture's own figure can change once it is
    // decoded.
    bytes_ -= entry->second.bytes;
    ages_.erase(entry->second.age);
    entries_.erase(entry);
}

void DecodedPictureCache::fitBudget() {
    while (bytes_ > budget_ && !ages_.empty()) drop(entries_.find(ages_.front()));
}

}  // namespace engine
