#include "render/BandWorkers.h"

#include <algorithm>

namespace engine {

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandWorkers::grow(int helpers) {
    while (static_cast<int>(threads_.size()) < helpers) {
        rasterizers_.push_back(std::make_unique<Rasterizer>());
        threads_.emplace_back(&BandWorkers::serve, this, rasterizers_.back().get());
    }
}

void BandWorkers::run(int bands, int helpers, Rasterizer& rasterizer, const Job& job) {
    if (bands <= 0) return;
    helpers = std::max(0, std::min(helpers, bands - 1));
    if (helpers == 0) {
        for (int band = 0; band < bands; ++band) job(band, rasterizer);
        return;
    }
    Run run;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        grow(helpers);
        run.job = &job;
        run.bands = bands;
        run.number = current_.number + 1;
        current_ = run;
        seats_ = helpers;
        done_ = 0;
        ticket_ = static_cast<uint64_t>(run.number) << 32;
    }
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
    while (drawNext(run, rasterizer)) {
    }
    std::unique_lock<std::mutex> lock(mutex_);
    seats_ = 0;
    finished_.wait(lock, [&] { return done_.load() == bands; });
}

// Takes the run's next band and draws it; false when none is left (or the
// run is over).
bool BandWorkers::drawNext(const Run& run, Rasterizer& rasterizer) {
    uint64_t ticket = ticket_.load();
    for (;;) {
        if (static_cast<uint32_t>(ticket >> 32) != run.number) return false;
        const int band = static_cast<int>(ticket & 0xFFFFFFFFu);
        if (band >= run.bands) return false;
        if (ticket_.compare_exchange_weak(ticket, ticket + 1)) {
            (*run.job)(band, rasterizer);
            if (done_.fetch_add(1) + 1 == run.bands) {
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.notify_one();
            }
            return true;
        }
    }
}

void BandWorkers::serve(Rasterizer* rasterizer) {
    for (;;) {
        Run run;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || seats_ > 0; });
            if (stopping_) return;
            --seats_;
            run = current_;
        }
        while (drawNext(run, *rasterizer)) {
        }
    }
}

}  // namespace engine
