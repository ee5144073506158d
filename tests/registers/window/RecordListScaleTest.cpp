// The record list over 200,000 records: every record listed, paging and End move through the
// whole index, and type-ahead finds a record deep in it.
#include "platform/window/Simulate.h"

#include "registers/window/RegIndexListWnd.h"

#include "tests/registers/window/RecordListFixture.h"

namespace {
// Divisible by four, so each of the four names gets the numbers 000000 to 049999. The names
// expected below rest on this.
constexpr int kRecords = 200000;
}

TEST(RecordListScale, TwoHundredThousandRecordsScrollAndTypeAhead)
{
    static const char* const names[] = {"Apricot", "Bramble", "Clover", "Dandelion"};
    CNamedRecordsDoc doc;
    CReg& reg = doc.Reg();
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        // For i = 124802 this gives names[2] and 31200, so "Clover 031200". The zero padding makes
        // text order equal number order within a name.
        name.Format("%s %06d", names[i % 4], i / 4);
        e->SetTextOrNull(TK_NAME, name);
        reg.AddNewEnt(e);
        // True at i = 999, 1999 and so on, so the trim runs 200 times during the fill.
        if (i % 1000 == 999)
            reg.TrimResidentEnts(FALSE);
    }
    CRegIndex& index = doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});

    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 500, 400), nullptr, 0));
    CRegIndexListWnd list;
    ASSERT_TRUE(list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                              CRect(0, 0, 480, 360), &frame, 1));
    ASSERT_TRUE(list.SetIndex(&index, ENTRY_NONE, nullptr));
    list.LayoutRows();
    list.UpdateWindow();
    list.SetFocus();
    const auto selectedName = [&] { return reg.GetEnt(list.GetSelectedEnt())->GetTextFieldVal(TK_NAME); };
    EXPECT_EQ(list.GetItemCount(), kRecords);
    EXPECT_EQ(selectedName(), CString("Apricot 000000"));

    for (int i = 0; i < 3; ++i)
        AfxSimulateKey(list.m_hWnd, VK_NEXT);
    // A loose lower bound that leaves room for pages that overlap: with 20 whole rows, the
    // selection must lie beyond row 54.
    EXPECT_GT(list.GetCurSel(), 3 * (list.GetWholeRows() - 2));
    EXPECT_GT(list.GetTopRow(), 0);

    AfxSimulateKey(list.m_hWnd, VK_END);
    EXPECT_EQ(list.GetCurSel(), kRecords - 1);
    EXPECT_EQ(selectedName(), CString("Dandelion 049999"));

    // Lower case and two digits short: it fits 031200 to 031299, and the first of these must be
    // selected.
    list.FindText("clover 0312");
    EXPECT_EQ(selectedName(), CString("Clover 031200"));
    // Together the two checks put the selected row inside the visible range.
    EXPECT_LE(list.GetTopRow(), list.GetCurSel());
    EXPECT_GT(list.GetTopRow() + list.GetVisibleRows(), list.GetCurSel());

    list.DestroyWindow();
    frame.DestroyWindow();
}
