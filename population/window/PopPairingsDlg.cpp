// Map of the parts:
//   construction, terms and OnInitDialog
//   OnBasePopulationChanged, AddViewLists   the parents and the View lists
//   OnRestrictParents, EditInfluence        the parents' restrictions and the influence animals
//   RunPairingsAnalysis                     the ranking and its results, shown until done
//   DoFollowUpActions                       records and export from the ticked pairings
#include "population/window/PopPairingsDlg.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/WinApp.h"

#include "resources/population/ids/PopPairingsDialogs.h"
#include "resources/population/ids/PopulationCommands.h"
#include "resources/population/ids/PopulationDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CopyFiles.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "ui/questions/CheckSelDlg.h"

#include "population/Pop.h"
#include "population/PopBasePopulation.h"
#include "population/PopDisplayStrings.h"
#include "population/PopListGizmo.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPreferences.h"
#include "population/PopReferenceDate.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"
#include "population/PopTracking.h"
#include "population/window/PopPairingsInputDlgs.h"
#include "population/window/PopResultExportCmd.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"

#include <cerrno>

namespace {
constexpr int NO_FOCUS = ENTRY_NONE;

// The list and matrix state keys of each analysis.
struct SDisplayKeys {
    LPCTSTR list, matrix;
};
SDisplayKeys KeysOf(EPopPairingsAnalysis analysis)
{
    switch (analysis) {
    case EPopPairingsAnalysis::byGeneDiversity:
        return {"PDD_PBYGDM_LIST", "PDD_PBYGDM_MATRIX"};
    case EPopPairingsAnalysis::byInbreeding:
        return {"PDD_PBYF_LIST", "PDD_PBYF_MATRIX"};
    case EPopPairingsAnalysis::byInfluence:
        break;
    }
    return {"PDD_PBYIN_LIST", "PDD_PBYIN_MATRIX"};
}

CString Lower(CString text)
{
    text.MakeLower();
    return text;
}
}  // namespace

BEGIN_MESSAGE_MAP(CPopPairingsAnalysisDlg, CPopAnalysisDlg)
    ON_BN_CLICKED(IDC_POP_PAIRINGS_DISPLAY_LIST, &CPopPairingsAnalysisDlg::OnDisplayList)
    ON_BN_CLICKED(IDC_POP_PAIRINGS_DISPLAY_MATRIX, &CPopPairingsAnalysisDlg::OnDisplayMatrix)
    ON_BN_CLICKED(IDC_POP_PAIRINGS_RESTRICT, &CPopPairingsAnalysisDlg::OnRestrictParents)
    ON_BN_CLICKED(IDC_POP_PAIRINGS_DESIRED, &CPopPairingsAnalysisDlg::OnDesiredInfluences)
    ON_BN_CLICKED(IDC_POP_PAIRINGS_UNWANTED, &CPopPairingsAnalysisDlg::OnUnwantedInfluences)
END_MESSAGE_MAP()

CPopPairingsAnalysisDlg::CPopPairingsAnalysisDlg(UINT nIDTemplate, EPopPairingsAnalysis analysis, CWnd* pParent,
                                                 CReg* pReg, int nFocus, CRegIndex* pIndex, int nSelected,
                                                 int nInputChoice)
    : CPopAnalysisDlg(nIDTemplate, pParent, pReg, pIndex, nSelected, nInputChoice), m_analysis(analysis),
      m_nFocus(nFocus)
{
    m_inputs.m_parentFilter = CPopParentFilterSpec::Default();
    // The terms of the focus animal's side and of its mates; an animal whose sex is not male
    // counts as female.
    CString label = "Select the prospective ";
    if (HasFocus()) {
        CEnt* pEnt = pReg ? pReg->GetEnt(nFocus) : nullptr;
        m_focus.m_bMale = pEnt && !pEnt->IsFieldEmpty(a_flag_male) && pEnt->GetBOOLFieldVal(a_flag_male);
        m_strFocusTerm = ExpandTerms(m_focus.m_bMale ? "~Father~" : "~Mother~");
        m_strFocusPlural = ExpandTerms(m_focus.m_bMale ? "~Fathers~" : "~Mothers~");
        m_strMateTerm = ExpandTerms(m_focus.m_bMale ? "~Mother~" : "~Father~");
        m_strMatePlural = ExpandTerms(m_focus.m_bMale ? "~Mothers~" : "~Fathers~");
        m_strFocusLower = Lower(m_strFocusTerm);
        m_strFocusPluralLower = Lower(m_strFocusPlural);
        m_strMateLower = Lower(m_strMateTerm);
        m_strMatePluralLower = Lower(m_strMatePlural);
        label += m_strMatePluralLower;
    } else {
        label += "parents";
    }
    m_strScopeLabel = label + " from";
    // Only the gene diversity ranking has a breeding pool to describe, list and filter.
    if (analysis == EPopPairingsAnalysis::byGeneDiversity) {
        m_bIndividualsViewLists = TRUE;
        m_strScopeLabel =
            "Select the breeding pool and prospective " + (HasFocus() ? m_strMatePluralLower : CString("parents"));
    } else {
        m_bIndividualsViewLists = FALSE;
        m_bBreedingPool = FALSE;
        m_bShowSelectedCount = FALSE;
    }
}

