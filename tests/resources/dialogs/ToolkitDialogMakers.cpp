// The sweep's makers for the toolkit's lists and settings, the record pickers and index windows, the configuration objects and the population analyses' display windows.
#include "resources/population/ids/PopPairingsDialogs.h"
#include "resources/storage/ids/RecordLists.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/window/EntsDlg.h"

#include "ui/questions/ListDlg.h"

#include "breeding/document/AnalysisPopulation.h"
#include "breeding/document/PvDoc.h"
#include "forms/GizmoBox.h"
#include "forms/GizmoElements.h"
#include "forms/window/FormQuestions.h"
#include "population/Pop.h"
#include "population/PopBasePopulation.h"
#include "population/PopFilters.h"
#include "population/PopFounderResults.h"
#include "population/PopKeyMetrics.h"
#include "population/PopListGizmo.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopPairingsSetup.h"
#include "population/PopPreferences.h"
#include "population/PopReferenceDate.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"
#include "population/PopResponsiveness.h"
#include "population/window/PopPairingsInputDlgs.h"
#include "population/window/PopResultDisplay.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"
#include "records/RegisterNumbers.h"

#include "DialogMakers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Ctx = SDialogSweepContext;

// The questions a form with merge fields asks before it prints: one of each kind of answer,
// in the one run-time dialog the print shows for them.
void AskPrintQuestions(Ctx& c)
{
    CGizmoBox box;
    const struct {
        const char* id;
        int source;
        const char* prompt;
    } asked[] = {
        {"Town", GIZMOSRC_ASK_TEXT, "Town for <Name>:"},  {"Posted", GIZMOSRC_ASK_FLAG, "Sent by post:"},
        {"Due", GIZMOSRC_ASK_DATE, "Payment due:"},       {"Fee", GIZMOSRC_ASK_CURRENCY, "Stud fee:"},
        {"Copies", GIZMOSRC_ASK_COUNT, "Copies wanted:"},
    };
    for (const auto& a : asked) {
        auto item = std::make_unique<CGizmoBoxItem>();
        item->m_id = a.id;
        item->m_sourceKind = a.source;
        item->m_renditionKind = a.source == GIZMOSRC_ASK_FLAG ? GIZMOREN_FLAG : GIZMOREN_TEXT;
        item->GetDataEltInForce()->m_prompt = a.prompt;
        box.m_itemData.AddItem(std::move(item));
    }
    CollectPrintTimeData(std::vector<CBox*>{&box}, nullptr, &c.Reg(breg_animals), DWORD(c.First(breg_animals)),
                         c.pParent, "Letter", TRUE, FALSE);
}

// The population of the sample database as the analyses build it, and its animals as the
// base population of an analysis over every animal.
CPop* SamplePopulation(Ctx& c, std::vector<int>& base)
{
    CString buildText;
    CPop* pPop = GetPvDocPop(c.doc, buildText);
    if (!pPop)
        return nullptr;
    CEntIterator all = CEntIterator::All(&c.Reg(breg_animals));
    CollectPopBasePopulation(*pPop, popAnimal, all, nullptr, base);
    return base.empty() ? nullptr : pPop;
}

// The gene drop and the generations of the completeness index, from the analyses' preferences
// as an analysis dialog takes them before it runs.
struct SAnalysisParameters {
    CPopPreferences prefs;
    CPopGeneDropParams geneDrop;
    int K = 2;
    SAnalysisParameters()
    {
        prefs.Load();
        geneDrop.m_nDrops = prefs.m_nGenedropRounds * 1000;
        geneDrop.m_nThreshold = prefs.m_nGenedropThresholdGU;
        K = std::max(2, prefs.m_nPCIMaxGens);
    }
};

// An analysis's result window as the analysis shows it once its report is computed.
template <typename Compute> void ShowResult(Ctx& c, CPopReport& report, const CString& caption, Compute compute)
{
    std::vector<int> base;
    CPop* pPop = SamplePopulation(c, base);
    if (!pPop)
        return;
    CPopQuietHandler handler;
    long long nPeak = 0;
    if (!compute(handler, *pPop, base, nPeak).IsEmpty() || report.HasError())
        return;
    ShowPopAnalysisResult(c.pParent, caption + " - Results", *pPop, report, FormatPopResultSummary(report),
                          FormatPopResultNotes(report.m_notes, nPeak));
}

