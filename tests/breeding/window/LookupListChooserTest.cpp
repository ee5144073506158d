// Setting a lookup database up from its standard set through the list dialogs: the user picks
// the options in the multiple-selection list, and Cancel asks whether to give up.
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/StringUtil.h"

#include "registers/Reg.h"

#include "ui/questions/ListDlg.h"

#include "breeding/LookupStandardSet.h"
#include "breeding/window/LookupListChooser.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/ui/DialogScript.h"

namespace {
class LookupListChooserTest : public LookupTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the list chooser installed on top of it; TearDown
        // undoes the two in reverse.
        LookupTest::SetUp();
        InstallLookupListChooser();
    }
    void TearDown() override
    {
        // The null takes the chooser out again, so a later fixture does not start with these
        // dialogs installed.
        SetLookupChooser(nullptr);
        LookupTest::TearDown();
    }
};

CString TextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Selects the entries with these texts in the dialog's multiple-selection list.
void SelectOptions(CMyDialog& d, std::initializer_list<const char*> texts)
{
    // The cast is unchecked, so this may be called only on a dialog known to be the
    // multiple-selection one.
    auto& list = static_cast<CMultiSelStringDlg&>(d).GetList();
    for (const char* text : texts) {
        const int at = list.FindStringExact(-1, text);
        ASSERT_GE(at, 0) << text;
        list.SetSel(at, TRUE);
    }
}
}  // namespace

TEST_F(LookupListChooserTest, OptionsPickedInTheListFillTheNewDatabaseAndCancelAsksFirst)
{
    CMessageBoxScript script({IDNO});  // "cancel the setup?" No: choose again
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CMultiSelStringDlg*>(&d));
        EXPECT_EQ(CString("Select Options - Breed Database"), TextOf(d));
        CWnd& prompt = *d.GetDlgItem(IDC_MULTI_SEL_PROMPT);
        EXPECT_EQ(0, TextOf(prompt).Find("Please select from the following breeds."));
        // The whole note fits its box, down to its last words.
        CClientDC dc(&prompt);
        // A fresh DC carries the system font, so without the prompt's own font the height would be
        // measured for other letters.
        CFont* pOld = dc.SelectObject(prompt.GetFont());
        CRect box;
        prompt.GetClientRect(&box);
        // DT_CALCRECT wraps to the width given here and moves the bottom down to hold the lines,
        // so the height starts at zero.
        CRect needed(0, 0, box.Width(), 0);
        dc.DrawText(TextOf(prompt), -1, &needed, DT_CALCRECT | DT_WORDBREAK);
        dc.SelectObject(pOld);
        EXPECT_LE(needed.Height(), box.Height()) << TextOf(prompt).GetString();
        d.EndDialog(IDCANCEL);
    });
    steps.Add([](CMyDialog& d) {
        SelectOptions(d, {"Self (3)", "Dutch (2)"});
        d.OnOK();
    });
    // One call runs the whole exchange: first list cancelled, question answered No, list shown
    // again, two options accepted.
    EnsureBreedDatabaseOpen();
    EXPECT_EQ(2u, steps.GetDoneCount());
    ASSERT_EQ(1u, script.GetAsked().size());
    EXPECT_NE(std::string::npos, AskedTexts(script)[0].find("Are you sure you want to cancel the breeds setup?"));
    // Self gives 3 entries and Dutch 2, and 3 + 2 = 5.
    EXPECT_EQ(5, GetBreedDatabase()->GetLookupReg()->GetEntCount());
    EXPECT_LT(GetBreedDatabase()->FindEntByKeyText(a_str_breeddb_full, "Self Black"), ENTRY_NONE);
}

TEST_F(LookupListChooserTest, OneSetIsPickedByNameAndCancelPicksNone)
{
    CStringArray names;
    names.Add("Standard");
    names.Add("Show breeds");
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(CString("Standard Breeds"), TextOf(d));
        auto& list = static_cast<CListDlg&>(d).GetList();
        list.SetCurSel(list.FindStringExact(-1, "Show breeds"));
        d.OnOK();
    });
    steps.Add([](CMyDialog& d) { d.EndDialog(IDCANCEL); });
    // The result is the position in names: "Show breeds" was added second, hence 1. The next call
    // runs the second step, whose Cancel gives -1.
    EXPECT_EQ(1, GetLookupChooser().ChooseOne("Standard Breeds", names));
    EXPECT_EQ(-1, GetLookupChooser().ChooseOne("Standard Breeds", names));
}
