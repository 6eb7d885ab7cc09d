#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Ref.h"
#include "image/DecodedSpriteSheet.h"

// Loads a list of sprite sheets with one worker thread: the worker only reads
// and decodes them; a per-frame poll on the main thread registers them with
// the texture and sprite-frame caches and makes the callbacks. The flags and
// the queue of decoded sheets are shared with the worker under one mutex.
class AsyncAtlasLoader : public engine::Ref {
public:
    using Callback = std::function<void()>;

    static AsyncAtlasLoader* create(const std::vector<std::string>& files, Callback onProgress,
                                    Callback onFinished);

    // Schedules the poll and starts the worker; does nothing while running.
    void start();
    // No more callbacks; the worker is stopped and joined.
    void cancel();

    bool isRunning();

private:
    AsyncAtlasLoader(const std::vector<std::string>& files, Callback onProgress, Callback onFinished);
    ~AsyncAtlasLoader() override;

    // Worker thread.
    void run();
    // Main thread, once a frame while running.
    void poll(float dt);
    void stopWorker();
    // Under the lock: a step of the worker is there to be taken.
    bool hasNews() const { return progress_ || finished_ || !running_; }

    std::vector<std::string> files_;
    int index_ = -1;  // the worker's alone
    std::thread worker_;
    std::mutex lock_;
    std::condition_variable stepped_;  // the worker queued a sheet, finished or was stopped
    bool running_ = false;
    bool progress_ = false;
    bool finished_ = false;
    Callback onProgress_;
    Callback onFinished_;
    std::deque<engine::DecodedSpriteSheet> decoded_;
};
