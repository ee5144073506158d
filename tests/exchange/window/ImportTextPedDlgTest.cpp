// "Import Text Pedigree" driven as a user drives it: a pedigree printed by the text pedigree form
// read from a file through the database's decoding format, confirmed in "Verify Pedigree" and
// imported; cancelling the verification or naming no format changes nothing.
#include "platform/base/MessageBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Simulate.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/exchange/ids/TextPedigreeDialogs.h"

#include "foundation/NumberText.h"

#include "fields/TextFieldMask.h"
#include "registers/RegTags.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocSettings.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/ImportTextPedDlg.h"
#include "forms/TextForm.h"
#include "forms/TextPedigreeTemplate.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

std::string TempPath(const char* name)
{
    return std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name;
}

void Click(CWnd& d, int id)
{
    AfxSimulateClick(d.GetDlgItem(id)->GetSafeHwnd());
}

int Find(CPvDoc& doc, const char* name)
{
    CReg& reg = *doc.GetReg(breg_animals);
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        if (reg.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
            return e;
    return ENTRY_NONE;
}

class ImportTextPedDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
        MakeEmptyDatabase(m_doc, m_host);
        // Pup's importable two-generation pedigree as the text pedigree form prints it, in a
        // database of its own, and the decoding format its wizard leaves.
        CPvTestHost sourceHost;
        CPvDoc source;
        MakeEmptyDatabase(source, sourceHost);
        const int gs = AddTestAnimal(source, "Grand Sire", 1);
        const int s = AddTestAnimal(source, "Sire", 1, gs);
        const int d = AddTestAnimal(source, "Dam", 0);
        const int pup = AddTestAnimal(source, "Pup", 0, s, d);
        CReg& animals = *source.GetReg(breg_animals);
        CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
        CTextForm form;
        tmpl.CreateFormForView(0, &animals, form, *tmpl.CreateChoice("", STYLECODE_IMPORTABLE), "ci2");
        m_path = TempPath("pedigree.txt");
        std::ofstream(m_path, std::ios::binary) << ExpandTextFormTemplate(animals, pup, form.m_strText).GetString();

        CAncTextFormTemplateData data;
        data.ApplyLayoutSpec("ci2", STYLECODE_IMPORTABLE, 2);
        CTextFieldMask mask;
        mask.m_strDefinition = BuildDecodingMask(data);
        m_doc.GetPvList(pvlist_textpedformats)->m_definitions.SetAt("Pedigree 2 G", mask.ToString());
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    std::string m_path;
};

// A database of its own in which every animal of a pedigree of g generations has its sex: the
// subject "Pup" (a sow), its ancestors named by their paths ("Anc SD" the sire's dam).
struct CShownPedigree {
    CPvTestHost host;
    CPvDoc doc;
    int subject = ENTRY_NONE;

    explicit CShownPedigree(int g)
    {
        MakeEmptyDatabase(doc, host);
        subject = Add("", g);
    }
    int Add(const std::string& path, int g)
    {
        if (static_cast<int>(path.size()) > g)
            return ENTRY_NONE;
        const int sire = Add(path + "S", g), dam = Add(path + "D", g);
        const int sex = !path.empty() && path.back() == 'S' ? 1 : 0;
        return AddTestAnimal(doc, path.empty() ? "Pup" : ("Anc " + path).c_str(), sex, sire, dam);
    }
    // The text pedigree form's importable tree of g generations ("Importable 4 G") for the
    // subject, as Display > Pedigree > Text Pedigree shows it, put on the clipboard as its Copy To
    // Clipboard does.
    void CopyImportable(int g)
    {
        CReg& animals = *doc.GetReg(breg_animals);
        CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
        CTextForm form;
        tmpl.CreateFormForView(0, &animals, form, *tmpl.CreateChoice("", STYLECODE_IMPORTABLE), "ci" + IntToStr(g));
        CStringArray lines;
        MakeTextFormLines(ExpandTextFormTemplate(animals, subject, form.m_strText), 0, lines);
        CString text;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            text += (i ? "\r\n" : "") + lines[i];
        ASSERT_TRUE(AfxSetClipboardText(text));
    }
    // Every animal's name and sex.
    static std::map<CString, int> Sexes(CPvDoc& d)
    {
        std::map<CString, int> sexes;
        CReg& reg = *d.GetReg(breg_animals);
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            sexes[reg.GetEnt(e)->GetTextFieldVal(a_str_name)] = static_cast<CAnimalEnt*>(reg.GetEnt(e))->GetSex();
        return sexes;
    }
};

