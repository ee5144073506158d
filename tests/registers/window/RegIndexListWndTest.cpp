// The record list and the record popup list: lines from the display columns, type-ahead,
// greyed records, and the popup's answers, widening and tabbed columns.
#include "platform/gdi/DC.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Simulate.h"
#include "platform/window/WindowDC.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/FieldIds.h"
#include "registers/RegIndexRows.h"
#include "registers/window/RegIndexListWnd.h"

#include "ui/Cmd.h"

#include "records/animal/AnimalEnt.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Formats one record with no typed letters, so the line carries no match to highlight and only its
// text matters.
CString Line(const CRegIndexRowFormat& format, CReg& reg, int entry, BOOL bTabbed)
{
    CRegIndexRowLine line;
    format.FormatLine(reg, entry, bTabbed, CString(), line);
    return line.text;
}

// Builds the columns in the order given. The order counts, because the joining of a title depends
// on which column stands next to it.
CRegIndexColItemArray Columns(std::initializer_list<int> fields)
{
    CRegIndexColItemArray out;
    for (int f : fields)
        out.Add(CRegIndexColItem(static_cast<EField>(f)));
    return out;
}

}  // namespace

TEST(RecordLines, CellsJoinedOrTabbedWithSortFieldsFirst)
{
    CNamedRecordsDoc doc;
    // The tab inside the name must come out as a space. In a tabbed line a tab separates cells, so
    // one taken over from the data would split the name in two.
    const int anna = doc.AddNames({"Anna\tMay"})[0];
    // The index is sorted by name and gets no columns of its own; the columns under test are
    // handed to Build instead.
    CRegIndex& index = doc.AddNameIndex("byname", {});
    struct Case {
        std::initializer_list<int> display;
        BOOL firstOnly;
        const char* joined;
        const char* tabbed;
    } cases[] = {
        // Notes are empty: left out when joined, kept as an empty cell when tabbed.
        {{TK_NAME, TK_NOTES, TK_COUNT}, FALSE, "Anna May, 0", "Anna May\t\t0"},
        // The sort field that no column shows comes first.
        {{TK_COUNT}, FALSE, "Anna May, 0", "Anna May\t0"},
        {{TK_COUNT, TK_NAME}, FALSE, "0, Anna May", "0\tAnna May"},
        {{TK_COUNT, TK_NAME}, TRUE, "0", "0"},
    };
    // Each case builds the format once and formats the same record both ways, so the joined and
    // the tabbed line come from the same cells. In the last case the first column alone is kept,
    // giving "0" in both.
    for (const Case& c : cases) {
        CRegIndexRowFormat format;
        format.Build(index, Columns(c.display), c.firstOnly);
        EXPECT_EQ(Line(format, doc.Reg(), anna, FALSE), CString(c.joined));
        EXPECT_EQ(Line(format, doc.Reg(), anna, TRUE), CString(c.tabbed));
    }
}

