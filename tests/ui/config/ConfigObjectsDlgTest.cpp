// The list dialog of configurable objects, driven through its manager as the program shows it,
// and the selector of an object in another dialog.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/ResourceData.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/UserFeedback.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"
#include "registers/RegConfigObjectMapMgr.h"

#include "ui/GetTextDlg.h"
#include "ui/config/ConfigObjectRefCtrls.h"
#include "ui/config/ConfigObjectsDlg.h"
#include "ui/config/RegConfigObjectDlgs.h"
#include "ui/config/RegDocConfigObjectDlgs.h"

#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A kind whose definition is its text and whose summary is the text in brackets; its
// properties "dialog" is a function the test sets.
class CTestShade : public CConfigObject {
    // The list dialog and the selector are given only the runtime class, so the kind must be
    // creatable from it.
    DECLARE_DYNCREATE(CTestShade)
public:
    // Static because the dialogs create the objects themselves and a test never holds the one
    // being edited. What it leaves in the object is the edit, and its result says whether the edit
    // was accepted.
    static std::function<BOOL(CTestShade&, const CString& caption, BOOL bNew)> s_edit;
    // When FALSE each summary is empty, which is how the tests get a kind that has none.
    static BOOL s_bSummaries;
    void Reset() override { m_strText = "plain"; }
    CString SaveToString() const override { return m_strText; }
    // An empty text counts as a valid definition and leaves the default "plain"; no text is
    // refused.
    BOOL LoadFromString(const CString& text) override
    {
        Reset();
        if (!text.IsEmpty())
            m_strText = text;
        return TRUE;
    }
    CString GetSummary() const override { return s_bSummaries ? "[" + m_strText + "]" : CString(); }
    // With no function set the edit counts as accepted and the object stays as it was.
    BOOL EditProperties(CWnd*, const CString& caption, BOOL bNew, void*, LPARAM) override
    {
        return s_edit ? s_edit(*this, caption, bNew) : TRUE;
    }
    CString m_strText = "plain";
};
IMPLEMENT_DYNCREATE(CTestShade, CConfigObject)
std::function<BOOL(CTestShade&, const CString&, BOOL)> CTestShade::s_edit;
BOOL CTestShade::s_bSummaries = TRUE;

// A manager with two shades, Red with id 7 and Blue with id 8. The test fills the two name lists,
// and OnChanged only counts, so a test can tell whether an OK was reported as a change.
class CShadeMapMgr : public CConfigObjectMapMgr {
public:
    CShadeMapMgr()
    {
        m_strKindName = "Shade";
        m_strPluralName = "Shades";
        m_listOptions.pObjectClass = RUNTIME_CLASS(CTestShade);
        // Each name has an entry in both maps, the text in one and the id in the other. Dialog
        // changes have to keep the two in step, so several tests look at both.
        m_definitions.SetAt("Red", "red");
        m_ids.SetAt("Red", 7);
        m_definitions.SetAt("Blue", "blue");
        m_ids.SetAt("Blue", 8);
    }
    void GetFixedNames(CStringArray& names) const override { names.Copy(m_fixed); }
    void GetUndeletableNames(CStringArray& names) const override { names.Copy(m_undeletable); }
    void OnChanged(void*) override { ++m_nChanged; }
    CStringArray m_fixed, m_undeletable;
    int m_nChanged = 0;
};

// Swaps the list dialog factory in for each test and puts the earlier one back afterwards, so that
// neither the factory nor the static settings of CTestShade leak from one test into the next.
class ConfigObjectsDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Setting a factory returns the one in force before, which TearDown needs. It must be
        // taken before the install call replaces it.
        m_before = SetConfigObjectListDlgFactory(nullptr);
        InstallConfigObjectListDialogs();
        CTestShade::s_edit = nullptr;
        CTestShade::s_bSummaries = TRUE;
    }
    void TearDown() override
    {
        SetConfigObjectListDlgFactory(m_before);
        // Some tests set a function that refers to their own local variables, so it must not
        // outlive the test.
        CTestShade::s_edit = nullptr;
    }
    ConfigObjectListDlgFactory m_before = nullptr;
};

CString Text(CWnd& w, int id)
{
    CString s;
    w.GetDlgItemText(id, s);
    return s;
}

