// The show records data entry tool driven as a user would: the shows latest first, the chosen
// show's classes, Delete Show and Delete Class removing every record of them and nothing else,
// and the buttons that wait for the show and class dialogs.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/showing/ids/ShowingDatabaseCommands.h"
#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/Currency.h"

#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "records/acct/AcctEnt.h"
#include "records/appt/ApptEnt.h"
#include "records/showing/window/ClassEntsDlg.h"
#include "records/showing/window/ClassInfoDlg.h"
#include "records/showing/window/ShowInfoDlg.h"
#include "records/showing/window/ShowWizardDlg.h"
#include "records/showing/window/ShowingEntSheet.h"
#include "records/showing/window/ShowingKindWindows.h"

#include "tests/records/showing/ShowingTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Drives CShowWizardDlg modally on a small document and checks both its lists and the records it
// leaves behind. A typical test prepares a CDialogSteps list before DoModal: the first step gets
// the tool, and later ones get the dialogs its buttons open, in the order they appear. Steps copy
// what they see into the test's locals, to be checked once DoModal has returned. Message boxes are
// answered in order from a CMessageBoxScript, whose GetAsked then tells which questions came up.
// AfxPumpFor lets pending messages be handled before the lists are read.
std::vector<CString> Lines(CMyListBox& box)
{
    std::vector<CString> lines;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetText(i, text);
        lines.push_back(text);
    }
    return lines;
}

// Looks the control up by number and uses it at once, so nID must belong to a control of dlg.
BOOL Enabled(CWnd& dlg, int nID)
{
    return dlg.GetDlgItem(nID)->IsWindowEnabled();
}

class ShowWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        amber = doc.AddAnimal("Amber", FALSE);
        rex = doc.AddAnimal("Rex", TRUE);
        // The records are numbered 0 to 3 in this order, and tests use those numbers directly: 0
        // to 2 are County Show, 3 is Spring Show. A new record put between them would shift the
        // numbers.
        AddShowEntry(doc, {"County Show", 2025, 5, 2, "Open", amber});
        // With the lines around it this gives County Show two classes, Novice for males and Open
        // for both sexes, from three records.
        AddShowEntry(doc, {"county show", 2025, 5, 2, "Novice", rex, 1});  // the same show
        AddShowEntry(doc, {"County Show", 2025, 5, 2, "Open", rex});
        AddShowEntry(doc, {"Spring Show", 2026, 3, 1, "Open", amber});
    }
    CShowingTestDoc doc;
    int amber = ENTRY_NONE;
    int rex = ENTRY_NONE;
};

TEST_F(ShowWizardTest, ShowsAreListedLatestFirstWithTheChosenShowsClasses)
{
    std::vector<CString> shows, firstClasses, secondClasses;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
        shows = Lines(dlg.GetShowList());
        // The tool comes up with the first show chosen, so these are Spring Show's classes: Open
        // alone.
        firstClasses = Lines(dlg.GetClassList());
        EXPECT_TRUE(Enabled(dlg, IDC_SHOWWIZ_CLASS_ENTRIES));
        // A key press, unlike SetCurSel, makes the list box tell its dialog that the choice
        // changed, and so the class list is refilled.
        AfxSimulateKey(dlg.GetShowList().GetSafeHwnd(), VK_DOWN);
        AfxPumpFor(10);
        secondClasses = Lines(dlg.GetClassList());
        dlg.EndDialog(IDCANCEL);
    }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 1u);
    ASSERT_EQ(shows.size(), 2u);
    // Only the first 11 characters are compared, as the line goes on after the name.
    EXPECT_EQ(shows[0].Left(11), "Spring Show");
    EXPECT_EQ(shows[1].Left(11), "County Show");  // the lowest record's spelling
    EXPECT_EQ(firstClasses.size(), 1u);
    // Novice and Open; the two Open records make one line.
    EXPECT_EQ(secondClasses.size(), 2u);
}

