// The accounting kind's stock forms: its template families in order, the Record Details layouts
// and titles, invoices and receipts under the names the invoice prompts preselect, their texts
// from the kind, and the sample letter.
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/FormHierarchy.h"
#include "registers/Reg.h"

#include "forms/DocForm.h"
#include "forms/DocFormMapMgr.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextBoxes.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/forms/AcctFormTemplates.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Returns the family names in index order, which is the order of registration, so a comparison
// with a literal list checks both the set and the sequence. They are held as std::string so that a
// failing EXPECT_EQ prints them readably.
std::vector<std::string> TemplateNames(const CEntConfig& config, int type)
{
    std::vector<std::string> names;
    for (int n = 0; n < config.GetFormTemplateCount(type); ++n)
        names.push_back(config.GetFormTemplate(type, n)->GetName().GetString());
    return names;
}

// The shown title of a sample form; "(none)" when there is no such sample.
CString ObjectName(const CEntConfig& config, int type, const CString& display)
{
    // Three outcomes can be told apart: a title, an empty string for a sample that exists without
    // a title of its own, and "(none)" for no sample. Only the last out parameter is wanted; the
    // others are passed as null.
    CString object;
    if (!config.FindSampleForm(type, display, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &object))
        return "(none)";
    return object;
}

// Counts the sample rows of one family. A family appears once among the templates but may have
// several rows, one for each layout it offers.
int CountRowsOf(const CEntConfig& config, int type, const char* templateName)
{
    int n = 0;
    for (int i = 0; i < config.GetSampleFormCount(type); ++i) {
        CString name;
        config.GetSampleFormRow(type, i, &name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        n += name == templateName;
    }
    return n;
}
}  // namespace

TEST(AcctFormTemplates, TheFamiliesComeInTheKindsOrderWithTheRecordDetailsTitles)
{
    CEntConfig config;
    RegisterAcctFormTemplates(config);
    EXPECT_EQ(TemplateNames(config, FORMTYPE_DOCUMENT),
              (std::vector<std::string>{"Record Details", "Invoice", "Letter", "Custom Form", "Merge"}));
    EXPECT_EQ(TemplateNames(config, FORMTYPE_TEXT), (std::vector<std::string>{"Record Details", "Custom Form"}));
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Record Details"), ACCT_DETAILS_LAYOUTS);
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_TEXT, "Record Details"), ACCT_DETAILS_LAYOUTS);
    // The blank form has a single row, unlike Record Details, which has one per layout.
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Custom Form"), 1);

    // "All Details" shows the layout without VAT and is the default; the VAT layout keeps its name.
    const CString nonVAT = ExpandTerms("Record Details - All Details (Non-~VAT~)");
    // An empty expected title still proves that the sample is registered, since a missing one
    // would come back as "(none)" and fail the comparison.
    struct {
        int type;
        CString display;
        const char* shown;
    } cases[] = {
        {FORMTYPE_DOCUMENT, "Record Details - Admin", "Record Details - Admin"},
        {FORMTYPE_DOCUMENT, "Record Details - Notes", "Record Details - Notes"},
        {FORMTYPE_DOCUMENT, nonVAT, "Record Details - All Details"},
        {FORMTYPE_DOCUMENT, ExpandTerms("Record Details - All Details (~VAT~)"), ""},
        {FORMTYPE_DOCUMENT, "Record Details - User Defined Fields", ""},
        {FORMTYPE_TEXT, nonVAT, "Record Details - Text Forms - All Details"},
        {FORMTYPE_TEXT, "Record Details - Admin", "Record Details - Text Forms - Admin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectName(config, c.type, c.display), CString(c.shown)) << c.display.GetString();
    // The default is stored under the shown title, not under the longer display name that includes
    // the VAT term.
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), CString("Record Details - All Details"));
}