// A title column directly before the name column shares one cell with it, joined by a space, even
// in a tabbed line. Any other order leaves two separate cells.
TEST(RecordLines, TitleGoesInFrontOfTheName)
{
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, &GetAnimalEntConfig());
    for (int k = 0; k < CReg::nListManagers; ++k)
        pReg->AddListManager(new CConfigObjectMapMgr);
    // Returns the entry number, which is read before the record is handed to the register; the
    // pointer is not used after that.
    auto add = [&](const char* title, const char* name) {
        CEnt* e = pReg->NewEnt();
        e->SetTextOrNull(a_str_title_full, title);
        e->SetTextOrNull(a_str_name, name);
        e->SetTextOrNull(a_strmulti_additionaltitles, "Dutch");
        const int n = e->GetEntryNo();
        pReg->AddNewEnt(e);
        return n;
    };
    const int rex = add("CH", "Rex");
    const int tom = add("", "Tom");
    CRegIndex index(pReg);
    // Sorting by the name, which is among the columns below, means that no extra sort cell is put
    // in front.
    index.m_compareData.AddKey(pReg->NewFieldCompareData(a_str_name, 0));
    CRegIndexRowFormat format;
    format.Build(index, Columns({a_str_title_full, a_str_name, a_strmulti_additionaltitles}), FALSE);
    EXPECT_EQ(Line(format, *pReg, rex, FALSE), CString("CH Rex, Dutch"));
    // An empty title leaves no space in front of the name.
    EXPECT_EQ(Line(format, *pReg, tom, FALSE), CString("Tom, Dutch"));
    EXPECT_EQ(Line(format, *pReg, rex, TRUE), CString("CH Rex\tDutch"));
    // Typed letters match the name itself, after the title.
    CRegIndexRowLine line;
    format.FormatLine(*pReg, rex, FALSE, "re", line);
    // "CH " takes three characters, so the name begins at position 3, and "re" matches "Re"
    // whatever its case.
    EXPECT_EQ(line.nHighlightStart, 3);
    EXPECT_EQ(line.nHighlightLength, 2);
    // Not a pair: the title is a cell of its own.
    format.Build(index, Columns({a_str_name, a_str_title_full}), FALSE);
    EXPECT_EQ(Line(format, *pReg, rex, FALSE), CString("Rex, CH"));
}

// The columns that make up a title come from the configuration and are not fixed for all kinds.
// Here the title joins the forename, and only when the surname column stands right before it.
TEST(RecordLines, AKindJoinsItsTitleAsItsConfigurationSays)
{
    // A kind whose title goes between surname and forenames, as the contacts' does.
    static CEntConfig* pConfig = [] {
        // The configuration is static and is built once, so it outlives the register that is given
        // its address.
        auto* c = new CEntConfig;
        c->m_strSingularName = "Contact";
        c->m_strPluralName = "Contacts";
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(c_str_surname, 0x2E, "Surname\nSurname\nSurname\nSurname\n20", nullptr);
        c->AddTextField(c_str_title, 0x2E, "Title\nTitle\nTitle\nTitle\n6", nullptr);
        c->AddTextField(c_str_forename, 0x2E, "Forenames\nForenames\nForenames\nForenames\n20", nullptr);
        c->BuildIndexes();
        c->m_primaryField = c_str_surname;
        // In order: the title, the field it is put in front of, and the field that must come
        // directly before the title.
        c->m_titleColumns = {{c_str_title, c_str_forename, c_str_surname}};
        return c;
    }();
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, pConfig);
    CEnt* e = pReg->NewEnt();
    e->SetTextOrNull(c_str_surname, "Smith");
    e->SetTextOrNull(c_str_title, "Mr");
    e->SetTextOrNull(c_str_forename, "John");
    const int smith = e->GetEntryNo();
    pReg->AddNewEnt(e);
    CRegIndex index(pReg);
    // Every case below shows the forename, so sorting by it adds no cell of its own to the lines.
    index.m_compareData.AddKey(pReg->NewFieldCompareData(c_str_forename, 0));
    struct Case {
        std::initializer_list<int> display;
        const char* line;
    } cases[] = {
        {{c_str_surname, c_str_title, c_str_forename}, "Smith, Mr John"},
        {{c_str_title, c_str_forename}, "Mr, John"},  // no surname right before the title
        {{c_str_surname, c_str_forename, c_str_title}, "Smith, John, Mr"},
    };
    // In the first case the title follows the surname, so "Mr" and "John" share a cell: "Smith, Mr
    // John". In the second there is no surname, and in the third the title comes last, so both
    // fall back to plain cells with commas.
    for (const Case& c : cases) {
        CRegIndexRowFormat format;
        format.Build(index, Columns(c.display), FALSE);
        EXPECT_EQ(Line(format, *pReg, smith, FALSE), CString(c.line));
    }
    // The animals' pair means nothing to this kind.
    CRegIndexRowFormat format;
    format.Build(index, Columns({a_str_title_full, a_str_name}), FALSE);
    // -1 means that no column is joined as a title.
    EXPECT_EQ(format.GetTitleColumn(), -1);
}

