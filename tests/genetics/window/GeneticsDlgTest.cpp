// Configure Mendelian Genetics and the standard configuration chooser worked as a user works
// them: typing two test genotypes and predicting, editing and importing the configuration, and
// installing a standard configuration, also when its copy fails.
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/WinApp.h"

#include "resources/genetics/ids/GeneticsDialogs.h"
#include "resources/toolkit/ids/TextPrintDialog.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "ui/GetTextDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/window/GeneticsDlg.h"
#include "genetics/window/GeneticsTemplateDlg.h"

#include "tests/genetics/GeneticsTestUtil.h"
#include "tests/genetics/window/SelectGenotypeDriver.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// The two rules sections share one genes section but answer differently: Plain says "plain" for
// any genotype, while Agouti depends on gene A. A phenotype therefore shows which section was
// applied.
const char* kConfig = "desc Test configuration\nnotes First note.\n[genes G]\ngene A A:60, a:40\n"
                      "[rules Plain]\nbaseon G\nalways say plain\n"
                      "[rules Agouti]\nbaseon G\nA,- say agouti\naa say self\nA,a carries self\n";

// Each test starts with kConfig as the user's text file, no enciphered file, and that
// configuration loaded. The loaded configuration is global, so it is dropped again after the test.
class GeneticsDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreateFolder(GetDataFolder());
        m_text = AppendPath(GetDataFolder(), GENETICS_TEXT_FILE);
        m_gen = AppendPath(GetDataFolder(), GENETICS_ENCIPHERED_FILE);
        WriteAll(m_text, kConfig);
        // An enciphered file left by an earlier test must be gone before the reload, so that only
        // the text just written can be loaded. That there may be none to delete does not matter.
        DeleteFile(m_gen);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // configuration that did not load.
        ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE));
    }
    void TearDown() override { DeleteCurrentGeneConfiguration(); }

    static CString Text(CWnd& d, int id)
    {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    static BOOL Enabled(CGeneticsDlg& d, int id)
    {
        // The states are brought up to date first, since otherwise the button could still show how
        // things stood before the last typing.
        d.UpdateControlStates();
        return d.GetDlgItem(id)->IsWindowEnabled();
    }
    static void Choose(CWnd& d, LPCTSTR name)
    {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_GENETICS_RULE_SETS));
        list->SetCurSel(list->FindStringExact(-1, name));
        // SetCurSel changes the selection without notifying the parent, as list boxes do, so the
        // message a user's click would cause is sent by hand. Without it the dialog would go on
        // with the former rule set.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENETICS_RULE_SETS, LBN_SELCHANGE), LPARAM(list->m_hWnd));
    }

    CString m_text, m_gen;
};
}  // namespace

