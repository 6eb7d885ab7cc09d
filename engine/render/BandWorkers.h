#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "render/Rasterizer.h"

namespace engine {

// Shares the bands of a large target among a few helper threads and the
// calling thread. Each band is drawn whole by one thread with a rasteriser of
// its own, and bands do not overlap, so the pixels come out the same however
// the bands are shared. The helpers touch nothing but the pixels and the
// drawing they are handed.
//
// A run wakes only the helpers it asks for and returns as soon as every band
// is drawn: a helper the system has not scheduled yet (a busy machine) holds
// nothing up, it finds the run over when it wakes, and the caller draws the
// bands nobody took. A helper the system stops in the middle of a band does
// hold the run up: when a run with helpers took twice as long as the caller
// alone would have (its bands at the caller's own time per band), the next runs
// ask for half as many helpers, and the count grows back after runs that did
// not lose (on a machine whose cores are all busy, the caller may end up
// drawing alone).
class BandWorkers {
public:
    using Job = std::function<void(int band, Rasterizer& rasterizer)>;

    BandWorkers() = default;
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Runs job(band) for every band in [0, bands) on the caller and up to
    // `helpers` further threads (fewer when there are fewer bands to share);
    // returns when all are done. `rasterizer` is the caller's.
    void run(int bands, int helpers, Rasterizer& rasterizer, const Job& job);

private:
    // A run as the helpers see it; `ticket` is the run's number in its high
    // half and the next band in its low half, so a helper late for its run
    // can never take a band of the next one.
    struct Run {
        const Job* job = nullptr;
        int bands = 0;
        uint32_t number = 0;
    };
    void grow(int helpers);
    void learn(int helpers, int bands, double ownSeconds, int ownBands, double waitSeconds);
    void serve(Rasterizer* rasterizer);
    bool drawNext(const Run& run, Rasterizer& rasterizer);

    std::vector<std::thread> threads_;
    std::vector<std::unique_ptr<Rasterizer>> rasterizers_;  // one per helper
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    Run current_;
    int seats_ = 0;  // helpers still wanted by the current run
    std::atomic<uint64_t> ticket_{0};
    std::atomic<int> done_{0};
    std::atomic<int> ownBands_{0};  // drawn by the caller in the current run
    static constexpr int NO_LIMIT = 1 << 20;
    int limit_ = NO_LIMIT;     // helpers a run may wake, as the last runs went
    int calmRuns_ = 0;         // runs since the limit last changed
    double bandSeconds_ = 0;   // the caller's time per band, averaged
    bool stopping_ = false;
};

}  // namespace engine
