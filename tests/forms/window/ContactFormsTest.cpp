// The contact's envelope and label forms as a user makes and prints them: the templates' wizards
// worked offscreen, and an envelope and a sheet of address labels printed to PDF as the form
// view's print does, read back with poppler (the full name, the address lines or the placeholder
// of a missing address, the country, and the phone line only for a contact with a phone number).
#include "platform/gdi/Printing.h"
#include "platform/window/Controls.h"
#include "platform/window/ResourceData.h"

#include "resources/docforms/ids/DocForms.h"
#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"

#include "foundation/GlobalFieldCodes.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"
#include "registers/BulkChange.h"
#include "registers/FormMapMgr.h"

#include "breeding/document/OwnUsers.h"
#include "forms/DocForm.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"
#include "forms/TextFormTemplate.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"
#include "records/contact/forms/ContactFormTemplates.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class ContactFormsTest : public ::testing::Test {
protected:
    // Before the first fixture is made: its database takes the kinds' forms as it is built, as
    // the program's databases do.
    static void SetUpTestSuite() { InstallKindFormTemplates(); }
    void SetUp() override
    {
        InstallFormWindows();
        MakeEmptyDatabase(m_doc, m_host);
        ASSERT_TRUE(Contacts().GetConfig()->FindFormTemplate(FORMTYPE_DOCUMENT, "Envelope"));
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Envelope", printtest::PdfConfig().SaveToString());
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Labels",
                                                            printtest::PdfConfig("Avery L7160").SaveToString());
        m_ann = AddContact("Mrs", "Ann", "Smith", "1 Mill Lane\r\nBramblewick", "England", "01632 960123");
        m_bob = AddContact("", "Bob", "Jones", "", "Wales", "");
    }

    int AddContact(LPCTSTR title, LPCTSTR forenames, LPCTSTR surname, LPCTSTR address, LPCTSTR country, LPCTSTR phone)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Contacts().NewEnt();
        const std::pair<EField, LPCTSTR> values[] = {{c_str_title, title},     {c_str_forename, forenames},
                                                     {c_str_surname, surname}, {c_strmulti_addr, address},
                                                     {c_str_country, country}, {c_strtel_phone, phone}};
        for (const auto& [field, text] : values)
            if (*text)
                e->SetTextFieldVal(field, text);
        const int n = e->GetEntryNo();
        Contacts().AddNewEnt(e);
        batch.Commit();
        return n;
    }
    CReg& Contacts() { return *m_doc.GetReg(breg_contacts); }

    // The form the template makes for the layout and style, printed for the records of the scope
    // (one record, or the whole name index) to a PDF; its pages and the text of its first page.
    std::string Print(CDocFormTemplate& tmpl, const char* layout, int nStyle, int nEntry, int nScope, int* pPages,
                      const char* file)
    {
        const std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(layout, nStyle);
        CString definition;
        int number = -1;
        tmpl.GenerateFormDefinition(0, &Contacts(), *choice, definition, number, CString());
        return PrintDefinition(tmpl.GetName(), definition, nEntry, nScope, pPages, file);
    }
    std::string PrintDefinition(const CString& name, const CString& definition, int nEntry, int nScope, int* pPages,
                                const char* file)
    {
        const std::string pdf = printtest::TempPath(file);
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &Contacts(), nullptr, name, definition, Contacts().FindIndex(""),
                             nEntry, nScope);
        const BOOL printed = dlg.LoadFormAndPrinter() && dlg.RunJob();
        SetPdfOutputFileAsker(previous);
        EXPECT_TRUE(printed) << file;
        if (!printed || !printtest::FileExists(pdf))
            return std::string();
        printtest::KeepForViewing(pdf, file);
        *pPages = printtest::PdfPageCount(pdf);
        return printtest::PdfPageText(pdf, 1);
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    int m_ann = ENTRY_NONE;
    int m_bob = ENTRY_NONE;
};

