// The mating's certificates printed as the Print Form dialog prints them, each made by its
// template as a new form is: the mating certificate names the stud's and the dam's owners,
// the litter certificate the breeder and the litter mates, each on one PDF page.
#include "platform/base/Folders.h"
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDocBatch.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"

#include "forms/RectAncBox.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "forms/window/RectAncTemplatePage.h"
#include "print/PrinterConfig.h"
#include "records/mating/forms/MatingFormTemplates.h"
#include "records/mating/forms/MatingStockForms.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test prints one or more forms for records set up here and searches the text taken out of
// the PDF. SetUp fills an empty database with a mating, its parents, their owners and three pups.
// PrintStock prints a registered stock definition, Print one generated by a template, and both run
// the print dialog's job with the PDF name answered for it. The last test stops at the form the
// wizard's choice yields and prints nothing. The program's term table is shared beyond the
// fixture, so TearDown puts it back.
class MatingCertificatePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        // The texts print with the program's terms, as a user sees them.
        CopyAllTerms(m_savedTerms);
        // The copy has to be taken before this load: TearDown restores the table from it, and a
        // later copy would hold the defaults instead.
        LoadDefaultTerminology(GetProgramFolder());
        MakeEmptyDatabase(m_doc, m_host);
        // Both names get the same PDF configuration, so a form that names either one finds a
        // printer that writes a file.
        for (const char* printer : {"Default-Portrait", "Default-Landscape"})
            m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(printer, printtest::PdfConfig().SaveToString());
        // Records are added in order of reference: contacts and grandparents, then parents, then
        // the mating and pups, because a reference field takes the entry number that Add returned.
        const int stud = Add(breg_contacts, [](CEnt& e) {
            e.SetTextFieldVal(c_str_forename, "Ann");
            e.SetTextFieldVal(c_str_surname, "Studley");
        });
        const int breeder = Add(breg_contacts, [](CEnt& e) {
            e.SetTextFieldVal(c_str_forename, "Bea");
            e.SetTextFieldVal(c_str_surname, "Damson");
        });
        const int grandsire = AddTestAnimal(m_doc, "Grandsire", 1);
        const int granddam = AddTestAnimal(m_doc, "Granddam", 0);
        const int father = Add(breg_animals, [&](CEnt& e) {
            e.SetTextFieldVal(a_str_name, "Rufus");
            e.SetBOOLFieldVal(a_flag_male, TRUE);
            e.SetRefFieldVal(a_refanimal_father, grandsire);
            e.SetRefFieldVal(a_refanimal_mother, granddam);
            e.SetRefFieldVal(a_refcontact_owner, stud);
        });
        // The dam gets no parents, so Grandsire and Granddam can reach a chart through the sire
        // alone.
        const int mother = Add(breg_animals, [&](CEnt& e) {
            e.SetTextFieldVal(a_str_name, "Clover");
            e.SetBOOLFieldVal(a_flag_male, FALSE);
            // Nothing else refers to Bea Damson, and no breeder field is filled in, so where a
            // certificate shows her name it came through this link.
            e.SetRefFieldVal(a_refcontact_owner, breeder);
        });
        m_father = father;
        m_mother = mother;
        m_mating = Add(breg_matings, [&](CEnt& e) {
            e.SetRefFieldVal(m_refanimal_father, father);
            e.SetRefFieldVal(m_refanimal_mother, mother);
            e.SetDateFieldVal(m_date_start, 2026, 3, 1);
            // 1 March plus 68 days (30 left in March, 30 in April, 8 in May) is 8 May, so this
            // birth date and a due date reckoned at 68 days are the same day.
            e.SetDateFieldVal(m_date_birth, 2026, 5, 8);
            e.SetCurrencyFieldVal(m_currency_fee, 60, 1);
        });
        // The pups hold no reference to the mating. What they share with it is the father, the
        // mother and the birth date, so these must stay equal to the mating's.
        for (const char* pup : {"Pip", "Poppy", "Pebble"})
            Add(breg_animals, [&](CEnt& e) {
                e.SetTextFieldVal(a_str_name, pup);
                e.SetRefFieldVal(a_refanimal_father, father);
                e.SetRefFieldVal(a_refanimal_mother, mother);
                e.SetDateFieldVal(a_date_birth, 2026, 5, 8);
            });
    }

    void TearDown() override
    {
        // Emptying the table first matters: adding the saved terms over the defaults would leave
        // behind tokens that the saved table did not have.
        RemoveAllTerms();
        // GetNextAssoc moves the position on and makes it null after the last pair; an empty map
        // starts at null and the loop is skipped.
        for (POSITION pos = m_savedTerms.GetStartPosition(); pos;) {
            CString token, text;
            m_savedTerms.GetNextAssoc(pos, token, text);
            AddTerm(token, text);
        }
    }

    // The stock form of the kind in the register, printed for the record as one PDF page: its text.
    std::string PrintStock(int regNo, const CString& name, int entry, int* pPages)
    {
        CEntConfig config;
        // Any register other than the matings is taken to be the trial matings, so a form of a
        // third kind would need a branch of its own.
        if (regNo == breg_matings)
            RegisterMatingStockForms(config);
        else
            RegisterTrialMatingStockForms(config);
        const CString definition = config.GetStockFormDefinition(FORMTYPE_DOCUMENT, name);
        // The fatal ASSERT macros need a function returning void, so a missing name is reported
        // here and the method goes on.
        EXPECT_FALSE(definition.IsEmpty()) << name;
        const std::string pdf = printtest::TempPath("StockForm.pdf");
        // All stock forms share this one path. Removing the file left by the print before makes
        // the existence check below speak for this job alone.
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
        CReg& reg = *m_doc.GetReg(regNo);
        // The final 2 is the value that Print names kSelectedRecord; entry is the record meant.
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &reg, nullptr, name, definition, reg.FindIndex(""), entry, 2);
        EXPECT_TRUE(dlg.LoadFormAndPrinter() && dlg.RunJob()) << name;
        // The asker is put back before the early return below, so a job that wrote nothing does
        // not leave its answer in force for later prints.
        SetPdfOutputFileAsker(previous);
        // Without a file the page count keeps the caller's 0 and the text is empty, so the
        // caller's own checks fail as well.
        if (!printtest::FileExists(pdf))
            return std::string();
        // The copy kept for viewing has no spaces in its name: "Litter Pedigree - 4 G Copperplate"
        // becomes "LitterPedigree-4GCopperplate.pdf".
        CString file = name + ".pdf";
        file.Replace(" ", "");
        printtest::KeepForViewing(pdf, file.GetString());
        *pPages = printtest::PdfPageCount(pdf);
        // Text comes from page 1 alone, which suffices because the callers also expect a count of
        // one page.
        return printtest::PdfPageText(pdf, 1);
    }

    int Add(int regNo, const std::function<void(CEnt&)>& fill)
    {
        CRegDocBatch batch(&m_doc);
        CReg& reg = *m_doc.GetReg(regNo);
        CEnt* e = reg.NewEnt();
        fill(*e);
        // The number is read while the entry is still in this method's hands; after AddNewEnt it
        // belongs with the register and is not touched again.
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // The template's form of the layout for the chart code, printed for the mating as one PDF:
    // its page count and the text of its first page.
    std::string Print(CFormTemplate& tmpl, const CString& layout, const CString& code, int* pPages, int style = -1)
    {
        CReg& matings = *m_doc.GetReg(breg_matings);
        // A style of -1 is passed on when the test names none; the details form and the agreement
        // ask for 1 and 0.
        const auto choice = tmpl.CreateChoice(layout, style);
        CString definition;
        int number = 0;
        tmpl.GenerateFormDefinition(0, &matings, *choice, definition, number, code);
        // The generator hands back the kind number beside the definition, and it has to agree with
        // the template's own.
        EXPECT_EQ(number, tmpl.GetFormKindNumber());
        const std::string pdf = printtest::TempPath((tmpl.GetName() + ".pdf").GetString());
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
        constexpr int kSelectedRecord = 2;
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &matings, nullptr, tmpl.GetName(), definition, matings.FindIndex(""),
                             m_mating, kSelectedRecord);
        const BOOL printed = dlg.LoadFormAndPrinter() && dlg.RunJob();
        // The result is held in a variable so that the asker is restored before anything is
        // checked or returned.
        SetPdfOutputFileAsker(previous);
        EXPECT_TRUE(printed);
        if (!printed || !printtest::FileExists(pdf))
            return std::string();
        printtest::KeepForViewing(pdf, (tmpl.GetName() + ".pdf").GetString());
        *pPages = printtest::PdfPageCount(pdf);
        // The text of all pages is joined in page order, so a form that runs over several pages
        // can be searched as one string.
        std::string text;
        for (int page = 1; page <= *pPages; ++page)
            text += printtest::PdfPageText(pdf, page);
        return text;
    }

    // Members are destroyed in reverse order, so the host, declared first, outlives the document
    // that was set up with it.
    CPvTestHost m_host;
    CPvDoc m_doc;
    CMapStringToString m_savedTerms;
    // Print takes its record from here, so a test can print another mating by storing that entry
    // number first.
    int m_mating = ENTRY_NONE;
    int m_father = ENTRY_NONE, m_mother = ENTRY_NONE;
};

