#pragma once

#include <map>
#include <string>

#include "Command.h"
#include "Expectation.h"
#include "Outcome.h"
#include "Script.h"
#include "base/Vec2.h"

namespace engine {

class Host;

// Plays a checked script's commands through the host, one after another, and
// stops at the first that fails.
//
// Input commands queue their input and run one frame, in which it is
// delivered: a tap is a down, a frame, an up and a frame; a drag is a down and
// a frame, then a move and a frame for every frame of its time (0.3 s by
// default), then an up and a frame. `event` and `ad` call the game at once,
// between frames, as the Java side does.
class ScriptRunner {
public:
    ScriptRunner(Host& host, const Script& script) : host_(host), script_(script), expectation_(host) {}

    // 0 when every command went through, 1 after a failed expectation, 2 after
    // a command that could not be carried out; the message goes to stderr.
    int run();
    // Plays one command, for drivers that choose the next command from what
    // the last one did (the monkey); the commands must form a valid script.
    Outcome play(const Command& c) { return execute(c); }

private:
    using Handler = Outcome (ScriptRunner::*)(const Command&);
    static const std::map<std::string, Handler>& handlers();
    Outcome execute(const Command& c);

    Outcome device(const Command& c);
    Outcome setting(const Command& c);
    Outcome store(const Command& c);
    Outcome net(const Command& c);
    Outcome installed(const Command& c);
    Outcome ads(const Command& c);
    Outcome http(const Command& c);
    Outcome launch(const Command& c);
    Outcome wait(const Command& c);
    Outcome frames(const Command& c);
    Outcome tap(const Command& c);
    Outcome down(const Command& c);
    Outcome move(const Command& c);
    Outcome up(const Command& c);
    Outcome cancel(const Command& c);
    Outcome drag(const Command& c);
    Outcome back(const Command& c);
    Outcome accel(const Command& c);
    Outcome background(const Command& c);
    Outcome foreground(const Command& c);
    Outcome ad(const Command& c);
    Outcome event(const Command& c);
    Outcome screenshot(const Command& c);
    Outcome dump(const Command& c);
    Outcome state(const Command& c);
    Outcome expect(const Command& c);

    // The centre of the node a selector names, or a failure.
    Outcome locate(const std::string& selectorText, Vec2& at) const;
    Outcome writeOutput(const std::string& name, const std::string& text) const;
    void dragAlong(const Vec2& from, const Vec2& to, double seconds);

    Host& host_;
    const Script& script_;
    Expectation expectation_;
};

}  // namespace engine
