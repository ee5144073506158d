// Link groups and the record selection dialog, worked with the mouse and keys: the popup list
// of candidates, clearing, the linked record's details, a new record from the group, and the
// link items of dialogs built at run time.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/storage/ids/RecordDialogs.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/window/DynDataRefCtrlsLink.h"
#include "registers/window/RefCtrls.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/RegIndexPopup.h"
#include "registers/window/SelectRefDlg.h"

#include "ui/rundlg/DynDataDlg.h"
#include "ui/rundlg/DynDataRefLink.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {

using CSelectDlg = CRunWhenUp<CSelectRefDlg>;

// Reads the text as it is at the moment of the call. Tests therefore save it inside the dialog
// body and compare it after DoModal, when the control's window is gone.
CString Text(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Null when the group's handle has no permanent window object or belongs to another class, so
// callers check the result before they use it.
CRegIndexPopupWnd* OpenPopupOf(CRefCtrls& group)
{
    return dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(group.m_hPopup));
}

// Every test starts with the same three records. Their names matter to the typing tests: "h" fits
// both Hazel and Holly, while "ho" fits only Holly.
class RefCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKindDialogs();
        nBramble = AddSheetRecord(reg, "Bramble");
        nHazel = AddSheetRecord(reg, "Hazel");
        nHolly = AddSheetRecord(reg, "Holly");
    }
    // The list of sheet bodies is shared between tests. Clearing it keeps a body that one test
    // left unused from running in the next.
    void TearDown() override { TestSheetBodies().clear(); }

    // Returns the dialog before it is shown, so that a test can still set m_nSelected and the
    // body. pszPreferred is the key of an index to offer first; the default null leaves only
    // "d-uniq" named.
    std::unique_ptr<CSelectDlg> SelectDlg(LPCTSTR pszPreferred = nullptr, DWORD dwStyle = 3)
    {
        return std::make_unique<CSelectDlg>(IDD_SELECT_REF, nullptr, &reg, "~father~", dwStyle, nullptr, 0, nullptr,
                                            "d-uniq", pszPreferred);
    }

    CTestSheetDoc doc;
    // Must stay below doc: members are initialised in the order of their declaration, and this
    // reference is taken from doc.
    CReg& reg = doc.Reg(0);
    int nBramble = ENTRY_NONE, nHazel = ENTRY_NONE, nHolly = ENTRY_NONE;
};

TEST_F(RefCtrlsTest, TheSelectionDialogPicksARecordFromThePopup)
{
    auto dlg = SelectDlg();
    dlg->m_nSelected = nBramble;
    CString caption, label, shown;
    int initial = ENTRY_NONE;
    // The body runs while the dialog is up. A failed ASSERT in it returns from the lambda only, so
    // DoModal and the checks after it still run.
    dlg->body = [&](CSelectRefDlg& d) {
        CRefCtrls& group = d.GetRefCtrls();
        caption = d.GetCaption();
        label = Text(*d.GetDlgItem(IDC_SELECT_REF_LABEL));
        shown = Text(group.m_select);
        AfxSimulateClick(group.m_select.GetSafeHwnd());
        CRegIndexPopupWnd* pPopup = OpenPopupOf(group);
        ASSERT_NE(pPopup, nullptr);
        initial = pPopup->GetSelectedEnt();
        EXPECT_FALSE(group.m_select.IsWindowEnabled());  // while the list is open
        HWND hList = pPopup->GetSafeHwnd();
        // "h" alone would stop at Hazel; the second letter moves the selection on to Holly, which
        // Return then chooses.
        AfxSimulateTyping(hList, "ho");
        AfxSimulateKey(hList, VK_RETURN);
        // Lets waiting messages be handled before the state of the button and the group is read.
        AfxPumpFor(20);
        EXPECT_TRUE(group.m_select.IsWindowEnabled());
        EXPECT_TRUE(group.m_bUserChanged);
        d.SendMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dlg->DoModal(), IDOK);
    // The one term "~father~" appears capitalised in the caption and in lower case in the label.
    EXPECT_EQ(caption, "Select Father");
    EXPECT_EQ(label, "Please select the father:");
    EXPECT_EQ(shown, "Bramble");
    EXPECT_EQ(initial, nBramble);
    // OK carries the popup's choice back into the member that held Bramble at the start.
    EXPECT_EQ(dlg->m_nSelected, nHolly);
}

