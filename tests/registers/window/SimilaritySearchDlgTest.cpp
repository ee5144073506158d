// The similarity search as the user runs it: the dialog's defaults and checks, what is
// remembered, the results dialog and the entries given back.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/RecordViewDialogs.h"
#include "resources/toolkit/ids/TextPrintDialog.h"

#include "database/RegDocSettings.h"
#include "fields/window/FieldCombo.h"
#include "registers/BulkChange.h"
#include "registers/window/SimilaritySearchDlg.h"

#include "ui/print/TextPrintDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

class SimilaritySearchDlgTest : public ::testing::Test {
protected:
    void SetUp() override { m_entries = m_doc.AddNames({"Rosemary", "Rosemarie", "rosemary", "Pepper"}); }
    CNamedRecordsDoc m_doc;
    std::vector<int> m_entries;
    CRegDocSettings m_settings;
};

}  // namespace

TEST_F(SimilaritySearchDlgTest, SearchesReportsAndRemembers)
{
    CMessageBoxScript boxes;
    boxes.Answer(IDOK);
    CString report;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        auto& dlg = dynamic_cast<CSimilaritySearchDlg&>(d);
        // The kind has no common fields: the box is off and the first text field is chosen.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_SIMILARITY_COMMON_ONLY)));
        EXPECT_EQ(dlg.m_params.m_field, TK_NAME);
        TypeInto(d, IDC_SIMILARITY_TEXT, "Rosemary");
        // A threshold below 5 is refused and the dialog stays open.
        TypeInto(d, IDC_SIMILARITY_THRESHOLD, "3");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(boxes.GetAsked()[0].text, "A percentage between 5 and 100 is expected.");
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        TypeInto(d, IDC_SIMILARITY_THRESHOLD, "30");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    steps.Add([&](CMyDialog& d) {
        EXPECT_EQ(d.GetCaption(), CString("Similarity Search Results"));
        report = dynamic_cast<CTextPrintDlg&>(d).GetText();
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    const CSignedDWordVector found = RunSimilaritySearch(m_doc.Reg(), nullptr, nullptr, ENTRY_NONE, &m_settings);
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    // The exact text is skipped; the one differing in case scores 100 and comes first.
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(found.GetAt(0), m_entries[2]);
    EXPECT_EQ(found.GetAt(1), m_entries[1]);
    EXPECT_EQ(report.Left(report.Find('\r')), "2 matches found:");
    EXPECT_NE(report.Find("\r\n100% - "), -1);

    CSimilaritySearchParams remembered;
    ASSERT_TRUE(remembered.LoadFromString(m_settings.GetSimilaritySearchData(0)));
    EXPECT_EQ(remembered.m_strText, "Rosemary");
    EXPECT_EQ(remembered.m_threshold, CDecimal::Constant(30));
}

TEST_F(SimilaritySearchDlgTest, CancelOrNoMatchGivesNothing)
{
    m_settings.SetSimilaritySearchData(0, "kept");
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        EXPECT_EQ(RunSimilaritySearch(m_doc.Reg(), nullptr, nullptr, ENTRY_NONE, &m_settings).GetCount(), 0);
        // Only OK stores the choices.
        EXPECT_EQ(m_settings.GetSimilaritySearchData(0), "kept");
    }
    CMessageBoxScript boxes;
    boxes.Answer(IDOK);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        TypeInto(d, IDC_SIMILARITY_TEXT, "Q");  // one letter holds no pair
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    // The selected record's text is not filled in for a kind without a preferred field.
    EXPECT_EQ(RunSimilaritySearch(m_doc.Reg(), nullptr, nullptr, m_entries[3], nullptr).GetCount(), 0);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "No similarity matches were found.");
    EXPECT_EQ(steps.GetExtraCount(), 0u);
}

TEST_F(SimilaritySearchDlgTest, TheSelectedNameReplacesTheRememberedText)
{
    // The kind asks for its name to be searched as the animals do.
    CEntConfig& kind = GetTestKindConfig();
    struct SRestore {
        CEntConfig& c;
        ~SRestore()
        {
            c.m_similarityField = invalid;
            c.m_bSimilarityOfSelected = FALSE;
        }
    } restore{kind};
    kind.m_similarityField = TK_NAME;
    kind.m_bSimilarityOfSelected = TRUE;
    CSimilaritySearchParams old;
    old.m_field = a_str_name;
    old.m_strText = "Old text";
    m_settings.SetSimilaritySearchData(0, old.SaveToString());
    CString shown;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        d.GetDlgItemText(IDC_SIMILARITY_TEXT, shown);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    RunSimilaritySearch(m_doc.Reg(), nullptr, nullptr, m_entries[1], &m_settings);
    EXPECT_EQ(shown, "Rosemarie");
}

TEST_F(SimilaritySearchDlgTest, TheCommandOffersToTagTheLocatedRecords)
{
    m_doc.SetSettings(new CRegDocSettings);
    CDialogSteps steps;
    for (int run = 0; run < 2; ++run) {
        steps.Add([](CMyDialog& d) {
            TypeInto(d, IDC_SIMILARITY_TEXT, "Rosemary");
            TypeInto(d, IDC_SIMILARITY_THRESHOLD, "30");
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        });
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK)); });
    }
    {
        // No to the offer: nothing is tagged.
        CMessageBoxScript boxes({IDNO});
        EXPECT_EQ(RunSimilaritySearchCommand(m_doc.Reg(), nullptr, nullptr, ENTRY_NONE).GetCount(), 2);
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(boxes.GetAsked()[0].text, "Would you like to tag the located records?");
        EXPECT_EQ(m_doc.Reg().CountTagged(REG_TAGS_ALL), 0);
    }
    // Yes, with the active tags: both located records are tagged and the count is told.
    CMessageBoxScript boxes({IDYES, IDYES, IDOK});
    RunSimilaritySearchCommand(m_doc.Reg(), nullptr, nullptr, ENTRY_NONE);
    const DWORD active = m_doc.Reg().m_dwActiveTags;
    EXPECT_EQ(m_doc.Reg().GetEntTagBits(m_entries[1]) & active, active);
    EXPECT_EQ(m_doc.Reg().GetEntTagBits(m_entries[2]) & active, active);
    EXPECT_EQ(m_doc.Reg().GetEntTagBits(m_entries[0]) & active, 0u);
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_EQ(boxes.GetAsked()[2].text, "2 Cavies tagged.");
}

TEST_F(SimilaritySearchDlgTest, TheChosenScopeLimitsTheSearch)
{
    CRegIndex& index = m_doc.AddNameIndex("byname", {TK_NAME});
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_SIMILARITY_SCOPE));
        ASSERT_GT(pCombo->GetCount(), 1);
        // At first the records of the index.
        EXPECT_EQ(int(pCombo->GetItemData(pCombo->GetCurSel())), int(CMultipleEntryScope::scopeIndex));
        ASSERT_TRUE(SelectComboItemByData(*pCombo, CMultipleEntryScope::scopeSelected));
        TypeInto(d, IDC_SIMILARITY_TEXT, "Rosemary");
        TypeInto(d, IDC_SIMILARITY_THRESHOLD, "30");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK)); });
    const CSignedDWordVector found = RunSimilaritySearch(m_doc.Reg(), nullptr, &index, m_entries[1], nullptr);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found.GetAt(0), m_entries[1]);
}
