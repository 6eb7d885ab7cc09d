#include "app/AsyncAtlasLoader.h"

#include <new>
#include <utility>

#include "base/Create.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/scheduler/Scheduler.h"
#include "image/SpriteFrameCache.h"

using namespace engine;

namespace {

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

}  // namespace

AsyncAtlasLoader* AsyncAtlasLoader::create(const std::vector<std::string>& files, Callback onProgress,
                                           Callback onFinished) {
    return finishCreate(new (std::nothrow) AsyncAtlasLoader(files, std::move(onProgress), std::move(onFinished)));
}

AsyncAtlasLoader::AsyncAtlasLoader(const std::vector<std::string>& files, Callback onProgress,
                                   Callback onFinished)
    : files_(files), onProgress_(std::move(onProgress)), onFinished_(std::move(onFinished)) {}

// The worker reads this object: it must be gone before the object is.
AsyncAtlasLoader::~AsyncAtlasLoader() {
    stopWorker();
    scheduler()->unscheduleUpdate(this);
}

void AsyncAtlasLoader::start() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (running_) return;
    }
    // A worker that has ended but not been collected by the poll yet.
    if (worker_.joinable()) return;
    scheduler()->scheduleUpdate(this, 0, false, [this](float dt) { poll(dt); });
    {
        std::lock_guard<std::mutex> guard(lock_);
        running_ = true;
    }
    worker_ = std::thread(&AsyncAtlasLoader::run, this);
}

void AsyncAtlasLoader::cancel() {
    onProgress_ = nullptr;
    onFinished_ = nullptr;
    stopWorker();
    scheduler()->unscheduleUpdate(this);
}

bool AsyncAtlasLoader::isRunning() {
    std::lock_guard<std::mutex> guard(lock_);
    return running_;
}

void AsyncAtlasLoader::stopWorker() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        running_ = false;
        stepped_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

void AsyncAtlasLoader::run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (!running_) return;
        }
        ++index_;
        if (index_ >= static_cast<int>(files_.size())) {
            std::lock_guard<std::mutex> guard(lock_);
            finished_ = true;
            stepped_.notify_all();
            return;
        }
        DecodedSpriteSheet sheet = SpriteFrameCache::decodeSpriteSheet(files_[index_]);
        std::lock_guard<std::mutex> guard(lock_);
        decoded_.push_back(std::move(sheet));
        progress_ = true;
        stepped_.notify_all();
    }
}

// One step of the worker per frame: one sheet, or the finish once every sheet
// is registered. So the loading takes the same frames on every machine and
// under any load, whatever the worker's speed.
void AsyncAtlasLoader::poll(float /*dt*/) {
    std::deque<DecodedSpriteSheet> ready;
    bool progressed = false;
    bool finished = false;
    {
        std::unique_lock<std::mutex> guard(lock_);
        stepped_.wait(guard, [this] { return hasNews(); });
        if (!decoded_.empty()) {
            ready.push_back(std::move(decoded_.front()));
            decoded_.pop_front();
            progressed = true;
            if (decoded_.empty()) progress_ = false;
        } else if (finished_) {
            finished_ = false;
            running_ = false;
            finished = true;
        }
    }
    // A callback may let go of the last reference to this loader.
    RefPtr<AsyncAtlasLoader> self(this);
    for (const DecodedSpriteSheet& sheet : ready) SpriteFrameCache::getInstance()->registerSpriteSheet(sheet);
    if (progressed && onProgress_) onProgress_();
    if (!finished) return;
    // The worker has set its last flag and is returning.
    if (worker_.joinable()) worker_.join();
    scheduler()->unscheduleUpdate(this);
    Callback onFinished = std::move(onFinished_);
    onFinished_ = nullptr;
    if (onFinished) onFinished();
}
