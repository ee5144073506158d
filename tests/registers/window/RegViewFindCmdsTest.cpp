// The find and search commands sent to a record view as its menus send them: Find, Advanced
// Find and Find Next moving the selection, the word search and the saved searches filling the
// search results with the count message, and Search And Tag.
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/registers/ids/SearchDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/CharTables.h"

#include "fields/TextFieldVal.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/RegTags.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/RegIndexDataSheet.h"
#include "registers/window/RegViewFindCmds.h"

#include "ui/ConfigObjectPrompt.h"
#include "ui/GetTextDlg.h"

#include "tests/registers/window/RegViewCmdFixture.h"
#include "tests/ui/DialogScript.h"

namespace {

CTextFieldMatchData* NameCondition(LPCTSTR pattern, UINT kind)
{
    auto* p = new CTextFieldMatchData(TK_NAME, fcond_specific);
    p->m_strPattern = pattern;
    p->m_nFlags = kind | MT_NOCASE;
    return p;
}

void ClickOK(CMyDialog& d)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
}

// Names the next new saved search.
class CNameAnswer {
public:
    explicit CNameAnswer(LPCTSTR pszName)
    {
        m_before = SetConfigNameDlgHook([this, name = CString(pszName)](CGetTextDlg& d) {
            d.GetWindowText(caption);
            d.SetDlgItemText(IDC_GET_TEXT_EDIT, name);
            d.OnOK();
        });
    }
    ~CNameAnswer() { SetConfigNameDlgHook(m_before); }
    CString caption;

private:
    ConfigNameDlgHook m_before;
};

class RegViewFindCmdsTest : public RegViewCmdTest {
protected:
    void SetUp() override
    {
        RegViewCmdTest::SetUp();
        InstallFieldEditors();
        View().SetCurrentIndex("byname");  // Anna, Bert, Smith, Tom
        Reg().m_simpleSearchFields.Add(DWORD(TK_NAME) << 16);
    }
    // Runs the word search for the words; the messages it showed.
    std::vector<CString> Search(LPCTSTR words)
    {
        CDialogSteps steps;
        steps.Add([words](CMyDialog& d) {
            TypeInto(d, IDC_SIMPLE_SEARCH_WORDS, words);
            ClickOK(d);
        });
        CMessageBoxScript boxes({IDOK});
        EXPECT_TRUE(Send(ID_REGVIEW_SEARCH));
        std::vector<CString> texts;
        for (const auto& asked : boxes.GetAsked())
            texts.push_back(asked.text);
        return texts;
    }
    int Selected() { return View().GetSelectedEnt(); }
};

}  // namespace

TEST_F(RegViewFindCmdsTest, FindAndAdvancedFindMoveTheSelectionAndFindNextRepeatsTheLastKind)
{
    Select(m_entries[2]);  // Anna
    EXPECT_FALSE(IsEnabled(ID_REGVIEW_FIND_NEXT));
    // The register's last conditions preset the dialogs: names containing "t", names starting
    // with "A".
    Reg().m_pFieldCondition = NameCondition("t", MT_CONTAINS);
    Reg().m_searchCriteria.AddCondition(NameCondition("A", MT_LEFT));
    CDialogSteps steps;
    steps.Add(ClickOK);  // Find, from the top
    steps.Add([](CMyDialog& d) {
        CString note;
        d.GetDlgItemText(IDC_POWER_FIND_NOTE, note);
        EXPECT_EQ(note.Find("Use this feature to find and select a record listed within the main window"), 0);
        ClickOK(d);
    });
    steps.Add(ClickOK);
    CBeepCounter beeps;
    ASSERT_TRUE(Send(ID_REGVIEW_QUICK_FIND));
    EXPECT_EQ(Selected(), m_entries[3]);  // Bert
    ASSERT_TRUE(Send(ID_REGVIEW_FIND_NEXT));
    EXPECT_EQ(Selected(), m_entries[1]);  // Smith
    // Advanced Find from the top: Anna; Find Next now repeats its conditions and finds none.
    ASSERT_TRUE(Send(ID_REGVIEW_POWER_FIND));
    EXPECT_EQ(Selected(), m_entries[2]);
    ASSERT_TRUE(Send(ID_REGVIEW_FIND_NEXT));
    EXPECT_EQ(Selected(), m_entries[2]);
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_FALSE(IsEnabled(ID_REGVIEW_FIND_NEXT));
    Send(ID_REGVIEW_FIND_NEXT);  // greyed: the accelerator does nothing, not even beep
    EXPECT_EQ(beeps.beeps, 1);
    // A Find after the Advanced Find: Find Next repeats the Find's condition.
    ASSERT_TRUE(Send(ID_REGVIEW_QUICK_FIND));
    EXPECT_EQ(Selected(), m_entries[3]);
    ASSERT_TRUE(Send(ID_REGVIEW_FIND_NEXT));
    ASSERT_TRUE(Send(ID_REGVIEW_FIND_NEXT));
    EXPECT_EQ(Selected(), m_entries[0]);  // Tom
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    EXPECT_EQ(beeps.beeps, 1);
}