bool Shows(const std::string& text, const char* what)
{
    // The match is exact, capitals and spaces included; a phrase that the page breaks over two
    // lines is not found.
    return text.find(what) != std::string::npos;
}

TEST_F(MatingCertificatePrintTest, TheMatingCertificateNamesBothOwnersTheStudsChartAndTheFee)
{
    // The PDF is read back with outside tools. Where they are missing, the skip returns from the
    // test before anything is printed.
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CMatingCertificateAncDocFormTemplate tmpl;
    BuildMatingCertificateLayouts(tmpl);
    int pages = 0;
    const std::string text = Print(tmpl, "Logo+Name & Address", "t3", &pages);
    EXPECT_EQ(pages, 1);
    for (const char* shown : {"Ann Studley", "Bea Damson", "Grandsire", "Granddam", "Mating Date(s): 01/03/2026",
                              "Stud Fee: ", "60.00", "Please advise results in due course"})
        EXPECT_TRUE(Shows(text, shown)) << shown << "\n" << text;
    // Due 68 days after the mating's start.
    EXPECT_TRUE(Shows(text, "08/05/2026") || Shows(text, "05/08/2026")) << text;
    // These two are openings of codes in the form's definition; seeing one in the output means it
    // was printed raw instead of being replaced by a value.
    EXPECT_FALSE(Shows(text, "[e,")) << text;
    EXPECT_FALSE(Shows(text, "<Father")) << text;
}