TEST_F(GeneticsDlgTest, TypeTwoGenotypesAndPredict)
{
    CMessageBoxScript boxes;
    CScripted<CGeneticsDlg> dlg(nullptr, nullptr);
    dlg.script = [&](CScripted<CGeneticsDlg>& d) {
        // A picture of the dialog is written only when the environment variable names a folder; an
        // ordinary run writes none.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/Genetics.png");
        EXPECT_STREQ(d.GetCaption(), "Configure Mendelian Genetics");
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_GENETICS_RULE_SETS));
        ASSERT_EQ(list->GetCount(), 2);
        Choose(d, "Agouti");
        TypeInto(d, IDC_GENETICS_FEMALE_GENOTYPE, "Aa");
        TypeInto(d, IDC_GENETICS_MALE_GENOTYPE, "Ax");
        // x is no allele of gene A, so the error has to stand at the very start of the male
        // display, and the valid female genotype alone does not enable Predict.
        EXPECT_EQ(Text(d, IDC_GENETICS_MALE_PHENOTYPE).Find("** Error: "), 0);
        EXPECT_FALSE(Enabled(d, IDC_GENETICS_PREDICT));
        TypeInto(d, IDC_GENETICS_MALE_GENOTYPE, "Aa");
        EXPECT_STREQ(Text(d, IDC_GENETICS_FEMALE_PHENOTYPE), "Computed phenotype:\r\nagouti carrying self");
        ASSERT_TRUE(Enabled(d, IDC_GENETICS_PREDICT));
        d.ClickItem(IDC_GENETICS_PREDICT);
        // The prediction is read from the same dialog, with no second window to drive, and GetText
        // has to return exactly what the control shows.
        const CString text = Text(d, IDC_TEXT_PRINT_TEXT);
        EXPECT_NE(text.Find("Rules section: Agouti\r\n"), -1) << text;
        for (const char* percent : {"25.00%", "50.00%"})
            EXPECT_NE(text.Find(percent), -1) << text;
        EXPECT_STREQ(d.GetText(), text);
        // Choosing the other rule set recomputes both phenotypes.
        Choose(d, "Plain");
        // Nothing was typed again: the Aa already in the box is worked out anew, and under Plain
        // it carries nothing.
        EXPECT_STREQ(Text(d, IDC_GENETICS_FEMALE_PHENOTYPE), "Computed phenotype:\r\nplain");
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Select... beside either test parent's box, on the standard configuration (a sheet of pages):
// OK takes the chosen genotype into that box, and the phenotype follows it.
TEST_F(GeneticsDlgTest, SelectGenotypeOKFillsTheParentsBox)
{
    struct Case {
        UINT select, box, display;
    };
    const Case cases[] = {
        {IDC_GENETICS_SELECT_FEMALE, IDC_GENETICS_FEMALE_GENOTYPE, IDC_GENETICS_FEMALE_PHENOTYPE},
        {IDC_GENETICS_SELECT_MALE, IDC_GENETICS_MALE_GENOTYPE, IDC_GENETICS_MALE_PHENOTYPE},
    };
    for (const Case& c : cases) {
        // Each parent is tried with an empty box and with a genotype already typed, four runs in
        // all, each with a new dialog. All four must end with a genotype that begins "aa bb EE
        // PP".
        for (const char* typed : {"", "aa bb EE PP"}) {
            SCOPED_TRACE(c.select);
            SCOPED_TRACE(typed);
            // With no configuration of the user's own, the standard one becomes it.
            DeleteFile(m_text);
            CMessageBoxScript boxes;
            SSelectGenotypeSeen seen;
            CScripted<CGeneticsDlg> dlg(nullptr, nullptr);
            dlg.script = [&](CScripted<CGeneticsDlg>& d) {
                // The answer has to exist before the click, because the selection window opens as
                // a result of it.
                CSelectGenotypeAnswer select({"Self", "Chocolate"});
                // A genotype typed first is read against the rule set's genes section, as the box
                // reads it: one the box accepts is taken by Select without an error.
                d.SetDlgItemText(int(c.box), typed);
                d.ClickItem(int(c.select));
                AfxPumpFor(20);
                EXPECT_EQ(select.Count(), 1);
                // The answer object ends with the script, so what it saw is copied out for the
                // checks made after DoModal.
                seen = select.Seen();
                EXPECT_STREQ(Text(d, int(c.box)), seen.genotype);
                // The display is checked as well as the box, since filling the box by program must
                // also recompute the phenotype, just as typing does.
                EXPECT_NE(Text(d, int(c.display)).Find("chocolate"), -1) << Text(d, int(c.display)).GetString();
                d.EndDialog(IDOK);
            };
            dlg.DoModal();
            EXPECT_STREQ(seen.caption, "Select Genotype");
            EXPECT_EQ(seen.genotype.Find("aa bb EE PP"), 0) << seen.genotype.GetString();
            EXPECT_NE(seen.phenotype.Find("chocolate"), -1) << seen.phenotype.GetString();
            EXPECT_TRUE(seen.closedByOK);
            // A message box with a complaint would not by itself fail the checks above, so the
            // texts of those that were shown are searched for the two signs of one.
            for (const auto& asked : boxes.GetAsked()) {
                EXPECT_EQ(asked.text.Find("at most"), -1) << asked.text.GetString();
                EXPECT_EQ(asked.text.Find("Error in"), -1) << asked.text.GetString();
            }
        }
    }
}

