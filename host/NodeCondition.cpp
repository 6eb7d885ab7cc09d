/*
 * Reads a FIELD=VALUE text into a condition and later tests it on a node. The field's name sorts
 * it into text, flag or number, which decides how the value is read and how it is compared. A
 * check answers with an empty string when the condition holds, else with what the node has
 * instead.
 */
#include "NodeCondition.h"

#include <cmath>
#include <cstdio>

#include "TextValue.h"

namespace engine {
namespace {

struct NumberField {
    const char* name;
    double tolerance;
};

// The tolerance used when the text gives none: opacity=200 accepts 199 to 201, while z has to
// match exactly.
const NumberField kNumberFields[] = {
    {"x", 0.5},       {"y", 0.5},      {"width", 0.5},      {"height", 0.5}, {"rotation", 0.5},
    {"scaleX", 0.005}, {"scaleY", 0.005}, {"opacity", 1.0}, {"z", 0.0}, {"rotationX", 0.5}, {"rotationY", 0.5},
};

bool isFlagField(const std::string& name) { return name == "flippedX" || name == "flippedY"; }

const NumberField* numberField(const std::string& name) {
    for (const NumberField& f : kNumberFields)
        if (name == f.name) return &f;
    return nullptr;
}

std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", value);
    // Trailing zeros are dropped for messages: 12.500 becomes 12.5 and 3.000 becomes 3. The point
    // stops the loop, so 100.000 keeps the zeros of 100.
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

bool NodeCondition::parse(const std::string& text, NodeCondition& out, std::string& error) {
    // Splits at the first equals sign, so text=a=b expects the text "a=b".
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "'" + text + "' is not FIELD=VALUE";
        return false;
    }
    // Filled apart and copied to out on success, so a failed parse leaves the caller's condition
    // as it was.
    NodeCondition c;
    c.field_ = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    if (c.field_ == "text") {
        c.text_ = value;
        out = c;
        return true;
    }
    if (isFlagField(c.field_)) {
        if (value != "true" && value != "false") {
            error = "'" + text + "': " + c.field_ + " is true or false";
            return false;
        }
        c.flag_ = value == "true";
        out = c;
        return true;
    }
    const NumberField* field = numberField(c.field_);
    if (!field) {
        error = "'" + c.field_ + "' is not a node field (text, x, y, width, height, rotation, scaleX, scaleY, opacity, z, rotationX, "
                "rotationY, flippedX, flippedY)";
        return false;
    }
    c.tolerance_ = field->tolerance;
    // Looked for in number fields alone, since text and flags have returned by now; a ~ in an
    // expected text is an ordinary character. x=120~2 accepts 118 to 122.
    size_t tilde = value.find('~');
    if (tilde != std::string::npos) {
        if (!TextValue::toNumber(value.substr(tilde + 1), c.tolerance_) || c.tolerance_ < 0) {
            error = "'" + text + "': the tolerance after ~ is a number of at least 0";
            return false;
        }
        // Cuts the tolerance off so that only the number before the ~ is read below.
        value.resize(tilde);
    }
    if (!TextValue::toNumber(value, c.value_)) {
        error = "'" + text + "': " + c.field_ + " is a number";
        return false;
    }
    out = c;
    return true;
}

// The names have to match kNumberFields: a field added to the table but not here would parse and
// then fail each check with "no field".
bool NodeCondition::readNumber(const NodeInfo& node, double& value) const {
    if (field_ == "x") value = node.worldPosition.x;
    else if (field_ == "y") value = node.worldPosition.y;
    else if (field_ == "width") value = node.worldBox.size.width;
    else if (field_ == "height") value = node.worldBox.size.height;
    else if (field_ == "rotation") value = node.rotation;
    else if (field_ == "scaleX") value = node.scaleX;
    else if (field_ == "scaleY") value = node.scaleY;
    else if (field_ == "opacity") value = node.opacity;
    else if (field_ == "z") value = node.z;
    else if (field_ == "rotationX") value = node.rotationX;
    else if (field_ == "rotationY") value = node.rotationY;
    else return false;
    return true;
}

std::string NodeCondition::check(const NodeInfo& node) const {
    if (field_ == "text") {
        // A node that holds no text fails even when the expected text is empty.
        if (!node.hasText) return "the " + node.className + " holds no text";
        return node.text == text_ ? "" : "its text is \"" + node.text + "\"";
    }
    if (isFlagField(field_)) {
        // Only sprites mirror their picture; any other node reads unflipped.
        const bool actual = field_ == "flippedX" ? node.flippedX : node.flippedY;
        return actual == flag_ ? "" : "its " + field_ + " is " + (actual ? "true" : "false");
    }
    double actual = 0;
    if (!readNumber(node, actual)) return "no field " + field_;
    // A hair over the tolerance still passes: dumps round to 0.001.
    if (std::fabs(actual - value_) <= tolerance_ + 1e-6) return "";
    return "its " + field_ + " is " + shown(actual);
}

}  // namespace engine
