// The population is built once and its results are exported long after: a pup whose parents lie
// in a damaged cluster, itself in a sound one, gives results whose export reads nothing of the
// registers, yet its saved message warns of the damaged records the population was built from
// and names them. The file holds the results alone; a sound database gets the plain message.
// The result dialogs show the same warning below their notes.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/DialogDriver.h"

#include "resources/population/ids/PopResults.h"

#include "registers/Cluster.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/Pop.h"
#include "population/PopKeyMetrics.h"
#include "population/PopMatrixReport.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"
#include "population/PopResultExport.h"
#include "population/window/PopResultDisplay.h"
#include "population/window/PopResultExportCmd.h"
#include "population/window/PopResultListDlg.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/registers/RegTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The individuals of the population by name, as its results list them: read from the
// population alone.
class CPopNames : public CPopExportTable {
public:
    explicit CPopNames(const CPop& pop) : m_pop(pop) {}
    int GetRowCount() const override { return m_pop.GetCount(); }
    int GetColumnCount() const override { return 1; }
    bool HasHeadings() const override { return true; }
    CString GetHeadingText(int) const override { return "Name"; }
    CString GetCellText(int row, int) const override { return m_pop.GetName(row + 1); }

private:
    const CPop& m_pop;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DamagedPopulationExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_folder = std::string(std::getenv("PEDIVAR_TEST_ROOT")) + "/damaged-population";
        std::filesystem::create_directories(m_folder);
        CPvDoc doc;
        MakeEmptyDatabase(doc, m_host);
        const auto [sire, dam] = AddParentsFillingFirstCluster(doc);
        ASSERT_EQ(AddTestAnimal(doc, "Pup", 1, sire, dam), CCluster::nSlots);
        ASSERT_TRUE(SaveSoundAndDamagedCopies(doc, breg_animals, Good(), Damaged()));
    }
    // Opens the damaged or the sound copy, the repair declined, and builds its population;
    // nullptr when either fails.
    CPop* OpenPopulation(CPvDoc& doc, bool bDamaged)
    {
        doc.SetHost(&m_host);
        {
            CMessageBoxScript script({IDNO});
            if (!doc.OnOpenDocument(bDamaged ? Damaged() : Good()))
                return nullptr;
        }
        CString buildText;
        CMessageBoxScript quiet;
        return GetPvDocPop(doc, buildText);
    }
    CString Good() const { return (m_folder + "/good.vdb").c_str(); }
    CString Damaged() const { return (m_folder + "/damaged.vdb").c_str(); }

    std::string m_folder;
    CPvTestHost m_host;
};

}  // namespace

TEST_F(DamagedPopulationExportTest, AnExportOfResultsNamesTheDamagedRecordsThePopulationWasBuiltFrom)
{
    std::string sound;
    for (const bool bDamaged : {false, true}) {
        SCOPED_TRACE(bDamaged ? "damaged" : "sound");
        CPvDoc doc;
        CPop* pPop = OpenPopulation(doc, bDamaged);
        ASSERT_NE(pPop, nullptr);
        ASSERT_GT(pPop->FindAnimal(CCluster::nSlots), 0) << "the pup is in the population";

        const std::string path = m_folder + (bDamaged ? "/damaged.csv" : "/sound.csv");
        AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
            if (d.GetKind() == CDialogDriver::FileSave) {
                d.SetFileName(path.c_str());
                d.Click(IDOK);
            }
        });
        CMessageBoxScript script({IDOK});
        const CPopNames table(*pPop);
        const BOOL bSaved = RunPopResultExport(nullptr, *pPop, table, "Key Metrics", "");
        AfxSetDialogDriverHook(before);
        ASSERT_TRUE(bSaved);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        const CString text = script.GetAsked()[0].text;
        const CString saved = CString("3 rows saved to '") + path.c_str() + "'.";
        if (!bDamaged) {
            EXPECT_EQ(text, saved);
            EXPECT_EQ(script.GetAsked()[0].nType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
            sound = ReadAll(path);
            continue;
        }
        EXPECT_EQ(text.Find(saved + "\n\nWarning: "), 0) << text.GetString();
        EXPECT_NE(text.Find("damaged records were read for the population these results come from"), -1)
            << text.GetString();
        EXPECT_NE(text.Find(doc.GetReg(breg_animals)->GetTitle() + ": 0 (Old Sire), 1 (Old Dam)"), -1)
            << text.GetString();
        EXPECT_EQ(text.Find("(Pup)"), -1) << text.GetString();
        EXPECT_EQ(script.GetAsked()[0].nType & MB_ICONMASK, UINT(MB_ICONWARNING));
        // The file holds the results as the sound database gives them, and no warning.
        EXPECT_EQ(ReadAll(path), sound);
    }
}