CListBox& NameList(CMyDialog& d)
{
    return *static_cast<CListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
}

// Reads the rows as displayed, in list order and with the star that marks some names.
CStringArray Rows(CMyDialog& d)
{
    CStringArray rows;
    CListBox& list = NameList(d);
    for (int i = 0; i < list.GetCount(); ++i) {
        CString s;
        static_cast<CMyListBox&>(list).GetText(i, s);
        rows.Add(s);
    }
    return rows;
}

// Selects a row by its full displayed text, so a marked name has to be given with its star.
void Select(CMyDialog& d, LPCTSTR text)
{
    CListBox& list = NameList(d);
    list.SetCurSel(static_cast<CMyListBox&>(list).FindStringExact(-1, text));
    // Setting the selection from code sends no notification, so it is sent by hand here. Without
    // it the summary and the buttons would still belong to the row selected before.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(list.m_hWnd));
}

BOOL Enabled(CMyDialog& d, int id)
{
    return d.GetDlgItem(id)->IsWindowEnabled();
}

void Click(CMyDialog& d, int id)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, id));
}

// The name dialog of New, Duplicate or Rename: checks its texts, types a name and ends it.
CDialogSteps::Step NameStep(LPCTSTR caption, LPCTSTR prompt, LPCTSTR initial, LPCTSTR typed, BOOL bOK = TRUE)
{
    // The step runs later, when the name dialog opens. It captures the pointers and not the texts
    // behind them, so the arguments must still be valid then; string literals are.
    return [=](CMyDialog& d) {
        CString c;
        d.GetWindowText(c);
        EXPECT_STREQ(c, caption);
        EXPECT_STREQ(Text(d, IDC_GET_TEXT_PROMPT), prompt);
        EXPECT_STREQ(Text(d, IDC_GET_TEXT_EDIT), initial);
        // The cancelling form checks the texts but types nothing.
        if (!bOK) {
            d.EndDialog(IDCANCEL);
            return;
        }
        // The name is typed and then confirmed through OnOK. If the caller refuses it, the dialog
        // is opened again and needs a further step of its own.
        TypeInto(d, IDC_GET_TEXT_EDIT, typed);
        d.OnOK();
    };
}

// Runs the manager's list dialog with the script, which works the dialog and ends it.
BOOL RunList(CConfigObjectMapMgr& mgr, std::function<void(CMyDialog&)> script, CString* pSelected = nullptr,
             LPCTSTR preselect = "")
{
    // Shows that the script really ran. If no dialog opened, none of the checks in the script
    // would be made and the test could pass without testing anything.
    BOOL ran = FALSE;
    CDialogSteps steps;
    // Registered before the dialog is shown, because ShowListDialog does not return until the
    // script has ended the dialog.
    steps.Add([&](CMyDialog& d) {
        ran = TRUE;
        script(d);
    });
    const BOOL ok = mgr.ShowListDialog(nullptr, pSelected, preselect);
    EXPECT_TRUE(ran);
    return ok;
}
}  // namespace

TEST_F(ConfigObjectsDlgTest, OpensWithTheKindsNamesCountSummaryAndPreselection)
{
    CShadeMapMgr mgr;
    // The manager stores "Red" and this list says "red", yet the row is expected to be marked as
    // undeletable.
    mgr.m_undeletable.Add("red");  // letter case ignored
    RunList(
        mgr,
        [](CMyDialog& d) {
            // For a person to look at: the list as the kind fills it.
            if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
                d.RenderToPng(CString(folder) + "/ConfigureObjects.png");
            CString caption;
            d.GetWindowText(caption);
            EXPECT_STREQ(caption, "Configure Shades");
            CStringArray rows = Rows(d);
            ASSERT_EQ(rows.GetSize(), 2);
            // Blue is listed before Red although Red was entered first.
            EXPECT_STREQ(rows[0], "Blue");
            // The star is only part of the displayed row; the name handed in for preselection is
            // plain "Red".
            EXPECT_STREQ(rows[1], "Red*");
            EXPECT_EQ(NameList(d).GetCurSel(), 1);  // the preselected name
            // The plural name "Shades" appears in lower case within running text but keeps its
            // capital in the caption.
            EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_COUNT), "2 shades");
            EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_SUMMARY), "[red]");
            EXPECT_TRUE(d.GetDlgItem(IDC_CONFIG_OBJECTS_NOTE)->IsWindowVisible());
            EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_NOTE),
                         "NOTE: * denotes internally defined shades which may not be deleted or renamed");
            // The undeletable name may be edited but neither renamed nor deleted.
            EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_UPDATE));
            EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_RENAME));
            EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_DELETE));
            // Moving to an ordinary row has to refresh the summary and enable Delete again, since
            // both depend on the current row.
            Select(d, "Blue");
            EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_SUMMARY), "[blue]");
            EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_DELETE));
            d.EndDialog(IDCANCEL);
        },
        nullptr, "Red");
}

