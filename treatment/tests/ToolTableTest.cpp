/*
 * Checks that ToolTable turns each kind number into the right tool class, and gives no tool for a
 * number it does not know. Each row pairs a kind with the expected dynamic type, and the made
 * tool's name is compared with the kind table. The vacuum is covered twice, as a kind and through
 * its own factory function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "base/Random.h"
#include "data/TreatmentKinds.h"
#include "treatment/TreatmentTool.h"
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
#include "treatment/tools/ToolTable.h"
#include "treatment/tools/TweezersTool.h"
#include "treatment/tools/VacuumTool.h"

// A tool made by the table only stores its host until it is set up, so none
// is needed here.
TEST(ToolTableTest, EveryNamedKindMakesItsOwnToolAndAnUnknownKindNone) {
    // The type is held by reference because std::type_info cannot be copied.
    struct Row {
        ToolKind kind;
        const std::type_info& tool;
    };
    // Two pairs of kinds share a class: both glues make a GlueTool, the brush and the hook a
    // DentalBrushTool. For these the name check below is what tells them apart.
    const Row rows[] = {
        {ToolKind::Needle, typeid(NeedleTool)},         {ToolKind::Piler, typeid(PilerTool)},
        {ToolKind::Tissue, typeid(TissueTool)},         {ToolKind::DentalBrush, typeid(DentalBrushTool)},
        {ToolKind::RedGlue, typeid(GlueTool)},          {ToolKind::Glue, typeid(GlueTool)},
        {ToolKind::Tong, typeid(TongTool)},             {ToolKind::DentalDrill, typeid(DentalDrillTool)},
        {ToolKind::Deflator, typeid(DeflatorTool)},     {ToolKind::Dryer, typeid(DryerTool)},
        {ToolKind::IcePack, typeid(IcePackTool)},       {ToolKind::Tweezers, typeid(TweezersTool)},
        {ToolKind::Fresh, typeid(FreshTool)},           {ToolKind::BigBrush, typeid(BigBrushTool)},
        {ToolKind::Saw, typeid(SawTool)},               {ToolKind::Hook, typeid(DentalBrushTool)},
        {ToolKind::Vacuum, typeid(VacuumTool)},
    };
    engine::Random::seed(1);
    for (const Row& row : rows) {
        const int kind = static_cast<int>(row.kind);
        std::unique_ptr<TreatmentTool> tool = ToolTable::makeTool(nullptr, kind, false);
        // Must stop the test on an empty pointer, since typeid of a dereferenced null pointer
        // throws std::bad_typeid.
        ASSERT_TRUE(tool) << kind;
        EXPECT_EQ(typeid(*tool), row.tool) << kind;
        // The drill is left out because its name need not equal the one in the kind table; the
        // layout tests use tool_dentaldrill1 and tool_dentaldrill2.
        if (row.kind != ToolKind::DentalDrill) {
            EXPECT_EQ(tool->getName(), findTreatmentKind(kind)->name) << kind;
        }
    }
    // An unknown number, negative or not, yields an empty pointer, so callers have to test the
    // result before use.
    EXPECT_FALSE(ToolTable::makeTool(nullptr, 16, false));
    EXPECT_FALSE(ToolTable::makeTool(nullptr, -1, false));
    std::unique_ptr<TreatmentTool> added = ToolTable::makeAddedVacuum(nullptr);
    EXPECT_EQ(typeid(*added), typeid(VacuumTool));
}