namespace {

// The list window is not created in SetUp. Tests that need painting, keys or focus call Make; the
// selection rules are tested on the list without a window.
class RecordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 400, 300), nullptr, 0));
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "smart", "Sparrow", "Bert"});
        m_pIndex = &m_doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // Creates the window before the index is set, lays out the rows so that their rectangles can
    // be asked for, and takes the focus so that simulated keys reach the list.
    void Make(const CDWordArray* pExcluded = nullptr, int initial = ENTRY_NONE)
    {
        ASSERT_TRUE(m_list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                    CRect(0, 0, 300, 200), &m_parent, 7));
        m_list.SetIndex(m_pIndex, initial, pExcluded);
        m_list.LayoutRows();
        m_list.SetFocus();
    }
    // Needs a selected record, as the entry is looked up without a check for ENTRY_NONE.
    CString SelectedName() { return m_doc.Reg().GetEnt(m_list.GetSelectedEnt())->GetTextFieldVal(TK_NAME); }

    CNamedRecordsDoc m_doc;
    std::vector<int> m_entries;  // Tom, Smith, Anna, smart, Sparrow, Bert
    CRegIndex* m_pIndex = nullptr;
    CSelChangeCounter m_parent;
    CRegIndexListWnd m_list;
};

}  // namespace

// One search runs through the whole test: "sm" is typed, refused an "x", then cut back to "s".
// Each check relies on the find text that the step before left.
TEST_F(RecordListTest, TypingFindsTheFirstAllowedRecordAndHighlightsTheLetters)
{
    CDWordArray excluded;
    // This name also begins with "sm", so the search must pass it over to reach Smith.
    excluded.Add(DWORD(m_entries[3]));  // smart
    Make(&excluded, m_entries[0]);
    EXPECT_EQ(SelectedName(), CString("Tom"));
    // The excluded record is listed but greyed and skipped.
    EXPECT_FALSE(m_list.IsRowSelectable(m_pIndex->FindEnt(m_entries[3])));
    EXPECT_EQ(m_list.GetRowColours(0, FALSE).text, GetToolkitSysColor(COLOR_WINDOWTEXT));
    // The row is asked from the index rather than written as a number, so the check does not
    // depend on where the sort order puts the excluded name.
    EXPECT_EQ(m_list.GetRowColours(m_pIndex->FindEnt(m_entries[3]), FALSE).text, GetToolkitSysColor(COLOR_GRAYTEXT));

    AfxSimulateTyping(m_list.m_hWnd, "sm");
    EXPECT_EQ(m_list.GetFindText(), CString("sm"));
    EXPECT_EQ(SelectedName(), CString("Smith"));
    EXPECT_GE(m_parent.changes, 1);
    CRegIndexRowLine line;
    m_list.GetRowLine(m_list.GetCurSel(), TRUE, line);
    // The count field holds the position at which the name was added: Smith was the second, so it
    // shows 1.
    EXPECT_EQ(line.text, CString("Smith, 1"));
    EXPECT_EQ(line.nHighlightStart, 0);
    EXPECT_EQ(line.nHighlightLength, 2);
    // The matched letters are drawn in inverse colours, the rest of the row selected.
    const CRect row = m_list.GetRowRect(m_list.GetCurSel());
    // One pixel in lies at the first matched letter, where the background has the colour that
    // selected text normally has. The pixel at 150 lies further along the row and shows the usual
    // selection background.
    EXPECT_EQ(WindowPixel(m_list, row.left + 1, row.top + 1), GetToolkitSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(WindowPixel(m_list, row.left + 150, row.CenterPoint().y), GetToolkitSysColor(COLOR_HIGHLIGHT));

    // Nothing begins with "smx": a beep, and nothing changes.
    CBeepCounter beeps;
    AfxSimulateTyping(m_list.m_hWnd, "x");
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(m_list.GetFindText(), CString("sm"));
    EXPECT_EQ(SelectedName(), CString("Smith"));

    // Backspace takes a letter off; the arrow keys still move.
    AfxSimulateKey(m_list.m_hWnd, VK_BACK);
    EXPECT_EQ(m_list.GetFindText(), CString("s"));
    AfxSimulateKey(m_list.m_hWnd, VK_DOWN);
    // Down starts from Smith, which is still selected with the shorter text, and goes to the next
    // row.
    EXPECT_EQ(SelectedName(), CString("Sparrow"));
}

// SetIndex returns whether a record could be selected. An allowed initial record is taken as it
// is, an excluded one is replaced by the first allowed record, and with none left the selection is
// empty.
TEST_F(RecordListTest, InitialRecordAndSelectionRules)
{
    CDWordArray excluded;
    excluded.Add(DWORD(m_entries[2]));  // Anna, the first by name
    // An excluded initial record gives the first allowed one.
    EXPECT_TRUE(m_list.SetIndex(m_pIndex, m_entries[2], &excluded));
    EXPECT_EQ(m_list.GetSelectedEnt(), m_entries[5]);  // Bert
    EXPECT_TRUE(m_list.SetIndex(m_pIndex, m_entries[4], &excluded));
    EXPECT_EQ(m_list.GetSelectedEnt(), m_entries[4]);
    // Every record excluded: nothing selected.
    for (int e : m_entries)
        excluded.Add(DWORD(e));
    // Anna is now in the excluded list twice, which changes nothing. The initial record that was
    // accepted just before is refused as well.
    EXPECT_FALSE(m_list.SetIndex(m_pIndex, m_entries[4], &excluded));
    EXPECT_EQ(m_list.GetSelectedEnt(), ENTRY_NONE);
    // No index at all gives the same answer as an index without an allowed record.
    EXPECT_FALSE(m_list.SetIndex(nullptr, ENTRY_NONE, nullptr));
}

TEST_F(RecordListTest, DesignLockRefusesAChangeOfRecord)
{
    Make(nullptr, m_entries[2]);
    // Both are needed for a refusal: this switch on the list and the global design mode flag.
    // Below, the flag alone is cleared and the list lets go again.
    m_list.m_bDesignLock = TRUE;
    DocFormDesignModeFlag = TRUE;
    CString reason;
    EXPECT_FALSE(m_list.CanChangeSelection(reason));
    EXPECT_EQ(reason, CString("You need to finish designing the form before you can change the selected record"));
    // The flag is global, so it must be cleared before the test ends or later tests would run in
    // design mode. The checks above are EXPECTs, so a failing one does not skip this line.
    DocFormDesignModeFlag = FALSE;
    EXPECT_TRUE(m_list.CanChangeSelection(reason));
}

namespace {

// Opens the popup over an owner window that counts the answers it gets and keeps the last accepted
// entry.
class RecordPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Make());
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "Bert"});
        m_pIndex = &m_doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});
    }
    void TearDown() override
    {
        // A popup closes itself on Enter, Esc or a click, while m_pPopup keeps its old value. The
        // window handle is therefore asked first, and the pointer is followed only if the window
        // still exists.
        if (m_pPopup && ::IsWindow(m_hPopup))
            m_pPopup->DestroyWindow();
        m_owner.DestroyWindow();
    }
    // Opens with Tom as the initial record and, unless another index is given, on the index by
    // name. A second call overwrites the pointer and the handle, so the popup before it must be
    // closed by then.
    void Open(POINT anchor, int width, UINT firstChar = 0, CRegIndex* pIndex = nullptr)
    {
        m_pPopup = new CRegIndexPopupWnd(&m_owner, anchor, width, 400, pIndex ? pIndex : m_pIndex, m_entries[0],
                                         nullptr, firstChar, FALSE);
        m_hPopup = m_pPopup->GetSafeHwnd();
        ASSERT_TRUE(m_hPopup);
        AfxPumpMessages();
    }
    BOOL IsOpen() const { return ::IsWindow(m_hPopup); }

    CNamedRecordsDoc m_doc;
    std::vector<int> m_entries;  // Tom, Smith, Anna, Bert
    CRegIndex* m_pIndex = nullptr;
    CPopupOwner m_owner;
    CRegIndexPopupWnd* m_pPopup = nullptr;
    HWND m_hPopup = nullptr;
};

}  // namespace