TEST_F(ConfigObjectsDlgTest, WithoutSummariesOrUndeletableNamesTheirControlsHide)
{
    CTestShade::s_bSummaries = FALSE;
    CShadeMapMgr mgr;
    // The noun is added to the button texts: New becomes "&New Shade..." and Delete becomes
    // "Delete Shade".
    mgr.m_listOptions.strButtonNoun = "Shade";
    RunList(mgr, [](CMyDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_CONFIG_OBJECTS_SUMMARY)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_CONFIG_OBJECTS_NOTE)->IsWindowVisible());
        EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_NEW), "&New Shade...");
        EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_DELETE), "Delete Shade");
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(ConfigObjectsDlgTest, NewRefusesATakenNameInAnyCaseThenAddsAndOKGivesTheMapsBack)
{
    CShadeMapMgr mgr;
    // Stands in for the properties dialog of the new object. The text and the id set here are what
    // should arrive in the two maps under the name "Green".
    CTestShade::s_edit = [](CTestShade& s, const CString& caption, BOOL bNew) {
        EXPECT_STREQ(caption, "New Shade");
        EXPECT_TRUE(bNew);
        s.m_strText = "green";
        s.m_nId = 12;
        return TRUE;
    };
    CMessageBoxScript boxes;
    CString selected;
    const BOOL ok = RunList(
        mgr,
        [](CMyDialog& d) {
            // Has to exist before the click, because the click opens the name dialogs and returns
            // only when they are finished.
            CDialogSteps names;
            // "RED" collides with "Red", so the box appears and a second name dialog opens. It
            // offers the refused "RED" again instead of the first suggestion, which is why the
            // next step expects that as its initial text.
            names.Add(NameStep("New Shade", "Enter a name for the new shade:", "New shade", "RED"));
            names.Add(NameStep("New Shade", "Enter a name for the new shade:", "RED", "Green"));
            Click(d, IDC_CONFIG_OBJECTS_NEW);
            // Both steps were used, so exactly one retry followed the refusal and New then went on
            // to the properties.
            EXPECT_EQ(names.GetDoneCount(), 2u);
            EXPECT_EQ(NameList(d).GetCount(), 3);
            EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_COUNT), "3 shades");
            EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_SUMMARY), "[green]");
            d.OnOK();
        },
        &selected);
    EXPECT_TRUE(ok);
    // The new row became the current one, and OK hands its name back to the caller.
    EXPECT_STREQ(selected, "Green");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_STREQ(boxes.GetAsked()[0].text,
                 "There is already a shade with the name 'RED'.\n\nPlease choose a different name.");
    CString definition;
    ASSERT_TRUE(mgr.m_definitions.Lookup("Green", definition));
    EXPECT_STREQ(definition, "green");
    // The id comes from the edited object and is stored beside its definition.
    EXPECT_EQ(mgr.m_ids["Green"], 12);
    // The manager hears of the change once, on OK, and not for each step taken inside the dialog.
    EXPECT_EQ(mgr.m_nChanged, 1);
}

