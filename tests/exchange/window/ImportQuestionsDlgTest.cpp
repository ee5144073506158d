// The questions every import asks, driven through the text import dialog as a user answers them,
// with the program's own words: the near match of a record and of a link (with "Yes to all" and
// "No to all", the choice among several records, the remembered answer), the clash dialog's
// preset, and what a kept import tells: a link left out because it would close a pedigree loop,
// and the breeders it made, which the Breeder list then offers.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/storage/ids/RecordLists.h"

#include "foundation/MsgBox.h"

#include "database/FieldIds.h"
#include "database/RegIndex.h"
#include "registers/window/EntNoSelectDlg.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"

#include "tests/records/contact/ContactTestDoc.h"
#include "tests/support/ScopedTerms.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string WriteTemp(const char* name, const std::string& text)
{
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

CString Column(EField field, EField sub = FIELD_NONE)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
    return s;
}

// A database of contacts and animals with an import layout "CSV" of the given columns in each
// register, the program's words, the rights reminder shown, and the offer of list columns and
// the summary of a kept import without warnings switched off (they have their own tests).
class CQuestionsDoc : public CContactTestDoc {
public:
    CQuestionsDoc(std::initializer_list<CString> contactColumns, std::initializer_list<CString> animalColumns)
    {
        SetImportLegalWarningShown(TRUE);
        SetMessageBoxSetting("PromptDisplayImportColumns", FALSE, IDNO);
        SetMessageBoxSetting("ImportSummaryMsg", FALSE, IDOK);
        for (const auto& [nReg, columns] :
             {std::pair(breg_contacts, contactColumns), std::pair(breg_animals, animalColumns)}) {
            CImportTextFileLayout layout;
            layout.m_nQuoteKind = 2;
            layout.m_bIgnoreHeaderLine = TRUE;
            for (const CString& c : columns)
                layout.m_columns.Add(c);
            GetReg(nReg)->GetListManager(CReg::listImportLayouts)->m_definitions.SetAt("CSV", layout.SaveToString());
        }
    }
    ~CQuestionsDoc() override { ResetMessageBoxSettings(); }
    int Find(CReg& reg, EField field, const char* text)
    {
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            if (reg.GetEnt(e)->GetTextFieldVal(field) == text)
                return e;
        return ENTRY_NONE;
    }
    CString Notes(int nContact) { return Contacts().GetEnt(nContact)->GetTextFieldVal(g_strmulti_notes); }
    int BreederOf(const char* animal)
    {
        return Animals().GetEnt(Find(Animals(), a_str_name, animal))->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE);
    }

    CScopedTerms m_terms;
};

// Imports the file into the register through "Import Records From Text File" (automatic mode
// unless nMode names the manual one),
// and, when asked, "Prompt to resolve ambiguities" checked in the options as a user checks it.
// The dialogs the import opens are worked by the steps (the options dialog first).
BOOL ImportThroughTheDialog(CQuestionsDoc& doc, int nReg, const std::string& path, BOOL bPrompt, CString& report,
                            int nMode = IDC_IMPORT_AUTOMATIC)
{
    CScripted<CNewImportTextFileDlg> dlg(doc, nReg, nullptr);
    dlg.script = [&](CScripted<CNewImportTextFileDlg>& d) {
        d.ClickItem(IDC_IMPORT_FILE);
        TypeInto(d, IDC_IMPORT_FILE_NAME, path.c_str());
        d.SendDlgItemMessage(IDC_IMPORT_LAYOUT, CB_SELECTSTRING, WPARAM(-1), LPARAM("CSV"));
        if (bPrompt)
            d.ClickItem(IDC_IMPORT_OPTIONS);
        d.ClickItem(nMode);
        d.ClickItem(IDOK);
    };
    const BOOL bKept = dlg.DoModal() == IDOK;
    report = dlg.m_strLastReport;
    return bKept;
}

CDialogSteps::Step CheckPromptToResolveAmbiguities()
{
    return [](CMyDialog& d) {
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_IMPORT_OPT_PROMPT_AMBIGUITIES));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_IMPORT_OPT_PROMPT_AMBIGUITIES));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    };
}

