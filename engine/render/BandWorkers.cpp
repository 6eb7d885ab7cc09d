#include "render/BandWorkers.h"

namespace engine {

BandWorkers::BandWorkers(int helpers) : helpers_(helpers < 0 ? 0 : helpers) {}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandWorkers::start() {
    rasterizers_.push_back(std::make_unique<Rasterizer>());
    for (int i = 0; i < helpers_; ++i) {
        rasterizers_.push_back(std::make_unique<Rasterizer>());
        threads_.emplace_back(&BandWorkers::serve, this, static_cast<size_t>(i + 1));
    }
}

void BandWorkers::run(int bands, const Job& job) {
    if (rasterizers_.empty()) start();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        bands_ = bands;
        next_ = 0;
        working_ = helpers_;
        ++generation_;
    }
    wake_.notify_all();
    drain(*rasterizers_[0]);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return working_ == 0; });
    job_ = nullptr;
}

void BandWorkers::serve(size_t index) {
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        drain(*rasterizers_[index]);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --working_;
        }
        finished_.notify_one();
    }
}

void BandWorkers::drain(Rasterizer& rasterizer) {
    for (int band = next_++; band < bands_; band = next_++) (*job_)(band, rasterizer);
}

}  // namespace engine
