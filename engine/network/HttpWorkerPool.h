#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that run blocking jobs in submission order. Started on the
// first job; stop() lets them finish every queued job and joins them.
class HttpWorkerPool {
public:
    explicit HttpWorkerPool(int threadCount) : threadCount_(threadCount) {}
    ~HttpWorkerPool() { stop(); }
    HttpWorkerPool(const HttpWorkerPool&) = delete;
    HttpWorkerPool& operator=(const HttpWorkerPool&) = delete;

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