CPopPairingsAnalysisDlg::~CPopPairingsAnalysisDlg() = default;

CString CPopPairingsAnalysisDlg::SetPopulation(CPop* pPop, const CString& buildError, const CString& notes)
{
    const CString text = CPopAnalysisDlg::SetPopulation(pPop, buildError, notes);
    if (!text.IsEmpty() || !HasFocus())
        return text;
    // Never a pairing with no animal: the focus must be one of the population's individuals.
    m_focus.m_nPop = pPop->FindAnimal(m_nFocus);
    if (m_focus.m_nPop > 0)
        return CString();
    CString message;
    message.Format(ExpandTerms("'%s' is not part of the population analysed, so no matings can be sought for this "
                               "~animal~ (its sex may not be set, or its pedigree may be locked)."),
                   m_pReg ? static_cast<LPCTSTR>(m_pReg->GetEntName(m_nFocus)) : "");
    return message;
}

BOOL CPopPairingsAnalysisDlg::OnInitDialog()
{
    CPopAnalysisDlg::OnInitDialog();
    m_bPairingsInitialised = TRUE;
    if (m_analysis == EPopPairingsAnalysis::byInfluence) {
        UpdateInfluenceAnimals(true);
        UpdateInfluenceAnimals(false);
    }
    if (HasFocus()) {
        SetDlgItemText(IDC_POP_PAIRINGS_RESTRICT, "Restrict " + m_strMatePlural + "...");
        CWnd* pList = GetDlgItem(IDC_POP_PAIRINGS_DISPLAY_LIST);
        CWnd* pMatrix = GetDlgItem(IDC_POP_PAIRINGS_DISPLAY_MATRIX);
        if (pList && pMatrix) {
            // One display: the list, as wide as both buttons were.
            CRect list, matrix;
            pList->GetWindowRect(&list);
            pMatrix->GetWindowRect(&matrix);
            ScreenToClient(&list);
            ScreenToClient(&matrix);
            pList->MoveWindow(list.left, list.top, matrix.right - list.left, list.Height());
            pList->SetWindowText("Display Matings...");
            pMatrix->ShowWindow(SW_HIDE);
        }
        CString caption;
        GetWindowText(caption);
        SetWindowText(caption + " - " + (m_pReg ? m_pReg->GetEntName(m_nFocus) : CString()));
    }
    return TRUE;
}

// ---- The parents ----------------------------------------------------------------------------