constexpr int kSelectedRecord = CMultipleEntryScope::scopeSelected;

bool Has(const std::string& text, const char* what)
{
    return text.find(what) != std::string::npos;
}

TEST_F(ContactFormsTest, AnEnvelopePrintsTheNameAddressAndCountryBelowTheLogo)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CContactEnvelopeDocFormTemplate envelope;
    int pages = 0;
    const std::string ann =
        Print(envelope, "Name & Address & Logo", 1, m_ann, kSelectedRecord, &pages, "ContactEnvelope.pdf");
    EXPECT_EQ(pages, 1);
    for (const char* shown : {"Mrs Ann Smith", "1 Mill Lane", "Bramblewick", "England"})
        EXPECT_TRUE(Has(ann, shown)) << shown << "\n" << ann;
    // Name, address and country read top to bottom.
    EXPECT_LT(ann.find("Mrs Ann Smith"), ann.find("1 Mill Lane"));
    EXPECT_LT(ann.find("Bramblewick"), ann.find("England"));
    EXPECT_FALSE(Has(ann, "Not Given"));
    EXPECT_FALSE(Has(ann, "<"));
    // The address is in the database's "Envelope" style, which is bold.
    const std::string fonts = printtest::RunTool({"pdffonts", printtest::TempPath("ContactEnvelope.pdf")});
    EXPECT_TRUE(Has(fonts, "Bold")) << fonts;

    // Without an address the two placeholder lines stand in for it.
    const std::string bob =
        Print(envelope, "Name & Address", 0, m_bob, kSelectedRecord, &pages, "ContactEnvelope2.pdf");
    EXPECT_EQ(pages, 1);
    for (const char* shown : {"Bob Jones", "*** Address ***", "*** Not Given ***"})
        EXPECT_TRUE(Has(bob, shown)) << shown << "\n" << bob;
    EXPECT_FALSE(Has(bob, "Wales"));  // style 0 has no country
}