TEST_F(RecordPopupTest, EnterEscAndAClickAnswerTheOwnerOnce)
{
    // The key that opened it starts the search; Enter accepts.
    Open({20, 20}, 300, 'b');
    // The popup was opened on Tom, so Bert can be selected only because the opening key was used
    // as the first letter of the search.
    EXPECT_EQ(m_pPopup->GetSelectedEnt(), m_entries[3]);
    AfxSimulateKey(m_hPopup, VK_RETURN);
    // The messages are pumped before the result is checked, so that the closing and the answer to
    // the owner have been handled.
    AfxPumpFor(20);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_owner.accepted, 1);
    EXPECT_EQ(m_owner.lastEntry, m_entries[3]);
    EXPECT_EQ(m_owner.cancelled, 0);

    Open({20, 20}, 300);
    AfxSimulateKey(m_hPopup, VK_ESCAPE);
    AfxPumpFor(20);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_owner.cancelled, 1);
    // The accepted count still stands at 1: a cancelled popup reports nothing but the cancel.
    EXPECT_EQ(m_owner.accepted, 1);

    // A click picks the clicked row: rows are Anna, Bert, Smith, Tom.
    Open({20, 20}, 300);
    const CRect row = m_pPopup->GetRowRect(2);
    AfxSimulateClick(m_hPopup, CPoint(row.left + 5, row.top + 2));
    AfxPumpFor(20);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_owner.accepted, 2);
    // Row 2 is Smith, the second name added, while the popup had opened on Tom; the click both
    // selects and accepts.
    EXPECT_EQ(m_owner.lastEntry, m_entries[1]);
}

