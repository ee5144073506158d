#include "population/window/PopResultDisplay.h"

#include "foundation/MsgBox.h"

#include "population/PopFounderResults.h"
#include "population/PopKeyMetrics.h"
#include "population/PopListGizmo.h"
#include "population/PopReportIndividuals.h"
#include "population/window/PopResultListDlg.h"

namespace {

// How each individuals list is shown: its state key and the individual columns offered.
struct SListDisplay {
    LPCTSTR stateKey;
    unsigned options;  // as AddIndividualColumnGroups
};

bool FindListDisplay(const CPopReport& report, SListDisplay& out)
{
    if (dynamic_cast<const CPopReport_KeyMetrics*>(&report))
        out = {"PDD_IKM_LIST", 6};
    else if (dynamic_cast<const CPopReport_FounderMetrics*>(&report))
        out = {"PDD_IFM_LIST", 0};
    else if (dynamic_cast<const CPopReport_GeneDiversityMetrics*>(&report))
        out = {"PDD_IGDM_LIST", 6};
    else if (dynamic_cast<const CPopReport_EffectiveAncestors*>(&report))
        out = {"PDD_IEA_LIST", 6};
    else
        return false;
    return true;
}

}  // namespace

void ShowPopAnalysisResult(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                           const CString& summary, const CString& notes)
{
    SListDisplay display{};
    auto* pList = dynamic_cast<CPopReport_Individuals*>(&report);
    if (!pList || !FindListDisplay(report, display)) {
        ShowFeatureNotAvailable("The " + caption + " window");
        return;
    }
    CPopDisplayVectorGizmo_IndividualsReport gizmo(pop, display.options);
    gizmo.SetIndividualsReport(*pList);
    CPopDisplayVectorDlg dlg(TRUE, display.stateKey, "PopIndiListDlg", gizmo, pParent);
    dlg.SetCaption(caption);
    dlg.SetSummaryText(summary);
    dlg.SetNotesText(notes);
    dlg.DoModal();
}