TEST_F(GeneticsDlgTest, EditSavesWholeLinesAndReloads)
{
    CMessageBoxScript boxes;
    // The comment line is 5002 characters long and has no line end of its own. The file check at
    // the end looks for it with a line feed after it, so saving must neither cut it nor leave it
    // unended.
    const CString longLine = "# " + CString('x', 5000);
    CDialogSteps steps;
    // The editor opens while the Edit click is being handled, so the step that works it is set up
    // beforehand.
    steps.Add([&](CMyDialog& editor) {
        EXPECT_NE(Text(editor, IDC_MULTILINE_TEXT_EDIT).Find("[rules Agouti]"), -1);
        // An edit control needs CR LF between lines, so the text is put in the form the editor
        // would hand back.
        CString text = ConvertLFToCRLF(kConfig);
        text.Replace("always say plain", "always say smooth");
        auto& dlg = dynamic_cast<CMultilineTextEditDlg&>(editor);
        dlg.m_strText = text + longLine;
        dlg.EndDialog(IDOK);
    });
    CScripted<CGeneticsDlg> dlg(nullptr, nullptr);
    dlg.script = [&](CScripted<CGeneticsDlg>& d) {
        d.ClickItem(IDC_GENETICS_EDIT);
        AfxPumpFor(20);
        EXPECT_STREQ(GetLastGeneConfigurationError(), "");
        Choose(d, "Plain");
        TypeInto(d, IDC_GENETICS_FEMALE_GENOTYPE, "AA");
        // "smooth" exists only in the edited text, so seeing it proves that the configuration was
        // reloaded and not just saved.
        EXPECT_STREQ(Text(d, IDC_GENETICS_FEMALE_PHENOTYPE), "Computed phenotype:\r\nsmooth");
        d.EndDialog(IDOK);
    };
    dlg.DoModal();
    // The checks inside the step count only if the editor really opened, which this makes sure of.
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_NE(ReadAll(m_text).Find(longLine + "\n"), -1);
}

TEST_F(GeneticsDlgTest, ImportReplacesTheTextAndRemovesTheEncipheredFile)
{
    // The content is never read as a configuration here; the file only has to exist so that its
    // removal can be seen.
    WriteAll(m_gen, "enciphered");
    const CString source = AppendPath(GetTempFolder(), "Imported.txt");
    WriteAll(source, "[genes G]\ngene A A, a\n[rules Only]\nbaseon G\nalways say imported\n");
    AfxSetDialogDriverHook([&](CDialogDriver& d) {
        // The hook is called for other kinds of dialog too, and these must be left alone.
        if (d.GetKind() != CDialogDriver::FileOpen)
            return;
        EXPECT_STREQ(d.GetTitle(), "Import Gene Configuration");
        d.SetFileName(source);
        d.Click(IDOK);
    });
    CMessageBoxScript boxes;
    // The answer is queued before the click, since the question comes up while the import is
    // running.
    boxes.Answer(IDYES);  // overwrite the user's configuration
    CScripted<CGeneticsDlg> dlg(nullptr, nullptr);
    dlg.script = [&](CScripted<CGeneticsDlg>& d) {
        d.ClickItem(IDC_GENETICS_IMPORT);
        AfxPumpFor(20);
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_GENETICS_RULE_SETS));
        // The configuration before the import had two rules sections and the imported one has one,
        // so the count shows that the list was filled anew.
        ASSERT_EQ(list->GetCount(), 1);
        d.EndDialog(IDOK);
    };
    dlg.DoModal();
    // The hook is global and refers to this test's local source path, so it must not outlive the
    // test.
    AfxSetDialogDriverHook(nullptr);
    EXPECT_FALSE(FileExists(m_gen));
    EXPECT_NE(ReadAll(m_text).Find("imported"), -1);
}