TEST_F(RecordPopupTest, PickListIndexShowsThePopupColumnsLessItsExcludedOnes)
{
    CRegIndex& pick = m_doc.AddNameIndex("d-uniq", {TK_NAME});
    // The names of pick list indexes are matched without regard to case: "D-UNIQ" here stands for
    // the index "d-uniq".
    m_doc.Reg().m_popupIndexNames.Add("D-UNIQ");
    m_doc.Reg().m_popupColumns.Copy(Columns({TK_NAME, TK_COUNT, TK_FLAG}));
    // Name, count and flag less the flag leave name and count. Anna was the third name added, so
    // her count is 2 and the line reads "Anna", a tab and "2".
    pick.m_excludedColumns.Copy(Columns({TK_FLAG}));
    Open({20, 20}, 300, 0, &pick);
    CRegIndexRowLine line;
    m_pPopup->GetRowLine(0, FALSE, line);
    EXPECT_EQ(line.text, CString("Anna\t2"));
}

TEST_F(RecordPopupTest, NarrowPopupWidensOnceAndKeepsOnScreen)
{
    CRegIndex& custom = m_doc.AddNameIndex("custom", {});
    // Twelve columns of "WWWW": only ten parts are drawn.
    for (int i = 0; i < 12; ++i)
        custom.m_columns.Add(CRegIndexColItem::Custom("", "WWWW"));
    RECT work{};
    GetWorkArea(&work);
    // The width asked for is only 40, far too little for the columns, so the popup has to widen.
    Open({work.left + 30, 20}, 40, 0, &custom);
    AfxPumpMessages();
    CClientDC dc(m_pPopup);
    // The widths must be measured in the font that the popup draws with; the old font goes back
    // before the device context is released.
    CFont* pOld = dc.SelectObject(GetToolkitFont());
    const int cxPart = int(dc.GetTextExtent("WWWW").cx);
    const int cxGap = int(dc.GetTextExtent("M").cx);
    dc.SelectObject(pOld);
    // The sort field (the name) comes first, then nine custom parts.
    int cxName = 0;
    for (int row = 0; row < m_pPopup->GetItemCount(); ++row) {
        CRegIndexRowLine line;
        m_pPopup->GetRowLine(row, FALSE, line);
        CClientDC measure(m_pPopup);
        CFont* p = measure.SelectObject(GetToolkitFont());
        // The name column is as wide as its widest name, so every row is measured up to its first
        // tab.
        cxName = std::max(cxName, int(measure.GetTextExtent(line.text.Left(line.text.Find('\t'))).cx));
        measure.SelectObject(p);
    }
    CRect client;
    m_pPopup->GetClientRect(&client);
    // Ten parts have nine gaps between them. With a name 30 wide, parts of 48 and gaps of 12, that
    // is 30 + 9 * 48 + 9 * 12 = 570.
    EXPECT_EQ(client.Width(), cxName + 9 * cxPart + 9 * cxGap);
    CPoint origin(0, 0);
    m_pPopup->ClientToScreen(&origin);
    // There is room on the right here, so widening must not move the left edge away from the
    // anchor.
    EXPECT_EQ(origin.x, work.left + 30);
    // Closed by hand, because TearDown knows only the popup opened last.
    m_pPopup->DestroyWindow();

    // Near the right edge the popup moves left instead, never past the left edge.
    Open({work.right - 60, 20}, 40, 0, &custom);
    AfxPumpMessages();
    m_pPopup->GetClientRect(&client);
    m_pPopup->ClientToScreen(&client);
    EXPECT_LE(client.right, work.right);
    EXPECT_GE(client.left, 0);
    // The left edge lies before the anchor, which shows that the popup was moved and not merely
    // cut off at the screen edge.
    EXPECT_LT(client.left, work.right - 60);
}