void ShowKeyMetrics(Ctx& c)
{
    CPopReport_KeyMetrics report;
    ShowResult(c, report, "Key Metrics",
               [&](CPopResponsivenessHandler& handler, CPop& pop, std::vector<int>& base, long long&) {
                   const SAnalysisParameters parameters;
                   CPopIndividualsRequest request;
                   request.m_pChosen = base.data();
                   request.m_nChosen = static_cast<int>(base.size());
                   request.m_geneDrop = parameters.geneDrop;
                   ComputeKeyMetrics(report, handler, pop, request, parameters.K);
                   return CString();
               });
}

void ShowRelationshipMatrix(Ctx& c)
{
    CPopReport_RelationshipMatrix report;
    ShowResult(c, report, "Relationship Matrix",
               [&](CPopResponsivenessHandler& handler, CPop& pop, std::vector<int>& base, long long&) {
                   const CPopGens ancestors, descendants{0, CPopGens::kindNone, 1};
                   CPopRelationshipRequest request;
                   request.m_pChosen = base.data();
                   request.m_nChosen = static_cast<int>(base.size());
                   request.m_pAncestors = &ancestors;
                   request.m_pDescendants = &descendants;
                   ComputeRelationshipMatrixReport(report, handler, pop, request, nullptr, 0);
                   return CString();
               });
}

void ShowFounderContributions(Ctx& c)
{
    CPopReport_FounderContributionsMatrix report;
    ShowResult(c, report, "Founder Contributions",
               [&](CPopResponsivenessHandler& handler, CPop& pop, std::vector<int>& base, long long& nPeak) {
                   return RunPopFounderReport(report, handler, pop, base, CPopGens(), SAnalysisParameters().geneDrop,
                                              nPeak);
               });
}

// The analysis dialog's View list: the chosen individuals alone, without details.
void ShowChosenIndividuals(Ctx& c)
{
    std::vector<int> base;
    if (CPop* pPop = SamplePopulation(c, base))
        ShowPopIndividualsList(c.pParent, "Breeding Pool", *pPop, base, 1);
    else
        ADD_FAILURE() << "the sample database gave no population";
}

// The prospective matings by inbreeding over every animal, ranked as the pairings analysis
// ranks them, and shown as it shows them: the list, or the dams by sires matrix. What kept the
// window from coming up, if anything.
const char* ShowProspectiveMatings(Ctx& c, bool bMatrix)
{
    std::vector<int> base;
    CPop* pPop = SamplePopulation(c, base);
    if (!pPop)
        return "the sample database gave no population";
    CPopReferenceDate reference;
    reference.SetToday();
    const int nReference = reference.GetReferencePoint();
    CPopRecordFetchCounter counter(&c.doc, 100);
    CPopProspectiveParents parents;
    if (!SelectPopProspectiveParents(counter, *pPop, base, CPopPairingsFocus(), nullptr, nReference, parents)
             .IsEmpty() ||
        parents.m_fathers.empty() || parents.m_mothers.empty())
        return "the sample animals gave no prospective fathers and mothers";
    CPopQuietHandler handler;
    CPopPairingRequest request;
    if (!PreparePopPairingRequest(handler, *pPop, EPopPairingsAnalysis::byInbreeding, base, parents, {}, {}, CPopGens(),
                                  request)
             .IsEmpty())
        return "the pairings request could not be prepared";
    // The analysis's preferences and settings as the program keeps them, the completeness
    // threshold lowered in them as its message says: the sample pedigrees are short.
    const SAnalysisParameters parameters;
    CPopReproductiveValueWeights weights;
    ResetReproductiveValueWeights(weights);
    ParseReproductiveValueWeights(weights, parameters.prefs.m_strReproductiveWeightDefaults, IsPopYearMode());
    CPopPairingSettings settings;
    settings.Load();
    settings.m_nLimitPCI = 0;
    CPopReport_PairingsByInbreeding report;
    int K = parameters.K;
    FindProspectiveMatingsByInbreeding(report, handler, *pPop, request, K, weights, nReference, settings);
    if (report.HasError())
        return "the ranking found no prospective matings";
    const CString caption = "Prospective Matings by Inbreeding - Results";
    const CString summary = FormatPopResultSummary(report);
    if (!bMatrix) {
        CPopDisplayVectorGizmo_PairingsReport gizmo(*pPop);
        gizmo.SetPairingsReport(report);
        CPopDisplayVectorDlg dlg(TRUE, "PDD_PBYF_LIST", "PopMatingListDlg", gizmo, c.pParent);
        dlg.SetCaption(caption);
        dlg.SetSummaryText(summary);
        dlg.DoModal();
        return nullptr;
    }
    CPopReport_PairingsMatrix matrix;
    ComputePairingsMatrix(matrix, handler, *pPop, report);
    if (matrix.HasError())
        return "the matrix of the prospective matings could not be made";
    CPopDisplayMatrixGizmo_PairingsMatrixReport gizmo(*pPop, matrix);
    CPopDisplayMatrixDlg_Asymmetric dlg("PDD_PBYF_MATRIX", "PopMatingMatrixDlg", gizmo, c.pParent);
    dlg.SetCaption(caption);
    dlg.SetSummaryText(summary);
    dlg.DoModal();
    return nullptr;
}