void CPopPairingsAnalysisDlg::OnBasePopulationChanged()
{
    m_parents.Clear();
    if (!m_pPop)
        return;
    const bool bYearMode = IsPopYearMode();
    if (!m_pParentFilter) {
        m_pParentFilter = std::make_unique<CPopParentFilter>();
        m_pParentFilter->Build(m_inputs.m_parentFilter, bYearMode);
    }
    m_sectionsA.SetLine(2, DescribePopParentRestrictions(m_pReg, *m_pParentFilter, m_focus,
                                                         HasFocus() ? m_strMatePluralLower : CString("parents")));
    UpdateSummaryText();
    CString text;
    if (!m_base.empty()) {
        CWaitCursorScope wait;
        CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
        CPopRecordFetchCounter counter(pDoc, 100);
        text = SelectPopProspectiveParents(counter, *m_pPop, m_base, m_focus, m_pParentFilter.get(),
                                           m_inputs.m_referenceDate.GetReferencePoint(), m_parents);
        if (pDoc)
            pDoc->UpdateRegs();
    }
    if (!text.IsEmpty()) {
        WarningMsg(nullptr, 0, "%s", text);
    } else {
        m_sectionsB.SetLine(2, FormatPopParentCounts(static_cast<int>(m_parents.m_fathers.size()),
                                                     static_cast<int>(m_parents.m_mothers.size()), m_focus));
        UpdateSummaryText();
    }
    const BOOL bBoth = !m_parents.m_fathers.empty() && !m_parents.m_mothers.empty();
    for (UINT id : {IDC_POP_PAIRINGS_DISPLAY_LIST, IDC_POP_PAIRINGS_DISPLAY_MATRIX})
        if (CWnd* pButton = GetDlgItem(id))
            pButton->EnableWindow(bBoth);
}

void CPopPairingsAnalysisDlg::AddViewLists()
{
    CPopAnalysisDlg::AddViewLists();
    auto add = [this](const CString& name, const std::vector<int>& list, int first, int second) {
        for (int flags : {first, second}) {
            CPopInputSection section;
            section.m_strName = name;
            section.m_nFlags = flags;
            section.m_list = list;
            m_viewLists.push_back(std::move(section));
        }
    };
    using S = CPopInputSection;
    if (!m_focus.IsMale())
        add(ExpandTerms("Prospective ~Fathers~"), m_parents.m_fathers, S::ShowCount, S::AddAncestors | S::ListOption);
    if (!m_focus.IsFemale())
        add(ExpandTerms("Prospective ~Mothers~"), m_parents.m_mothers, S::ShowCount, S::AddAncestors | S::ListOption);
    if (!HasFocus())
        add("All Prospective Parents", m_parents.m_all, S::ShowCount, S::AddAncestors | S::ListOption);
    if (m_analysis == EPopPairingsAnalysis::byInfluence) {
        const CString animals = ExpandTerms("~Animals~");
        add(animals + " With Desired Influence", m_desired, S::ShowCount | S::AboveStart | S::ListOption,
            S::AddAncestors | S::AboveStart | S::ListOption);
        add(animals + " With Unwanted Influence", m_unwanted, S::ShowCount | S::AboveStart | S::ListOption,
            S::AddAncestors | S::AboveStart | S::ListOption);
    }
}

void CPopPairingsAnalysisDlg::OnRestrictParents()
{
    if (!m_bPairingsInitialised)
        return;
    const UINT nTemplate = !HasFocus()       ? IDD_POP_RESTRICT_PARENTS
                           : m_focus.m_bMale ? IDD_POP_RESTRICT_MOTHERS
                                             : IDD_POP_RESTRICT_FATHERS;
    CPopPairingsAnalysisParentFilterDataDlg dlg(nTemplate, m_pReg, this);
    dlg.m_data = m_inputs.m_parentFilter;
    // The tagged-records scopes take tagged animals only.
    const int scope = GetChosenScope();
    dlg.m_bTagImplied = scope == CMultipleEntryScope::scopeTagged || scope == CMultipleEntryScope::scopeIndexTagged;
    dlg.m_strHeader =
        "Restrict the prospective " + (HasFocus() ? m_strMatePluralLower : CString("parents")) + " as follows";
    if (dlg.DoModal() != IDOK)
        return;
    m_inputs.m_parentFilter = dlg.m_data;
    m_pParentFilter.reset();
    OnBasePopulationChanged();
}

// ---- The influence animals -------------------------------------------------------------------

void CPopPairingsAnalysisDlg::EditInfluence(bool bDesired)
{
    if (!m_bPairingsInitialised)
        return;
    CPopInfluenceFilterSpec& data = bDesired ? m_inputs.m_desiredInfluence : m_inputs.m_unwantedInfluence;
    CPopPairingsAnalysisInfluenceDataDlg dlg(this, m_pReg, bDesired ? "Desired" : "Unwanted");
    dlg.m_data = data;
    if (dlg.DoModal() != IDOK)
        return;
    data = dlg.m_data;
    (bDesired ? m_pDesiredFilter : m_pUnwantedFilter).reset();
    if (UpdateData(TRUE))
        UpdateInfluenceAnimals(bDesired);
}

