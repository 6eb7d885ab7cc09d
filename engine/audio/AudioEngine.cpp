/*
 * Keeps the books for sounds that run on the director's clock. play2d finds the file, takes its
 * length from a cache and puts a Sound in the active map; settle() later credits elapsed time to
 * it. A scheduler update moves sounds that ran out to the finished map and runs their callbacks,
 * while stopping moves them there without a callback. The state sits in one static EngineState,
 * and the optional output device beside it. Code that reads or changes a sound's time or state
 * must settle first, or it works with old times.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "audio/AudioDuration.h"
#include "audio/AudioOutput.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "platform/FileUtils.h"
#include "core/scheduler/Scheduler.h"

namespace engine {
namespace {

// Slack for frame times summed in floating point.
constexpr double kEndTolerance = 1e-6;

using Channel = AudioEngine::Channel;
using AudioState = AudioEngine::AudioState;

// One played sound. Its played time is correct as of the last settle(), and for a loop it keeps
// growing past the length instead of wrapping.
struct Sound {
    std::string file;
    Channel channel = Channel::Effect;
    bool loop = false;
    float volume = 1;
    double length = AudioEngine::kDefaultLengthSeconds;
    double played = 0;
    AudioState state = AudioState::Playing;
    AudioEngine::FinishCallback onFinish;

    // Says whether the time is up, which can be true before the per-frame update has moved the
    // sound out of the active map. The slack matters when ten steps of 0.02 s add up to a hair
    // under 0.2 s: without it the sound would last one frame longer.
    bool hasRunOut() const { return !loop && played >= length - kEndTolerance; }
};

// An id goes from active to finished once and does not come back. The ordered map makes loops over
// active sounds run in the order they were played.
struct EngineState {
    int nextId = 1;
    std::map<int, Sound> active;               // playing or paused, by id
    std::unordered_map<int, Sound> finished;   // kept so later calls still name their file
    std::map<std::string, double> lengths;     // by full path
    double lastSeen = 0;                       // director time last accounted for
};

EngineState& state() {
    static EngineState s;
    return s;
}

// Returns a reference to the pointer so that setOutput() can assign through it. It lives outside
// EngineState because reset() replaces that whole struct and the device must survive.
AudioOutput*& output() {
    static AudioOutput* device = nullptr;
    return device;
}

void tellChanged(int id, const Sound& sound) {
    if (output()) output()->soundChanged(id, sound.state == AudioState::Paused, sound.loop, sound.volume);
}

void tellEnded(int id) {
    if (output()) output()->soundEnded(id);
}

// The scheduler only compares this address.
const void* updateTarget() { return &state(); }

const char* opName(const char* base, Channel channel) {
    static const std::map<std::string, std::pair<const char*, const char*>> names = {
        {"play", {"playEffect", "playMusic"}},
        {"stop", {"stopEffect", "stopMusic"}},
        {"pause", {"pauseEffect", "pauseMusic"}},
        {"resume", {"resumeEffect", "resumeMusic"}},
    };
    // The base must be one of the four keys above, since at() throws for anything else.
    const auto& pair = names.at(base);
    return channel == Channel::Music ? pair.second : pair.first;
}

void recordOp(const char* op) {
    if (Trace::enabled()) Trace::record("audio", {{"op", op}});
}

void recordFile(const char* op, const std::string& file) {
    if (Trace::enabled()) Trace::record("audio", {{"op", op}, {"file", file}});
}

void recordSound(const char* op, const Sound& sound, int id) {
    if (!Trace::enabled()) return;
    Trace::record("audio", {{"op", op},
                            {"file", sound.file},
                            {"loop", sound.loop},
                            {"volume", static_cast<double>(sound.volume)},
                            {"id", id}});
}

// Writes the same keys as recordSound with nulls, so trace lines keep one shape whether or not the
// id is known.
void recordUnknown(const char* op, int id) {
    if (!Trace::enabled()) return;
    Trace::record("audio", {{"op", op}, {"file", nullptr}, {"loop", nullptr}, {"volume", nullptr},
                            {"id", id}});
}

// NaN comes out as 0, because std::max keeps its first argument when the comparison is false.
float clampVolume(float volume) { return std::min(1.0f, std::max(0.0f, volume)); }

// Credits the director time since the last call to every playing sound.
void settle() {
    EngineState& s = state();
    double now = Director::getInstance()->getElapsedSeconds();
    double delta = now - s.lastSeen;
    // Stored before the early return: after a clock restart, counting goes on from the new, lower
    // time. Otherwise sounds would stand still until the clock had passed its old value.
    s.lastSeen = now;
    if (delta <= 0) return;  // same frame, or the director restarted its clock
    for (auto& entry : s.active) {
        if (entry.second.state == AudioState::Playing) entry.second.played += delta;
    }
}

// Ends a sound that ran out. The sound is filed under finished and the device is told before the
// callback runs, so a callback may call back into the engine and finds the id already ended.
void finish(int id) {
    EngineState& s = state();
    auto it = s.active.find(id);
    if (it == s.active.end()) return;
    Sound sound = std::move(it->second);
    s.active.erase(it);
    AudioEngine::FinishCallback callback = std::move(sound.onFinish);
    sound.onFinish = nullptr;
    // A separate copy, because the callback gets it by reference and may itself cause changes to
    // the finished map.
    std::string file = sound.file;
    s.finished[id] = std::move(sound);
    tellEnded(id);
    if (callback) callback(id, file);
}

void endRunOutSounds() {
    settle();
    // Ids are collected first because finish() erases from the map being walked and its callbacks
    // may start or stop sounds. An id that a callback has already stopped is skipped by the lookup
    // in finish().
    std::vector<int> ended;
    for (const auto& entry : state().active) {
        if (entry.second.state == AudioState::Playing && entry.second.hasRunOut()) {
            ended.push_back(entry.first);
        }
    }
    for (int id : ended) finish(id);
}

void ensureScheduled() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler->isUpdateScheduled(updateTarget())) return;
    // The step passed by the scheduler is ignored, as settle() takes its time from the director.
    // Once set, the update stays until reset(), even when no sound is left.
    scheduler->scheduleUpdate(updateTarget(), 0, false, [](float) { endRunOutSounds(); });
}

// Length of a found file, read once per path.
double lengthOf(const std::string& fullPath) {
    EngineState& s = state();
    auto it = s.lengths.find(fullPath);
    if (it != s.lengths.end()) return it->second;
    double seconds = AudioDuration::fromData(FileUtils::getInstance()->getDataFromFile(fullPath));
    // Covers both the -1 for an unreadable header and a length of zero. Cached lengths are
    // therefore above zero, which the fmod in getCurrentTime() relies on.
    if (seconds <= 0) seconds = AudioEngine::kDefaultLengthSeconds;
    s.lengths[fullPath] = seconds;
    return seconds;
}

// The live sound of an id, settled to now; nullptr when it is not live.
Sound* liveSound(int id) {
    settle();
    auto it = state().active.find(id);
    if (it == state().active.end() || it->second.hasRunOut()) return nullptr;
    // The pointer leads into the active map and holds until that sound is erased; adding other
    // sounds does not move it.
    return &it->second;
}

// Looks among ended sounds too and does not settle, since it serves the trace, which should name
// the file even for a late call.
const Sound* anySound(int id) {
    EngineState& s = state();
    auto live = s.active.find(id);
    if (live != s.active.end()) return &live->second;
    auto past = s.finished.find(id);
    return past != s.finished.end() ? &past->second : nullptr;
}

void recordById(const char* base, int id) {
    if (const Sound* sound = anySound(id)) recordSound(opName(base, sound->channel), *sound, id);
    else recordUnknown(opName(base, Channel::Effect), id);
}

void stopSilently(int id) {
    EngineState& s = state();
    auto it = s.active.find(id);
    if (it == s.active.end()) return;
    // Dropped so that the callback, with whatever it captured, does not linger in the finished
    // map.
    it->second.onFinish = nullptr;
    s.finished[id] = std::move(it->second);
    s.active.erase(it);
    tellEnded(id);
}

}  // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume, Channel channel) {
    // Brings the clock up to now before the sound joins. If the last settle was at 1.0 s and now
    // is 1.5 s, the new sound would otherwise be credited with 0.5 s it did not play.
    settle();
    Sound sound;
    sound.file = file;
    sound.channel = channel;
    sound.loop = loop;
    sound.volume = clampVolume(volume);
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        log("AudioEngine: cannot play %s: file not found", file.c_str());
        // The failed call is traced with the invalid id and takes no number, so the next sound
        // that plays gets the id this one would have had.
        recordSound(opName("play", channel), sound, INVALID_AUDIO_ID);
        return INVALID_AUDIO_ID;
    }
    sound.length = lengthOf(full);
    int id = state().nextId++;
    recordSound(opName("play", channel), sound, id);
    if (output()) output()->soundStarted(id, full, channel, sound.loop, sound.volume);
    // Comes after the trace and the device call, which still read the sound that is moved away
    // here.
    state().active[id] = std::move(sound);
    ensureScheduled();
    return id;
}

void AudioEngine::stop(int id) {
    recordById("stop", id);
    stopSilently(id);
}

void AudioEngine::pause(int id) {
    recordById("pause", id);
    if (Sound* sound = liveSound(id)) {
        sound->state = AudioState::Paused;
        tellChanged(id, *sound);
    }
}

void AudioEngine::resume(int id) {
    recordById("resume", id);
    if (Sound* sound = liveSound(id)) {
        sound->state = AudioState::Playing;
        tellChanged(id, *sound);
    }
}

void AudioEngine::stopAll() {
    recordOp("stopAll");
    // Copied first, because stopSilently() erases from the active map.
    std::vector<int> ids;
    for (const auto& entry : state().active) ids.push_back(entry.first);
    for (int id : ids) stopSilently(id);
}

void AudioEngine::pauseAll() {
    recordOp("pauseAll");
    // Credits the time up to now while the sounds still count as playing; after the change to
    // paused it would be lost.
    settle();
    for (auto& entry : state().active) {
        // Left in the playing state so that the next update still finishes it and runs its
        // callback.
        if (entry.second.hasRunOut()) continue;
        entry.second.state = AudioState::Paused;
        tellChanged(entry.first, entry.second);
    }
}

void AudioEngine::resumeAll() {
    recordOp("resumeAll");
    // Settling while the sounds are still paused keeps the pause out of their time: one paused at
    // 0.08 s goes on from 0.08 s.
    settle();
    for (auto& entry : state().active) {
        entry.second.state = AudioState::Playing;
        tellChanged(entry.first, entry.second);
    }
}

void AudioEngine::setVolume(int id, float volume) {
    if (Sound* sound = liveSound(id)) {
        sound->volume = clampVolume(volume);
        // Recorded after the change, so the trace shows the clamped value: a request for 2.0
        // appears as 1.0.
        recordSound("setVolume", *sound, id);
        tellChanged(id, *sound);
    } else {
        recordUnknown("setVolume", id);
    }
}

float AudioEngine::getVolume(int id) {
    const Sound* sound = liveSound(id);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setLoop(int id, bool loop) {
    if (Sound* sound = liveSound(id)) {
        sound->loop = loop;
        recordSound("setLoop", *sound, id);
        tellChanged(id, *sound);
    } else {
        recordUnknown("setLoop", id);
    }
}

bool AudioEngine::isLoop(int id) {
    const Sound* sound = liveSound(id);
    return sound && sound->loop;
}

AudioEngine::AudioState AudioEngine::getState(int id) {
    const Sound* sound = liveSound(id);
    return sound ? sound->state : AudioState::Error;
}

double AudioEngine::getDuration(int id) {
    const Sound* sound = liveSound(id);
    return sound ? sound->length : -1;
}

double AudioEngine::getCurrentTime(int id) {
    const Sound* sound = liveSound(id);
    if (!sound) return -1;
    // The remainder gives the place within the current pass: a 0.2 s loop that has run for 0.5 s
    // is at 0.1 s.
    return sound->loop ? std::fmod(sound->played, sound->length) : sound->played;
}

// Paused sounds are counted as well; those that ran out but await the next update are not.
int AudioEngine::getPlayingAudioCount() {
    settle();
    int count = 0;
    for (const auto& entry : state().active) count += entry.second.hasRunOut() ? 0 : 1;
    return count;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* sound = liveSound(id)) sound->onFinish = std::move(callback);
}

bool AudioEngine::preload(const std::string& file) {
    recordFile("preload", file);
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) {
        log("AudioEngine: cannot preload %s: file not found", file.c_str());
        return false;
    }
    lengthOf(full);
    return true;
}

void AudioEngine::uncache(const std::string& file) {
    recordFile("uncache", file);
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    // Lengths are keyed by full path, while the sounds below are matched by the name given to
    // play2d. Those sounds are stopped even when the file can no longer be found.
    if (!full.empty()) state().lengths.erase(full);
    std::vector<int> ids;
    for (const auto& entry : state().active) {
        if (entry.second.file == file) ids.push_back(entry.first);
    }
    for (int id : ids) stopSilently(id);
}

void AudioEngine::uncacheAll() {
    recordOp("uncacheAll");
    // Live sounds carry their own copy of the length and play on.
    state().lengths.clear();
}

void AudioEngine::setOutput(AudioOutput* device) { output() = device; }

void AudioEngine::reset() {
    EngineState& s = state();
    // The device must hear of the endings before the ids are dropped. Finish callbacks are not
    // run.
    for (const auto& entry : s.active) tellEnded(entry.first);
    // Assigning in place keeps the address of the state, which the scheduler knows as the update's
    // target.
    s = EngineState();
    s.lastSeen = Director::getInstance()->getElapsedSeconds();
    Director::getInstance()->getScheduler()->unscheduleUpdate(updateTarget());
}

}  // namespace engine