TEST_F(ContactFormsTest, ALabelSheetHoldsEveryContactWithItsPhoneLineOnlyWhereThereIsOne)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    printtest::CWindowsScope windows;
    CContactLabelDocFormTemplate label;
    int pages = 0;
    const std::string sheet =
        Print(label, "Fixed", 1, m_ann, CMultipleEntryScope::scopeIndex, &pages, "ContactLabels.pdf");
    EXPECT_TRUE(windows->m_bLabelMode);
    EXPECT_EQ(pages, 1);  // two labels of a sheet of 21
    const std::string phoneLine = (ExpandTerms("~Phone~") + ": 01632 960123").GetString();
    for (const char* shown : {"Mrs Ann Smith", "1 Mill Lane", "Bob Jones", "*** Not Given ***"})
        EXPECT_TRUE(Has(sheet, shown)) << shown << "\n" << sheet;
    EXPECT_TRUE(Has(sheet, phoneLine.c_str())) << sheet;
    // Only Ann has a phone: one phone line on the sheet.
    const std::string term = ExpandTerms("~Phone~").GetString();
    size_t count = 0;
    for (size_t at = sheet.find(term + ":"); at != std::string::npos; at = sheet.find(term + ":", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << sheet;
}

// ---- The wizards -----------------------------------------------------------------------------

void Choose(CWnd& dlg, int id, LPCTSTR text)
{
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
}

std::vector<CString> Items(CWnd& dlg, int id)
{
    std::vector<CString> items;
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

CString Selected(CWnd& dlg, int id)
{
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// The contact kind's document template of the name, as its schema holds it.
CDocFormTemplate& ContactTemplate(CReg& contacts, LPCTSTR name)
{
    return *dynamic_cast<CDocFormTemplate*>(contacts.GetConfig()->FindFormTemplate(FORMTYPE_DOCUMENT, name));
}

// The form the wizard's choice makes: the text of its "Name & Address" box.
CString AddressText(CReg& contacts, CDocFormTemplate& tmpl, const CFormTemplateData& choice, int* pBoxes)
{
    CDocForm form;
    tmpl.CreateFormForView(0, &contacts, form, choice, CString());
    *pBoxes = form.GetBoxCount();
    auto* pBox = dynamic_cast<CSimpleTextBox*>(form.FindBox("Name & Address"));
    return pBox ? pBox->m_simpleData.m_strText : CString("(no box)");
}

TEST_F(ContactFormsTest, TheEnvelopeWizardOffersBothLayoutsAndStyles)
{
    CDocFormTemplate& envelope = ContactTemplate(Contacts(), "Envelope");
    EXPECT_NE(AfxFindDialogResource(UINT(envelope.m_nWizardDialog)), nullptr);  // its own script, 522
    CScripted<CDocFormTemplateDlg> dlg(&Contacts(), envelope, CString(), -1, TRUE);
    dlg.script = [&](CScripted<CDocFormTemplateDlg>& d) {
        EXPECT_EQ(Items(d, IDC_FORM_TEMPLATE_LAYOUT),
                  (std::vector<CString>{"Name & Address", "Name & Address & Logo"}));
        EXPECT_EQ(Items(d, IDC_FORM_TEMPLATE_STYLE),
                  (std::vector<CString>{"Name & Address", "Name & Address & Country"}));
        EXPECT_EQ(Selected(d, IDC_DOC_FORM_TEMPLATE_PRINTER), "Default-Envelope");
        Choose(d, IDC_FORM_TEMPLATE_LAYOUT, "Name & Address & Logo");
        Choose(d, IDC_FORM_TEMPLATE_STYLE, "Name & Address & Country");
        d.ClickItem(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    int boxes = 0;
    const CString text = AddressText(Contacts(), envelope, *dlg.m_ctrls.m_pData, &boxes);
    EXPECT_EQ(boxes, 2);  // the logo and the address
    EXPECT_NE(text.Find("\r\n<Country>]"), -1) << text.GetString();
}

TEST_F(ContactFormsTest, TheLabelWizardHasTheOneLayoutAndThreeStyles)
{
    CDocFormTemplate& label = ContactTemplate(Contacts(), "Label");
    CScripted<CDocFormTemplateDlg> dlg(&Contacts(), label, CString(), -1, TRUE);
    dlg.script = [&](CScripted<CDocFormTemplateDlg>& d) {
        // Where the layout list is shown at all, it holds only "Fixed".
        if (d.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT)) {
            EXPECT_EQ(Items(d, IDC_FORM_TEMPLATE_LAYOUT), (std::vector<CString>{"Fixed"}));
        }
        EXPECT_EQ(Items(d, IDC_FORM_TEMPLATE_STYLE),
                  (std::vector<CString>{"Name & Address", "Name & Address & Phone", "Name & Address & Country"}));
        EXPECT_EQ(Selected(d, IDC_DOC_FORM_TEMPLATE_PRINTER), "Default-Labels");
        Choose(d, IDC_FORM_TEMPLATE_STYLE, "Name & Address & Phone");
        d.ClickItem(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    int boxes = 0;
    const CString text = AddressText(Contacts(), label, *dlg.m_ctrls.m_pData, &boxes);
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(text.Find("[m<Phone>]"), -1) << text.GetString();
}

TEST_F(ContactFormsTest, TheSampleFormsAreMadeFromTheirTemplatesStyles)
{
    ContactTemplate(Contacts(), "Envelope");
    const struct {
        const char* name;
        int boxes;
        const char* part;  // of the address text, as the style gives it
    } cases[] = {
        {"Envelope - Name & Address & Logo", 2, "[m<Address>]]]"},
        {"Envelope - Name & Address & Country & Logo", 2, "\r\n<Country>]"},
        {"Label - Name & Address & Phone", 1, "[m<Phone>]]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(CFormMapMgr::GetRegBuiltInDefinition(Contacts(), FORMTYPE_DOCUMENT, c.name)));
        EXPECT_EQ(form.GetBoxCount(), c.boxes);
        auto* pBox = dynamic_cast<CSimpleTextBox*>(form.FindBox("Name & Address"));
        ASSERT_TRUE(pBox);
        EXPECT_NE(pBox->m_simpleData.m_strText.Find(c.part), -1) << pBox->m_simpleData.m_strText.GetString();
        EXPECT_EQ(form.m_reserved, 1);
    }
}

// ---- Record Details and the letter ---------------------------------------------------------

// The contact's Record Details ("All Details") and its "Change of Address" letter, made from
// their templates as the wizard makes them and printed for one contact.
TEST_F(ContactFormsTest, RecordDetailsAndTheChangeOfAddressLetterPrintToPdf)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Portrait", printtest::PdfConfig().SaveToString());
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Contacts().BeginEditEnt(m_ann);
        e->SetTextFieldVal(c_str_prefixes, "Bramblewick");
        e->SetTextFieldVal(c_stremail_email, "ann@example.org");
        for (EField role : {c_flag_breeder, c_flag_vet}) {
            e->GetFieldValForEdit(role);
            e->SetBOOLFieldVal(role, TRUE);
        }
        Contacts().StoreEditedEnt(e);
        batch.Commit();
    }
    auto label = [](const char* terms) { return std::string((ExpandTerms(terms) + ":").GetString()); };
    int pages = 0;
    const std::string details = Print(ContactTemplate(Contacts(), "Record Details"), "Fixed", 1, m_ann, kSelectedRecord,
                                      &pages, "ContactDetails.pdf");
    EXPECT_GE(pages, 1);  // the blank lines of empty fields may run it on (see the typesetter)
    const std::string roles = (ExpandTerms("~Breeder~") + ", " + ExpandTerms("~Vet~")).GetString();
    for (const std::string& shown :
         {label("~Surname~/~Organisation~"), std::string("Smith"), label("~Cattery~"), std::string("Bramblewick"),
          roles, std::string("01632 960123"), std::string("ann@example.org"), std::string("1 Mill Lane"),
          std::string("England")})
        EXPECT_TRUE(Has(details, shown.c_str())) << shown << "\n" << details;
    // Lines of empty fields are left out, labels and all.
    for (const char* empty : {"~Fax~", "~Mobile~", "~Judge~ ~Of~"})
        EXPECT_FALSE(Has(details, label(empty).c_str())) << empty << "\n" << details;
    EXPECT_FALSE(Has(details, "<"));
    EXPECT_FALSE(Has(details, "~"));
    EXPECT_LT(details.find("Smith"), details.find("Bramblewick"));
    EXPECT_LT(details.find("01632 960123"), details.find("1 Mill Lane"));

    // The database owner signs the letter: the letterhead and the new details are the owner's, the
    // address block under the addressee's name is the addressee's.
    const int owner = AddContact("", "Carol", "White", "2 High Street\r\nMillbrook", "England", "01632 960999");
    ASSERT_NE(owner, ENTRY_NONE);
    SetOwnUsers({{"", "Carol", "White"}});
    std::string letter = Print(ContactTemplate(Contacts(), "Letter"), "Address box only", 2, m_ann, kSelectedRecord,
                               &pages, "ContactChangeOfAddress.pdf");
    SetOwnUsers({});
    EXPECT_GE(pages, 1);
    // A line that does not fit above the page's end starts the next page whole.
    for (int page = 2; page <= pages; ++page)
        letter += printtest::PdfPageText(printtest::TempPath("ContactChangeOfAddress.pdf"), page);
    const std::string phone = (ExpandTerms("~Phone~") + ": 01632 960999").GetString();
    const std::string today = GetGlobalFieldCodeValue("Date", CStringArray(), FALSE).GetString();
    for (const char* shown : {"Mrs Ann Smith", "1 Mill Lane", today.c_str(), "We have moved!", "2 High Street",
                              "Millbrook", phone.c_str(), "Yours sincerely,", "Carol White"})
        EXPECT_TRUE(Has(letter, shown)) << shown << "\n" << letter;
    EXPECT_LT(letter.find("Mrs Ann Smith"), letter.find("1 Mill Lane"));
    EXPECT_LT(letter.find("1 Mill Lane"), letter.find(today));
    EXPECT_LT(letter.find(today), letter.find("We have moved!"));
    EXPECT_LT(letter.find("We have moved!"), letter.rfind("2 High Street"));
    EXPECT_LT(letter.find("Yours sincerely,"), letter.rfind("Carol White"));
    EXPECT_FALSE(Has(letter, "Not Given"));
    EXPECT_FALSE(Has(letter, label("~Fax~").c_str()));
    EXPECT_FALSE(Has(letter, "<"));
}

// The blank lines that end a letter's text show nothing: they do not stretch its body onto a
// second page.
TEST_F(ContactFormsTest, ALetterEndingInBlankLinesPrintsOnePage)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Portrait", printtest::PdfConfig().SaveToString());
    CDocFormTemplate& tmpl = ContactTemplate(Contacts(), "Letter");
    const std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice("Address box only", 2);
    CString definition;
    int number = -1;
    tmpl.GenerateFormDefinition(0, &Contacts(), *choice, definition, number, CString());
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(definition));
    CString text = "Dear <FullName>,\r\nThank you for your letter.\r\nYours sincerely,\r\nCarol White";
    for (int i = 0; i < 80; ++i)
        text += "\r\n";
    form.SetTextBoxText(text);
    int pages = 0;
    const std::string letter =
        PrintDefinition(tmpl.GetName(), form.SaveToString(), m_ann, kSelectedRecord, &pages, "ContactBlankEnd.pdf");
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(Has(letter, "Dear Mrs Ann Smith,")) << letter;
    EXPECT_TRUE(Has(letter, "Carol White")) << letter;
}

// The text form of Record Details as the text form window shows it for a contact: every label
// padded to the longest, values and their continuation lines in one column, empty fields left out.
TEST_F(ContactFormsTest, TheRecordDetailsTextFormLinesUpItsLabels)
{
    ContactTemplate(Contacts(), "Envelope");
    auto* pTemplate =
        dynamic_cast<CTextFormTemplate*>(Contacts().GetConfig()->FindFormTemplate(FORMTYPE_TEXT, "Record Details"));
    ASSERT_TRUE(pTemplate);
    const std::unique_ptr<CFormTemplateData> choice = pTemplate->CreateChoice("Fixed", 1);
    CTextForm form;
    pTemplate->CreateFormForView(0, &Contacts(), form, *choice, CString());
    EXPECT_EQ(form.m_data.m_strTitle, "<FullName>");
    CStringArray lines;
    MakeTextFormLines(ExpandTextFormTemplate(Contacts(), m_ann, form.m_strText), 0, lines);
    std::vector<CString> shown(lines.GetData(), lines.GetData() + lines.GetSize());
    // Labels fill 29 characters (the bracket language's "r" pads after the text): the longest
    // stored label, "~Phone~ (~ShortAlternative~)", has 28.
    auto line = [](const char* terms, const char* value) {
        const CString label = ExpandTerms(terms) + ":";
        return label + CString(' ', std::max(0, 29 - label.GetLength())) + " " + value;
    };
    for (const CString& expected :
         {line("~Surname~/~Organisation~", "Smith"), line("~Phone~", "01632 960123"), line("~Address~", "1 Mill Lane"),
          CString(' ', 30) + "Bramblewick", line("~Country~", "England")})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected.GetString();
    for (const CString& text : shown)
        EXPECT_EQ(text.Find(ExpandTerms("~Fax~") + ":"), -1) << text.GetString();
}

}  // namespace