TEST_F(RefCtrlsTest, ALetterTypedOnTheGroupOpensThePopupAtTheFirstRecordBeginningWithIt)
{
    auto dlg = SelectDlg();
    int chosen = ENTRY_NONE;
    dlg->body = [&](CSelectRefDlg& d) {
        CRefCtrls& group = d.GetRefCtrls();
        group.m_clear.SetFocus();
        AfxSimulateTyping(group.m_clear.GetSafeHwnd(), "h");  // on a small button: to the select button's list
        CRegIndexPopupWnd* pPopup = OpenPopupOf(group);
        ASSERT_NE(pPopup, nullptr);
        chosen = pPopup->GetSelectedEnt();
        // Closes the list without a choice, so the body does not end with the popup open.
        pPopup->OnPopupCancel();
        AfxPumpFor(20);
    };
    dlg->DoModal();
    // Hazel and Holly both begin with the letter; Hazel comes first by name.
    EXPECT_EQ(chosen, nHazel);
}

TEST_F(RefCtrlsTest, NothingChosenIsRefusedAndALinkToAGoneRecordShowsThePlaceholder)
{
    CMessageBoxScript script;
    auto dlg = SelectDlg();
    dlg->m_nSelected = 0xFFFFF;  // no such record
    CString shown;
    BOOL bStillOpen = FALSE;
    dlg->body = [&](CSelectRefDlg& d) {
        shown = Text(d.GetRefCtrls().m_select);
        // With no record to show, there is nothing to clear and no details to open, so both
        // buttons are off.
        EXPECT_FALSE(d.GetRefCtrls().m_clear.IsWindowEnabled());
        EXPECT_FALSE(d.GetRefCtrls().m_details.IsWindowEnabled());
        d.SendMessage(WM_COMMAND, IDOK);
        // TRUE here shows that OK was refused and did not end the modal loop.
        bStillOpen = d.ContinueModal();
    };
    // The body leaves the dialog open after the refused OK, so the run ends as a cancel.
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(shown, "Click here to select");
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "You must specify the father.");
    // The number of the missing record is not kept, even though the dialog was cancelled.
    EXPECT_EQ(dlg->m_nSelected, ENTRY_NONE);
}

TEST_F(RefCtrlsTest, AnEmptyListExplainsWhyNoPopupOpens)
{
    // A preferred index without records: the hint to hold SHIFT; with SHIFT, the whole list.
    // The lists are named by their titles, as the user knows them, never by their keys.
    auto* pEmpty = new CRegIndex(&reg);
    // The key and the title differ on purpose: the message must contain the title, and the last
    // check of this test looks for the key's "d-" prefix.
    pEmpty->m_strName = "d-males";
    pEmpty->m_strTitle = "~fathers~";
    pEmpty->m_nSortKind = sortkind_immediate;
    reg.AddIndex(pEmpty);
    CMessageBoxScript script;
    auto dlg = SelectDlg("d-males");
    BOOL bOpenedWithShift = FALSE;
    dlg->body = [&](CSelectRefDlg& d) {
        CRefCtrls& group = d.GetRefCtrls();
        // The last argument stands for the SHIFT key. Without it the empty preferred index gives a
        // message and no popup; with it the list opens.
        group.OpenPopup(0, FALSE, FALSE);
        EXPECT_EQ(group.m_hPopup, nullptr);
        group.OpenPopup(0, FALSE, TRUE);
        bOpenedWithShift = OpenPopupOf(group) != nullptr;
        if (bOpenedWithShift)
            OpenPopupOf(group)->OnPopupCancel();
        AfxPumpFor(20);
    };
    dlg->DoModal();
    EXPECT_TRUE(bOpenedWithShift);
    // Only the attempt without SHIFT may show a message.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    // The expected text goes through ExpandTerms too, so the check does not depend on the words
    // that the terms in tildes stand for.
    EXPECT_STREQ(
        script.GetAsked()[0].text,
        ExpandTerms("There are no ~fathers~ currently set up.\n\nTo select an entry from the list of all "
                    "Cavies by name, click here again but this time with the SHIFT key held down.\n\nTo add a new "
                    "cavy you could click the * button (on the right)."));
    EXPECT_EQ(script.GetAsked()[0].text.Find("d-"), -1);
}