// Database > Import > Text Pedigree of what the clipboard holds, as the dialog opens (the
// clipboard, decoded automatically), confirmed in "Verify Pedigree".
BOOL ImportFromClipboard(CPvDoc& doc, CString* pShown = nullptr)
{
    BOOL bVerified = FALSE;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_IMPORT_CLIPBOARD));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_TEXTPED_AUTOMATIC));
        Click(d, IDOK);
        if (!bVerified)
            d.EndDialog(IDCANCEL);  // refused: the dialog stays open
    });
    steps.Add([&](CMyDialog& verify) {
        bVerified = TRUE;
        if (pShown)
            verify.GetDlgItemText(IDC_TEXTPED_VERIFY_TEXT, *pShown);
        Click(verify, IDOK);
    });
    return RunImportTextPedDlg(doc, nullptr);
}

}  // namespace

// The "Importable 4 G" pedigree of an animal whose ancestors all have a sex, copied from the text
// pedigree form and imported into a new database in the program's own words (a boar is "B"):
// every animal comes with its sex, the sires boars and the dams sows.
TEST_F(ImportTextPedDlgTest, TheImportable4GPedigreeGivesEveryAncestorItsSex)
{
    CShownPedigree source(4);
    source.CopyImportable(4);
    ASSERT_TRUE(ImportFromClipboard(m_doc));
    const std::map<CString, int> expected = CShownPedigree::Sexes(source.doc);
    ASSERT_EQ(expected.size(), 31u);
    EXPECT_EQ(CShownPedigree::Sexes(m_doc), expected);
    EXPECT_EQ(expected.at("Anc DS"), sex_male);
    EXPECT_EQ(expected.at("Anc SD"), sex_female);
}

// An animal with no known parent prints an importable pedigree of itself alone: it imports as
// that one animal, with its sex, and the report says so and nothing else.
TEST_F(ImportTextPedDlgTest, ThePedigreeOfAnAnimalWithNoKnownParentImportsAsTheOneAnimal)
{
    CShownPedigree source(0);
    source.CopyImportable(4);
    CMessageBoxScript boxes;
    CString shown;
    ASSERT_TRUE(ImportFromClipboard(m_doc, &shown));
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "1 record read, 1 record added.");
    EXPECT_GE(shown.Find("Pup"), 0) << shown.GetString();
    EXPECT_EQ(CShownPedigree::Sexes(m_doc), (std::map<CString, int>{{"Pup", sex_female}}));
}