TEST(AcctFormTemplates, EachRecordDetailsLayoutListsItsItemsUnderTheCommonHead)
{
    // The entry is built on its own, without a register or document, so the layout text has to
    // come from the style and form type alone.
    CAcctEnt ent;
    // The head: the date, the payment, the payee's and the user's blocks, number and category.
    const std::vector<const char*> head = {
        "<Date>", "<Paid>",  "<DatePaid>", "<ContactFullName>", "<ContactAddress>", "<LicUserFullName>",
        "<Num>",  "<Ctgory>"};
    struct {
        int style;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {acctdetails_admin, {"<DateCreated>", "<History>"}, {"<GrossIncome>", "<Notes>", "<User1>"}},
        {acctdetails_vat,
         {"<GrossExpense>", "<VATIncome>", "<NetIncome>", "<VATCode>", "<VATRate>", "<Description>",
          "<RaduShortTitledName>", "<RaduDateOfBirth>", "<RaduType>", "<RaduRegNo>", "<User1>", "<Notes>",
          "<DateCreated>"},
         {}},
        {acctdetails_nonvat,
         {"<GrossExpense>", "<GrossIncome>", "<RaduRegNo>", "<Notes>", "<History>"},
         {"<VATIncome>", "<NetIncome>", "<VATCode>"}},
        {acctdetails_notes, {"<Notes>"}, {"<User1>", "<DateCreated>", "<GrossIncome>"}},
        {acctdetails_userfields, {"<User1>", "<UserCount5>"}, {"<Notes>", "<DateCreated>"}},
    };
    for (const auto& c : cases)
        for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << ", form type " << type);
            const CString text = ent.GetDetailsFormSpec(type, c.style, "");
            // Starting at -1 makes the first comparison fail for a missing code, because Find also
            // gives -1 and -1 is not greater than -1. After that, each code must stand to the
            // right of the one before it: "<Paid>" found left of "<Date>" fails.
            int last = -1;
            for (const char* code : head) {
                const int at = text.Find(code);
                EXPECT_GT(at, last) << code;
                last = at;
            }
            // Here last is the position of "<Ctgory>", so a layout's own items must follow the
            // whole head. Their order among themselves is left free.
            for (const char* code : c.present)
                EXPECT_GT(text.Find(code), last) << code;
            for (const char* code : c.absent)
                EXPECT_EQ(text.Find(code), -1) << code;
            EXPECT_EQ(text.Find('~'), -1);
        }
    // The VAT layout's amounts read gross, VAT, net on each side.
    const CString vat = ent.GetDetailsFormSpec(FORMTYPE_TEXT, acctdetails_vat, "");
    EXPECT_LT(vat.Find("<GrossIncome>"), vat.Find("<VATExpense>"));
    EXPECT_LT(vat.Find("<VATIncome>"), vat.Find("<NetIncome>"));
    // Valid styles run from 0 to ACCT_DETAILS_LAYOUTS - 1. The values just outside either end must
    // give an empty text, not fall back to some layout.
    for (int style : {-1, int(ACCT_DETAILS_LAYOUTS)})
        EXPECT_TRUE(ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, style, "").IsEmpty());
}

TEST(AcctFormTemplates, TheInvoicePromptsFindTheStockInvoiceAndReceiptWithTheKindsTexts)
{
    // The form lists and the kind's templates must be installed before OnNewDocument, because a
    // new database is filled with the stock forms at that moment. Installed later, they would be
    // missing from the definitions looked up below.
    PedivarRegisterResources();
    RegisterDocFormLists();
    InstallKindFormTemplates();
    CPvTestHost host;
    CPvDoc doc;
    doc.SetHost(&host);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    CReg& accts = *doc.GetReg(breg_accts);
    // This entry is only a source of form names and texts. It is never added to the register, so
    // it is handed back with DiscardNewEnt at the end.
    auto* pEnt = static_cast<CAcctEnt*>(accts.NewEnt());
    ASSERT_NE(pEnt, nullptr);
    // The receipt's name is asked of the entry, while the invoice names are spelled out. Names and
    // codes must agree with what the prompts look up, so renaming a stock form breaks the Lookup
    // below. A receipt carries no "<Num>", and only the VAT invoice carries the VAT number and VAT
    // amount.
    struct {
        CString form;
        std::vector<const char*> codes;
        std::vector<const char*> absent;
    } cases[] = {
        {pEnt->GetReceiptFormName(), {"<DatePaid>", "<GrossIncome>", "<Description>", "<IsExpense>"}, {"<Num>"}},
        {ExpandTerms("Invoice - Invoice (~VAT~)"), {"<$VATNumber>", "<Num>", "<VATIncome>", "<GrossIncome>"}, {}},
        {ExpandTerms("Invoice - Invoice (Non-~VAT~)"), {"<Num>", "<GrossIncome>"}, {"<$VATNumber>", "<VATIncome>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.GetString());
        // A new database holds the stock forms as its own forms.
        CString definition;
        // The map holds each form as a string under its expanded name; the form is rebuilt from
        // that string, so the test also covers storing and loading.
        ASSERT_TRUE(accts.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup(c.form, definition));
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(definition));
        // The cast gives null both when no box is called "Text" and when that box is of another
        // type, so one check covers both.
        auto* pBox = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
        ASSERT_NE(pBox, nullptr);
        const CString& text = pBox->m_simpleData.m_strText;
        for (const char* code : c.codes)
            EXPECT_GE(text.Find(code), 0) << code;
        for (const char* code : c.absent)
            EXPECT_EQ(text.Find(code), -1) << code;
        // No term is left for the printed form to show as "~Word~".
        EXPECT_EQ(text.Find('~'), -1);
    }
    // For a fresh entry in a new database the invoice preselected is the one without VAT.
    EXPECT_EQ(pEnt->GetInvoiceFormName(), ExpandTerms("Invoice - Invoice (Non-~VAT~)"));
    // The sample letter and the blank forms.
    EXPECT_GE(pEnt->GetSecondLetterFormText(FORMTYPE_DOCUMENT, 0, "").Find("letter or agreement"), 0);
    EXPECT_TRUE(pEnt->GetLetterFormText(FORMTYPE_DOCUMENT, 4, "").IsEmpty());
    accts.DiscardNewEnt(pEnt);
    // The lookup is reached through a static function and outlives this test. It is cleared so
    // that tests run later in the same process don't go through it.
    CFormHierarchy::RegisteredCategoryLookup() = nullptr;
}