TEST_F(ShowWizardTest, DeletingAShowOrAClassRemovesAllItsRecordsAndOnlyThem)
{
    std::vector<CString> classesAfter, showsAfter;
    // Three answers in the order asked: delete the class, keep the show, delete the show.
    CMessageBoxScript boxes({IDYES, IDNO, IDYES});
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
        AfxSimulateKey(dlg.GetShowList().GetSafeHwnd(), VK_DOWN);  // County Show
        AfxPumpFor(10);
        // Its classes: Novice (male) and Open; the first goes.
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_DELETE_CLASS)->GetSafeHwnd());
        AfxPumpFor(10);
        // Record 1 was the only Novice, so Open is left, with records 0 and 2.
        classesAfter = Lines(dlg.GetClassList());
        // No keeps the show; Yes deletes it.
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_DELETE_SHOW)->GetSafeHwnd());
        AfxPumpFor(10);
        // After No both shows must still be there, before the next click asks again.
        EXPECT_EQ(dlg.GetShows().size(), 2u);
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_DELETE_SHOW)->GetSafeHwnd());
        AfxPumpFor(10);
        showsAfter = Lines(dlg.GetShowList());
        EXPECT_EQ(dlg.GetShowList().GetCurSel(), 0);  // the last was removed: the new last
        dlg.EndDialog(IDCANCEL);
    }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 1u);
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("for class '"), -1);
    EXPECT_EQ(classesAfter.size(), 1u);
    ASSERT_EQ(showsAfter.size(), 1u);
    EXPECT_EQ(showsAfter[0].Left(11), "Spring Show");
    // Of the four records, one went with the class and two with the show, which leaves Spring
    // Show's record.
    EXPECT_EQ(doc.Shows().GetEntCount(), 1);
}

// Fills Show Info as the user would and presses OK.
void EnterShow(CWnd& wnd, LPCTSTR name, LPCTSTR date, LPCTSTR location = nullptr)
{
    // A null argument leaves its field as the dialog filled it, while an empty string clears it;
    // the test of refused input relies on the difference. The cast throws if another window came
    // up instead. OK may be refused, so the dialog can still be open on return.
    auto& info = dynamic_cast<CShowInfoDlg&>(wnd);
    if (name)
        info.SetDlgItemText(IDC_SHOWINFO_NAME, name);
    if (date)
        info.SetDlgItemText(IDC_SHOWINFO_DATE, date);
    if (location)
        info.SetDlgItemText(IDC_SHOWINFO_LOCATION, location);
    AfxSimulateClick(info.GetDlgItem(IDOK)->GetSafeHwnd());
}

TEST_F(ShowWizardTest, NewShowIsListedAndChosenWithoutRecordsOrChoosesTheListedShow)
{
    std::vector<CString> afterNew;
    int nSelNew = -1, nSelSame = -1;
    size_t nClassesSame = 0, nShowsSame = 0;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_NEW_SHOW)->GetSafeHwnd());
                            AfxPumpFor(10);
                            afterNew = Lines(dlg.GetShowList());
                            nSelNew = dlg.GetShowList().GetCurSel();
                            EXPECT_EQ(dlg.GetClassList().GetCount(), 0);
                            // The name and date of a listed show, in other case: that show is chosen.
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_NEW_SHOW)->GetSafeHwnd());
                            AfxPumpFor(10);
                            nSelSame = dlg.GetShowList().GetCurSel();
                            nShowsSame = dlg.GetShows().size();
                            nClassesSame = dlg.GetClasses().size();
                            dlg.EndDialog(IDCANCEL);
                        },
                        [](CWnd& wnd) { EnterShow(wnd, "  Autumn Show ", "01/10/2025"); },
                        [](CWnd& wnd) { EnterShow(wnd, "COUNTY SHOW", "02/05/2025"); }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 3u);
    ASSERT_EQ(afterNew.size(), 3u);
    EXPECT_EQ(afterNew[1].Left(12), "Autumn Show\t");  // trimmed, between the two dates
    // 1 October 2025 falls between 1 March 2026 and 2 May 2025, so the new show goes in at index
    // 1.
    EXPECT_EQ(nSelNew, 1);
    // County Show was at index 1 and moved to 2 when Autumn Show went in above it. Choosing it
    // must add no fourth line.
    EXPECT_EQ(nSelSame, 2);
    EXPECT_EQ(nShowsSame, 3u);
    EXPECT_EQ(nClassesSame, 2u);
    EXPECT_EQ(doc.Shows().GetEntCount(), 4);  // a new show has no records until entries are made
}

