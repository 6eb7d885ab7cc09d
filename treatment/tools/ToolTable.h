#pragma once

#include <memory>

class ToolHost;
class TreatmentTool;

// Makes the table tool of a problem kind from the named kinds' table; a kind
// of the kinds table without a tool class of its own gets a tool without
// targets.
namespace ToolTable {

// nullptr for a kind that is not one of the kinds table. `first`: the tool is
// the run's first (the drills pick their shape by it).
std::unique_ptr<TreatmentTool> makeTool(ToolHost* host, int kind, bool first);

// The vacuum added as one more tool at the right end of the row.
std::unique_ptr<TreatmentTool> makeAddedVacuum(ToolHost* host);

}  // namespace ToolTable