TEST_F(RegViewFindCmdsTest, TheWordSearchListsTheMatchesInTheSearchResultsWithTheirCount)
{
    Select(m_entries[2]);
    EXPECT_FALSE(IsEnabled(ID_REGVIEW_SEARCH_SAVED_ADD_LAST));
    // No search field: the words are kept, no search runs.
    Reg().m_simpleSearchFields.RemoveAll();
    CDWordArray pairs;
    Reg().GetSimpleSearchFields(pairs);
    ASSERT_EQ(pairs.GetSize(), 0);
    EXPECT_TRUE(Search("tom").empty());
    EXPECT_STREQ(Reg().m_strSimpleSearchQuery, "tom");
    EXPECT_EQ(View().GetCurrentIndexName(), CString("byname"));
    Reg().m_simpleSearchFields.Add(DWORD(TK_NAME) << 16);
    // Nothing found: told, and the index shown stays.
    EXPECT_EQ(Search("zz*"), std::vector<CString>{"No matching records found."});
    EXPECT_EQ(View().GetCurrentIndexName(), CString("byname"));
    EXPECT_STREQ(Reg().m_strSimpleSearchQuery, "zz*");
    // Names starting with "s" or ending with "m": Smith and Tom, in the results' index.
    EXPECT_EQ(Search("s* *m"), std::vector<CString>{"2 matching records found."});
    EXPECT_EQ(View().GetCurrentIndexName(), CString(kSearchResultsIndexName));
    ASSERT_EQ(View().GetList().GetRowCount(), 2);
    EXPECT_FALSE(IsEntryNo(Selected()));
    EXPECT_EQ(Reg().FindIndex("subset")->GetTitle().Find("Search Results - "), 0);
    EXPECT_EQ(Search("tom"), std::vector<CString>{"1 matching record found."});
    // Nothing found while the results are shown: they stay as they were.
    EXPECT_EQ(Search("zz*"), std::vector<CString>{"No matching records found."});
    ASSERT_EQ(View().GetList().GetRowCount(), 1);
    EXPECT_EQ(View().GetList().GetRowEnt(0), m_entries[0]);
    EXPECT_EQ(Reg().FindIndex("subset")->GetCount(), 1);

    // Saved once under a new name; then greyed until another search runs.
    ASSERT_TRUE(IsEnabled(ID_REGVIEW_SEARCH_SAVED_ADD_LAST));
    {
        CNameAnswer name("Toms");
        ASSERT_TRUE(Send(ID_REGVIEW_SEARCH_SAVED_ADD_LAST));
        EXPECT_EQ(name.caption, "New Saved Search");
    }
    ASSERT_EQ(Reg().m_savedSearches[0].GetSize(), 1);
    EXPECT_FALSE(IsEnabled(ID_REGVIEW_SEARCH_SAVED_ADD_LAST));
    EXPECT_TRUE(m_doc.IsModified());

    // The saved search runs from its menu entry; an entry beyond the list does nothing.
    View().SetCurrentIndex("byname");
    {
        CMessageBoxScript boxes;
        EXPECT_TRUE(Send(ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST + 1));
        EXPECT_TRUE(boxes.GetAsked().empty());
        EXPECT_EQ(View().GetCurrentIndexName(), CString("byname"));
    }
    Search("s*");
    CMessageBoxScript boxes({IDOK});
    ASSERT_TRUE(Send(ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST));
    EXPECT_EQ(boxes.GetAsked()[0].text, "1 matching record found.");
    ASSERT_EQ(View().GetList().GetRowCount(), 1);
    EXPECT_EQ(View().GetList().GetRowEnt(0), m_entries[0]);
    EXPECT_EQ(Reg().FindIndex("subset")->GetTitle().Find("Search Results - Saved Search 'Toms' - "), 0);
    // A saved search run is not the last search: only the earlier word search may be saved.
    EXPECT_TRUE(IsEnabled(ID_REGVIEW_SEARCH_SAVED_ADD_LAST));
}