TEST_F(ShowWizardTest, ShowInfoWritesEveryRecordOfTheShowAndKeepsItsPlace)
{
    std::vector<CString> shows;
    CMessageBoxScript boxes;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateKey(dlg.GetShowList().GetSafeHwnd(), VK_DOWN);  // County Show
                            AfxPumpFor(10);
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_SHOW_INFO)->GetSafeHwnd());
                            AfxPumpFor(10);
                            shows = Lines(dlg.GetShowList());
                            // Name and date are unchanged, so the order is too, and County Show
                            // stays chosen at index 1.
                            EXPECT_EQ(dlg.GetShowList().GetCurSel(), 1);
                            dlg.EndDialog(IDCANCEL);
                        },
                        [](CWnd& wnd) { EnterShow(wnd, nullptr, nullptr, "Town Hall"); }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(boxes.GetAsked().empty());  // neither a merge question nor follow-up records
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1].Left(11), "County Show");
    // Records 0 to 2 include the one spelled "county show", so the new location must reach that
    // one as well.
    for (int n = 0; n < 4; ++n) {
        CShowInfo show;
        show.ReadFromEnt(doc.Shows(), n);
        EXPECT_EQ(show.m_strLocation, CString(n < 3 ? "Town Hall" : "")) << n;
    }
}

TEST_F(ShowWizardTest, GivingAShowAnotherListedShowsNameAsksBeforeMerging)
{
    // This becomes record 4. As it has the same date as Spring Show, changing only the name is
    // enough to make the two shows one.
    AddShowEntry(doc, {"Summer Show", 2026, 3, 1, "Open", rex});  // Spring Show's date
    std::vector<CString> afterNo, afterYes;
    CMessageBoxScript boxes({IDNO, IDYES});
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            for (int i = 0; i < 2; ++i) {
                                // The No of the first round must leave Spring Show at index 0, or
                                // the second round would start from another show.
                                dlg.GetShowList().SetCurSel(0);  // Spring Show
                                AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_SHOW_INFO)->GetSafeHwnd());
                                AfxPumpFor(10);
                                (i == 0 ? afterNo : afterYes) = Lines(dlg.GetShowList());
                            }
                            EXPECT_EQ(dlg.GetShowList().GetCurSel(), 0);
                            dlg.EndDialog(IDCANCEL);
                        },
                        [](CWnd& wnd) { EnterShow(wnd, "summer show", nullptr); },
                        [](CWnd& wnd) { EnterShow(wnd, "summer show", nullptr); }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 3u);
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("There are already records for the show 'summer show"), -1);
    EXPECT_EQ(afterNo.size(), 3u);
    ASSERT_EQ(afterYes.size(), 2u);
    EXPECT_EQ(afterYes[0].Left(11), "Summer Show");  // the listed show keeps its spelling
    CShowInfo spring;
    // Record 3 was Spring Show's and now belongs to Summer Show. Its name is what was typed, in
    // lower case, so the list line and the record differ in case.
    spring.ReadFromEnt(doc.Shows(), 3);
    EXPECT_EQ(spring.m_strName, CString("summer show"));  // the records carry the name as entered
}

TEST_F(ShowWizardTest, ShowInfoRefusesAMissingDateOrABlankNameAndStaysOpen)
{
    CMessageBoxScript boxes({IDOK, IDOK});
    BOOL bStillOpen = FALSE;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_SHOW_INFO)->GetSafeHwnd());
                            AfxPumpFor(10);
                            dlg.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            // The name still holds Spring Show here, so the date is the only thing
                            // wrong.
                            EnterShow(wnd, nullptr, "");
                            AfxPumpFor(10);
                            // The date is put right, so that now the blank name is the only cause;
                            // three spaces count as no name.
                            EnterShow(wnd, "   ", "01/03/2026");
                            AfxPumpFor(10);
                            bStillOpen = wnd.IsWindowVisible();
                            static_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
                        }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("A date is required here"), -1);
    EXPECT_NE(boxes.GetAsked()[1].text.Find("Please enter between 1 and 32767 characters."), -1);
    CShowInfo spring;
    spring.ReadFromEnt(doc.Shows(), 3);
    // The blank name was typed but not accepted, so the record is as SetUp made it.
    EXPECT_EQ(spring.m_strName, CString("Spring Show"));
}