TEST_F(MatingCertificatePrintTest, TheLitterCertificateListsTheBreederAndTheLitterMates)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CLitterCertificateAncDocFormTemplate tmpl;
    BuildLitterCertificateLayouts(tmpl);
    int pages = 0;
    const std::string text = Print(tmpl, "Standard", "t3", &pages);
    EXPECT_EQ(pages, 1);
    // The heading's text style may print it in capitals.
    EXPECT_TRUE(Shows(text, "Litter Certificate") || Shows(text, "LITTER CERTIFICATE")) << text;
    for (const char* shown : {"Bea Damson", "Pip", "Poppy", "Pebble", "Rufus", "Clover"})
        EXPECT_TRUE(Shows(text, shown)) << shown << "\n" << text;
    EXPECT_FALSE(Shows(text, "<LitterMate")) << text;
}

TEST_F(MatingCertificatePrintTest, AStockMatingCertificatePrintsFromTheKindsTable)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    int pages = 0;
    // The name has to match a registered stock form to the letter, or the definition comes back
    // empty and PrintStock reports it.
    const std::string text = PrintStock(breg_matings, "Mating Certificate - 3 G With Text Watermark", m_mating, &pages);
    EXPECT_EQ(pages, 1);
    for (const char* shown : {"Owner of Sire:", "Ann Studley", "Owner of Dam:", "Bea Damson", "Stud Fee"})
        EXPECT_TRUE(Shows(text, shown)) << shown << "\n" << text;
}

