#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/WorkerPool.h"

namespace engine {

// Writes pixels as a PNG fast (screenshots: for people and tests, not for
// storage). Horizontal bands of rows are filtered and deflated (ISA-L's
// fastest level) at the same time by a few worker threads and the calling
// thread; each band but the last ends on a byte boundary with a full flush,
// so the bands' deflate data join into the one zlib stream the PNG holds, each band in an IDAT chunk of its
// own. The bands depend only on the picture's size, never on the threads, so
// the same pixels always give the same bytes.
class PngBandEncoder {
public:
    // `helpers` threads besides the caller, started on first use;
    // AUTOMATIC: as many as ThreadCount gives at each picture.
    static constexpr int AUTOMATIC = -1;
    explicit PngBandEncoder(int helpers);
    ~PngBandEncoder();
    PngBandEncoder(const PngBandEncoder&) = delete;
    PngBandEncoder& operator=(const PngBandEncoder&) = delete;

    // Shared by every caller; helpers as ThreadCount gives.
    static PngBandEncoder& getInstance();

    // `rgba`: width x height pixels, 4 bytes each, rows top first; the alpha
    // byte is left out of the file unless `withAlpha`. Empty (with a logged
    // error) when the picture cannot be encoded. Safe from any thread.
    std::vector<unsigned char> encode(const unsigned char* rgba, int width, int height, bool withAlpha);

    // One picture's bands, shared by the threads that encode them.
    struct Work;
    // A thread's deflate state and filtered rows, kept for the next picture:
    // making them anew (on fresh pages) costs a good part of a screenshot.
    struct Deflater;

private:
    void deflateBands(Work& work);
    std::unique_ptr<Deflater> takeDeflater();
    void keepDeflater(std::unique_ptr<Deflater> deflater);

    int helpersFor(size_t bands) const;
    std::shared_ptr<WorkerPool> poolOf(int helpers);

    int helpers_;
    std::mutex idleMutex_;
    std::vector<std::unique_ptr<Deflater>> idle_;
    // Replaced by a larger one when more helpers are asked for; a picture
    // keeps the pool it started with. Last, so that it stops before the
    // deflaters go.
    std::mutex poolMutex_;
    std::shared_ptr<WorkerPool> workers_;
};

}  // namespace engine
