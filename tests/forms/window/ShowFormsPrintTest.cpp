// A show record's Record Details printed as the user prints them: the "Results" document form
// shows the entry's placing, awards, prize money, critique and judges; the text form prints the
// record under its date, show and animal.
#include "platform/base/Folders.h"
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDocBatch.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/BulkChange.h"

#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "forms/window/TextFormPrintDlg.h"
#include "forms/window/TextFormView.h"
#include "records/showing/ShowingEnt.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Gives each test a fresh database holding one show entry, with every printer configuration turned
// into a PDF one. A test takes a definition from NewDetailsForm, directs the output with CPdfFile,
// prints through the dialog class and reads the text back from the file.
class ShowFormsPrintTest : public ::testing::Test {
protected:
    // Before the first fixture is made: its database takes the kinds' forms as it is built.
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        InstallTextForms();
        InstallKindFormTemplates();
        InstallFormWindows();
        InstallTextFormWindows();
    }
    void SetUp() override
    {
        // The forms print with the program's terms, as a user sees them.
        CopyAllTerms(m_savedTerms);
        // The copy above has to be taken before this load, or TearDown could not bring back the
        // terms that were in force.
        LoadDefaultTerminology(GetProgramFolder());
        MakeEmptyDatabase(m_doc, m_host);
        CNamedStringMap& printers = m_doc.GetPrinterConfigMapMgr()->m_definitions;
        for (POSITION pos = printers.GetStartPosition(); pos;) {
            CString name, definition;
            printers.GetNextAssoc(pos, name, definition);
            // Each configuration is replaced, so the job goes to PDF whichever one the form names.
            // The name is already a key, so the walk meets no added entries.
            printers.SetAt(name, printtest::PdfConfig().SaveToString());
        }

        // The contacts and the animal come first because the show entry refers to them by entry
        // number. The two judges have different names, so the printed text tells which field each
        // came from.
        const int judge = AddContact("Jo", "Judgewell");
        const int bisJudge = AddContact("Ben", "Bestman");
        const int animal = AddTestAnimal(m_doc, "Bramble", 1);
        m_entry = Add(breg_showings, [&](CEnt& e) {
            e.SetRefFieldVal(s_refanimal_animal, animal);
            // Day 19 cannot be a month, so 19/11/2026 and 11/19/2026, the two orders the text form
            // test accepts, cannot stand for different dates.
            e.SetDateFieldVal(s_date_show, 2026, 11, 19);
            e.SetTextFieldVal(s_str_showname, "Mainshire Cavy Show");
            e.SetTextFieldVal(s_str_classname, "Crested Adult");
            e.SetRefFieldVal(s_refcontact_judge, judge);
            e.SetRefFieldVal(s_refcontact_bisjudge, bisJudge);
            e.SetTextFieldVal(s_str_placing, "1st");
            // Two awards are set, one is explicitly cleared and one is free text. The printed list
            // must therefore hold three items, with best of breed missing.
            e.SetBOOLFieldVal(s_flag_bis, TRUE);
            e.SetBOOLFieldVal(s_flag_cc, TRUE);
            e.SetBOOLFieldVal(s_flag_bob, FALSE);
            e.SetTextFieldVal(s_str_otheraward, "Best Crest");
            // The amounts differ so that each can be searched for alone: the prize prints as
            // 15.00, while 4.50 for the fee must not appear on the results form.
            e.SetCurrencyFieldVal(s_currency_prizemoney, CurrencyAmountFromDouble(15.0), 1);
            e.SetCurrencyFieldVal(s_currency_entryfee, CurrencyAmountFromDouble(4.5), 1);
            e.SetTextFieldVal(s_strmulti_judgescomments, "Lovely dense coat.");
            e.SetTextFieldVal(g_strmulti_notes, "Travelled well.");
        });
    }
    void TearDown() override
    {
        CFormHierarchy::RegisteredCategoryLookup() = nullptr;
        // Emptied first, so that terms found only in the loaded terminology do not remain beside
        // the saved ones.
        RemoveAllTerms();
        for (POSITION pos = m_savedTerms.GetStartPosition(); pos;) {
            CString token, text;
            m_savedTerms.GetNextAssoc(pos, token, text);
            AddTerm(token, text);
        }
    }

    // Adds one record in a batch of its own and returns its number, which later records can use as
    // a reference. The fields are filled before the record goes to the register.
    int Add(int regNo, const std::function<void(CEnt&)>& fill)
    {
        CRegDocBatch batch(&m_doc);
        CReg& reg = *m_doc.GetReg(regNo);
        CEnt* e = reg.NewEnt();
        fill(*e);
        // Read before the pointer is handed to the register, so e is not used after that call.
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.Commit();
        return n;
    }
    int AddContact(const char* forename, const char* surname)
    {
        return Add(breg_contacts, [&](CEnt& e) {
            e.SetTextFieldVal(c_str_forename, forename);
            e.SetTextFieldVal(c_str_surname, surname);
        });
    }
    CReg& Shows() { return *m_doc.GetReg(breg_showings); }

    // A new form of the show kind's Record Details template of the type, as the wizard makes it
    // for the style.
    CString NewDetailsForm(int type, int style)
    {
        // The document and text templates share this name; the type tells them apart.
        CFormTemplate* pTemplate = Shows().GetConfig()->FindFormTemplate(type, "Record Details");
        EXPECT_NE(pTemplate, nullptr);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value. The empty string returned here fails the callers' IsEmpty check instead.
        if (!pTemplate)
            return CString();
        const auto choice = pTemplate->CreateChoice("", style);
        CString definition;
        int number = 0;
        pTemplate->GenerateFormDefinition(0, &Shows(), *choice, definition, number, CString());
        return definition;
    }

    // Sends PDF output to a fixed path for as long as the object lives. Declared before the
    // dialog, it is destroyed after it, so the asker stays in place for the whole job.
    struct CPdfFile {
        explicit CPdfFile(const std::string& path) : m_path(path)
        {
            // An older file is removed, so one found after the job was written by that job.
            std::remove(path.c_str());
            // The path is captured by value: the argument is a temporary that is gone by the time
            // the job asks for the file.
            m_before = SetPdfOutputFileAsker([path](const CString&, CString& chosen) {
                chosen = path.c_str();
                return TRUE;
            });
        }
        ~CPdfFile() { SetPdfOutputFileAsker(m_before); }
        std::string m_path;
        PdfOutputFileAsker m_before;
    };

    CPvTestHost m_host;
    CPvDoc m_doc;
    CMapStringToString m_savedTerms;
    int m_entry = ENTRY_NONE;
};

