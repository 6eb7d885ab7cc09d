#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "render/Rasterizer.h"

namespace engine {

// Shares the bands of a large target among a few worker threads and the
// calling thread. Each band is drawn whole by one thread with a rasteriser of
// its own, and bands do not overlap, so the pixels come out the same however
// the bands are shared. The workers touch nothing but the pixels and the
// drawing they are handed.
class BandWorkers {
public:
    using Job = std::function<void(int band, Rasterizer& rasterizer)>;

    // `helpers` threads besides the caller, started on first use.
    explicit BandWorkers(int helpers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Runs job(band) for every band in [0, bands); returns when all are done.
    void run(int bands, const Job& job);

private:
    void start();
    void serve(size_t index);
    void drain(Rasterizer& rasterizer);

    int helpers_;
    std::vector<std::thread> threads_;
    std::vector<std::unique_ptr<Rasterizer>> rasterizers_;  // [0] is the caller's
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const Job* job_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
    int working_ = 0;
    unsigned long generation_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
