#include "base/MainThreadQueue.h"

namespace engine {

namespace {
constexpr int kWorkerCount = 2;
}

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue* queue = new MainThreadQueue;  // lives until exit; workers stop in shutdown()
    return *queue;
}

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()), workers_(kWorkerCount) {}

MainThreadQueue::~MainThreadQueue() { shutdown(); }

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(task));
}

void MainThreadQueue::runAsync(std::function<void()> work, std::function<void()> completion) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->completion = std::move(completion);
    // Submitted under the lock, so that the workers take jobs in the order of
    // jobs_.
    // The worker only borrows the job: jobs_ keeps it until drain() has run
    // its completion, so the job and whatever it captured are released on
    // the main thread, never on the worker.
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
    Job* borrowed = job.get();
    workers_.submit([this, borrowed] { runJob(*borrowed); });
}

void MainThreadQueue::runJob(Job& job) {
    if (job.work) job.work();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job.done = true;
    }
    jobDone_.notify_all();
}

void MainThreadQueue::drain() {
    std::deque<std::shared_ptr<Job>> jobs;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        jobs.swap(jobs_);
        for (auto& job : jobs) jobDone_.wait(lock, [&job] { return job->done; });
    }
    for (auto& job : jobs)
        if (job->completion) job->completion();
    std::deque<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        posted.swap(posted_);
    }
    for (auto& task : posted) task();
}

size_t MainThreadQueue::pendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size() + jobs_.size();
}

void MainThreadQueue::shutdown() {
    drain();
    workers_.stop();
}

}  // namespace engine