void CPopPairingsAnalysisDlg::UpdateInfluenceAnimals(bool bDesired)
{
    std::vector<int>& animals = bDesired ? m_desired : m_unwanted;
    std::unique_ptr<CPopInfluenceFilter>& pFilter = bDesired ? m_pDesiredFilter : m_pUnwantedFilter;
    const CPopInfluenceFilterSpec& data = bDesired ? m_inputs.m_desiredInfluence : m_inputs.m_unwantedInfluence;
    const int nSection = bDesired ? 3 : 4;
    animals.clear();
    // Whatever the index holds, both lines are written again, so that an index that is gone or
    // empty never leaves the sentences of an earlier choice behind.
    CString chosenFrom;
    CRegIndex* pIndex = m_pReg && !data.m_strIndex.IsEmpty() ? m_pReg->FindIndex(data.m_strIndex) : nullptr;
    if (pIndex && m_pPop) {
        CWaitCursorScope wait;
        if (!pFilter) {
            pFilter = std::make_unique<CPopInfluenceFilter>();
            pFilter->Build(data, IsPopYearMode());
        }
        chosenFrom = DescribePopInfluenceChoice(
            m_pReg, *pFilter, ExpandTerms(pIndex->GetTitle().IsEmpty() ? pIndex->GetName() : pIndex->GetTitle()));
        CRegDoc* pDoc = m_pReg->GetDoc();
        CPopRecordFetchCounter counter(pDoc, 100);
        const CString text = SelectPopInfluenceAnimals(counter, *m_pPop, *pIndex, *pFilter,
                                                       m_inputs.m_referenceDate.GetReferencePoint(), animals);
        if (pDoc)
            pDoc->UpdateRegs();
        if (!text.IsEmpty())
            WarningMsg(nullptr, 0, "%s", text);
    }
    CString a, b;
    FormatPopInfluenceSections(bDesired ? "desired" : "unwanted", chosenFrom, static_cast<int>(animals.size()), a, b);
    m_sectionsA.SetLine(nSection, a);
    m_sectionsB.SetLine(nSection, b);
    UpdateSummaryText();
}

// ---- The ranking and its results ---------------------------------------------------------------

void CPopPairingsAnalysisDlg::OnDisplayList()
{
    if (m_parents.m_fathers.empty() || m_parents.m_mothers.empty())
        return;
    StartPairings(false);
}

void CPopPairingsAnalysisDlg::OnDisplayMatrix()
{
    if (m_parents.m_fathers.empty() || m_parents.m_mothers.empty() || HasFocus())
        return;
    StartPairings(true);
}

void CPopPairingsAnalysisDlg::StartPairings(bool bMatrix)
{
    if (!UpdateData(TRUE))
        return;
    RefreshAnalysisParameters();
    RunPairingsAnalysis(bMatrix);
}

namespace {
std::unique_ptr<CPopReport_Pairings> NewPairingsReport(EPopPairingsAnalysis analysis)
{
    switch (analysis) {
    case EPopPairingsAnalysis::byGeneDiversity:
        return std::make_unique<CPopReport_PairingsByGeneDiversityMetrics>();
    case EPopPairingsAnalysis::byInbreeding:
        return std::make_unique<CPopReport_PairingsByInbreeding>();
    case EPopPairingsAnalysis::byInfluence:
        break;
    }
    return std::make_unique<CPopReport_PairingsByInfluence>();
}
}  // namespace

