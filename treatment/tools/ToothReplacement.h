#pragma once

#include <string>

class ToolHost;
class ToothPullingTool;

// A style chosen in the tooth-style picker goes to the tool that holds a
// target: the pliers gripping a tooth not yet replaced, else the tong
// waiting at a gap not yet filled; otherwise the choice only hides the
// picker. The target is replaced once, its record takes the style, and the
// tool's done step follows.
class ToothReplacement {
public:
    static void chooseStyle(ToolHost* host, const std::string& item);
    static void closePicker(ToolHost* host);

private:
    static void replace(ToolHost* host, ToothPullingTool* tool, bool tongRoad, const std::string& item);
};