TEST_F(GeneticsDlgTest, ChooserListsTextFilesFirstAndAFailedCopyKeepsTheOldFile)
{
    const CString folder = AppendPath(GetTempFolder(), "standards");
    CreateFolder(folder);
    WriteAll(AppendPath(folder, "Rex.txt"), "desc standard configuration for Rex\nversion 2\n[genes R]\ngene R R, r\n");
    WriteAll(AppendPath(folder, "Abyssinian.txt"), "desc Rosettes\n[genes S]\ngene S S, s\n");
    // The old content is kept for comparison, since the failed copy must leave the file exactly
    // the same.
    const CString before = ReadAll(m_text);

    static CString s_target;
    s_target = m_text;
    CMessageBoxScript boxes;
    CScripted<CGeneticsTemplateDlg> chooser(nullptr, nullptr);
    chooser.m_strFolder = folder;
    chooser.m_bFromGeneticsDialog = TRUE;
    chooser.script = [&](CScripted<CGeneticsTemplateDlg>& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_GENETICS_TEMPLATE_LIST));
        ASSERT_EQ(list->GetCount(), 2);
        CString first;
        list->GetText(1, first);
        // Abyssinian sorts first, so Rex is at index 1, and the list shows it without its
        // extension.
        EXPECT_STREQ(first, "Rex");
        list->SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENETICS_TEMPLATE_LIST, LBN_SELCHANGE), LPARAM(list->m_hWnd));
        // The desc line starts with a small letter; the chooser shows it as a sentence, with a
        // capital and a full stop.
        EXPECT_STREQ(Text(d, IDC_GENETICS_TEMPLATE_DESCRIPTION), "Standard configuration for Rex. ");
        EXPECT_STREQ(Text(d, IDC_GENETICS_TEMPLATE_VERSION), "2");
        // The disk fails while the copy is written: the configuration in use stays as it was.
        SetFileFaultHook([](EFileOp op, LPCTSTR) { return op == EFileOp::write ? 28 : 0; });
        boxes.Answer(IDYES);
        d.SendMessage(WM_COMMAND, IDOK);
        // The fault hook is global, so it is taken away before the file is read back and the copy
        // tried again.
        SetFileFaultHook(nullptr);
        // OK normally ends the modal loop, so both the window and its modal flag are checked to
        // show that the failure did not close the chooser.
        EXPECT_TRUE(d.GetSafeHwnd() && (d.m_nFlags & CWnd::WF_CONTINUEMODAL)) << "the chooser stays open";
        EXPECT_STREQ(ReadAll(s_target), before);
        ASSERT_NE(GetCurrentGeneConfiguration(), nullptr);
        // Now it goes through: installed, reloaded, and its notes shown.
        CDialogSteps notes;
        // The notes step is set up only for the second attempt, as the failed one installs nothing
        // that has notes to show.
        notes.Add([](CMyDialog& n) { EXPECT_STREQ(n.GetCaption(), "Gene Configuration Notes - Rex"); });
        boxes.Answer(IDYES);
        d.SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(notes.GetDoneCount(), 1u);
    };
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_NE(ReadAll(m_text).Find("gene R R, r"), -1);
    ASSERT_NE(GetCurrentGeneConfiguration(), nullptr);
    // kConfig has no section named R, so finding one proves that the configuration in memory was
    // replaced along with the file.
    EXPECT_NE(GetCurrentGeneConfiguration()->FindGenomeByName("R"), nullptr);
}