TEST_F(ShowWizardTest, NewClassOpensClassEntriesAndIsDroppedAgainWithoutRecords)
{
    BOOL bBoth = FALSE;
    CString header;
    int nRows = -1;
    size_t nDuring = 0, nAfter = 0;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_NEW_CLASS)->GetSafeHwnd());  // Spring Show
                            AfxPumpFor(10);
                            // By now both later dialogs have come and gone: one press of New Class
                            // leads from Class Info on to Class Entries.
                            nAfter = dlg.GetClasses().size();
                            dlg.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            auto& info = dynamic_cast<CClassInfoDlg&>(wnd);
                            // Read before anything is typed, to see the choice a new class starts
                            // with.
                            bBoth = info.IsDlgButtonChecked(IDC_CLASSINFO_SEX_BOTH);
                            info.SetDlgItemText(IDC_CLASSINFO_NAME, "Junior");
                            AfxSimulateClick(info.GetDlgItem(IDOK)->GetSafeHwnd());
                        },
                        [&](CWnd& wnd) {
                            auto& ents = dynamic_cast<CClassEntsDlg&>(wnd);
                            ents.GetDlgItemText(IDC_CLASSENTS_HEADER, header);
                            nRows = ents.m_list.GetRowCount();
                            // Counted through the parent while Class Entries is open: Open and the
                            // new Junior make two, though Junior has no record yet.
                            nDuring = dynamic_cast<CShowWizardDlg*>(ents.GetParent())->GetClasses().size();
                            ents.EndDialog(IDCANCEL);
                        }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 3u);
    EXPECT_TRUE(bBoth);
    EXPECT_EQ(header.Left(12), "Spring Show,");
    EXPECT_NE(header.Find(", Junior, "), -1) << header;
    EXPECT_EQ(nRows, 0);
    EXPECT_EQ(nDuring, 2u);
    EXPECT_EQ(nAfter, 1u);  // closed without entries: gone again
    EXPECT_EQ(doc.Shows().GetEntCount(), 4);
}

TEST_F(ShowWizardTest, ClassEntriesAddsARecordOfTheListedShowAndClass)
{
    // AddRecord opens a record sheet, so this test installs the show kind's windows and the
    // runner, which the fixture does not do.
    RegisterEntKindWindows(GetShowingKindWindows());
    InstallEntDlgRunner();
    CMessageBoxScript boxes;
    int nBefore = -1, nAfter = -1;
    DWORD dwSheetFlags = 0;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_CLASS_ENTRIES)->GetSafeHwnd());
                            AfxPumpFor(10);
                            dlg.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            auto& ents = dynamic_cast<CClassEntsDlg&>(wnd);
                            nBefore = ents.m_list.GetRowCount();
                            // Returns only after the next step has closed the record sheet, so the
                            // row count below includes the new record.
                            ents.AddRecord(nullptr);
                            nAfter = ents.m_list.GetRowCount();
                            ents.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
                            dwSheetFlags = sheet.m_dwFlags;
                            // Sets the animal as if it had been picked from its popup; the show
                            // and class stay as the tool preset them.
                            dynamic_cast<CShowingEntPage*>(sheet.GetActivePage())->m_animal.OnPopupChosen(rex);
                            sheet.PressButton(PSBTN_OK);
                        }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 3u);
    EXPECT_EQ(nBefore, 1);
    EXPECT_EQ(nAfter, 2);
    // The low 20 bits must all be set; the bits above them are ignored.
    EXPECT_EQ(dwSheetFlags & 0xFFFFF, 0xFFFFFu);
    ASSERT_EQ(doc.Shows().GetEntCount(), 5);
    CShowInfo show;
    CClassInfo cls, listed;
    // Record 4 is the new one and record 3 is the listed class's. No step typed a show or a class,
    // so a match means that the tool passed both on.
    show.ReadFromEnt(doc.Shows(), 4);
    cls.ReadFromEnt(doc.Shows(), 4);
    listed.ReadFromEnt(doc.Shows(), 3);
    EXPECT_EQ(show.GetText().Left(12), "Spring Show,");
    EXPECT_TRUE(cls.IsEqual(listed));
    EXPECT_TRUE(boxes.GetAsked().empty());  // no follow-up questions
}