void CPopPairingsAnalysisDlg::RunPairingsAnalysis(bool bMatrix)
{
    std::unique_ptr<CPopReport_Pairings> pReport = NewPairingsReport(m_analysis);
    CPopReport_PairingsMatrix matrix;
    long long nMemory = 0;
    CString text;
    {
        CPopResponsivenessHandlerWithProgressWnd progress(m_pPop, this, "Please wait...", TRUE);
        {
            CPopTrackerScope tracker;
            CPopPairingRequest request;
            text = PreparePopPairingRequest(progress, *m_pPop, m_analysis, m_base, m_parents, m_desired, m_unwanted,
                                            m_inputs.m_ancestors, request);
            if (text.IsEmpty()) {
                CPopPreferences prefs;
                prefs.Load();
                // A fault in the weights' text is not reported here: the defaults stay.
                CPopReproductiveValueWeights weights;
                ResetReproductiveValueWeights(weights);
                ParseReproductiveValueWeights(weights, prefs.m_strReproductiveWeightDefaults, IsPopYearMode());
                const int nReference = m_inputs.m_referenceDate.GetReferencePoint();
                CPopPairingSettings settings;
                settings.Load();
                int K = m_nMaxPCIGens;
                switch (m_analysis) {
                case EPopPairingsAnalysis::byGeneDiversity:
                    FindProspectiveMatingsByGeneDiversity(
                        static_cast<CPopReport_PairingsByGeneDiversityMetrics&>(*pReport), progress, *m_pPop, request,
                        m_geneDrop, K, weights, nReference, settings);
                    break;
                case EPopPairingsAnalysis::byInbreeding:
                    FindProspectiveMatingsByInbreeding(static_cast<CPopReport_PairingsByInbreeding&>(*pReport),
                                                       progress, *m_pPop, request, K, weights, nReference, settings);
                    break;
                case EPopPairingsAnalysis::byInfluence:
                    FindProspectiveMatingsByInfluence(static_cast<CPopReport_PairingsByInfluence&>(*pReport), progress,
                                                      *m_pPop, request, K, weights, nReference, settings);
                    break;
                }
            }
            nMemory = tracker.GetPeak();
        }
        if (text.IsEmpty() && !pReport->HasError() && bMatrix) {
            CPopTrackerScope tracker;
            ComputePairingsMatrix(matrix, progress, *m_pPop, *pReport);
            nMemory += tracker.GetPeak();
        }
    }
    if (text.IsEmpty())
        text = pReport->GetErrorText();
    if (WarnPopRunFailed(text))
        return;
    const CString summary = FormatPopResultSummary(*pReport);
    CStringArray noteLines;
    noteLines.Append(pReport->m_notes);
    if (bMatrix)
        noteLines.Append(matrix.m_notes);
    const CString notes = FormatPopResultNotes(noteLines, nMemory);
    const CString caption = GetCaption() + " - Results";
    const SDisplayKeys keys = KeysOf(m_analysis);

    // The results, shown again as long as the follow-up asks for it, with the same ticks.
    std::unique_ptr<CPopDisplayVectorGizmo_PairingsReport> pList;
    std::unique_ptr<CPopDisplayMatrixGizmo_PairingsMatrixReport> pMatrix;
    for (;;) {
        INT_PTR result = IDCANCEL;
        if (!bMatrix) {
            if (!pList) {
                pList = std::make_unique<CPopDisplayVectorGizmo_PairingsReport>(*m_pPop);
                pList->SetPairingsReport(*pReport);
            }
            CPopDisplayVectorDlg dlg(TRUE, keys.list, "PopMatingListDlg", *pList, this);
            dlg.SetCaption(caption);
            dlg.SetSummaryText(summary);
            dlg.SetNotesText(notes);
            result = dlg.DoModal();
        } else {
            if (matrix.HasError()) {
                WarningMsg(nullptr, 0, "%s", matrix.GetErrorText());
                break;
            }
            if (!pMatrix)
                pMatrix = std::make_unique<CPopDisplayMatrixGizmo_PairingsMatrixReport>(*m_pPop, matrix);
            CPopDisplayMatrixDlg_Asymmetric dlg(keys.matrix, "PopMatingMatrixDlg", *pMatrix, this);
            dlg.SetCaption(caption);
            dlg.SetSummaryText(summary);
            dlg.SetNotesText(notes);
            result = dlg.DoModal();
        }
        if (result != IDOK || !DoFollowUpActions(*pReport, pList.get(), matrix, pMatrix.get()))
            break;
    }
}

// ---- Follow-up of the ticked pairings ----------------------------------------------------------

