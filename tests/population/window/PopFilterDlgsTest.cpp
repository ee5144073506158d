// The additional conditions that the filter dialogs of the analyses share, worked in each of
// them: checking the box with none set asks for them at once and clears the box again when none
// are given; conditions chosen are summarised and enable Edit; Edit cancelled or the box cleared
// keeps them; OK hands the text back with the box's bit.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopPairingsDialogs.h"
#include "resources/population/ids/PopulationDialogs.h"
#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/storage/ids/FieldEditors.h"

#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "fields/window/FieldEditDlgs.h"

#include "population/window/PopInputFilterDlgs.h"
#include "population/window/PopPairingsInputDlgs.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/population/window/PopDialogTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

CListBox& List(CWnd& d, UINT nID)
{
    return *static_cast<CListBox*>(d.GetDlgItem(nID));
}

// A dialog's conditions: the box, Edit, the summary, and what the summary says of none.
struct SConditions {
    UINT box, edit, text;
    CString caption, none;
};

class PopFilterDlgsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        InstallFieldEditors();
    }
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.AddAnalysisTestData();
    }

    // Works the dialog's conditions through the box, the conditions dialog and Edit (after
    // prepare, which makes them usable), then OK; the caller reads the dialog's data after.
    template <class TDlg> void Work(CScripted<TDlg>& dlg, const SConditions& c, std::function<void(CWnd&)> prepare = {})
    {
        bool bWorked = false;
        dlg.script = [&](CScripted<TDlg>& d) {
            if (prepare)
                prepare(d);
            EXPECT_STREQ(Text(d, c.text), c.none);
            EXPECT_FALSE(d.GetDlgItem(c.edit)->IsWindowEnabled());
            CDialogSteps steps;
            CString asked;
            steps.Add([&](CMyDialog& m) {
                m.GetWindowText(asked);
                Click(m, IDCANCEL);
            });
            // A condition on the first field the conditions dialog offers: "is not set".
            steps.Add([](CMyDialog& m) {
                List(m, IDC_CRITERIA_LEFT).SetCurSel(0);
                Click(m, IDC_CRITERIA_ADD);
                EXPECT_EQ(List(m, IDC_CRITERIA_RIGHT).GetCount(), 1);
                Click(m, IDOK);
            });
            steps.Add([](CMyDialog& f) {
                AfxSimulateClick(::GetDlgItem(f.m_hWnd, IDC_FIELD_MATCH_NOTSET));
                Click(f, IDOK);
            });
            steps.Add([](CMyDialog& m) { Click(m, IDCANCEL); });

            d.ClickItem(c.box);
            EXPECT_EQ(steps.GetDoneCount(), 1u);
            EXPECT_STREQ(asked, c.caption);
            EXPECT_EQ(d.IsDlgButtonChecked(c.box), BST_UNCHECKED) << "none given";
            EXPECT_FALSE(d.GetDlgItem(c.edit)->IsWindowEnabled());

            d.ClickItem(c.box);
            EXPECT_EQ(steps.GetDoneCount(), 3u);
            EXPECT_EQ(d.IsDlgButtonChecked(c.box), BST_CHECKED);
            EXPECT_TRUE(d.GetDlgItem(c.edit)->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(c.text)->IsWindowEnabled());
            const CString summary = Text(d, c.text);
            EXPECT_FALSE(summary.IsEmpty());
            EXPECT_STRNE(summary, c.none);

            // Edit cancelled keeps them; the box cleared keeps them too, and checked again it
            // asks for nothing.
            Click(d, c.edit);
            EXPECT_EQ(steps.GetDoneCount(), 4u);
            EXPECT_EQ(d.IsDlgButtonChecked(c.box), BST_CHECKED);
            EXPECT_STREQ(Text(d, c.text), summary);
            d.ClickItem(c.box);
            EXPECT_FALSE(d.GetDlgItem(c.edit)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(c.text)->IsWindowEnabled());
            d.ClickItem(c.box);
            EXPECT_EQ(steps.GetDoneCount(), 4u);
            EXPECT_TRUE(d.GetDlgItem(c.edit)->IsWindowEnabled());
            EXPECT_STREQ(Text(d, c.text), summary);
            EXPECT_EQ(steps.GetExtraCount(), 0u);
            Click(d, IDOK);
            bWorked = true;
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(bWorked);
    }

    CReg* Reg(int nReg) { return m_doc.GetReg(nReg); }

    CPvDoc m_doc;
    CPvTestHost m_host;
};

