// The standard report layouts of each record kind: the kind's layouts (records/<kind>/<Kind>Kind.cpp,
// columns as field token and width in inches) made once for each of its groupings and once
// without, stored in the kind's schema, from where each register's list takes the ones it does
// not hold yet.
#include "database/EntConfig.h"

#include "breeding/document/PvDocKinds.h"
#include "forms/ReportLayout.h"
#include "records/KindReportLayouts.h"
#include "records/RecordKind.h"

#include <vector>

namespace {

void AddLayouts(CEntConfig& config, const SKindReportLayouts& kind, const SReportGroupingDef* pGrouping)
{
    for (const SReportLayoutDef& l : kind.layouts) {
        CReportLayout layout;
        layout.SetFields(l.columns.data(), int(l.columns.size()), pGrouping ? pGrouping->token : nullptr);
        if (l.bBreedAndRegNo)
            MakeDefaultReportLayout(layout, "");
        layout.m_strPrinterConfig = l.bLandscape ? "Default-Landscape" : "Default-Portrait";
        config.AddDefaultReportLayout(l.name, pGrouping ? pGrouping->label : nullptr, layout.SaveToString(), TRUE,
                                      FALSE);
    }
}

}  // namespace

void MakeStandardReportLayouts(CEntConfig& config, int nReg)
{
    if (config.m_bReportLayoutsMade)
        return;
    config.m_bReportLayoutsMade = TRUE;
    // A register outside the breeding database's kinds, or a kind without layouts, has none.
    if (nReg < 0 || nReg >= PVDOC_REG_COUNT || !GetPvDocRecordKind(nReg).pfnReportLayouts)
        return;
    const SKindReportLayouts kind = GetPvDocRecordKind(nReg).pfnReportLayouts();
    for (const SReportGroupingDef& g : kind.groupings)
        AddLayouts(config, kind, &g);
    AddLayouts(config, kind, nullptr);
}