// Entering a class is the tool's own work: a prize won at a show still to come asks neither for
// its accounting record nor for a diary entry, and a record opened again keeps its show and class
// locked.
TEST(ShowWizardEntriesTest, EnteringAClassAsksForNoFollowUpRecordsAndKeepsTheShowLocked)
{
    RegisterEntKindWindows(GetShowingKindWindows());
    InstallEntDlgRunner();
    // The accounts and appointments registers hold their real kinds here; with empty kinds the two
    // zero counts at the end would prove little.
    CShowingTestDoc doc(&GetAcctEntConfig(), &GetApptEntConfig());
    const int amber = doc.AddAnimal("Amber", FALSE);
    const int club = doc.AddJudge("Cavy Club");
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* e = doc.Shows().NewEnt();
        e->SetTextFieldVal(s_str_showname, "Winter Show");
        // Far enough ahead to count as a show still to come.
        e->SetDateFieldVal(s_date_show, 2099, 12, 1);
        e->SetTextFieldVal(s_str_classname, "Open");
        e->SetRefFieldVal(s_refcontact_organisingbody, club);
        e->SetRefFieldVal(s_refanimal_animal, amber);
        doc.Shows().AddNewEnt(e);
        batch.Commit();
    }
    const int rex = doc.AddAnimal("Rex", TRUE);
    CMessageBoxScript boxes;
    // Fills the prize on the sheet's second page, since pages count from 0, and presses OK.
    // Anything needed from the first page must be done before calling it, because it changes the
    // active page.
    auto prize = [](CWnd& wnd, LPCTSTR amount) {
        auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
        sheet.SetActivePage(1);
        AfxPumpFor(5);
        sheet.GetActivePage()->SetDlgItemText(IDC_SHOWING_PRIZEMONEY, amount);
        sheet.PressButton(PSBTN_OK);
    };
    BOOL bShowLocked = FALSE;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& tool = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateClick(tool.GetDlgItem(IDC_SHOWWIZ_CLASS_ENTRIES)->GetSafeHwnd());
                            AfxPumpFor(10);
                            tool.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            auto& ents = dynamic_cast<CClassEntsDlg&>(wnd);
                            // AddRecord brings on the third step and UpdateSelected the fourth.
                            // The new record is the one selected, which is why it is opened again
                            // with no selection made here.
                            ents.AddRecord(nullptr);
                            ents.UpdateSelected();
                            ents.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
                            dynamic_cast<CShowingEntPage*>(sheet.GetActivePage())->m_animal.OnPopupChosen(rex);
                            prize(wnd, "15.00");
                        },
                        [&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CShowingEntSheet&>(wnd);
                            // Checked before prize is called, while the page with the show's name
                            // is still active.
                            bShowLocked = !sheet.GetActivePage()->GetDlgItem(IDC_SHOWING_SHOWNAME)->IsWindowEnabled();
                            prize(wnd, "20.00");
                        }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 4u);
    // Adds one failure for each question, with its text, so that an unexpected box can be
    // recognised.
    for (const auto& asked : boxes.GetAsked())
        ADD_FAILURE() << asked.text.GetString();
    EXPECT_TRUE(bShowLocked);
    ASSERT_EQ(doc.Shows().GetEntCount(), 2);
    DWORD amount = 0, present = 0;
    // Record 1 was saved with 15.00 and then with 20.00, so reading 20 shows that the second OK
    // changed the same record; the count of 2 shows that it added none.
    doc.Show(1).GetCurrencyFieldVal(s_currency_prizemoney, amount, present);
    EXPECT_EQ(amount, MakeCurrencyAmount(20, 0, false));
    EXPECT_EQ(doc.Show(1).GetRefFieldVal(s_refanimal_animal), rex);
    EXPECT_EQ(doc.Accts().GetEntCount(), 0);
    EXPECT_EQ(doc.Appts().GetEntCount(), 0);
}

TEST_F(ShowWizardTest, GivingAClassAnotherListedClassAsksBeforeMerging)
{
    CMessageBoxScript boxes({IDYES});
    std::vector<CString> classes;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            AfxSimulateKey(dlg.GetShowList().GetSafeHwnd(), VK_DOWN);  // County Show
                            AfxPumpFor(10);
                            dlg.GetClassList().SetCurSel(0);  // Novice, males
                            AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_CLASS_INFO)->GetSafeHwnd());
                            AfxPumpFor(10);
                            classes = Lines(dlg.GetClassList());
                            dlg.EndDialog(IDCANCEL);
                        },
                        [](CWnd& wnd) {
                            auto& info = dynamic_cast<CClassInfoDlg&>(wnd);
                            info.SetDlgItemText(IDC_CLASSINFO_NAME, "OPEN");
                            // The sex is part of what tells classes apart, so the name alone would
                            // not make this the listed Open class. CheckRadioButton also unchecks
                            // the other buttons of the range.
                            info.CheckRadioButton(IDC_CLASSINFO_SEX, IDC_CLASSINFO_SEX_BOTH, IDC_CLASSINFO_SEX_BOTH);
                            AfxSimulateClick(info.GetDlgItem(IDOK)->GetSafeHwnd());
                        }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 2u);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("There are already records for the class 'OPEN"), -1);
    ASSERT_EQ(classes.size(), 1u);
    CClassInfo novice;
    // Record 1 was the Novice one. It takes the name as typed and loses its restriction to males,
    // while one class is left in the list.
    novice.ReadFromEnt(doc.Shows(), 1);
    EXPECT_EQ(novice.m_strName, CString("OPEN"));
    EXPECT_EQ(novice.m_nSex, CClassInfo::sex_both);
}