// The "Select Record" dialog: its caption and message, the record it starts on, then the record
// the user moves to with the arrow key, and OK.
CDialogSteps::Step SelectRecord(CReg& reg, const char* caption, const char* message, CString& preselected,
                                CString& chosen)
{
    return [=, &reg, &preselected, &chosen](CMyDialog& d) {
        auto* pDlg = dynamic_cast<CEntNoSelectDlg*>(&d);
        ASSERT_NE(pDlg, nullptr) << "not the record choice: " << d.GetCaption().GetString();
        CEntNoSelectDlg& dlg = *pDlg;
        EXPECT_EQ(dlg.GetCaption(), CString(caption));
        CString text;
        dlg.GetDlgItemText(IDC_SELECT_RECORD_MESSAGE, text);
        EXPECT_EQ(text.Find(ExpandTerms(message)), 0) << text.GetString();
        preselected = reg.GetEntName(dlg.m_list.GetSelectedEnt());
        AfxSimulateKey(dlg.m_list.m_hWnd, VK_DOWN);
        chosen = reg.GetEntName(dlg.m_list.GetSelectedEnt());
        AfxSimulateClick(::GetDlgItem(dlg.m_hWnd, IDOK));
    };
}

// The near-match question of a record, with "Prompt to resolve ambiguities" on: a contact that
// the file names by its surname alone is near a contact of the database with forenames and a
// title. "Yes to all" updates that one and answers the next near match alike without a box; a
// surname two contacts share asks which of them with "Select Record"; in a second import "No to
// all" makes new contacts of both near matches.
TEST(ImportQuestionsDlgTest, TheNearMatchOfARecordAskedWithYesToAllNoToAllAndAChoice)
{
    CQuestionsDoc doc({Column(c_str_surname), Column(g_strmulti_notes)}, {});
    const int tom = AddContact(doc, {"Mr", "Tom", "Jones"});
    const int sam = AddContact(doc, {"", "Sam", "Green"});
    const int ann = AddContact(doc, {"", "Ann", "Smith"});
    const int bob = AddContact(doc, {"", "Bob", "Smith"});
    CString preselected, chosen, report;
    CDialogSteps steps;
    steps.Add(CheckPromptToResolveAmbiguities());
    steps.Add(SelectRecord(doc.Contacts(), "Resolve Ambiguity",
                           "There is more than one ~contact~ that matches the import record. Please select the "
                           "~contact~ that you wish to update.",
                           preselected, chosen));
    CMessageBoxScript boxes{IDYESTOALL};
    ASSERT_TRUE(ImportThroughTheDialog(
        doc, breg_contacts, WriteTemp("near.csv", "Surname,Notes\nJones,one\nGreen,two\nSmith,three\n"), TRUE, report))
        << report.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    const CMessageBoxScript::Asked& asked = boxes.GetAsked()[0];
    EXPECT_EQ(asked.strCaption, "Resolve Ambiguity");
    EXPECT_EQ(asked.nType & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(asked.nExtButtons, MBX_TOALL);
    const CString one = ExpandTerms("~contact~");
    EXPECT_EQ(asked.text.Find("There is an existing " + one + " - '" + doc.Contacts().GetEntName(tom) +
                              "' - that is similar, but not identical, to the current import record."),
              0)
        << asked.text.GetString();
    EXPECT_EQ(doc.Notes(tom), "one");
    EXPECT_EQ(doc.Notes(sam), "two");
    EXPECT_EQ(preselected, doc.Contacts().GetEntName(ann));
    EXPECT_EQ(chosen, doc.Contacts().GetEntName(bob));
    EXPECT_EQ(doc.Notes(bob), "three");
    EXPECT_EQ(doc.Notes(ann), "");
    EXPECT_EQ(doc.Contacts().GetEntCount(), 4);

    CDialogSteps again;
    again.Add(CheckPromptToResolveAmbiguities());
    CMessageBoxScript no{IDNOTOALL};
    ASSERT_TRUE(ImportThroughTheDialog(doc, breg_contacts,
                                       WriteTemp("near2.csv", "Surname,Notes\nJones,four\nGreen,five\n"), TRUE, report))
        << report.GetString();
    EXPECT_EQ(no.GetAsked().size(), 1u);
    EXPECT_EQ(doc.Contacts().GetEntCount(), 6);
    EXPECT_EQ(doc.Notes(tom), "one");
    EXPECT_EQ(doc.Notes(doc.Find(doc.Contacts(), g_strmulti_notes, "five")), "five");
}

// The near match of a link: animals whose breeders the file names by surname alone. The link to
// the one Brown is asked about ("Resolve Ambiguous Link", Cancel the default) and, after Yes,
// whether to answer so again, which answers the next Brown without a question; a surname two
// contacts share asks which of them with "Select Record"; No to the near White makes a new
// contact White, a breeder as the link makes it.
TEST(ImportQuestionsDlgTest, TheNearMatchOfALinkAskedRememberedAndChosen)
{
    CQuestionsDoc doc({}, {Column(a_str_name), Column(a_refcontact_breeder, c_str_surname)});
    const int carl = AddContact(doc, {"Mr", "Carl", "Brown"});
    const int ann = AddContact(doc, {"", "Ann", "Smith"});
    const int bob = AddContact(doc, {"", "Bob", "Smith"});
    const int wendy = AddContact(doc, {"Mrs", "Wendy", "White"});
    CString preselected, chosen, report;
    CDialogSteps steps;
    steps.Add(CheckPromptToResolveAmbiguities());
    steps.Add(SelectRecord(doc.Contacts(), "Resolve Ambiguous Link",
                           "There is more than one ~contact~ that matches the ~Breeder~ data in the import record.",
                           preselected, chosen));
    CMessageBoxScript boxes{IDYES, IDYES, IDNO, IDNO};
    ASSERT_TRUE(ImportThroughTheDialog(
        doc, breg_animals, WriteTemp("links.csv", "Name,Breeder\nFido,Brown\nRex,Brown\nSpot,Smith\nMax,White\n"), TRUE,
        report))
        << report.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    const auto& asked = boxes.GetAsked();
    ASSERT_EQ(asked.size(), 4u);
    const CString breeder = doc.Animals().GetFieldLongLabel(a_refcontact_breeder);
    for (size_t i : {size_t(0), size_t(3)}) {
        EXPECT_EQ(asked[i].strCaption, "Resolve Ambiguous Link") << i;
        EXPECT_EQ(asked[i].nType & MB_TYPEMASK, MB_YESNOCANCEL) << i;
        EXPECT_EQ(AfxGetDefaultMessageBoxButton(asked[i].nType), IDCANCEL) << i;
        EXPECT_EQ(asked[i].nExtButtons, 0u) << i;
    }
    EXPECT_EQ(asked[0].text.Find("There is an existing " + ExpandTerms("~contact~") + " - '" +
                                 doc.Contacts().GetEntName(carl) + "' - that is similar, but not identical, to the " +
                                 breeder + " data in this import record."),
              0)
        << asked[0].text.GetString();
    for (size_t i : {size_t(1), size_t(2)})
        EXPECT_EQ(asked[i].text.Find("If the same ambiguous reference occurs again"), 0) << asked[i].text.GetString();
    EXPECT_NE(asked[3].text.Find("'" + doc.Contacts().GetEntName(wendy) + "'"), -1) << asked[3].text.GetString();

    EXPECT_EQ(doc.BreederOf("Fido"), carl);
    EXPECT_EQ(doc.BreederOf("Rex"), carl);
    EXPECT_EQ(preselected, doc.Contacts().GetEntName(ann));
    EXPECT_EQ(chosen, doc.Contacts().GetEntName(bob));
    EXPECT_EQ(doc.BreederOf("Spot"), bob);
    const int white = doc.BreederOf("Max");
    ASSERT_NE(white, ENTRY_NONE);
    EXPECT_NE(white, wendy);
    EXPECT_TRUE(doc.Contacts().GetEnt(white)->GetBOOLFieldVal(c_flag_breeder));
    EXPECT_EQ(doc.Contacts().GetEntCount(), 5);
}

// Each clash dialog opens on the choice last made with OK, "Examine the import data and then
// decide" included: after Overwrite the next opens on Overwrite, after Examine (the record shown
// and skipped) the next on Examine.
TEST(ImportQuestionsDlgTest, TheClashDialogOpensOnTheChoiceLastMadeWithOk)
{
    CQuestionsDoc doc({}, {Column(a_str_name), Column(g_strmulti_notes)});
    AddAnimals(doc, {{"A"}, {"B"}, {"C"}});
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    std::vector<int> presets;
    auto clash = [&](int choice) {
        return [&, choice](CMyDialog& d) {
            for (int id = IDC_CLASH_MERGE_IMPORT; id <= IDC_CLASH_EXAMINE; ++id)
                if (d.IsDlgButtonChecked(id))
                    presets.push_back(id);
            click(d, choice);
            click(d, IDOK);
        };
    };
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });  // A: Add
    steps.Add(clash(IDC_CLASH_OVERWRITE));
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });  // B: Add
    steps.Add(clash(IDC_CLASH_EXAMINE));
    steps.Add([&](CMyDialog& d) { click(d, IDC_IMPORTING_SKIP); });  // B shown again: Skip
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });                // C: Add
    steps.Add(clash(IDC_CLASH_OVERWRITE));
    CString report;
    CMessageBoxScript boxes;
    ASSERT_TRUE(ImportThroughTheDialog(doc, breg_animals, WriteTemp("clash.csv", "Name,Notes\nA,1\nB,2\nC,3\n"), FALSE,
                                       report, IDC_IMPORT_MANUAL))
        << report.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 7u);
    EXPECT_EQ(presets, (std::vector<int>{IDC_CLASH_EXAMINE, IDC_CLASH_OVERWRITE, IDC_CLASH_EXAMINE}));
    EXPECT_EQ(doc.Animals().GetEnt(doc.Find(doc.Animals(), a_str_name, "C"))->GetTextFieldVal(g_strmulti_notes), "3");
    EXPECT_TRUE(doc.Animals().GetEnt(doc.Find(doc.Animals(), a_str_name, "B"))->IsFieldEmpty(g_strmulti_notes));
}

