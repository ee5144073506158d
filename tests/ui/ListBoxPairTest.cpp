// The two-list control: items move between the lists through the handlers, the right list is
// reordered, and the buttons follow the selections.
#include "platform/window/WinApp.h"

#include "ui/MyDialog.h"
#include "ui/MyListBoxPair.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds the dialog in memory, so the pair needs no resource. Positions are dialog units: the
// right list ends at 153 + 100 = 253, which leaves the same margin of 7 as on the left.
CDialogTemplateData PairTemplate()
{
    CDialogTemplateData t("Columns", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 260, 120);
    // Without LBS_NOTIFY a list box does not tell its parent when the selection changes.
    t.AddItem("LISTBOX", "", IDC_PAIR_LEFT, 7, 7, 100, 90, WS_VISIBLE | WS_BORDER | LBS_NOTIFY);
    t.AddItem("BUTTON", "&Add >", IDC_PAIR_ADD, 112, 10, 36, 14, WS_VISIBLE);
    t.AddItem("BUTTON", "< &Remove", IDC_PAIR_REMOVE, 112, 28, 36, 14, WS_VISIBLE);
    t.AddItem("BUTTON", "&Up", IDC_PAIR_UP, 112, 46, 36, 14, WS_VISIBLE);
    t.AddItem("BUTTON", "&Down", IDC_PAIR_DOWN, 112, 64, 36, 14, WS_VISIBLE);
    t.AddItem("LISTBOX", "", IDC_PAIR_RIGHT, 153, 7, 100, 90, WS_VISIBLE | WS_BORDER | LBS_NOTIFY);
    return t;
}

class CPairDlg : public CMyDialog {
public:
    CMyListBoxPair pair;
    std::function<void(CPairDlg&)> onInit;
    void DoDataExchange(CDataExchange* pDX) override { pair.DoDataExchange(pDX); }
    // The pair is no window and gets its commands from the dialog. It is asked first, and a
    // command it handles does not reach the base.
    BOOL OnCommand(WPARAM w, LPARAM l) override { return pair.OnCommand(w, l) || CMyDialog::OnCommand(w, l); }
    BOOL OnInitDialog() override
    {
        BOOL r = CMyDialog::OnInitDialog();
        // Called without a check, so onInit must be set before DoModal.
        onInit(*this);
        EndDialog(IDOK);
        return r;
    }
    bool Enabled(UINT id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Sent straight to the dialog, so it arrives even if the button is disabled, and the handler
    // has to cope with a move that is not possible.
    void Click(UINT id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

// Refuses items whose data is odd, as a handler that checks the target would.
class CEvenOnly : public CMyListBoxPairTransferHandler {
public:
    using CMyListBoxPairTransferHandler::CMyListBoxPairTransferHandler;
    int MoveItem(int nIndex, const CString& text, DWORD_PTR data) override
    {
        if (data % 2)
            return 0;
        return CMyListBoxPairTransferHandler::MoveItem(nIndex, text, data);
    }
};

TEST(ListBoxPairTest, MovingAndOrdering)
{
    CDialogTemplateData t = PairTemplate();
    CPairDlg dlg;
    dlg.InitModalIndirect(t.Get());
    dlg.pair.m_fillLeft = [](CListBox& left) {
        int i = 0;
        // The data is twice the position: Name 0, Colour 2, Sire 4, Dam 6. All are even, so
        // CEvenOnly lets them pass.
        for (LPCTSTR s : {"Name", "Colour", "Sire", "Dam"})
            left.SetItemData(left.AddString(s), DWORD_PTR(i++ * 2));
    };
    bool ran = false;
    dlg.onInit = [&](CPairDlg& d) {
        ran = true;
        CMyListBoxPair& p = d.pair;
        EXPECT_EQ(p.m_left.GetCount(), 4);
        EXPECT_FALSE(d.Enabled(IDC_PAIR_ADD));  // nothing selected yet
        EXPECT_FALSE(d.Enabled(IDC_PAIR_REMOVE));

        p.m_left.SetCurSel(1);
        // SetCurSel sends no selection message, so the buttons have to be updated by hand.
        p.UpdateButtons();
        EXPECT_TRUE(d.Enabled(IDC_PAIR_ADD));
        d.Click(IDC_PAIR_ADD);
        // With Colour gone, Dam has moved up from index 3 to 2.
        p.m_left.SetCurSel(2);  // "Dam" after "Colour" left
        d.Click(IDC_PAIR_ADD);
        ASSERT_EQ(p.m_right.GetCount(), 2);
        CString s;
        p.m_right.GetText(0, s);
        EXPECT_STREQ(s, "Colour");
        EXPECT_EQ(p.m_right.GetItemData(0), DWORD_PTR(2));
        EXPECT_EQ(p.m_left.GetCount(), 2);
        // The new item is selected: the last one cannot go down.
        EXPECT_EQ(p.m_right.GetCurSel(), 1);
        EXPECT_TRUE(d.Enabled(IDC_PAIR_UP));
        EXPECT_FALSE(d.Enabled(IDC_PAIR_DOWN));
        d.Click(IDC_PAIR_UP);
        p.m_right.GetText(0, s);
        EXPECT_STREQ(s, "Dam");
        // The item's data moves with its text, and the selection follows the item.
        EXPECT_EQ(p.m_right.GetItemData(0), DWORD_PTR(6));
        EXPECT_EQ(p.m_right.GetCurSel(), 0);
        d.Click(IDC_PAIR_UP);  // already first: nothing
        p.m_right.GetText(0, s);
        EXPECT_STREQ(s, "Dam");

        // A handler that refuses leaves the item where it was.
        CEvenOnly evenOnly(&p, &p.m_left);
        // evenOnly lives only as long as this script, so the pointer is cleared again at the end.
        p.m_pRightToLeft = &evenOnly;
        p.m_right.AddString("Odd");
        p.m_right.SetItemData(2, 5);
        p.m_right.SetCurSel(2);
        d.Click(IDC_PAIR_REMOVE);
        EXPECT_EQ(p.m_right.GetCount(), 3);
        // Dam carries 6, an even number, so this time the item goes to the left list.
        p.m_right.SetCurSel(0);
        d.Click(IDC_PAIR_REMOVE);
        EXPECT_EQ(p.m_right.GetCount(), 2);
        EXPECT_EQ(p.m_left.GetCount(), 3);
        p.m_pRightToLeft = nullptr;
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
}

}  // namespace
