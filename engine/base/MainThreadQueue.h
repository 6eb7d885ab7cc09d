#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/WorkerPool.h"

namespace engine {

// Carries results of worker threads back to the main thread.
//
// post(): any thread; the task runs on the main thread at the next drain().
// runAsync(): the work runs on a worker thread; its completion runs on the
//   main thread at the first drain() after the submission, which waits for the
//   work if it is not finished yet. So a result always arrives exactly one
//   frame after its request, whatever the machine's speed, and runs stay
//   deterministic while the work itself happens off the main thread.
// The work, the completion and everything they capture are destroyed on the
// main thread, after the completion ran. The main thread is the thread that
// first used the queue (or the one set with setMainThread).
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> task);
    void runAsync(std::function<void()> work, std::function<void()> completion);
    // Main thread, once per frame: runs the completions of earlier runAsync
    // calls in submission order, then every posted task.
    void drain();

    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
    void setMainThread() { mainThread_ = std::this_thread::get_id(); }
    size_t pendingCount();
    // Waits for all running work, drains, and stops the worker threads.
    void shutdown();

private:
    MainThreadQueue();
    ~MainThreadQueue();
    struct Job {
        std::function<void()> work;
        std::function<void()> completion;
        bool done = false;
    };
    // On a worker thread.
    void runJob(Job& job);

    std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable jobDone_;
    std::deque<std::function<void()>> posted_;
    std::deque<std::shared_ptr<Job>> jobs_;  // in submission order
    WorkerPool workers_;
};

}  // namespace engine