// What a kept import tells the user: the sire link that would make Alpha its own ancestor is
// left out and named with its line in the report shown; the breeder the file names becomes a
// contact that is a breeder, so that the Breeder list of the animal page (the contacts' breeders
// index) offers it.
TEST(ImportQuestionsDlgTest, AKeptImportNamesTheLinkItLeftOutAndItsBreedersAreBreeders)
{
    CQuestionsDoc doc(
        {}, {Column(a_str_name), Column(a_refanimal_father, a_str_name), Column(a_refcontact_breeder, c_str_surname)});
    CDialogSteps steps;
    CMessageBoxScript boxes;
    CString report;
    const std::string path = WriteTemp("loop.csv", "Name,Father,Breeder\nAlpha,Beta,Jones\nBeta,Alpha,Jones\n");
    ASSERT_TRUE(ImportThroughTheDialog(doc, breg_animals, path, FALSE, report)) << report.GetString();
    const int alpha = doc.Find(doc.Animals(), a_str_name, "Alpha"), beta = doc.Find(doc.Animals(), a_str_name, "Beta");
    EXPECT_EQ(doc.Animals().GetEnt(alpha)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), ENTRY_NONE);
    EXPECT_EQ(doc.Animals().GetEnt(beta)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), alpha);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    CString expected;
    expected.Format("loop.csv, line 2: Warning: Alpha would become its own ancestor through the %s link to Beta; that "
                    "link was left out.",
                    doc.Animals().GetFieldLongLabel(a_refanimal_father).GetString());
    EXPECT_NE(boxes.GetAsked()[0].text.Find(expected), -1) << boxes.GetAsked()[0].text.GetString();
    EXPECT_EQ(boxes.GetAsked()[0].nType & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(steps.GetExtraCount(), 0u);

    ASSERT_EQ(doc.Contacts().GetEntCount(), 1);
    const int jones = doc.BreederOf("Alpha");
    EXPECT_EQ(doc.BreederOf("Beta"), jones);
    CRegIndex* pBreeders = doc.Contacts().FindIndex("d-c-breeders");
    ASSERT_NE(pBreeders, nullptr);
    ASSERT_EQ(pBreeders->GetCount(), 1);
    EXPECT_EQ(pBreeders->GetEntryAt(0), jones);
}

}  // namespace
