#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: the calling thread as the main thread, a
// scratch folder as both resource root and writable folder (removed at exit),
// and a clean autorelease pool after each input.
class FuzzEnvironment {
public:
    // Set up on first use.
    static FuzzEnvironment& get();

    // The scratch folder, ending with "/".
    const std::string& folder() const { return folder_; }
    // Writes `size` bytes to folder()/relative, making the folders on the way.
    void write(const std::string& relative, const uint8_t* data, size_t size) const;
    // Drops what the last input left in the autorelease pool and the caches.
    void afterInput() const;

private:
    FuzzEnvironment();
    ~FuzzEnvironment();

    std::string folder_;
};