TEST_F(ConfigObjectsDlgTest, CancelDiscardsEveryChange)
{
    CShadeMapMgr mgr;
    const BOOL ok = RunList(mgr, [](CMyDialog& d) {
        Select(d, "Blue");
        Click(d, IDC_CONFIG_OBJECTS_DELETE);
        // The row has gone from the list, but the manager's own maps must still hold both names
        // after Cancel. The dialog therefore has to work on copies.
        EXPECT_EQ(NameList(d).GetCount(), 1);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(mgr.m_definitions.GetCount(), 2);
    EXPECT_EQ(mgr.m_nChanged, 0);
}

TEST_F(ConfigObjectsDlgTest, OKWithoutChangesTellsNobody)
{
    CShadeMapMgr mgr;
    // OK alone is still a success for the caller; only the change notice is left out.
    EXPECT_TRUE(RunList(mgr, [](CMyDialog& d) { d.OnOK(); }));
    EXPECT_EQ(mgr.m_nChanged, 0);
}

TEST_F(ConfigObjectsDlgTest, RenameIgnoresACaseOnlyChangeAndRefusesATakenName)
{
    CShadeMapMgr mgr;
    CMessageBoxScript boxes;
    RunList(mgr, [](CMyDialog& d) {
        Select(d, "Blue");
        {
            CDialogSteps names;
            // "BLUE" differs from "Blue" only in letter case. It is not refused as taken and not
            // applied either: no box is asked and the row keeps its spelling.
            names.Add(
                NameStep("Rename Shade", "Enter the new name for the shade currently named 'Blue':", "Blue", "BLUE"));
            Click(d, IDC_CONFIG_OBJECTS_RENAME);
        }
        EXPECT_EQ(Rows(d)[0], CString("Blue"));
        {
            // A block for each click, so the steps of the first rename are gone before those of
            // the second are registered.
            CDialogSteps names;
            // "red" belongs to another shade and is refused; the dialog returns with "red" still
            // in it, and "Navy" is then accepted.
            names.Add(
                NameStep("Rename Shade", "Enter the new name for the shade currently named 'Blue':", "Blue", "red"));
            names.Add(
                NameStep("Rename Shade", "Enter the new name for the shade currently named 'Blue':", "red", "Navy"));
            Click(d, IDC_CONFIG_OBJECTS_RENAME);
        }
        d.OnOK();
    });
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_STREQ(boxes.GetAsked()[0].text,
                 "There is already a shade with the name 'red'. \n\nPlease choose a different name.");
    CString definition;
    // A rename moves the entry: the old name disappears, and the new one carries the same
    // definition "blue" and the same id 8.
    EXPECT_FALSE(mgr.m_definitions.Lookup("Blue", definition));
    ASSERT_TRUE(mgr.m_definitions.Lookup("Navy", definition));
    EXPECT_STREQ(definition, "blue");
    EXPECT_EQ(mgr.m_ids["Navy"], 8);
}

// The edit function adds a plus sign to whatever object it receives, so the definitions show
// afterwards which objects were edited and whether the source of a duplicate was left alone.
TEST_F(ConfigObjectsDlgTest, UpdateAndDuplicateEditACopyOfTheSelectedObject)
{
    CShadeMapMgr mgr;
    mgr.m_fixed.Add("Blue");
    std::vector<CString> captions;
    CTestShade::s_edit = [&](CTestShade& s, const CString& caption, BOOL bNew) {
        captions.push_back(caption);
        // A duplicate starts from an existing object, so it does not count as new, just like an
        // update.
        EXPECT_FALSE(bNew);
        s.m_strText += "+";
        return TRUE;
    };
    RunList(mgr, [](CMyDialog& d) {
        Select(d, "Blue");
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_UPDATE));  // fixed
        // A fixed shade may not be changed itself, but it can still serve as the source of a copy.
        EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_DUPLICATE));
        {
            CDialogSteps names;
            names.Add(NameStep("Duplicate Shade", "Enter a name for the new shade:", "Duplicate of Blue", "Sky"));
            Click(d, IDC_CONFIG_OBJECTS_DUPLICATE);
        }
        Select(d, "Red");
        // A double click runs Update.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_DBLCLK), LPARAM(NameList(d).m_hWnd));
        EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_SUMMARY), "[red+]");
        d.OnOK();
    });
    // One edit for the duplicate and one for the double click, in that order; each gets its own
    // form of caption.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_STREQ(captions[0], "Duplicate Shade");
    EXPECT_STREQ(captions[1], "'Red' Shade Properties");
    EXPECT_STREQ(mgr.m_definitions["Sky"], "blue+");
    // The duplicate keeps the id of its source, since the edit function changes only the text.
    EXPECT_EQ(mgr.m_ids["Sky"], 8);
    EXPECT_STREQ(mgr.m_definitions["Red"], "red+");
    // The fixed source still reads "blue" although its copy became "blue+", so the edit worked on
    // a separate object.
    EXPECT_STREQ(mgr.m_definitions["Blue"], "blue");
}

