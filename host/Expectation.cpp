/*
 * Judges one `expect` command against the running game and answers ok or a message saying what was
 * found instead. The first word picks the check, which reads the stage and the trace through the
 * host, the saved values through UserDefault and the state through StateRegistry. Arguments count
 * on being well formed already, because the results of parsing them are not looked at here. A
 * matched `expect trace` is the one check that changes something: it moves the mark from which
 * later trace checks start.
 */
#include "Expectation.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Host.h"
#include "NodeCondition.h"
#include "SceneProbe.h"
#include "Selector.h"
#include "TextValue.h"
#include "TraceWatch.h"
#include "hostapi/StateRegistry.h"
#include "platform/UserDefault.h"

namespace engine {
namespace {

// The stored type decides how the text is read, so a stored string "1" is compared as text and a
// stored integer 1 as a number. Text that cannot be read as that type is a mismatch, not an error.
bool storedValueIs(const Value& stored, const std::string& text) {
    double number = 0;
    bool flag = false;
    switch (stored.getType()) {
        case Value::Type::Bool: return TextValue::toBool(text, flag) && flag == stored.asBool();
        case Value::Type::Integer: return TextValue::toNumber(text, number) && number == static_cast<double>(stored.asInt64());
        // The slack is 1e-6 up to magnitude 1 and grows with the expected number beyond that: 0.3
        // accepts 0.30000001, and 2000000 accepts anything within 2.
        case Value::Type::Double:
            // Floats are kept as doubles: 0.3f reads back as 0.30000001.
            return TextValue::toNumber(text, number) &&
                   std::fabs(number - stored.asDouble()) <= 1e-6 * std::fmax(1.0, std::fabs(number));
        case Value::Type::String: return text == stored.asString();
        default: return false;
    }
}

const char* typeName(const Value& v) {
    switch (v.getType()) {
        case Value::Type::Bool: return "bool";
        case Value::Type::Integer: return "int";
        case Value::Type::Double: return "double";
        case Value::Type::String: return "string";
        default: return "other";
    }
}

// The field's JSON text in the object, or "(absent)".
std::string fieldText(const std::string& json, const std::string& field) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // The order matters: HasMember may only be asked of an object, so a failed parse or a JSON
    // array has to be turned away first.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(field.c_str())) return "(absent)";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc[field.c_str()].Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string conditionsText(const Command& c) {
    std::string text;
    // Starts at 2 because the check's name and the trace kind come before the conditions: "trace
    // app op=launch" gives " op=launch", with the leading space that joins it to the label.
    for (size_t i = 2; i < c.args.size(); ++i) text += " " + c.args[i];
    return text;
}

}  // namespace

// Whatever is not one of the five names tested here is run as no-trace.
Outcome Expectation::check(const Command& c) {
    const std::string& what = c.arg(0);
    if (what == "scene") return scene(c);
    if (what == "node") return node(c);
    if (what == "store") return store(c);
    if (what == "state") return state(c);
    if (what == "trace") return trace(c, true);
    return trace(c, false);
}

Outcome Expectation::scene(const Command& c) {
    std::string running = host_.mainLayerClass();
    if (running == c.arg(1)) return Outcome::ok();
    return Outcome::failed("expect scene " + c.arg(1) + " failed: the running scene is " +
                           (running.empty() ? std::string("none") : running));
}

Outcome Expectation::node(const Command& c) {
    Selector selector;
    std::string error;
    Selector::parse(c.arg(1), selector, error);
    const std::string& state = c.arg(2);
    std::vector<NodeInfo> nodes = host_.stageNodes();
    std::vector<const NodeInfo*> order = SceneProbe::frontToBack(nodes);
    if (state.find('=') != std::string::npos) return nodeFields(c, selector, order);
    // Hidden nodes may match only for the state "hidden", so that the K-th node is counted among
    // shown and hidden ones alike.
    const NodeInfo* found = selector.find(order, state == "hidden");
    // A match alone does not pass "visible": with an any: selector the node found may be hidden,
    // so its shown flag is tested too. A state other than visible or hidden means absent and
    // passes when nothing was found.
    bool pass = state == "visible" ? found && found->shown : state == "hidden" ? found && !found->shown : !found;
    if (pass) return Outcome::ok();
    std::string why;
    if (!found) why = state == "hidden" ? "no node matches at all" : "no shown node matches";
    else if (state == "absent") why = "a shown " + found->className + " matches";
    else why = found->shown ? "the node is shown" : "the node is hidden";
    // A second search that lets hidden nodes match. It does not change the verdict; it lets a
    // failed "visible" tell a hidden node from a missing one.
    const NodeInfo* any = selector.find(order, true);
    if (!found && any && state == "visible") why += " (a hidden " + any->className + " does)";
    return Outcome::failed("expect node " + c.arg(1) + " " + state + " failed: " + why);
}

