// "Import Text Pedigree" driven as a user drives it: a pedigree printed by the text pedigree form
// read from a file through the database's decoding format, confirmed in "Verify Pedigree" and
// imported; cancelling the verification or naming no format changes nothing.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/exchange/ids/TextPedigreeDialogs.h"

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

}  // namespace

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
