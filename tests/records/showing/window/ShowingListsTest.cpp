// The show window's choice lists in a breeding database: the combo boxes offer the database's
// placings, class types, kinds of show and statuses, and a name the list lacks stays the record's.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "database/RegDocBatch.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/RegisterNumbers.h"
#include "records/showing/ShowingEnt.h"
#include "records/showing/window/ShowingEntSheet.h"
#include "records/showing/window/ShowingKindWindows.h"
#include "records/showing/window/ShowingLists.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {
// Returns the entries in list order, copied as strings so they outlive the window. dynamic_cast
// passes a null on, so a missing control or one of another type gives an empty vector, not a
// crash.
std::vector<CString> ComboTexts(CWnd& page, int nIDC)
{
    std::vector<CString> texts;
    auto* pBox = dynamic_cast<CMyComboBox*>(page.GetDlgItem(nIDC));
    if (!pBox)
        return texts;
    for (int i = 0; i < pBox->GetCount(); ++i) {
        CString text;
        pBox->GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

bool Has(const std::vector<CString>& texts, LPCTSTR psz)
{
    return std::find(texts.begin(), texts.end(), CString(psz)) != texts.end();
}

TEST(ShowingListsTest, TheComboBoxesOfferTheDatabasesShowListsAndKeepTheRecordsOwnName)
{
    RegisterEntKindWindows(GetShowingKindWindows());
    InstallEntDlgRunner();
    CPvTestHost host;
    CPvDoc doc;
    doc.SetHost(&host);
    {
        // The script lives just as long as the creation of the document; the braces end it before
        // any record is made.
        CMessageBoxScript script;
        doc.OnNewDocument();
    }
    CReg& shows = *doc.GetReg(breg_showings);
    int n = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = shows.NewEnt();
        e->SetTextFieldVal(s_str_showname, "County Show");
        e->SetDateFieldVal(s_date_show, 2026, 5, 2);
        e->SetTextFieldVal(s_str_classname, "Open");
        e->SetTextFieldVal(s_str_showkind, "Garden Party");
        // The number is read before the record is handed to AddNewEnt; from then on the test
        // reaches the record by number, not through e.
        n = e->GetEntryNo();
        shows.AddNewEnt(e);
        batch.End(1, 0, 0);
    }

    CStringArray placings;
    GetShowingListNames(shows.GetEnt(n), slist_placings, placings);
    ASSERT_EQ(placings.GetSize(), 12);
    EXPECT_EQ(placings[0], "1st");

    std::vector<CString> kinds, statuses, types, results;
    // The step runs inside EditEntViaDlg, while the window is up, so it has to be set up
    // beforehand. It fills vectors declared outside it, which the checks read once the window has
    // closed.
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
        kinds = ComboTexts(sheet.m_simplified, IDC_SHOWING_KIND);
        statuses = ComboTexts(sheet.m_simplified, IDC_SHOWING_STATUS);
        types = ComboTexts(sheet.m_simplified, IDC_SHOWING_TYPE);
        // A property page normally gets its window when it is first shown, so the results page is
        // activated and messages are pumped before its combo box is read.
        sheet.SetActivePage(&sheet.m_results);
        AfxPumpFor(10);
        results = ComboTexts(sheet.m_results, IDC_SHOWING_PLACING);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    shows.EditEntViaDlg(n, FALSE, 0, nullptr, nullptr, ssf_simplified);
    // If the step had not run, all four vectors would be empty and the EXPECT_FALSE at the end
    // would pass without testing anything.
    ASSERT_EQ(steps.GetDone(), 1u);
    EXPECT_TRUE(Has(kinds, "National"));
    EXPECT_TRUE(Has(kinds, "Garden Party"));  // the record's own, not in the list
    EXPECT_TRUE(Has(statuses, "Championship"));
    EXPECT_TRUE(Has(types, "Novice"));
    EXPECT_TRUE(Has(results, "unplaced"));
    EXPECT_FALSE(Has(types, "Championship"));  // each box its own list
}
}  // namespace