bool CPopPairingsAnalysisDlg::DoFollowUpActions(const CPopReport_Pairings& report,
                                                CPopDisplayVectorGizmo_PairingsReport* pList,
                                                CPopReport_PairingsMatrix& matrix,
                                                CPopDisplayMatrixGizmo_PairingsMatrixReport* pMatrix)
{
    int n = 0;
    if (pMatrix) {
        if (!pMatrix->HasMarks() || matrix.GetRowCount() == 0)
            return false;
        n = CountPopMarks(*pMatrix);
    } else if (pList) {
        if (pList->GetTickSetCount() < 1)
            return false;
        n = CountPopTicks(*pList);
    }
    if (n == 0)
        return false;

    CCheckSelDlg question(IDD_CHECK_SEL, this);
    question.SetCaption("Prospective Matings Follow Up Actions");
    question.SetPrompt("You chose " + FormatQuantity(n, "prospective mating", "prospective matings") +
                       ". Would you like to:");
    question.AddOption("Add a mating record for each prospective mating", PopFollowUpMatings);
    question.AddOption("Add a trial mating record for each prospective mating", PopFollowUpTrialMatings);
    question.AddOption("Export each prospective mating to a text/CSV file", PopFollowUpExport);
    if (question.DoModal() != IDOK)
        return true;
    const DWORD options = question.m_dwChecked;
    if (!(options & (PopFollowUpMatings | PopFollowUpTrialMatings | PopFollowUpExport)))
        return false;

    // The export file is chosen, and can be written, before anything changes.
    const CString title = "Export Chosen Prospective Matings";
    CString path;
    EPopExportFormat format = EPopExportFormat::none;
    if (options & PopFollowUpExport) {
        const CString documents = GetDocumentsFolder();
        const CString start = ResolvePopExportPath(GetPopDisplayString("ChosenPairings_ExportPath"), documents);
        const bool startIsFolder = FolderExists(start) != FALSE;
        CFileDialog dlg(FALSE, nullptr, startIsFolder ? nullptr : static_cast<LPCTSTR>(start),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|All files|*||", this);
        dlg.m_ofn.lpstrTitle = title;
        if (startIsFolder)
            dlg.m_ofn.lpstrInitialDir = start;
        if (dlg.DoModal() != IDOK)
            return true;
        path = dlg.GetPathName();
        format = GetPopExportFormat(path);
        if (format == EPopExportFormat::none) {
            WarningMsgCaption(title,
                              "You need to enter either a text or CSV file name.\n\nE.g. 'export.csv' or 'export.txt'");
            return true;
        }
        try {
            CSaveTempFile probe;
            probe.Create(path);
            probe.Discard();
        } catch (const CFileException& e) {
            WarningMsgCaption(
                title, "%s",
                FormatFileError(EFileErrorOp::openWrite, path, e.m_lOsError > 0 ? int(e.m_lOsError) : EIO));
            return true;
        }
        SetPopDisplayString("ChosenPairings_ExportPath", path);
    }

    const std::vector<int> chosen =
        pMatrix ? CollectPopMarkedPairings(report, *pMatrix) : CollectPopTickedPairings(*pList);
    const bool bRecords = (options & (PopFollowUpMatings | PopFollowUpTrialMatings)) != 0;
    std::unique_ptr<CProgressDisplay> progress = NewProgressDisplay();
    if (progress) {
        progress->Start(this, 0, "Working...", 0);
        progress->SetRange(0, (bRecords ? n : 0) + ((options & PopFollowUpExport) ? n + 1 : 0));
    }
    auto step = [&progress]() {
        if (!progress)
            return true;
        progress->Advance(1);
        return !progress->PumpMessages();
    };

    bool bCancelled = false;
    if (bRecords) {
        CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
        const int nAdded =
            pDoc ? AddPopPairingRecords(*pDoc, *m_pPop, report, chosen, options, CDateYMD::Today(), step, bCancelled)
                 : 0;
        if (nAdded > 0) {
            pDoc->UpdateAllViewsAndHistory();
            InfoMsg(nullptr, "%s added.", FormatQuantity(nAdded, "record", "records"));
        }
    }
    if (!(options & PopFollowUpExport)) {
        OnOK();
        return false;
    }
    if (bCancelled)
        return true;

    CPopChosenPairingsTable table(*m_pPop, report, chosen);
    CString message, warning;
    const EPopExportResult result = WritePopResultsExport(
        *m_pPop, table, path, format, [&](int) { return step(); }, message, warning);
    progress.reset();
    if (result == EPopExportResult::failed) {
        WarningMsgCaption(title, "%s", message);
        return true;
    }
    if (result == EPopExportResult::cancelled)
        return true;
    ShowPopExportSaved(title, table.GetRowCount(), path, warning);
    OnOK();
    return false;
}

// ---- The three analyses ------------------------------------------------------------------------

CPopPairingsByGeneDiversityMetricsDlg::CPopPairingsByGeneDiversityMetricsDlg(CWnd* pParent, CReg* pReg,
                                                                             CRegIndex* pIndex, int nSelected,
                                                                             int nInputChoice)
    : CPopPairingsAnalysisDlg(IDD_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, EPopPairingsAnalysis::byGeneDiversity,
                              pParent, pReg, NO_FOCUS, pIndex, nSelected, nInputChoice)
{}

CPopPairingsByGeneDiversityMetricsDlg::CPopPairingsByGeneDiversityMetricsDlg(CWnd* pParent, CReg* pReg, int nFocus,
                                                                             CRegIndex* pIndex, int nInputChoice)
    : CPopPairingsAnalysisDlg(IDD_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, EPopPairingsAnalysis::byGeneDiversity,
                              pParent, pReg, nFocus, pIndex, nFocus, nInputChoice)
{}

CPopPairingsByInbreedingDlg::CPopPairingsByInbreedingDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                                         int nInputChoice)
    : CPopPairingsAnalysisDlg(IDD_POP_PAIRINGS_BY_INBREEDING, EPopPairingsAnalysis::byInbreeding, pParent, pReg,
                              NO_FOCUS, pIndex, nSelected, nInputChoice)
{}