Outcome Expectation::nodeFields(const Command& c, const Selector& selector,
                                const std::vector<const NodeInfo*>& order) {
    // The node is picked once and every condition is tested on that same node; a later match that
    // would fit the fields better is not tried.
    const NodeInfo* found = selector.find(order);
    if (!found) return Outcome::failed("expect node " + c.arg(1) + " failed: no shown node matches");
    for (size_t i = 2; i < c.args.size(); ++i) {
        NodeCondition condition;
        std::string error;
        NodeCondition::parse(c.args[i], condition, error);
        std::string why = condition.check(*found);
        if (!why.empty()) return Outcome::failed("expect node " + c.arg(1) + " " + c.args[i] + " failed: " + why);
    }
    return Outcome::ok();
}

Outcome Expectation::store(const Command& c) {
    const std::string& key = c.arg(1);
    std::string expected = c.restFrom(2);
    Value stored = UserDefault::getInstance()->getValueForKey(key);
    // A missing key gets its own message, apart from a key that holds a different value.
    if (stored.isNull()) return Outcome::failed("expect store " + key + " failed: the key is not in the store");
    if (storedValueIs(stored, expected)) return Outcome::ok();
    return Outcome::failed("expect store " + key + " " + expected + " failed: the store holds " + typeName(stored) +
                           " " + stored.asString());
}

Outcome Expectation::state(const Command& c) {
    // Taken once, so that each condition and the failure message speak of the same snapshot.
    const std::string json = StateRegistry::toJson();
    for (size_t i = 1; i < c.args.size(); ++i) {
        TraceWatch::Condition condition = TraceWatch::condition(c.args[i]);
        // Conditions are tried one at a time, so the message can name the first that does not hold
        // and show what its field contains.
        if (TraceWatch::objectMatches(json, {condition})) continue;
        return Outcome::failed("expect state " + c.args[i] + " failed: the state holds " + condition.field + "=" +
                               fieldText(json, condition.field));
    }
    return Outcome::ok();
}

std::string Expectation::window() const {
    // Zero means that no `expect trace` has matched yet; otherwise it is the line of the command
    // that matched last.
    return markLine_ ? "after the line matched on line " + std::to_string(markLine_) : "since the run began";
}

Outcome Expectation::trace(const Command& c, bool wanted) {
    const std::string& kind = c.arg(1);
    std::vector<TraceWatch::Condition> conditions;
    for (size_t i = 2; i < c.args.size(); ++i) conditions.push_back(TraceWatch::condition(c.args[i]));
    TraceWatch& watch = host_.traceWatch();
    std::string label = "expect " + c.arg(0) + " " + kind + conditionsText(c);
    std::string since = window();
    if (wanted) {
        // A match moves the mark inside the watch, and markLine_ follows it for later messages.
        // After a failure both stay, so the next check covers the same lines again.
        if (watch.takeFirstMatch(kind, conditions)) {
            markLine_ = c.line;
            return Outcome::ok();
        }
        return Outcome::failed(label + " failed: no matching line " + since + "; " + watch.summary(kind));
    }
    std::vector<std::string> matches = watch.matches(kind, conditions);
    if (matches.empty()) return Outcome::ok();
    return Outcome::failed(label + " failed: " + std::to_string(matches.size()) + " matching line" +
                           (matches.size() == 1 ? "" : "s") + " " + since + ", the first: " + matches.front());
}

}  // namespace engine