// Chosen conditions come back as a text that reads as one condition.
void ExpectOneCondition(const CString& text)
{
    CEntMatchData search;
    ASSERT_TRUE(search.FromText(text)) << text;
    EXPECT_EQ(search.GetConditionCount(), 1);
}

}  // namespace

TEST_F(PopFilterDlgsTest, AnimalsMatingsAndTrialMatingsFilterByTheirConditions)
{
    {
        CScripted<CPopAnalysisAnimalInputFilterDataDlg> dlg(nullptr, Reg(breg_animals));
        dlg.m_strName = "breeding pool";
        Work(dlg, {IDC_POP_FILTER_CONDITIONS, IDC_POP_FILTER_CONDITIONS_EDIT, IDC_POP_FILTER_CONDITIONS_TEXT,
                   "Specify additional conditions to filter the breeding pool.", "(no additional conditions set)"});
        EXPECT_TRUE(dlg.m_data.m_nFlags & CPopFilterSpec::AnimalConditions);
        ExpectOneCondition(dlg.m_data.m_strConditions);
    }
    {
        CScripted<CPopAnalysisMatingInputFilterDataDlg> dlg(nullptr, Reg(breg_matings));
        dlg.m_strName = "matings";
        Work(dlg, {IDC_POP_MFILTER_CONDITIONS, IDC_POP_MFILTER_CONDITIONS_EDIT, IDC_POP_MFILTER_CONDITIONS_TEXT,
                   "Specify additional conditions to filter the matings.", "(no additional conditions set)"});
        EXPECT_TRUE(dlg.m_data.m_nFlags & CPopFilterSpec::MatingConditions);
        ExpectOneCondition(dlg.m_data.m_strConditions);
    }
    {
        CScripted<CPopAnalysisTrialMatingInputFilterDataDlg> dlg(nullptr, Reg(breg_trialmatings));
        dlg.m_strName = "trial matings";
        Work(dlg, {IDC_POP_TFILTER_CONDITIONS, IDC_POP_TFILTER_CONDITIONS_EDIT, IDC_POP_TFILTER_CONDITIONS_TEXT,
                   "Specify conditions to filter the trial matings.", "(no conditions set)"});
        EXPECT_TRUE(dlg.m_data.m_nFlags & CPopTrialMatingFilterSpec::TrialMatingConditions);
        ExpectOneCondition(dlg.m_data.m_strConditions);
    }
}

// The influence animals' conditions work the same way once an index is chosen.
TEST_F(PopFilterDlgsTest, InfluenceAnimalsFilterByTheirConditionsOnceAnIndexIsChosen)
{
    CString animals = ExpandTerms("~Animals~");
    animals.MakeLower();
    CScripted<CPopPairingsAnalysisInfluenceDataDlg> dlg(nullptr, Reg(breg_animals), "Unwanted");
    Work(dlg,
         {IDC_POP_INFLUENCE_CONDITIONS, IDC_POP_INFLUENCE_CONDITIONS_EDIT, IDC_POP_INFLUENCE_CONDITIONS_TEXT,
          "Specify additional conditions to filter the " + animals + " with unwanted influence.",
          "(no additional conditions set)"},
         [](CWnd& d) {
             EXPECT_FALSE(d.GetDlgItem(IDC_POP_INFLUENCE_CONDITIONS)->IsWindowEnabled());
             auto& combo = *static_cast<CComboBox*>(d.GetDlgItem(IDC_POP_INFLUENCE_INDEX));
             const int item = combo.FindStringExact(-1, "Influence Unwanted");
             ASSERT_GE(item, 0);
             combo.SetCurSel(item);
             d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_INFLUENCE_INDEX, CBN_SELCHANGE), LPARAM(combo.m_hWnd));
             EXPECT_TRUE(d.GetDlgItem(IDC_POP_INFLUENCE_CONDITIONS)->IsWindowEnabled());
         });
    EXPECT_TRUE(dlg.m_data.m_nFlags & CPopInfluenceFilterSpec::InfluenceConditions);
    EXPECT_FALSE(dlg.m_data.m_strIndex.IsEmpty());
    ExpectOneCondition(dlg.m_data.m_strConditions);
}