// A double click on a show opens its information, on a class its entries.
TEST_F(ShowWizardTest, ADoubleClickOpensAShowsInfoOrAClassesEntries)
{
    std::vector<CString> opened;
    auto doubleClick = [](CMyListBox& list, int nLine) {
        // The click needs a point inside the line, so the middle of its rectangle is used; the
        // line must be in view.
        CRect r;
        list.GetItemRect(nLine, &r);
        AfxSimulateClick(list.m_hWnd, r.CenterPoint(), FALSE, TRUE);
        AfxPumpFor(10);
    };
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
                            doubleClick(dlg.GetShowList(), 0);
                            doubleClick(dlg.GetClassList(), 0);
                            dlg.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            CString name;
                            wnd.GetDlgItemText(IDC_SHOWINFO_NAME, name);
                            opened.push_back(name);
                            dynamic_cast<CShowInfoDlg&>(wnd).EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            auto& ents = dynamic_cast<CClassEntsDlg&>(wnd);
                            CString header;
                            ents.GetDlgItemText(IDC_CLASSENTS_HEADER, header);
                            // The first 12 characters are the show's name and a comma, which is
                            // enough to tell Class Entries from Show Info in the list below.
                            opened.push_back(header.Left(12));
                            ents.EndDialog(IDCANCEL);
                        }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    // The order matters too: the show's information first, the class's entries second.
    EXPECT_EQ(opened, (std::vector<CString>{"Spring Show", "Spring Show,"}));
}

TEST_F(ShowWizardTest, AnEmptyRegisterLeavesOnlyNewShowEnabled)
{
    CShowingTestDoc empty;
    CDialogSteps steps({[&](CWnd& wnd) {
        EXPECT_TRUE(Enabled(wnd, IDC_SHOWWIZ_NEW_SHOW));
        // With no records there is no show to choose, and so nothing for these controls to work
        // on.
        for (int nID : {IDC_SHOWWIZ_SHOW_INFO, IDC_SHOWWIZ_DELETE_SHOW, IDC_SHOWWIZ_NEW_CLASS, IDC_SHOWWIZ_CLASS_INFO,
                        IDC_SHOWWIZ_DELETE_CLASS, IDC_SHOWWIZ_CLASS_ENTRIES, IDC_SHOWWIZ_CLASSES})
            EXPECT_FALSE(Enabled(wnd, nID)) << nID;
        static_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
    }});
    CShowWizardDlg dlg(nullptr, empty.Shows(), &empty.Contacts());
    dlg.DoModal();
    EXPECT_EQ(steps.GetDone(), 1u);
}
}  // namespace

namespace {
TEST(ShowWizardCmdTest, TheDatabasesCommandOpensTheToolOnItsShowRecords)
{
    RegisterEntKindWindows(GetShowingKindWindows());
    CPvDocument doc;
    BOOL bTool = FALSE;
    // The first window belongs to OnNewDocument, not to the tool, and cancelling it must still let
    // the document be made.
    CDialogSteps steps({[](CWnd& wnd) { static_cast<CDialog&>(wnd).EndDialog(IDCANCEL); },  // an empty database
                        [&](CWnd& wnd) {
                            bTool = dynamic_cast<CShowWizardDlg*>(&wnd) != nullptr;
                            static_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
                        }});
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    std::unique_ptr<CCmdBase> pCmd = NewPvDocCmd(doc, ID_PVDOC_SHOW_WIZARD);
    // Stops the test before Execute would be called through a null pointer.
    ASSERT_TRUE(pCmd);
    // Runs the tool to its end, so both steps are finished when it returns.
    pCmd->Execute();
    EXPECT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(bTool);
}
}  // namespace