TEST_F(ImportTextPedDlgTest, AFileDecodedThroughItsFormatIsVerifiedAndImported)
{
    const std::string path = m_path;
    CString shown;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_IMPORT_CLIPBOARD));
        EXPECT_FALSE(d.GetDlgItem(IDC_TEXTPED_FORMAT)->IsWindowEnabled());
        Click(d, IDC_IMPORT_FILE);
        d.SetDlgItemText(IDC_IMPORT_FILE_NAME, path.c_str());
        Click(d, IDC_TEXTPED_SPECIFIC);
        EXPECT_TRUE(d.GetDlgItem(IDC_TEXTPED_FORMAT)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_TEXTPED_GENERATIONS)->IsWindowEnabled());
        Click(d, IDOK);
    });
    steps.Add([&](CMyDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Verify Pedigree");
        d.GetDlgItemText(IDC_TEXTPED_VERIFY_TEXT, shown);
        Click(d, IDOK);
    });
    ASSERT_TRUE(RunImportTextPedDlg(m_doc, nullptr));
    EXPECT_GE(shown.Find("+-- Grand Sire"), 0) << shown.GetString();
    EXPECT_GE(shown.Find("+-- Pup"), 0) << shown.GetString();

    CReg& animals = *m_doc.GetReg(breg_animals);
    const int pup = Find(m_doc, "Pup"), sire = Find(m_doc, "Sire"), dam = Find(m_doc, "Dam");
    ASSERT_NE(pup, ENTRY_NONE);
    ASSERT_NE(sire, ENTRY_NONE);
    ASSERT_NE(dam, ENTRY_NONE);
    EXPECT_EQ(animals.GetEnt(pup)->GetRefFieldVal(a_refanimal_father), sire);
    EXPECT_EQ(animals.GetEnt(pup)->GetRefFieldVal(a_refanimal_mother), dam);
    EXPECT_EQ(animals.GetEnt(sire)->GetRefFieldVal(a_refanimal_father), Find(m_doc, "Grand Sire"));

    // The choices are kept for the next import.
    CImportTextPedSettings kept;
    kept.FromString(m_doc.GetPvSettings().m_strTextPedMask);
    EXPECT_FALSE(kept.m_bDecodeAutomatically);
    EXPECT_EQ(kept.m_strFormatName, "Pedigree 2 G");
    EXPECT_EQ(kept.m_strFileName, path.c_str());
}

TEST_F(ImportTextPedDlgTest, CancelledVerificationAndAMissingFormatImportNothing)
{
    const std::string path = m_path;
    CMessageBoxScript answers({IDOK, IDOK});
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        Click(d, IDC_IMPORT_FILE);
        d.SetDlgItemText(IDC_IMPORT_FILE_NAME, path.c_str());
        Click(d, IDC_TEXTPED_SPECIFIC);
        Click(d, IDOK);  // the verification is cancelled: the dialog stays
        ASSERT_TRUE(d.GetSafeHwnd());
        // No format chosen: refused by name, the dialog stays.
        d.SendDlgItemMessage(IDC_TEXTPED_FORMAT, CB_SETCURSEL, WPARAM(-1));
        Click(d, IDOK);
        ASSERT_TRUE(d.GetSafeHwnd());
        d.EndDialog(IDCANCEL);
    });
    steps.Add([](CMyDialog& d) { Click(d, IDCANCEL); });
    EXPECT_FALSE(RunImportTextPedDlg(m_doc, nullptr));
    ASSERT_EQ(answers.GetAsked().size(), 2u);
    EXPECT_EQ(answers.GetAsked()[0].text, "Import cancelled");
    EXPECT_EQ(answers.GetAsked()[1].text, "Unknown/invalid text pedigree import format ''");
    EXPECT_EQ(Find(m_doc, "Pup"), ENTRY_NONE);
}

// The common import options, reached from the dialog's Options button, rule the import and are
// kept with its settings: here the animals it adds are tagged.
TEST_F(ImportTextPedDlgTest, TheOptionsRuleTheImportAndAreKept)
{
    const std::string path = m_path;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        Click(d, IDC_IMPORT_FILE);
        d.SetDlgItemText(IDC_IMPORT_FILE_NAME, path.c_str());
        Click(d, IDC_TEXTPED_SPECIFIC);
        Click(d, IDC_IMPORT_OPTIONS);
        Click(d, IDOK);
    });
    steps.Add([](CMyDialog& options) {
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_IMPORT_OPT_TAG_INSERTED), BST_UNCHECKED);
        Click(options, IDC_IMPORT_OPT_TAG_INSERTED);
        Click(options, IDOK);
    });
    steps.Add([](CMyDialog& verify) { Click(verify, IDOK); });
    ASSERT_TRUE(RunImportTextPedDlg(m_doc, nullptr));
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    CReg& animals = *m_doc.GetReg(breg_animals);
    const int pup = Find(m_doc, "Pup");
    ASSERT_NE(pup, ENTRY_NONE);
    EXPECT_NE(animals.GetEntTagBits(pup) & REG_TAG_INSERTED_BY_IMPORT, 0u);
    CImportTextPedSettings kept;
    kept.FromString(m_doc.GetPvSettings().m_strTextPedMask);
    EXPECT_TRUE(kept.m_bTagInserted);
}
