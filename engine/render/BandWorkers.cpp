#include "render/BandWorkers.h"

#include <algorithm>
#include <chrono>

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
    helpers = std::max(0, std::min({helpers, bands - 1, limit_}));
    if (helpers == 0) {
        for (int band = 0; band < bands; ++band) job(band, rasterizer);
        learn(0, bands, 0, 0, 0);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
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
    int own = 0;
    while (drawNext(run, rasterizer)) ++own;
    const Clock::time_point drawn = Clock::now();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        seats_ = 0;
        finished_.wait(lock, [&] { return done_.load() == bands; });
    }
    const std::chrono::duration<double> ownTime = drawn - start, waited = Clock::now() - drawn;
    learn(helpers, bands, ownTime.count(), own, waited.count());
}

// A run with helpers that took twice as long as the caller alone would have
// (its bands at the caller's time per band) was held up by helpers the
// system stopped in mid-band.
void BandWorkers::learn(int helpers, int bands, double ownSeconds, int ownBands, double waitSeconds) {
    // Runs that did not lose to the caller alone before the limit grows back.
    constexpr int CALM_RUNS = 4;
    // Lost: more than this many times the caller alone (a helper stopped for
    // a time slice costs far more; a run a little slow now and then does not
    // take the helpers away).
    constexpr double LOST = 2;
    if (ownBands > 0) {
        const double perBand = ownSeconds / ownBands;
        bandSeconds_ = bandSeconds_ > 0 ? 0.75 * bandSeconds_ + 0.25 * perBand : perBand;
    }
    const bool lost = helpers > 0 && bandSeconds_ > 0 && ownSeconds + waitSeconds > LOST * bands * bandSeconds_;
    if (lost) {
        limit_ = helpers / 2;
        calmRuns_ = 0;
    } else if (++calmRuns_ >= CALM_RUNS && limit_ < NO_LIMIT) {
        limit_ = limit_ * 2 + 1;
        calmRuns_ = 0;
    }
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
