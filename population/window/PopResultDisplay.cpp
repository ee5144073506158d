/*
 * Shows a finished analysis report in a modal window chosen by the report's run-time type. Matrix
 * reports are tried first, then the individuals lists, each with a state key and a gizmo that
 * supplies the content. A plain list of animals takes a separate path, reached through a function
 * pointer installed here, so that code elsewhere can open the window without calling it by name.
 */
#include "population/window/PopResultDisplay.h"

#include "platform/base/Assert.h"

#include "population/Pop.h"
#include "population/PopFounderResults.h"
#include "population/PopKeyMetrics.h"
#include "population/PopListGizmo.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopReportIndividuals.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"

namespace {

// How each individuals list is shown: its state key and the individual columns offered.
struct SListDisplay {
    LPCTSTR stateKey;
    unsigned options;  // as AddIndividualColumnGroups
};

// The first matching type wins, and out is left untouched when none matches. The value 6 requests
// the same column groups that ShowPopIndividualsList always includes, while the founder metrics
// list requests none.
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

// The matrix reports in the matrix result dialogs; false for a report that is not a matrix.
bool ShowMatrixResult(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                      const CString& summary, const CString& notes)
{
    // DoModal returns only once the window is closed, so the gizmo and dialog can be locals of the
    // branch that calls this; the texts must be set before it.
    auto run = [&](CPopDisplayMatrixDlg& dlg) {
        dlg.SetCaption(caption);
        dlg.SetSummaryText(summary);
        dlg.SetNotesText(notes);
        dlg.DoModal();
    };
    if (auto* pSym = dynamic_cast<CPopReport_RelationshipMatrix*>(&report)) {
        CPopDisplayMatrixGizmo_Symmetric gizmo(pop, *pSym);
        CPopDisplayMatrixDlg_Symmetric dlg("PDD_IRM_MATRIX", "PopIndiMatrixDlg", gizmo, pParent);
        run(dlg);
        return true;
    }
    // Tested ahead of the general asymmetric case below, so that pairings get their own gizmo,
    // state key and window.
    if (auto* pPairings = dynamic_cast<CPopReport_PairingsMatrix*>(&report)) {
        CPopDisplayMatrixGizmo_PairingsMatrixReport gizmo(pop, *pPairings);
        CPopDisplayMatrixDlg_Asymmetric dlg("PDD_PM_MATRIX", "PopMatingMatrixDlg", gizmo, pParent);
        run(dlg);
        return true;
    }
    // Stays null for a matrix without a key of its own, which then shares "PDD_AM_MATRIX", and for
    // a report that turns out not to be a matrix.
    LPCTSTR key = nullptr;
    if (dynamic_cast<CPopReport_FounderContributionsMatrix*>(&report))
        key = "PDD_IFC_MATRIX";
    else if (dynamic_cast<CPopReport_FounderGenomeUniquenessesMatrix*>(&report))
        key = "PDD_IGU_MATRIX";
    auto* pAsym = dynamic_cast<CPopReport_AsymmetricMatrix*>(&report);
    if (!pAsym)
        return false;
    CPopDisplayMatrixGizmo_Asymmetric gizmo(pop, *pAsym);
    CPopDisplayMatrixDlg_Asymmetric dlg(key ? key : "PDD_AM_MATRIX", "PopIndiMatrixDlg", gizmo, pParent);
    run(dlg);
    return true;
}

}  // namespace

void ShowPopAnalysisResult(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                           const CString& summary, const CString& notes)
{
    SListDisplay display{};
    auto* pList = dynamic_cast<CPopReport_Individuals*>(&report);
    // A matrix is fully handled in here, window included, so only other reports go on to the list
    // code.
    if (ShowMatrixResult(pParent, caption, pop, report, summary, notes))
        return;
    // Every analysis's report is one of the matrices above or one of the lists FindListDisplay
    // knows; another is a report this window was not given a display for.
    const bool bListed = pList && FindListDisplay(report, display);
    // The assertion flags a report type without a display; the test after it still keeps a null
    // pList from being dereferenced below.
    PV_ASSERT(bListed);
    if (!bListed)
        return;
    CPopDisplayVectorGizmo_IndividualsReport gizmo(pop, display.options);
    gizmo.SetIndividualsReport(*pList);
    CPopDisplayVectorDlg dlg(TRUE, display.stateKey, "PopIndiListDlg", gizmo, pParent);
    dlg.SetCaption(caption);
    dlg.SetSummaryText(summary);
    dlg.SetNotesText(notes);
    dlg.DoModal();
}

// Only bit 0 of nOptions counts: 1 gives 6 | 1 = 7, while 0 or 2 gives 6. The same value goes to
// the columns and the sort keys, so the two match.
void ShowPopIndividualsList(CWnd* pParent, const CString& caption, CPop& pop, const std::vector<int>& list,
                            int nOptions)
{
    // The parents and their dates of birth are offered in every such list.
    const unsigned options = 6u | ((nOptions & 1) ? 1u : 0u);
    CPopDisplayVectorGizmo_BarePIDs gizmo(pop);
    gizmo.AddIndividualColumnGroups(options);
    gizmo.AddIndividualSortKeys(options);
    std::vector<int> pids;
    pids.reserve(list.size());
    // Drops entries the population does not hold, keeping the order and any duplicates. If none is
    // left, the window still opens, with an empty list.
    for (int pid : list)
        if (pop.GetIndi(pid))
            pids.push_back(pid);
    gizmo.SetIndividuals(std::move(pids));
    CPopDisplayVectorDlg dlg(FALSE, "PDD_I_PIDS_LIST", "PopPIDSDlg", gizmo, pParent);
    dlg.SetCaption(caption);
    dlg.DoModal();
}

// Must run before anything opens an individuals list through PopIndividualsListWindow; running it
// again just stores the same pointer.
void InstallPopulationResultWindows()
{
    PopIndividualsListWindow() = &ShowPopIndividualsList;
}