TEST_F(MatingCertificatePrintTest, LitterAndTrialPedigreesChartBothParentsAndTheirAncestors)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    // A trial mating lives in a register of its own and is given just the two parents, with no
    // dates, fee or pups.
    const int trial = Add(breg_trialmatings, [&](CEnt& e) {
        e.SetRefFieldVal(tm_refanimal_father, m_father);
        e.SetRefFieldVal(tm_refanimal_mother, m_mother);
    });
    const struct {
        int regNo;
        const char* name;
    } cases[] = {
        {breg_matings, "Litter Pedigree - 4 G Copperplate"},
        {breg_matings, "Litter Pedigree - 4 G With Text Watermark"},
        {breg_matings, "Litter Pedigree - 4 G With Watermark"},
        {breg_trialmatings, "Trial Mating Pedigree - 4 G With Text Watermark"},
        {breg_trialmatings, "Trial Mating Pedigree - 5 G Copperplate"},
        {breg_trialmatings, "Trial Mating Pedigree - 5 G With Watermark"},
    };
    for (const auto& c : cases) {
        int pages = 0;
        // Entry numbers count within a register, so the record must be picked to go with the
        // case's register.
        std::string text = PrintStock(c.regNo, c.name, c.regNo == breg_matings ? m_mating : trial, &pages);
        EXPECT_EQ(pages, 1) << c.name;
        // Form styles may print names in capitals, so the text is lowered and compared with
        // lower-case words. The cast is needed because tolower is undefined for a negative char.
        for (char& ch : text)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        for (const char* shown : {"rufus", "clover", "grandsire", "granddam"})
            EXPECT_TRUE(Shows(text, shown)) << c.name << ": " << shown << "\n" << text;
    }
}

TEST_F(MatingCertificatePrintTest, ATrialMatingsAnalysisWithOneParentPrintsTheSireAlone)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    // The inner call runs first and its entry number becomes Solo's father; his mother is left as
    // ENTRY_NONE.
    const int sire = AddTestAnimal(m_doc, "Solo", 1, AddTestAnimal(m_doc, "Old Boar", 1), ENTRY_NONE);
    // The mother field is never set, which is the case under test: the form must cope with an
    // absent dam.
    const int trial = Add(breg_trialmatings, [&](CEnt& e) { e.SetRefFieldVal(tm_refanimal_father, sire); });
    int pages = 0;
    const std::string text = PrintStock(breg_trialmatings, "Inbreeding Analysis - Coefficient To 8 G", trial, &pages);
    EXPECT_EQ(pages, 1);
    for (const char* shown : {"Sire:", "Solo", "Max generations:", "Inbreeding Coefficient(F):"})
        EXPECT_TRUE(Shows(text, shown)) << shown << "\n" << text;
    // The dam's line is left out; nothing is left unexpanded.
    EXPECT_FALSE(Shows(text, "Dam:")) << text;
    EXPECT_FALSE(Shows(text, "[e,")) << text;
    EXPECT_FALSE(Shows(text, "<Inbreeding")) << text;
}

// A new "Record Details - All Details" and a new "Mating Agreement" of the kind's templates,
// printed for the mating: both name the pair and both owners.
TEST_F(MatingCertificatePrintTest, TheAllDetailsFormAndTheMatingAgreementNameTheParentsAndTheirOwners)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    // The same pairing and litter, with a nesting period and a tag.
    m_mating = Add(breg_matings, [&](CEnt& e) {
        e.SetRefFieldVal(m_refanimal_father, m_father);
        e.SetRefFieldVal(m_refanimal_mother, m_mother);
        e.SetDateFieldVal(m_date_start, 2026, 3, 1);
        // Parents and birth date repeat those of SetUp, so the three pups fit this mating too.
        e.SetDateFieldVal(m_date_birth, 2026, 5, 8);
        e.SetCurrencyFieldVal(m_currency_fee, 60, 1);
        // The period is entered in days as text, and both forms show it in weeks: 42 / 7 = 6,
        // hence "6 weeks" and "at least 6 weeks old" below.
        e.SetTextFieldVal(m_str_readywhen, "42");
        e.SetTextFieldVal(m_str_tag, "Spring pairing");
    });
    CEntConfig config;
    RegisterMatingFormTemplates(config);
    CFormTemplate* pDetails = config.FindFormTemplate(FORMTYPE_DOCUMENT, "Record Details");
    CFormTemplate* pAgreement = config.FindFormTemplate(FORMTYPE_DOCUMENT, "Agreement");
    // A template that was not found is null and is dereferenced below, so the test has to stop
    // here.
    ASSERT_TRUE(pDetails && pAgreement);

    int pages = 0;
    // Every field has its line, empty or not: the form runs over a few pages.
    const std::string details = Print(*pDetails, "Fixed", "", &pages, 1);
    EXPECT_GE(pages, 1);
    for (const char* shown :
         {"Sire:", "Rufus",         "Dam:",        "Clover",       "Pup #1:",        "Pip",         "Pebble",
          "Poppy", "Sire's Owner:", "Ann Studley", "Dam's Owner:", "Bea Damson",     "Start Date:", "01/03/2026",
          "Fee:",  "60.00",         "Total:",      "Tag:",         "Spring pairing", "6 weeks"})
        EXPECT_TRUE(Shows(details, shown)) << shown << "\n" << details;
    // Three pups: nothing for a fourth, and no code is left unexpanded.
    EXPECT_FALSE(Shows(details, "Pup #4")) << details;
    EXPECT_FALSE(Shows(details, "[e,")) << details;
    // This is stricter than looking for one code: a single "<" anywhere fails it, so no value
    // given to these records may contain that character.
    EXPECT_FALSE(Shows(details, "<")) << details;

    const std::string agreement = Print(*pAgreement, "Logo & Address boxes", "", &pages, 0);
    EXPECT_EQ(pages, 1);
    for (const char* shown : {"I have agreed to be bound by the following:", "Ann Studley, the Stud Owner",
                              "mating between Rufus and Clover", "at least 6 weeks old", "Bea Damson"})
        EXPECT_TRUE(Shows(agreement, shown)) << shown << "\n" << agreement;
    EXPECT_FALSE(Shows(agreement, "[e,")) << agreement;
}

