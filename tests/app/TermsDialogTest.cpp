/*
 * Drives the terminology dialog without a user: a hook set before the dialog opens selects terms,
 * types values, checks the texts and closes it again, so the modal call returns. One test works on
 * a dialog filled by hand with four terms and needs no running program. The other starts the
 * program through the shared fixture, changes a term by the menu's command and follows the new
 * word into the message, the expanded terms, the stored settings and a preferences page. The hook
 * is global, so it is set before each dialog and cleared after it.
 */
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/AppDialogs.h"
#include "resources/app/ids/Preferences.h"

#include "foundation/StringUtil.h"

#include "ui/MyDialog.h"

#include "app/frame/MainFrame.h"
#include "app/prefs/PrefSheet.h"
#include "app/startup/AppCommands.h"
#include "app/terms/TermsDlg.h"

#include "StartupFixture.h"

#include <functional>

namespace {

// A dialog with four terms: one without a default, one without a comment but with the Title
// Case note, one with both, one without the note.
void Fill(CTermsDlg& dlg)
{
    const struct {
        const char *key, *label, *comment, *value;
        UINT flags;
    } rows[] = {
        {"Animal", "Animal", "", "Cavy", TERMFLAG_CASEVARIANTS},
        {"Tag", "Tag", "As used in mating records", "Tag", TERMFLAG_CASEVARIANTS},
        {"notgiven", "notgiven", "As in 'Picture 1 not given'", "not given", 0},
        {"Fresh", "Fresh", "", "Fresh", 0},
    };
    // The five arrays run in parallel: one index means the same term in each, and also its line in
    // the list box. Each row must therefore add to all of them.
    for (const auto& r : rows) {
        dlg.m_keys.Add(r.key);
        dlg.m_labels.Add(r.label);
        dlg.m_comments.Add(r.comment);
        dlg.m_values.Add(r.value);
        dlg.m_caseFlags.Add(r.flags);
    }
    // The defaults are looked up by key, not by index. "Fresh" is left out on purpose, for the
    // fallback to the key.
    dlg.m_defaults.SetAt("Animal", "Radu");
    dlg.m_defaults.SetAt("Tag", "Tag");
    dlg.m_defaults.SetAt("notgiven", "not given");
}

CString Text(CWnd& w, int id)
{
    CString s;
    w.GetDlgItemText(id, s);
    return s;
}

TEST(TermsDialogTest, ShowsEditsAndResetsTerms)
{
    CTermsDlg dlg;
    Fill(dlg);
    SetMyDialogInitHook([](CWnd& w) {
        auto& d = static_cast<CTermsDlg&>(w);
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_TERMS_LIST));
        ASSERT_EQ(list->GetCount(), 4);
        CString line;
        list->GetText(0, line);
        EXPECT_STREQ(line, "Animal:\tCavy");
        EXPECT_STREQ(Text(d, IDC_TERMS_DEFAULT), "''Radu''");
        // No comment: only the Title Case note, without "NOTE".
        EXPECT_STREQ(Text(d, IDC_TERMS_COMMENTS),
                     "Enter the value in Title Case, i.e. with the first letter of each word in capitals.");
        // Typing changes the value and its line at once; the selection stays.
        d.SetDlgItemText(IDC_TERMS_VALUE, "Guinea Pig");
        list->GetText(0, line);
        EXPECT_STREQ(line, "Animal:\tGuinea Pig");
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_STREQ(d.m_values[0], "Guinea Pig");

        // Selecting a line from code sends no selection message, so the handler is called by hand
        // to refresh the fields.
        list->SetCurSel(1);
        d.OnSelChange();
        EXPECT_STREQ(Text(d, IDC_TERMS_COMMENTS),
                     "As used in mating records\n\nNOTE: Enter the value in Title Case, i.e. with the first letter "
                     "of each word in capitals.");
        list->SetCurSel(2);
        d.OnSelChange();
        EXPECT_STREQ(Text(d, IDC_TERMS_COMMENTS), "As in 'Picture 1 not given'");

        // A term without a default takes its own key.
        list->SetCurSel(3);
        d.OnSelChange();
        EXPECT_STREQ(Text(d, IDC_TERMS_DEFAULT), "''Fresh''");
        d.SetDlgItemText(IDC_TERMS_VALUE, "");  // any text is accepted, an empty one too
        EXPECT_STREQ(d.m_values[3], "");
        // With no default stored, the emptied value goes back to the key: "" becomes "Fresh".
        d.OnResetTerm();
        EXPECT_STREQ(d.m_values[3], "Fresh");
        EXPECT_STREQ(Text(d, IDC_TERMS_VALUE), "Fresh");

        // Resets the terms not selected as well: "Guinea Pig" at index 0 becomes "Radu", while the
        // selection stays on 3.
        d.OnResetAll();
        EXPECT_STREQ(d.m_values[0], "Radu");
        EXPECT_EQ(list->GetCurSel(), 3);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    SetMyDialogInitHook(nullptr);
}

TEST_F(StartupTest, ChangingATermChangesTheTextsThatShowIt)
{
    NoTip();
    CMessageBoxScript startScript;
    ASSERT_TRUE(Start());
    SetMyDialogInitHook([](CWnd& w) {
        auto& d = static_cast<CTermsDlg&>(w);
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_TERMS_LIST));
        list->SetCurSel(FindStringInArray(d.m_keys, "Animal", TRUE));
        d.OnSelChange();
        d.SetDlgItemText(IDC_TERMS_VALUE, "Piggy");  // not the default word, which is kept unstored
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // A script of its own, so the count of one below leaves out boxes shown during the start.
    CMessageBoxScript script;
    auto cmd = MakeAppCommand(m_app.get(), ID_CONFIGURE_TERMINOLOGY);
    ASSERT_TRUE(cmd->IsEnabled());
    cmd->Execute();
    // Cleared before the next dialog opens, since this hook casts whatever window it gets to the
    // terms dialog.
    SetMyDialogInitHook(nullptr);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text,
                 "Please restart Pedivar in order for changes in terminology to take effect properly.");
    // One stored value serves both spellings: the key's small first letter gives "piggy".
    EXPECT_STREQ(ExpandTerms("~Animal~ ~animal~"), "Piggy piggy");
    // Kept for the next start too.
    CSettingsKey key;
    CString stored;
    ASSERT_TRUE(key.Open(GetRegistryBaseKey() + "Terminology"));
    EXPECT_TRUE(key.QueryString("Animal", stored));
    EXPECT_STREQ(stored, "Piggy");
    // The windows opened from now on show the new word.
    CString shown;
    // The text is copied out while the sheet exists; Cancel then closes it and lets Execute
    // return.
    SetMyDialogInitHook([&](CWnd& w) {
        auto& sheet = static_cast<CPrefSettingsSheet&>(w);
        sheet.SetActivePage(&sheet.m_misc);
        sheet.m_misc.GetDlgItemText(IDC_MISC_BREED_ENTRIES, shown);
        sheet.PressButton(PSBTN_CANCEL);
    });
    MakeAppCommand(m_app.get(), ID_CONFIGURE_PREFERENCES)->Execute();
    SetMyDialogInitHook(nullptr);
    EXPECT_STREQ(shown, "Update breed data file entries during piggy entry");
}

}  // namespace