TEST_F(ConfigObjectsDlgTest, LimitsAndFixedListsDisableTheirButtons)
{
    CShadeMapMgr mgr;
    // The list already holds two shades, so it is full from the start. With bListFixed set as
    // well, the names cannot change, but each definition can still be edited.
    mgr.m_listOptions.nMaxCount = 2;
    mgr.m_listOptions.bListFixed = TRUE;
    RunList(mgr, [](CMyDialog& d) {
        // In a fixed list the star appears without any entry in the undeletable names.
        EXPECT_STREQ(Rows(d)[0], "Blue*");
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_NEW));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_DUPLICATE));
        EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_UPDATE));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_RENAME));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_DELETE));
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(ConfigObjectsDlgTest, DeletingTheOnlyRowLeavesAnEmptyListAndBlankSummary)
{
    CShadeMapMgr mgr;
    // Only Red is left to be listed, because the rows come from the definitions.
    mgr.m_definitions.RemoveKey("Blue");
    RunList(mgr, [](CMyDialog& d) {
        // Nothing was selected by the script, so the dialog must have opened with its first row
        // current.
        Click(d, IDC_CONFIG_OBJECTS_DELETE);
        EXPECT_EQ(NameList(d).GetCount(), 0);
        // With no row left there is no object to summarise, so the text must be cleared and not
        // keep the deleted one's summary.
        EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_SUMMARY), "");
        EXPECT_STREQ(Text(d, IDC_CONFIG_OBJECTS_COUNT), "0 shades");
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_DELETE));
        d.OnOK();
    });
    EXPECT_EQ(mgr.m_definitions.GetCount(), 0);
    EXPECT_EQ(mgr.m_nChanged, 1);
}

TEST_F(ConfigObjectsDlgTest, ANameEndingInAStarIsNotTakenForAMarkedOne)
{
    CShadeMapMgr mgr;
    mgr.m_listOptions.bWideCharSet = TRUE;
    mgr.m_undeletable.Add("Red");
    // Here the star belongs to the stored name. A dialog that judged a row by its last character
    // would take it for a marked "Star" and refuse to delete it.
    mgr.m_definitions.SetAt("Star*", "gold");
    mgr.m_ids.SetAt("Star*", 9);
    RunList(mgr, [](CMyDialog& d) {
        Select(d, "Star*");
        EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_DELETE));
        Click(d, IDC_CONFIG_OBJECTS_DELETE);
        d.OnOK();
    });
    CString definition;
    EXPECT_FALSE(mgr.m_definitions.Lookup("Star*", definition));
    EXPECT_EQ(mgr.m_definitions.GetCount(), 2);
    // The id went together with the definition, leaving two entries in each map.
    EXPECT_EQ(mgr.m_ids.GetCount(), 2);
}

TEST_F(ConfigObjectsDlgTest, AKindWithoutAListDialogShowsNothing)
{
    // Takes out the factory that SetUp installed. The manager then has nothing to open, and the
    // call returns FALSE instead of waiting for a dialog.
    SetConfigObjectListDlgFactory(nullptr);
    CShadeMapMgr mgr;
    EXPECT_FALSE(mgr.ShowListDialog(nullptr, nullptr, ""));
}

// ---- Lists bound to a database or to one of its registers -------------------------------------

namespace {
// Gives the same single shade to either kind of bound manager, so one loop can test both. The base
// is a template parameter, so its members must be reached through "this->" to be found at all.
template <class BASE> class CBoundShadeMapMgr : public BASE {
public:
    CBoundShadeMapMgr()
    {
        this->m_strKindName = "Shade";
        this->m_strPluralName = "Shades";
        this->m_listOptions.pObjectClass = RUNTIME_CLASS(CTestShade);
        this->m_definitions.SetAt("Red", "red");
        this->m_ids.SetAt("Red", 7);
    }
};
}  // namespace

