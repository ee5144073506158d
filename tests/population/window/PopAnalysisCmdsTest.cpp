// The record view's population analysis commands over a breeding database shown in its
// register pane: when they are enabled, the population they build, the building's questions
// and the saved inputs; the dialogs are stood in for by a scripted host.
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"

#include "resources/population/ids/PopulationCommands.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/Pop.h"
#include "population/window/PopAnalysisCmds.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/registers/window/RecordViewCmdFixture.h"

#include <gtest/gtest.h>

namespace {

const UINT kAllCommands[] = {ID_POP_EFFECTIVE_ANCESTORS,    ID_POP_FOUNDER_CONTRIBUTIONS,
                             ID_POP_GENE_DIVERSITY_METRICS, ID_POP_FOUNDER_GENOME_UNIQUENESSES,
                             ID_POP_FOUNDER_METRICS,        ID_POP_KEY_METRICS,
                             ID_POP_RELATIONSHIP_MATRIX,    ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS,
                             ID_POP_PAIRINGS_BY_INBREEDING, ID_POP_PAIRINGS_BY_INFLUENCE};

bool IsPairings(UINT id)
{
    return id == ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS || id == ID_POP_PAIRINGS_BY_INBREEDING ||
           id == ID_POP_PAIRINGS_BY_INFLUENCE;
}

// The analysis dialog as the commands see it: it records the population it was given and
// closes with the answer set, after changing the ancestor generations.
struct CScriptedDialog : CPopAnalysisDlgHost {
    static inline CPop* s_pPop = nullptr;
    static inline INT_PTR s_nAnswer = IDCANCEL;
    static inline int s_nRuns = 0;
    CPopAnalysisDialogInputs m_inputs;
    CString SetPopulation(CPop* pPop, const CString& buildError, const CString&) override
    {
        s_pPop = pPop;
        return buildError;
    }
    CPopAnalysisDialogInputs& GetInputs() override { return m_inputs; }
    INT_PTR DoModal() override
    {
        ++s_nRuns;
        m_inputs.m_ancestors = {0, CPopGens::kindSpecific, 4};
        return s_nAnswer;
    }
};
std::unique_ptr<CPopAnalysisDlgHost> MakeScripted(UINT, CRegView&, CRegIndex*, int)
{
    return std::make_unique<CScriptedDialog>();
}

class PopAnalysisCmdsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        InstallPopulationAnalysisCmds();
    }
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_sire = AddTestAnimal(m_doc, "Sire", 1);
        m_dam = AddTestAnimal(m_doc, "Dam", 0);
        AddTestAnimal(m_doc, "Pup", 0, m_sire, m_dam);
        MakeRegisterPane(m_doc, m_frame, m_manager);
    }
    void TearDown() override
    {
        PopAnalysisDialogs() = nullptr;
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    CRegView& View(int nReg) { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(nReg)); }
    CRegView& Animals()
    {
        CRegView& view = View(breg_animals);
        if (!IsEntryNo(view.GetSelectedEnt()))
            view.GetList().SelectEnt(m_sire);
        return view;
    }
    CString SavedAncestors() { return m_doc.GetSettings()->GetRegString(1, "pop_ancgens", "(none)"); }

    CPvDoc m_doc;
    CPvTestHost m_host;
    int m_sire = 0, m_dam = 0;
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};

}  // namespace