namespace {
// The Details hook is a plain function pointer and cannot capture, so what it saw is passed to the
// test through these globals.
int g_detailsRuns = 0;
CString g_detailsTitle;

// The Details step as the user leaves it: four generations.
INT_PTR FourGenerations(CRectAncDocFormTemplatePage& page, CWnd*, const CString& title)
{
    ++g_detailsRuns;
    g_detailsTitle = title;
    page.m_data.m_settings.m_nGenerations = 4;
    // The widths are reset after the new count is set, so that they are worked out for four
    // generations.
    page.m_data.m_settings.ResetWidths();
    return IDOK;
}
}  // namespace

TEST_F(MatingCertificatePrintTest, TheCertificateWizardMakesTheSiresChartWithTheChosenDetails)
{
    g_detailsRuns = 0;  // counted afresh when the test runs again
    CReg& matings = *m_doc.GetReg(breg_matings);
    CMatingCertificateAncDocFormTemplate tmpl;
    BuildMatingCertificateLayouts(tmpl);
    auto* before = g_runRectAncDetailsPage;
    g_runRectAncDetailsPage = &FourGenerations;
    CDialogSteps steps;
    // The one scripted step accepts the wizard's dialog unchanged, so the layout checked below is
    // the one it offers by itself.
    steps.Add([](CMyDialog& d) { d.EndDialog(IDOK); });
    std::unique_ptr<CFormTemplateData> choice;
    const bool ok = RunTemplateWizardFor(nullptr, &matings, tmpl, TRUE, choice);
    g_runRectAncDetailsPage = before;
    ASSERT_TRUE(ok);
    EXPECT_EQ(g_detailsRuns, 1);
    // Find gives 0 just when the title begins with these words; it gives -1 when they are absent.
    EXPECT_EQ(g_detailsTitle.Find("Mating Certificate"), 0) << g_detailsTitle;
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->m_strLayout, "Logo+Name & Address");
    CDocForm form;
    tmpl.CreateFormForView(0, &matings, form, *choice, CString());
    // The cast gives null both when the box is missing and when it is of another kind, so one
    // check covers the two.
    const auto* chart = dynamic_cast<const CRectAncBox*>(form.FindBox("Ancestors"));
    ASSERT_NE(chart, nullptr);
    // The 4 set by FourGenerations has to travel through the wizard's choice into the box of the
    // finished form.
    EXPECT_EQ(chart->m_settings.GetGenerations(), 4);
    // The chart stays the sire's.
    EXPECT_EQ(chart->m_fatherPathPrefix, "Father");
    EXPECT_EQ(chart->m_motherRootPrefix, "Father");
    EXPECT_NE(form.FindBox("Fees"), nullptr);
}

}  // namespace