TEST_F(RefCtrlsTest, ClearDetailsAndNewWorkOnTheLinkedRecord)
{
    auto dlg = SelectDlg();
    dlg->m_nSelected = nBramble;
    CString afterRename, afterClear;
    int countAfterCancelledNew = 0, countAfterNew = 0;
    dlg->body = [&](CSelectRefDlg& d) {
        CRefCtrls& group = d.GetRefCtrls();
        // Details: the linked record's own sheet; a new name shows at once.
        TestSheetBodies().push_back([](CTestKindSheet& sheet) {
            sheet.m_general.SetDlgItemText(IDC_TK_NAME, "Bramble of Highfield");
            sheet.PressButton(PSBTN_OK);
        });
        // The body pushed just before this click works the sheet and closes it. The click returns
        // only after that, so the next line already reads the new name.
        AfxSimulateClick(group.m_details.GetSafeHwnd());
        afterRename = Text(group.m_select);
        // New, cancelled: nothing added, the link stays.
        TestSheetBodies().push_back([](CTestKindSheet& sheet) { sheet.PressButton(PSBTN_CANCEL); });
        AfxSimulateClick(group.m_new.GetSafeHwnd());
        countAfterCancelledNew = reg.GetEntCount();
        // A cancelled new record must not replace or clear the existing link.
        EXPECT_EQ(group.m_nEntry, nBramble);
        // New, confirmed: added and linked.
        TestSheetBodies().push_back([](CTestKindSheet& sheet) {
            sheet.m_general.SetDlgItemText(IDC_TK_NAME, "Nutmeg");
            sheet.PressButton(PSBTN_OK);
        });
        AfxSimulateClick(group.m_new.GetSafeHwnd());
        countAfterNew = reg.GetEntCount();
        // Clear: nothing linked, the details button only beeps now.
        AfxSimulateClick(group.m_clear.GetSafeHwnd());
        afterClear = Text(group.m_select);
        // Called directly and with no sheet body queued: with nothing linked, it must return
        // without opening a sheet.
        group.OnDetails();
        d.SendMessage(WM_COMMAND, IDCANCEL);
    };
    // The rename and the new record are made inside this batch, which is committed before the
    // record is read back.
    CRegDocBatch batch(&doc);
    dlg->DoModal();
    batch.Commit();
    EXPECT_EQ(afterRename, "Bramble of Highfield");
    EXPECT_EQ(reg.GetEnt(nBramble)->GetTextFieldVal(TK_NAME), "Bramble of Highfield");
    EXPECT_EQ(countAfterCancelledNew, 3);
    EXPECT_EQ(countAfterNew, 4);
    EXPECT_EQ(afterClear, "Click here to select");
    // Each queued body was used, so the sheet opened exactly three times.
    EXPECT_TRUE(TestSheetBodies().empty());
}

TEST_F(RefCtrlsTest, ConnectorsRunFromTheRightEdgeOrFromTheTopOrBottom)
{
    // No window is created; the group's rectangle is all that the test sets for the calculation.
    CRefCtrls group;
    group.m_rectGroup = CRect(10, 100, 110, 120);
    struct Row {
        CRect other;
        CRefCtrls::ELinkStyle style;
        POINT start, end;
    } rows[] = {
        {CRect(200, 40, 300, 60), CRefCtrls::linkFromRight, {110, 110}, {200, 50}},
        {CRect(200, 40, 300, 60), CRefCtrls::linkFromEdge, {105, 100}, {200, 50}},  // the other lies above
        {CRect(200, 140, 300, 160), CRefCtrls::linkFromEdge, {105, 120}, {200, 150}},
    };
    for (const Row& row : rows) {
        POINT p[4];
        group.GetConnectorPoints(row.other, row.style, p);
        EXPECT_EQ(p[0].x, row.start.x);
        EXPECT_EQ(p[0].y, row.start.y);
        EXPECT_EQ(p[1].x, row.start.x);
        // The second point goes straight up or down from the start, half of the way to the end's
        // height. In the first row that is 110 + (50 - 110) / 2 = 80, giving (110, 80).
        EXPECT_EQ(p[1].y, row.start.y + (row.end.y - row.start.y) / 2);
        // The third point lies at the end's height, half of the way across. The first row gives
        // 110 + 90 / 2 = 155; the others give 105 + 95 / 2 = 152, as the division drops the
        // fraction.
        EXPECT_EQ(p[2].x, row.start.x + (row.end.x - row.start.x) / 2);
        EXPECT_EQ(p[2].y, row.end.y);
        EXPECT_EQ(p[3].x, row.end.x);
        EXPECT_EQ(p[3].y, row.end.y);
    }
}