TEST_F(RecordPopupTest, PastedTextSearchesAndFocusElsewhereCancels)
{
    Open({20, 20}, 300);
    AfxSetClipboardText("sm");
    AfxSimulateKey(m_hPopup, 'V', FALSE, TRUE);
    EXPECT_EQ(m_pPopup->GetSelectedEnt(), m_entries[1]);  // Smith
    // The pasted text becomes the find text, just as if it had been typed.
    EXPECT_EQ(m_pPopup->GetFindText(), CString("sm"));
    {
        CBeepCounter beeps;
        AfxSetClipboardText("");
        AfxSimulateKey(m_hPopup, 'V', FALSE, TRUE);
        // An empty clipboard text gives nothing to search for, so the paste is answered with a
        // beep.
        EXPECT_EQ(beeps.beeps, 1);
    }
    // Focus on the owner keeps the popup; focus on another window cancels it.
    m_owner.SetFocus();
    AfxPumpMessages();
    EXPECT_TRUE(IsOpen());
    CPopupOwner other;
    ASSERT_TRUE(other.Make());
    other.SetFocus();
    // The focus change arrives through the event queue: on a busy machine it may take a while.
    for (int waited = 0; waited < 2000 && (IsOpen() || m_owner.cancelled == 0); waited += 20)
        AfxPumpFor(20);
    // The loop stops early once the popup is gone and the cancel has been counted, and gives up
    // after 100 rounds of 20. A popup that stays open thus fails here instead of hanging the test.
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_owner.cancelled, 1);
    EXPECT_EQ(m_owner.accepted, 0);
    other.DestroyWindow();
}