void ShowProspectiveMatingsOrSay(Ctx& c, bool bMatrix)
{
    if (const char* why = ShowProspectiveMatings(c, bMatrix))
        ADD_FAILURE() << "no prospective matings window: " << why;
}

}  // namespace

std::vector<SDialogMaker> ToolkitDialogMakers()
{
    return {
        // The lookup lists' choice of one name, as the lookup chooser asks it.
        {"CListDlg",
         [](Ctx&) {
             CListDlg dlg(IDD_LIST);
             dlg.SetCaption("Choose a Lookup List");
             dlg.m_strings.Add("Breeds");
             dlg.m_strings.Add("Colours");
             dlg.m_strings.Add("Titles");
             dlg.DoModal();
         }},
        {"CDynDataDlg", AskPrintQuestions},
        // Replace Link's choice of the record that takes over the links of the first animal.
        {"CEntNoSelectDlg",
         [](Ctx& c) {
             if (CReg::ReplacementPicker())
                 CReg::ReplacementPicker()(&c.Reg(breg_animals), c.First(breg_animals),
                                           "Please select the animal that is to replace existing links.");
         }},
        // Send E-mail's list of the contacts with an e-mail address, as the database's command
        // makes it (the command itself is not run: it writes mail after OK). The sample contact
        // has no address: it is given one for the while.
        {"CRegIndexDlg",
         [](Ctx& c) {
             CReg& contacts = c.Reg(breg_contacts);
             const int nContact = c.First(breg_contacts);
             auto edit = [&](auto&& change) {
                 CRegDocBatch batch(&c.doc);
                 CEnt* pContact = contacts.BeginEditEnt(nContact);
                 change(*pContact);
                 contacts.StoreEditedEnt(pContact);
                 batch.Commit();
             };
             const BOOL bHadNone = contacts.GetEnt(nContact)->IsFieldEmpty(c_stremail_email);
             const CString before = bHadNone ? CString() : contacts.GetEnt(nContact)->GetTextFieldVal(c_stremail_email);
             edit([](CEnt& e) { e.SetTextFieldVal(c_stremail_email, "jane.ashworth@example.com"); });
             Modal<CRegIndexDlg>(IDD_SEND_EMAIL_PICKER, c.pParent, contacts.FindIndex("s-c-withemailaddresses-byname"),
                                 0);
             edit([&](CEnt& e) {
                 if (bHadNone)
                     e.ClearFieldVal(c_stremail_email);
                 else
                     e.SetTextFieldVal(c_stremail_email, before);
             });
         }},
        // Restrict Parents of a prospective matings analysis over the whole register.
        {"CPopPairingsAnalysisParentFilterDataDlg",
         [](Ctx& c) {
             CPopPairingsAnalysisParentFilterDataDlg dlg(IDD_POP_RESTRICT_PARENTS, &c.Reg(breg_animals), c.pParent);
             dlg.m_strHeader = "Restrict the prospective parents as follows";
             dlg.DoModal();
         }},
        {"CPopDisplayVectorDlg", ShowKeyMetrics},
        {"CPopDisplayMatrixDlg_Symmetric", ShowRelationshipMatrix},
        {"CPopDisplayMatrixDlg_Asymmetric", ShowFounderContributions},
        {"ChosenIndividualsList", ShowChosenIndividuals, true},
        {"ProspectiveMatingsList", [](Ctx& c) { ShowProspectiveMatingsOrSay(c, false); }, true},
        {"ProspectiveMatingsMatrix", [](Ctx& c) { ShowProspectiveMatingsOrSay(c, true); }, true},
    };
}

std::vector<SDialogException> ToolkitDialogExceptions()
{
    return {
        {"CDiscoverControlMetricsDlg",
         "a hidden window the toolkit makes once at start to measure its controls; it is never shown"},
    };
}
