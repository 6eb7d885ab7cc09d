#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/testsupport/TempDir.h"

// The store of one test: the engine's writable folder points into a scratch
// folder of the test's own, removed when the test ends. fresh() starts over
// with an empty store in a new folder (the earlier ones stay until the end,
// for whatever still holds their paths).
class StoreAside {
public:
    StoreAside();

    // Points the writable folder here: call it once the file roots are set up.
    void use() const;
    // A new empty folder, used at once; the open store is closed first.
    void fresh();

    // Ends with "/".
    const std::string& path() const;
    // A file the test puts into the store's folder; its full path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::vector<std::unique_ptr<TempDir>> folders_;
};
