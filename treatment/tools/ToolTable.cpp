/*
 * Builds the tool object for a problem kind. makeTool looks the kind up in the kinds table, then
 * scans kTools for the maker of that kind and hands it the host, the row and the first flag. The
 * makers share one signature so that tools with different constructors fit in one table. They only
 * construct: setUp is not called here, and the caller owns the result.
 */
#include "treatment/tools/ToolTable.h"

#include "data/TreatmentKinds.h"
#include "treatment/TargetlessTool.h"
#include "treatment/tools/BigBrushTool.h"
#include "treatment/tools/DeflatorTool.h"
#include "treatment/tools/DentalBrushTool.h"
#include "treatment/tools/DentalDrillTool.h"
#include "treatment/tools/DryerTool.h"
#include "treatment/tools/FreshTool.h"
#include "treatment/tools/GlueTool.h"
#include "treatment/tools/IcePackTool.h"
#include "treatment/tools/NeedleTool.h"
#include "treatment/tools/PilerTool.h"
#include "treatment/tools/SawTool.h"
#include "treatment/tools/TissueTool.h"
#include "treatment/tools/TongTool.h"
#include "treatment/tools/TweezersTool.h"
#include "treatment/tools/VacuumTool.h"

namespace {

using Maker = std::unique_ptr<TreatmentTool> (*)(ToolHost*, const TreatmentKind&, bool);

// Fits tools whose constructor takes just the host and the row; the first flag is dropped.
template <class Tool>
std::unique_ptr<TreatmentTool> make(ToolHost* host, const TreatmentKind& row, bool) {
    return std::unique_ptr<TreatmentTool>(new Tool(host, row));
}

// The drill takes the first flag in place of the row.
std::unique_ptr<TreatmentTool> makeDrill(ToolHost* host, const TreatmentKind&, bool first) {
    return std::unique_ptr<TreatmentTool>(new DentalDrillTool(host, first));
}

// The false marks a vacuum that is not the added one, so it can be locked and gets the larger
// anchors.
std::unique_ptr<TreatmentTool> makeDrawnVacuum(ToolHost* host, const TreatmentKind& row, bool) {
    return std::unique_ptr<TreatmentTool>(new VacuumTool(host, row, false));
}

struct ToolRow {
    ToolKind kind;
    Maker make;
};

// RedGlue and Glue share a class, as do DentalBrush and Hook; the row is all that tells such a
// pair apart.
const ToolRow kTools[] = {
    {ToolKind::Needle, make<NeedleTool>},
    {ToolKind::Piler, make<PilerTool>},
    {ToolKind::Tissue, make<TissueTool>},
    {ToolKind::DentalBrush, make<DentalBrushTool>},
    {ToolKind::RedGlue, make<GlueTool>},
    {ToolKind::Glue, make<GlueTool>},
    {ToolKind::Tong, make<TongTool>},
    {ToolKind::DentalDrill, makeDrill},
    {ToolKind::Deflator, make<DeflatorTool>},
    {ToolKind::Dryer, make<DryerTool>},
    {ToolKind::IcePack, make<IcePackTool>},
    {ToolKind::Tweezers, make<TweezersTool>},
    {ToolKind::Fresh, make<FreshTool>},
    {ToolKind::BigBrush, make<BigBrushTool>},
    {ToolKind::Saw, make<SawTool>},
    {ToolKind::Hook, make<DentalBrushTool>},
    {ToolKind::Vacuum, makeDrawnVacuum},
};

}  // namespace

namespace ToolTable {

std::unique_ptr<TreatmentTool> makeTool(ToolHost* host, int kind, bool first) {
    const TreatmentKind* row = findTreatmentKind(kind);
    if (!row) return nullptr;
    // A kind that has a row but no entry here falls through to TargetlessTool.
    for (const ToolRow& tool : kTools)
        if (static_cast<int>(tool.kind) == kind) return tool.make(host, *row, first);
    return make<TargetlessTool>(host, *row, first);
}

std::unique_ptr<TreatmentTool> makeAddedVacuum(ToolHost* host) {
    const TreatmentKind* row = findTreatmentKind(static_cast<int>(ToolKind::Vacuum));
    return std::unique_ptr<TreatmentTool>(new VacuumTool(host, *row, true));
}

}  // namespace ToolTable