TEST_F(RefCtrlsTest, ALinkChangedByTheUserIsPostedToTheDialogButNotOneLoaded)
{
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    class CWatch : public CSelectDlg {
    public:
        using CSelectDlg::CSelectDlg;
        std::vector<std::pair<WPARAM, LPARAM>>* pPosted = nullptr;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Notes the message and still passes it on, so the dialog behaves as it would without
            // the watch.
            if (message == CEntDlgOrPageMixin::WM_REF_CHANGED && pPosted)
                pPosted->emplace_back(wParam, lParam);
            return CSelectDlg::WindowProc(message, wParam, lParam);
        }
    };
    CWatch dlg(IDD_SELECT_REF, nullptr, &reg, "~father~", 3, nullptr, 0, nullptr, "d-uniq", nullptr);
    // Set before DoModal, so messages that arrive while the dialog loads its link are noted too.
    dlg.pPosted = &posted;
    dlg.m_nSelected = nBramble;
    dlg.body = [&](CSelectRefDlg& d) {
        // A posted message arrives only when the queue is pumped. Without this the check for an
        // empty list could pass too early.
        AfxPumpFor(20);
        EXPECT_TRUE(posted.empty());  // loading the link posts nothing
        AfxSimulateClick(d.GetRefCtrls().m_clear.GetSafeHwnd());
        // The notice of the click is still in the queue and has to be handled before the body
        // ends.
        AfxPumpFor(20);
    };
    dlg.DoModal();
    ASSERT_EQ(posted.size(), 1u);
    // The message carries the control's ID in wParam and the newly linked entry in lParam, here
    // none after the clear.
    EXPECT_EQ(posted[0].first, WPARAM(CSelectRefDlg::IDC_SELECT));
    EXPECT_EQ(posted[0].second, LPARAM(ENTRY_NONE));
}

// A dialog built at run time links through a group: its display button chooses from the
// popup, the dialog hears of the change and reads the chosen record after OK.
class CRecordingDynDlg : public CDynDataDlg {
public:
    using CDynDataDlg::CDynDataDlg;
    std::vector<int> changed;
    void OnItemChanged(int nIndex) override { changed.push_back(nIndex); }
};

TEST_F(RefCtrlsTest, ARunTimeDialogsLinkItemIsALinkGroup)
{
    // The maker is a global setting, so the previous one is put back after DoModal. A failed
    // ASSERT in the body leaves only the lambda and cannot skip that.
    const DynDataRefLinkMaker previous = SetDynDataRefLinkMaker(NewDynDataRefCtrlsLink);
    CRunWhenUp<CRecordingDynDlg> dlg(nullptr);
    const int item =
        dlg.AddRefItem("Father", "The cavy's father.", 0, nullptr, DWORD(nBramble), 0, &reg, 1, "Cavies by name");
    CString shown, tip;
    dlg.body = [&](CRecordingDynDlg& d) {
        // The dialog gives only window handles, so the group is found by comparing its select
        // button's handle with those of all live groups.
        const HWND hDisplay = d.GetItem(item).m_windows[1];
        CRefCtrls* pGroup = nullptr;
        for (CRefCtrls* p : CRefCtrls::GetLiveGroups())
            if (p->m_select.GetSafeHwnd() == hDisplay)
                pGroup = p;
        ASSERT_NE(pGroup, nullptr);
        shown = Text(pGroup->m_select);
        tip = pGroup->GetTipText(UINT(::GetDlgCtrlID(hDisplay)));
        EXPECT_NE(pGroup->m_clear.GetSafeHwnd(), nullptr);
        // Drops any change noted while the dialog was starting, so that the later check sees the
        // user's choice alone.
        d.changed.clear();
        AfxSimulateClick(hDisplay);
        CRegIndexPopupWnd* pPopup = OpenPopupOf(*pGroup);
        ASSERT_NE(pPopup, nullptr);
        HWND hList = pPopup->GetSafeHwnd();
        AfxSimulateTyping(hList, "ho");
        AfxSimulateKey(hList, VK_RETURN);
        AfxPumpFor(20);
        EXPECT_EQ(d.changed, std::vector<int>{item});
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetDynDataRefLinkMaker(previous);
    EXPECT_EQ(shown, "Bramble");
    // Position 0 means that the tip begins with the item's text; more may follow it.
    EXPECT_EQ(tip.Find("The cavy's father."), 0) << tip.GetString();
    // The value read after OK is the number of the chosen record, despite the method's name.
    EXPECT_EQ(dlg.GetBOOLValue(item), DWORD(nHolly));
}

}  // namespace