TEST_F(ConfigObjectsDlgTest, ABoundListIsShownBoundAndItsChangesMarkTheDatabaseChanged)
{
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, &GetTestKindConfig());
    auto* pRegMgr = new CBoundShadeMapMgr<CRegConfigObjectMapMgr>;
    pReg->AddListManager(pRegMgr);
    auto* pDocMgr = new CBoundShadeMapMgr<CRegDocConfigObjectMapMgr>;
    doc.AddConfigObjectMapMgr(pDocMgr);
    // Adding the manager to the register is what binds it; the test never sets m_pReg itself.
    ASSERT_EQ(pRegMgr->m_pReg, pReg);

    const struct {
        CConfigObjectMapMgr* pMgr;
        BOOL bRegisterBound;
    } cases[] = {{pRegMgr, TRUE}, {pDocMgr, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bRegisterBound ? "register" : "document");
        // Both flags are cleared in each round, since the round before leaves the database changed
        // and would otherwise hide a missing mark in this one.
        doc.SetModifiedFlag(FALSE);
        pReg->SetModified(FALSE);
        // Cancel after a deletion changes nothing.
        RunList(*c.pMgr, [](CMyDialog& d) {
            Click(d, IDC_CONFIG_OBJECTS_DELETE);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(doc.IsModified());
        RunList(*c.pMgr, [&](CMyDialog& d) {
            if (c.bRegisterBound) {
                // The type of the dialog shows which binding was used, and its pointer shows that
                // it leads to the right register or database.
                auto* pDlg = dynamic_cast<CRegConfigObjectsDlg*>(&d);
                ASSERT_NE(pDlg, nullptr);
                EXPECT_EQ(pDlg->m_pReg, pReg);
            } else {
                auto* pDlg = dynamic_cast<CRegDocConfigObjectsDlg*>(&d);
                ASSERT_NE(pDlg, nullptr);
                EXPECT_EQ(pDlg->m_pDoc, &doc);
            }
            // The deletion in the first run was cancelled, so the shade is still there to be
            // deleted again.
            Click(d, IDC_CONFIG_OBJECTS_DELETE);
            d.OnOK();
        });
        EXPECT_EQ(c.pMgr->m_definitions.GetCount(), 0);
        // A change in a register's list must reach the database as well, so the same flag is
        // checked for both kinds.
        EXPECT_TRUE(doc.IsModified());
    }
}

// ---- The selector ----------------------------------------------------------------------------

namespace {
constexpr UINT IDC_SEL_COMBO = 1001, IDC_SEL_BUTTON = 1002, IDC_SEL_LIST = 1003;

const AFX_DLGITEM_RES kSelectorItems[] = {
    {"COMBOBOX", "", IDC_SEL_COMBO, 7, 7, 120, 80, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_TABSTOP, 0},
    {"BUTTON", "...", IDC_SEL_BUTTON, 130, 5, 20, 18, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0},
    {"LISTBOX", "", IDC_SEL_LIST, 7, 30, 120, 40, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL,
     0},
    {"BUTTON", "OK", IDOK, 100, 80, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0},
};
// The last number counts the entries of kSelectorItems and has to change with them.
const AFX_DIALOG_RES kSelectorDialog = {
    0, "Selector", "MS Shell Dlg", 8, 400, 0, 0, 0, 160, 100, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, kSelectorItems, 4};

// Adds the shade at once and without a dialog, straight into the maps it is given, and always
// agrees.
BOOL AddShade(const CString& name, CWnd*, CNamedStringMap& definitions, CNamedIntMap& ids,
              ConfigObjectDefaultDefinitionFn, void*, LPARAM)
{
    definitions.SetAt(name, "new");
    ids.SetAt(name, 3);
    return TRUE;
}

// Agrees without touching the maps, so the "crimson" that the tests find afterwards comes from
// CTestShade::s_edit.
BOOL EditShade(const CStringArray&, const CString&, CWnd*, CNamedStringMap&, CNamedIntMap&,
               ConfigObjectDefaultDefinitionFn, void*, LPARAM)
{
    return TRUE;
}

// A dialog with two selectors over the same maps: a combo box with a button and a list box without
// one. It keeps the manager by reference, so the manager must outlive it.
class CSelectorDlg : public CMyDialog {
public:
    explicit CSelectorDlg(CShadeMapMgr& mgr, DWORD dwFlags) : m_mgr(mgr), m_dwFlags(dwFlags)
    {
        InitModalIndirect(&kSelectorDialog);
    }
    // Setup takes the exchange object, so it is part of each exchange: it fills the controls from
    // the two strings when loading, and on OK it checks the choice and writes it back.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        CStringArray fixed;
        m_mgr.GetFixedNames(fixed);
        // The selector is reached through the pointer, so a test that wants a bound one must set
        // m_pCombo before the dialog runs.
        m_pCombo->Setup(RUNTIME_CLASS(CTestShade), fixed, pDX, IDC_SEL_COMBO, IDC_SEL_BUTTON, m_strCombo, "Shade",
                        "The shade.", AddShade, EditShade, &m_mgr.m_definitions, &m_mgr.m_ids, nullptr, nullptr, 0,
                        m_dwFlags);
        // The list has no button, hence the 0, and corf_allowempty lets it pass with nothing
        // chosen. The combo has no such flag when the tests pass 0.
        m_list.Setup(RUNTIME_CLASS(CTestShade), fixed, pDX, IDC_SEL_LIST, 0, m_strList, "Shade", "", AddShade,
                     EditShade, &m_mgr.m_definitions, &m_mgr.m_ids, nullptr, nullptr, 0, corf_allowempty);
    }
    // Notes the wParam of each change notice and still passes the message on, so the dialog
    // behaves as it would without the recording.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONFIG_OBJECT_CHANGED)
            m_posted.push_back(int(wParam));
        return CMyDialog::WindowProc(message, wParam, lParam);
    }
    CShadeMapMgr& m_mgr;
    DWORD m_dwFlags;
    CConfigObjectRefCtrls m_combo, m_list;
    CConfigObjectRefCtrls* m_pCombo = &m_combo;  // the combo's selector, which a test may bind
    CString m_strCombo = "Red", m_strList;
    std::vector<int> m_posted;
};

