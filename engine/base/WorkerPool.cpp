/*
 * Workers share one queue under one mutex: submit() adds a job and wakes one thread, and stop()
 * wakes them all to drain the queue.
 */
#include "base/WorkerPool.h"

namespace engine {

void WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (threads_.empty()) {
            stopping_ = false;
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { workerLoop(); });
        }
        jobs_.push_back(std::move(job));
    }
    jobAvailable_.notify_one();
}

void WorkerPool::stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    jobAvailable_.notify_all();
    // Joined without the lock, because the workers need it to take the jobs that remain.
    for (auto& thread : threads) thread.join();
}

void WorkerPool::workerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            jobAvailable_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Reached with an empty queue only when stopping, so queued jobs run before a worker
            // leaves.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so jobs run in parallel and may call submit() themselves.
        job();
    }
}

}  // namespace engine