TEST_F(RegViewFindCmdsTest, SearchAndTagTagsTheMatchesOnceAndIsGreyedInTheResults)
{
    Search("s*");                                        // the results' conditions preset Search And Tag
    EXPECT_FALSE(IsEnabled(ID_REGVIEW_SEARCH_AND_TAG));  // in the search results
    View().SetCurrentIndex("byname");
    Select(m_entries[2]);
    const DWORD active = Reg().m_dwActiveTags;
    CDialogSteps steps;
    auto check = [](CMyDialog& d) {
        EXPECT_EQ(d.GetCaption(), CString("Search And Tag"));
        CString relaxed;
        d.GetDlgItemText(IDC_MATCH_RELAXED, relaxed);
        EXPECT_EQ(relaxed, "Use rela&xed searching - any one search condition must be true for a record to match");
        ClickOK(d);
    };
    steps.Add(check);
    steps.Add(check);
    {
        CMessageBoxScript boxes({IDYES, IDOK});
        ASSERT_TRUE(Send(ID_REGVIEW_SEARCH_AND_TAG));
        ASSERT_EQ(boxes.GetAsked().size(), 2u);
        EXPECT_EQ(boxes.GetAsked()[1].text, "1 Cavy tagged.");
        EXPECT_EQ(boxes.GetAsked()[1].strCaption, "Search And Tag");
    }
    EXPECT_EQ(Reg().GetEntTagBits(m_entries[1]) & active, active);
    EXPECT_EQ(Reg().CountTagged(REG_TAGS_ALL), 1);
    EXPECT_EQ(Selected(), m_entries[2]);
    EXPECT_TRUE(IsEnabled(ID_REGVIEW_SEARCH_AND_TAG_SAVED_ADD_LAST));
    // Everything tagged already: a beep, no message.
    CBeepCounter beeps;
    CMessageBoxScript boxes({IDYES});
    ASSERT_TRUE(Send(ID_REGVIEW_SEARCH_AND_TAG));
    EXPECT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(beeps.beeps, 1);
}

TEST_F(RegViewFindCmdsTest, AdvancedSearchStartsFromTheResultsConditions)
{
    InstallEntCriteriaPages();
    Search("s*");
    View().SetCurrentIndex("byname");
    CString caption;
    const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w)) {
            pSheet->GetWindowText(caption);
            pSheet->PressButton(PSBTN_OK);
        }
    });
    CMessageBoxScript boxes({IDOK});
    EXPECT_TRUE(Send(ID_REGVIEW_POWER_SEARCH));
    SetMyDialogInitHook(before);
    RegIndexDataPageMakers() = CRegIndexDataPageMakers();
    EXPECT_EQ(caption, "Advanced Search");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "1 matching record found.");
    EXPECT_EQ(View().GetCurrentIndexName(), CString(kSearchResultsIndexName));
    ASSERT_EQ(View().GetList().GetRowCount(), 1);
    EXPECT_EQ(View().GetList().GetRowEnt(0), m_entries[1]);
}

TEST_F(RegViewFindCmdsTest, TheSavedSearchesMenuListsTheSearchesBelowItsTwoItems)
{
    for (LPCTSTR name : {"One", "Two"}) {
        auto* pSearch = new CSavedSearch;
        pSearch->m_strName = name;
        Reg().m_savedSearches[0].Add(pSearch);
    }
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_REGVIEW_SEARCH_SAVED_ADD_LAST, "Save Last Search...");
    menu.AppendMenu(MF_STRING, ID_REGVIEW_SEARCH_SAVED_ORGANISE, "Organise Saved Searches...");
    // Opened twice: the entries are made again, not added again.
    for (int pass = 0; pass < 2; ++pass) {
        AfxUpdateMenuPopup(&View(), &menu, TRUE);
        ASSERT_EQ(menu.GetMenuItemCount(), 5);
        // No search to save yet; organising is always there.
        EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
        EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
        EXPECT_EQ(menu.GetMenuItemID(2), 0u);
        EXPECT_EQ(menu.GetMenuItemID(3), UINT(ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST));
        CString text;
        menu.GetMenuString(4, text, MF_BYPOSITION);
        EXPECT_EQ(text, "Two");
    }
    menu.DestroyMenu();
}