// Each result dialog (the analyses' list and both matrices, the prospective matings' list)
// shows the warning that names the damaged parents the population was built from, in its own
// text under the notes, clear of the notes, the result window and the buttons; the pup's sound
// record is not named. A sound database's dialog shows no warning.
TEST_F(DamagedPopulationExportTest, TheResultDialogsOfADamagedPopulationShowTheWarningThatNamesThem)
{
    struct SCase {
        LPCTSTR name;
        std::function<std::unique_ptr<CPopReport>(CPop&, const int (&)[3])> make;
    };
    const SCase cases[] = {
        {"list",
         [](CPop&, const int(&pids)[3]) -> std::unique_ptr<CPopReport> {
             auto report = std::make_unique<CPopReport_KeyMetrics>();
             const int f = report->AddColumn(CPopReport_KeyMetrics::colF, CPopReport_List::kindFloat);
             for (const int pid : pids)
                 report->SetRowValue(report->AddIndividualRow(pid), f, 0.25f);
             return report;
         }},
        {"symmetric matrix",
         [](CPop& pop, const int(&pids)[3]) -> std::unique_ptr<CPopReport> {
             auto report = std::make_unique<CPopReport_RelationshipMatrix>();
             report->m_pPop = &pop;
             report->m_axis.SetIdentifiers(std::vector<int>(pids, pids + 3));
             report->m_axis.SortIdentifierPairs();
             EXPECT_TRUE(report->m_cells.Allocate(3));
             return report;
         }},
        {"asymmetric matrix",
         [](CPop& pop, const int(&pids)[3]) -> std::unique_ptr<CPopReport> {
             auto report = std::make_unique<CPopReport_FounderContributionsMatrix>();
             report->m_pPop = &pop;
             EXPECT_TRUE(report->SetUpSinglevaluedMatrix(1, 1, &pids[2], 1, pids, 2));
             report->SetCellValue(1, 1, 1, 0.5);
             report->SetCellValue(1, 2, 1, 0.5);
             return report;
         }},
        {"prospective matings list",
         [](CPop& pop, const int(&pids)[3]) -> std::unique_ptr<CPopReport> {
             auto report = std::make_unique<CPopReport_Pairings>();
             const int ranking = report->AddColumn(55, CPopReport_List::kindFloat);
             report->AddColumnGroup(1, 0, POP_COLUMN_GROUP_FIXED);
             report->AddSortKey(1, 0);
             report->BeginPairings(pop, ranking, false, 10);
             bool isNew;
             const int sire = report->FindOrAddSire(pids[0], isNew);
             const int dam = report->FindOrAddDam(pids[1], isNew);
             report->SetRowValue(report->AddPairing(sire, dam), ranking, 0.5f);
             report->EndPairings(pop);
             EXPECT_FALSE(report->HasError());
             return report;
         }},
    };
    for (const bool bDamaged : {false, true}) {
        CPvDoc doc;
        CPop* pPop = OpenPopulation(doc, bDamaged);
        ASSERT_NE(pPop, nullptr);
        const int pids[3] = {pPop->FindAnimal(0), pPop->FindAnimal(1), pPop->FindAnimal(CCluster::nSlots)};
        for (const SCase& c : cases) {
            SCOPED_TRACE(testing::Message() << (bDamaged ? "damaged " : "sound ") << c.name);
            std::unique_ptr<CPopReport> report = c.make(*pPop, pids);
            bool ran = false;
            CDialogSteps steps({[&](CWnd& d) {
                ran = true;
                CWnd* pWarning = d.GetDlgItem(IDC_POP_RESULT_WARNING);
                ASSERT_NE(pWarning, nullptr);
                auto rectOf = [&d](UINT id) {
                    CRect rect;
                    d.GetDlgItem(id)->GetWindowRect(&rect);
                    d.ScreenToClient(&rect);
                    return rect;
                };
                if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
                    d.RenderToPng(CString(folder) + "/PopResultWarning-" + (bDamaged ? "damaged-" : "sound-") + c.name +
                                  ".png");
                if (!bDamaged) {
                    EXPECT_FALSE(pWarning->IsWindowVisible());
                    EXPECT_LE(rectOf(IDC_POP_RESULT_SPLITTER).bottom, rectOf(IDC_POP_RESULT_SUMMARY).top);
                    return;
                }
                ASSERT_TRUE(pWarning->IsWindowVisible());
                CString text;
                pWarning->GetWindowText(text);
                EXPECT_EQ(text.Find("Warning: "), 0) << text.GetString();
                EXPECT_NE(text.Find("damaged records were read for the population these results come from"), -1)
                    << text.GetString();
                EXPECT_NE(text.Find(doc.GetReg(breg_animals)->GetTitle() + ": 0 (Old Sire), 1 (Old Dam)"), -1)
                    << text.GetString();
                EXPECT_EQ(text.Find("(Pup)"), -1) << text.GetString();
                // Stacked in order, none over another: the result window, the summary, the
                // notes, the warning and the buttons.
                const CRect warning = rectOf(IDC_POP_RESULT_WARNING);
                EXPECT_LE(rectOf(IDC_POP_RESULT_SPLITTER).bottom, rectOf(IDC_POP_RESULT_SUMMARY).top);
                EXPECT_LE(rectOf(IDC_POP_RESULT_SUMMARY).bottom, rectOf(IDC_POP_RESULT_NOTES).top);
                EXPECT_LE(rectOf(IDC_POP_RESULT_NOTES).bottom, warning.top);
                EXPECT_LE(warning.bottom, rectOf(IDC_POP_RESULT_EXPORT).top);
                EXPECT_GE(warning.Height(), 3 * rectOf(IDC_POP_RESULT_SUMMARY).Height() / 2);
            }});
            if (auto* pPairings = dynamic_cast<CPopReport_Pairings*>(report.get())) {
                // As the prospective matings dialog shows its results.
                CPopDisplayVectorGizmo_PairingsReport gizmo(*pPop);
                gizmo.SetPairingsReport(*pPairings);
                CPopDisplayVectorDlg dlg(TRUE, "PDD_TEST_DAMAGED_PAIRINGS", "", gizmo);
                dlg.SetSummaryText("1 mating");
                dlg.SetNotesText("Calculated from 3 animals.");
                dlg.DoModal();
            } else {
                ShowPopAnalysisResult(nullptr, "Results", *pPop, *report, "3 animals", "Calculated from 3 animals.");
            }
            EXPECT_TRUE(ran);
        }
    }
}