// Counts beeps for as long as it lives and then restores the hooks it replaced.
struct BeepCounter {
    int beeps = 0;
    CUserFeedbackHooks before;
    BeepCounter()
    {
        // The hook holds a pointer to this object, so the destructor must take it out again before
        // the counter is gone.
        before = SetUserFeedbackHooks({nullptr, nullptr, [this] { ++beeps; }});
    }
    ~BeepCounter() { SetUserFeedbackHooks(before); }
};

void SetComboText(CMyDialog& d, LPCTSTR text)
{
    CComboBox* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_SEL_COMBO));
    // The selection is dropped first, so that the typed text alone decides which name the selector
    // sees.
    pCombo->SetCurSel(-1);
    pCombo->SetWindowText(text);
}
}  // namespace

TEST_F(ConfigObjectsDlgTest, SelectorTakesItsFormFromTheControlAndItsButtonEditsOrAdds)
{
    CShadeMapMgr mgr;
    mgr.m_fixed.Add("Blue");
    CScripted<CSelectorDlg> dlg(mgr, 0);
    BeepCounter beeps;
    CMessageBoxScript boxes;
    dlg.script = [&](CScripted<CSelectorDlg>& d) {
        EXPECT_TRUE(d.m_combo.m_bComboForm);
        EXPECT_FALSE(d.m_list.m_bComboForm);
        EXPECT_STREQ(d.m_combo.GetSelectedName(), "Red");
        // Both shades are listed, the fixed one too; being fixed limits editing and not choosing.
        EXPECT_EQ(d.m_list.m_list.GetCount(), 2);
        EXPECT_EQ(d.m_list.m_list.GetCurSel(), -1);  // an empty choice is allowed there
        // The button stands level with the box.
        CRect combo, button;
        d.m_combo.m_combo.GetWindowRect(&combo);
        d.m_combo.m_button.GetWindowRect(&button);
        EXPECT_EQ(button.top, combo.top);

        SetComboText(d, "");
        // With no name there is nothing to edit or add, so the button only beeps; no box is asked,
        // as the count of one after the next click confirms.
        d.ClickItem(IDC_SEL_BUTTON);
        EXPECT_EQ(beeps.beeps, 1);

        d.m_combo.SelectName("Blue");
        d.ClickItem(IDC_SEL_BUTTON);  // fixed
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_STREQ(boxes.GetAsked()[0].text, "Sorry, this shade is fixed and may not be edited.");

        d.m_combo.SelectName("Red");
        CTestShade::s_edit = [](CTestShade& s, const CString&, BOOL) {
            s.m_strText = "crimson";
            return TRUE;
        };
        d.ClickItem(IDC_SEL_BUTTON);  // edited
        SetComboText(d, "Teal");
        // The answer is set before the click, because the question whether to add "Teal" is asked
        // during it.
        boxes.Answer(IDYES);
        d.ClickItem(IDC_SEL_BUTTON);  // added
        // The notices are posted, so they reach m_posted only when messages are pumped.
        AfxPumpMessages();
        // Two notices for four clicks: the edit and the addition each sent one, while the empty
        // text and the fixed shade sent none. Each carries the id of the selector's button.
        EXPECT_EQ(d.m_posted, (std::vector<int>{int(IDC_SEL_BUTTON), int(IDC_SEL_BUTTON)}));
        d.EndDialog(IDCANCEL);
    };
    dlg.DoModal();
    // The dialog ended with Cancel, yet both changes stand: the selector's button works on the
    // manager's maps directly, unlike the list dialog with its discarded copies.
    EXPECT_STREQ(mgr.m_definitions["Red"], "crimson");
    CString definition;
    EXPECT_TRUE(mgr.m_definitions.Lookup("Teal", definition));
}

