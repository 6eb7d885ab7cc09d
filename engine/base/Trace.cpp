/*
 * Turns events into JSON lines and sends each to the open file, the listener or both. The outputs,
 * the clock and the current source label sit in one shared state. Whenever an output changes,
 * updateLogHook() joins or leaves the log, so log lines are traced just while someone receives
 * them. record() asks the clock for the time, formats the line once and hands the same text to
 * both outputs.
 */
#include "base/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/Log.h"
#include "base/TraceValueJson.h"

namespace engine {
namespace {

struct TraceState {
    FILE* file = nullptr;
    Trace::Listener listener;
    Trace::Clock clock;
    // The id needed to remove the log listener; 0 means none is registered.
    int logListener = 0;
    const char* source = nullptr;  // set by a SourceScope
};

TraceState& state() {
    // Allocated once and not deleted, so tracing still works from destructors that run at program
    // exit.
    static TraceState* s = new TraceState;
    return *s;
}

// Seconds rounded to the microsecond so that 0.02-s steps print cleanly.
double roundedSeconds(double s) { return std::round(s * 1e6) / 1e6; }

void recordLog(const std::string& line) {
    if (Trace::enabled()) Trace::record("log", {{"text", line}});
}

// Called after each change of file or listener. The stored id makes it repeatable: a second output
// does not register the log listener twice, and it is removed just when the last output goes.
void updateLogHook() {
    TraceState& s = state();
    bool on = s.file || s.listener;
    if (on && !s.logListener) s.logListener = Log::addListener(recordLog);
    if (!on && s.logListener) {
        Log::removeListener(s.logListener);
        s.logListener = 0;
    }
}

}  // namespace

bool Trace::enabled() { return state().file || state().listener; }

std::string Trace::format(long long frame, double seconds, const char* kind,
                          std::initializer_list<Field> fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    // The writer cuts digits off after six places and does not round, which is why the seconds are
    // rounded first: 0.0199999999 prints as 0.02, not 0.019999. Number fields are cut: 1.23456789
    // becomes 1.234567.
    w.SetMaxDecimalPlaces(6);
    w.StartObject();
    w.Key("frame");
    w.Int64(frame);
    w.Key("t");
    w.Double(roundedSeconds(seconds));
    w.Key("kind");
    w.String(kind);
    bool hasSource = false;
    for (const Field& f : fields) {
        w.Key(f.first);
        writeTraceValue(w, f.second);
        // An explicit "source" field wins over the scope's, and the key is not written twice.
        hasSource = hasSource || std::strcmp(f.first, "source") == 0;
    }
    const char* source = state().source;
    if (source && !hasSource) {
        w.Key("source");
        w.String(source);
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Scopes nest by remembering the label they replace, so they must end in reverse order. The
// pointer is kept without copying; the text must outlive the scope.
Trace::SourceScope::SourceScope(const char* source) : previous_(state().source) { state().source = source; }

Trace::SourceScope::~SourceScope() { state().source = previous_; }

void Trace::record(const char* kind, std::initializer_list<Field> fields) {
    TraceState& s = state();
    if (!s.file && !s.listener) return;
    long long frame = 0;
    double seconds = 0;
    // With no clock set, lines carry frame 0 and time 0.
    if (s.clock) s.clock(frame, seconds);
    std::string line = format(frame, seconds, kind, fields);
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed line by line, so the lines written so far reach the system even if the process
        // crashes.
        std::fflush(s.file);
    }
    if (s.listener) s.listener(line);
}

bool Trace::openFile(const std::string& path) {
    // The earlier file is closed even if the new one then fails to open, which leaves no file
    // output.
    closeFile();
    state().file = std::fopen(path.c_str(), "w");
    updateLogHook();
    return state().file != nullptr;
}

void Trace::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
    updateLogHook();
}

void Trace::setListener(Listener listener) {
    state().listener = std::move(listener);
    updateLogHook();
}

void Trace::setClock(Clock clock) { state().clock = std::move(clock); }

std::string Trace::jsonArray(const std::vector<std::string>& items) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartArray();
    // The length is passed along, so an item with a zero byte inside is written whole.
    for (const std::string& item : items) w.String(item.c_str(), static_cast<rapidjson::SizeType>(item.size()));
    w.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