// An exact, case-sensitive search: a phrase that the page breaks over two lines is not found.
bool Printed(const std::string& text, const CString& what)
{
    return text.find(what.GetString()) != std::string::npos;
}
}  // namespace

TEST_F(ShowFormsPrintTest, TheResultsFormPrintsThePlacingAwardsPrizeMoneyCritiqueAndJudges)
{
    // Checked before anything is printed, because the result can only be read back with these
    // tools.
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const CString definition = NewDetailsForm(FORMTYPE_DOCUMENT, 2);
    ASSERT_FALSE(definition.IsEmpty());
    CPdfFile pdf(printtest::TempPath("ShowResults.pdf"));
    constexpr int kSelectedRecord = 2;
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &Shows(), nullptr, "Record Details - Results", definition,
                         Shows().FindIndex(""), m_entry, kSelectedRecord);
    // Runs the job without showing the dialog. The form and printer must load first, and if they
    // do not, && keeps RunJob from starting.
    ASSERT_TRUE(dlg.LoadFormAndPrinter() && dlg.RunJob());
    ASSERT_TRUE(printtest::FileExists(pdf.m_path));
    printtest::KeepForViewing(pdf.m_path, "ShowResults.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf.m_path), 1);
    // Both loops below search this one text. A leftover "[e,", "<" or "~" in it would mean that an
    // expression, field code or term was printed unexpanded.
    const std::string text = printtest::PdfPageText(pdf.m_path, 1);
    // The awards in their order, whatever order the flags are stored in; a cleared flag is no award.
    const CString awards = ExpandTerms("~BestInShow~, ~CC~, Best Crest");
    for (const CString& shown :
         {CString("Bramble"), CString("Mainshire Cavy Show"), CString("Crested Adult"), CString("1st"), awards,
          CString("15.00"), CString("Lovely dense coat."), CString("Jo Judgewell"), CString("Ben Bestman"),
          ExpandTerms("~Awards~:"), ExpandTerms("~BIS~ ~Judge~:")})
        EXPECT_TRUE(Printed(text, shown)) << shown.GetString() << "\n" << text;
    // The results leave out the entry fee, the notes and every empty line.
    for (const CString& absent :
         {CString("4.50"), CString("Travelled well."), ExpandTerms("~BestOfBreed~"), ExpandTerms("~BOB~ ~Judge~:"),
          ExpandTerms("~Points~:"), CString("[e,"), CString("<"), CString("~")})
        EXPECT_FALSE(Printed(text, absent)) << absent.GetString() << "\n" << text;
}

TEST_F(ShowFormsPrintTest, TheTextFormPrintsTheRecordUnderItsDateShowAndAnimal)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const CString definition = NewDetailsForm(FORMTYPE_TEXT, 2);
    ASSERT_FALSE(definition.IsEmpty());
    CPdfFile pdf(printtest::TempPath("ShowResultsText.pdf"));
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, 0));
    {
        // The scope is all records, yet one page is expected below, since the database holds a
        // single show entry.
        CTextFormPrintDlg dlg(&frame, &Shows(), nullptr, m_entry, CMultipleEntryScope::scopeAll,
                              "Record Details - Text Forms - Results", definition);
        // Set up before DoModal, which does not return until the dialog is closed; the step
        // presses OK, and that starts the printing.
        CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    // The inner block has ended by now, so the dialog is gone before the frame that is its parent.
    frame.DestroyWindow();
    ASSERT_TRUE(printtest::FileExists(pdf.m_path));
    printtest::KeepForViewing(pdf.m_path, "ShowResultsText.pdf");
    ASSERT_EQ(printtest::PdfPageCount(pdf.m_path), 1);
    const std::string text = printtest::PdfPageText(pdf.m_path, 1);
    // The title, in the database's order of day and month.
    EXPECT_TRUE(Printed(text, "19/11/2026, Mainshire Cavy Show, Bramble") ||
                Printed(text, "11/19/2026, Mainshire Cavy Show, Bramble"))
        << text;
    for (const CString& shown :
         {ExpandTerms("~BestInShow~, ~CC~, Best Crest"), CString("Lovely dense coat."), CString("Ben Bestman")})
        EXPECT_TRUE(Printed(text, shown)) << shown.GetString() << "\n" << text;
    EXPECT_FALSE(Printed(text, "Travelled well.")) << text;
}
