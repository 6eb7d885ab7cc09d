#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that run blocking jobs, taken in submission order. Started on
// the first job; stop() lets them finish every queued job and joins them. A
// job after stop() starts them again.
class WorkerPool {
public:
    explicit WorkerPool(int threadCount) : threadCount_(threadCount) {}
    ~WorkerPool() { stop(); }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threadCount() const { return threadCount_; }
    void submit(std::function<void()> job);
    void stop();

private:
    void workerLoop();

    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable jobAvailable_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