TEST_F(GeneticsDlgTest, ChooserAloneInstallsTheOnlyConfigurationAtOnce)
{
    const CString folder = AppendPath(GetTempFolder(), "one");
    CreateFolder(folder);
    WriteAll(AppendPath(folder, "Rex.txt"), "desc Standard configuration for Rex\n[genes R]\ngene R R, r\n");
    DeleteFile(m_text);
    CMessageBoxScript boxes;
    CDialogSteps notes;
    notes.Add([](CMyDialog&) {});
    CGeneticsTemplateDlg chooser(nullptr, nullptr);
    chooser.m_strFolder = folder;
    // With one configuration in the folder there is nothing to choose, so the chooser installs it
    // without being worked and returns its own code in place of IDOK.
    EXPECT_EQ(chooser.DoModal(), CGeneticsTemplateDlg::kEndedByItself);
    ASSERT_GE(boxes.GetAsked().size(), 1u);
    // The description is set into the middle of a sentence, so its capital S becomes small.
    EXPECT_STREQ(boxes.GetAsked()[0].text,
                 "The gene configuration is about to be set to standard configuration for Rex.");
    EXPECT_NE(ReadAll(m_text).Find("gene R R, r"), -1);
}

// Once a configuration is set up from the Configure menu, the user is told where genotypes
// are entered and, while the standard animal records are in use, where the advanced ones
// (with the Genotype tab) are switched on; not with the advanced records on, nor without a
// configuration, nor once the user chose not to see it again.
TEST_F(GeneticsDlgTest, TheUserIsToldWhereGenotypesAreEntered)
{
    struct Case {
        const char* what;
        const char* advancedRecords;  // the preference's value; null: not set (the first-use default)
        bool bConfiguration, bSilenced, bTold;
    };
    const Case cases[] = {{"first use", nullptr, true, false, true},
                          {"standard records", "1", true, false, true},
                          {"advanced records", "0", true, false, false},
                          {"no configuration", nullptr, false, false, false},
                          {"not to be shown again", nullptr, true, true, false}};
    // The article comes from the term "Aanimal", so both terms are set for the message to read "a
    // cavy".
    AddTerm("Animal", "Cavy", TRUE);
    AddTerm("Aanimal", "A cavy", TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preference is written in each round, with null where it is to be unset, so that the
        // value from the round before does not linger.
        CProfile::Get().WriteProfileString("Preferences", "UseSimplifiedAnimalEntSheet", c.advancedRecords);
        // The configuration is deleted or loaded anew in each round too, since the rounds before
        // have left one loaded.
        if (!c.bConfiguration)
            DeleteCurrentGeneConfiguration();
        else
            ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE));
        if (c.bSilenced)
            SetMessageBoxSetting("GenotypeTabOfAdvancedRecords", FALSE, IDOK);
        CMessageBoxScript boxes({IDOK});
        NoteWhereGenotypesAreEntered();
        // This has to be fatal, because the checks below read the first box, which would not exist
        // if none had been shown.
        ASSERT_EQ(boxes.GetAsked().size(), c.bTold ? 1u : 0u);
        if (c.bTold) {
            EXPECT_NE(boxes.GetAsked()[0].text.Find("switch to the 'User Interface' tab and turn on the 'Use advanced"),
                      -1)
                << boxes.GetAsked()[0].text.GetString();
            // The article is the term's own: "a cavy", never "an cavy".
            EXPECT_NE(boxes.GetAsked()[0].text.Find(" of a cavy are entered"), -1)
                << boxes.GetAsked()[0].text.GetString();
        }
        // The silenced setting outlasts the round, so it is reset before another case or test
        // could miss its message.
        ResetMessageBoxSettings();
    }
    // The preference and the two terms are shared by the whole program, so they are cleared for
    // the tests that follow.
    CProfile::Get().WriteProfileString("Preferences", "UseSimplifiedAnimalEntSheet", nullptr);
    RemoveTerm("Animal");
    RemoveTerm("Aanimal");
}