CPopPairingsByInbreedingDlg::CPopPairingsByInbreedingDlg(CWnd* pParent, CReg* pReg, int nFocus, CRegIndex* pIndex,
                                                         int nInputChoice)
    : CPopPairingsAnalysisDlg(IDD_POP_PAIRINGS_BY_INBREEDING, EPopPairingsAnalysis::byInbreeding, pParent, pReg, nFocus,
                              pIndex, nFocus, nInputChoice)
{}

CPopPairingsByInfluenceDlg::CPopPairingsByInfluenceDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                                       int nInputChoice)
    : CPopPairingsAnalysisDlg(IDD_POP_PAIRINGS_BY_INFLUENCE, EPopPairingsAnalysis::byInfluence, pParent, pReg, NO_FOCUS,
                              pIndex, nSelected, nInputChoice)
{}

CPopPairingsByInfluenceDlg::CPopPairingsByInfluenceDlg(CWnd* pParent, CReg* pReg, int nFocus, CRegIndex* pIndex,
                                                       int nInputChoice)
    : CPopPairingsAnalysisDlg(IDD_POP_PAIRINGS_BY_INFLUENCE, EPopPairingsAnalysis::byInfluence, pParent, pReg, nFocus,
                              pIndex, nFocus, nInputChoice)
{}

std::unique_ptr<CPopAnalysisDlgHost> MakePopPairingsDialog(UINT nCommand, CWnd* pParent, CReg* pReg, CRegIndex* pIndex,
                                                           int nSelected, int nInputChoice)
{
    switch (nCommand) {
    case ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS:
        return std::make_unique<CPopPairingsByGeneDiversityMetricsDlg>(pParent, pReg, pIndex, nSelected, nInputChoice);
    case ID_POP_PAIRINGS_BY_INBREEDING:
        return std::make_unique<CPopPairingsByInbreedingDlg>(pParent, pReg, pIndex, nSelected, nInputChoice);
    case ID_POP_PAIRINGS_BY_INFLUENCE:
        return std::make_unique<CPopPairingsByInfluenceDlg>(pParent, pReg, pIndex, nSelected, nInputChoice);
    default:
        return nullptr;
    }
}