TEST_F(ConfigObjectsDlgTest, ABoundSelectorsEditMarksTheDatabaseChanged)
{
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, &GetTestKindConfig());
    CRegConfigObjectRefCtrls regCtrls(pReg);
    CRegDocConfigObjectRefCtrls docCtrls(&doc);
    CTestShade::s_edit = [](CTestShade& s, const CString&, BOOL) {
        s.m_strText = "crimson";
        return TRUE;
    };
    // One selector is bound to the register and the other to the database. Both are used through
    // their common base, and either way the database must end up changed.
    for (CConfigObjectRefCtrls* pCtrls :
         {static_cast<CConfigObjectRefCtrls*>(&regCtrls), static_cast<CConfigObjectRefCtrls*>(&docCtrls)}) {
        doc.SetModifiedFlag(FALSE);
        pReg->SetModified(FALSE);
        CShadeMapMgr mgr;
        CScripted<CSelectorDlg> dlg(mgr, 0);
        dlg.m_pCombo = pCtrls;
        dlg.script = [&](CScripted<CSelectorDlg>& d) {
            // Opening the dialog and loading its selectors must not count as a change; only the
            // edit that follows may set the flag.
            EXPECT_FALSE(doc.IsModified());
            d.ClickItem(IDC_SEL_BUTTON);  // "Red" edited
            d.EndDialog(IDCANCEL);
        };
        dlg.DoModal();
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(ConfigObjectsDlgTest, SelectorChecksTheChosenNameOnOK)
{
    CShadeMapMgr mgr;
    CScripted<CSelectorDlg> dlg(mgr, 0);
    CMessageBoxScript boxes;
    dlg.script = [&](CScripted<CSelectorDlg>& d) {
        SetComboText(d, "Olive");
        // "Olive" is in neither map, so OK asks whether to add it. The answer No leaves the name
        // invalid, and the dialog has to stay open.
        boxes.Answer(IDNO);
        d.OnOK();  // unknown, not added: stays open
        EXPECT_TRUE(d.ContinueModal());
        SetComboText(d, "");
        // An empty combo is refused with a box of its own that needs no answer set here. The list
        // is empty as well but raises no complaint.
        d.OnOK();  // nothing chosen
        EXPECT_TRUE(d.ContinueModal());
        d.m_combo.SelectName("Blue");
        d.OnOK();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One box for the unknown name and one for the empty text; the final OK with "Blue" asks
    // nothing.
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_STREQ(boxes.GetAsked()[0].text, "The shade 'Olive' is not known.\n\nDid you mean to add a shade?");
    EXPECT_STREQ(boxes.GetAsked()[1].text, "You need to enter or select a shade here.");
    // Only the accepted choice is written back, replacing the "Red" the dialog started with.
    EXPECT_STREQ(dlg.m_strCombo, "Blue");
    EXPECT_TRUE(dlg.m_strList.IsEmpty());
}