TEST_F(PopAnalysisCmdsTest, EnabledWithASelectedRecordOfTheRightRegister)
{
    CRegView& animals = Animals();
    ASSERT_TRUE(IsEntryNo(animals.GetSelectedEnt()));
    for (UINT id : kAllCommands) {
        std::unique_ptr<CCmdBase> pCmd = NewRegViewCmd(animals, id);
        ASSERT_NE(pCmd, nullptr) << id;
        EXPECT_TRUE(pCmd->IsEnabled()) << id;
    }
    // No record selected (the matings have none yet): all greyed.
    CRegView& matings = View(breg_matings);
    ASSERT_FALSE(IsEntryNo(matings.GetSelectedEnt()));
    for (UINT id : kAllCommands)
        EXPECT_FALSE(NewRegViewCmd(matings, id)->IsEnabled()) << id;
    // A mating selected: the individuals analyses only.
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = m_doc.GetReg(breg_matings)->NewEnt();
        const int n = e->GetEntryNo();
        m_doc.GetReg(breg_matings)->AddNewEnt(e);
        batch.Commit();
        CReg& reg = *m_doc.GetReg(breg_matings);
        if (!reg.FindIndex("")) {
            auto* pMain = new CRegIndex(&reg);
            pMain->m_matchData.m_nMode = 1;
            reg.AddIndex(pMain, 1);
        }
        reg.FindIndex("")->Rebuild();
        matings.Refresh();
        matings.GetList().SelectEnt(n);
    }
    ASSERT_TRUE(IsEntryNo(matings.GetSelectedEnt()));
    for (UINT id : kAllCommands)
        EXPECT_EQ(!IsPairings(id), bool(NewRegViewCmd(matings, id)->IsEnabled())) << id;
    // Another register: none.
    CRegView& contacts = View(breg_contacts);
    for (UINT id : kAllCommands)
        EXPECT_FALSE(NewRegViewCmd(contacts, id)->IsEnabled()) << id;
}

// Without the dialogs (the commands alone) the command still builds the document's population,
// asks nothing and saves nothing.
TEST_F(PopAnalysisCmdsTest, WithoutTheDialogsThePopulationIsBuiltAndNothingSaved)
{
    CMessageBoxScript script;
    std::unique_ptr<CCmdBase> pCmd = NewRegViewCmd(Animals(), ID_POP_PAIRINGS_BY_INBREEDING);
    EXPECT_TRUE(pCmd->ExecuteIfEnabled());
    EXPECT_TRUE(script.GetAsked().empty());
    CString text;
    CPop* pPop = GetPvDocPop(m_doc, text);
    ASSERT_NE(pPop, nullptr);
    EXPECT_EQ(pPop->GetCount(), 3);
    EXPECT_EQ(SavedAncestors(), "(none)");
}

// OK saves the dialog's inputs, Cancel keeps the saved ones; every analysis of the database
// gets the one population.
TEST_F(PopAnalysisCmdsTest, OkSavesTheInputsAndCancelKeepsThem)
{
    PopAnalysisDialogs() = &MakeScripted;
    CScriptedDialog::s_nAnswer = IDCANCEL;
    CScriptedDialog::s_nRuns = 0;
    NewRegViewCmd(Animals(), ID_POP_KEY_METRICS)->ExecuteIfEnabled();
    EXPECT_EQ(CScriptedDialog::s_nRuns, 1);
    EXPECT_EQ(SavedAncestors(), "(none)");
    CPop* pFirst = CScriptedDialog::s_pPop;
    ASSERT_NE(pFirst, nullptr);
    CScriptedDialog::s_nAnswer = IDOK;
    NewRegViewCmd(Animals(), ID_POP_FOUNDER_METRICS)->ExecuteIfEnabled();
    EXPECT_EQ(CScriptedDialog::s_pPop, pFirst);
    EXPECT_NE(SavedAncestors(), "(none)");
    EXPECT_NE(SavedAncestors().Find("4"), -1);
}

// No to a question of the building: "Operation cancelled." in an error box, no dialog, nothing
// saved.
TEST_F(PopAnalysisCmdsTest, NoToABuildingQuestionCancels)
{
    // A pup whose recorded father is a female: the building asks whether to go on.
    AddTestAnimal(m_doc, "Odd", 1, m_dam, m_dam);
    PopAnalysisDialogs() = &MakeScripted;
    CScriptedDialog::s_nRuns = 0;
    CScriptedDialog::s_nAnswer = IDOK;
    CMessageBoxScript script({IDNO, IDOK});
    NewRegViewCmd(Animals(), ID_POP_RELATIONSHIP_MATRIX)->ExecuteIfEnabled();
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_EQ(script.GetAsked()[1].text, "Operation cancelled.");
    EXPECT_EQ(CScriptedDialog::s_nRuns, 0);
    EXPECT_EQ(SavedAncestors(), "(none)");
}
