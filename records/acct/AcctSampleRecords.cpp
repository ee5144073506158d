// The 20 sample accounting records of a new database: the sales and the purchase of sample
// animals at the prices their own records give, a stud fee, vet fees, supplies and shows.
// Contacts and animals are named by their sample terms and linked by name.
#include "records/acct/AcctSampleRecords.h"

#include "foundation/NamedMaps.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "records/acct/AcctConfig.h"
#include "records/acct/AcctDocParts.h"
#include "records/acct/AcctEnt.h"

#include <iterator>

namespace {
// The description is the seventh field (AddAcctSampleRecords tidies it).
const EField s_fields[] = {
    ac_date_acct,           ac_refcontact_link, ac_refanimal_link,      ac_str_category,          ac_str_num,
    ac_date_paid,           ac_str_description, ac_currency_expensenet, ac_currency_expensegross, ac_currency_incomenet,
    ac_currency_incomegross};

// One sample: the animal by number (0 none), the amount and its side.
struct SSampleAcct {
    const char* m_date;
    const char* m_paid;  // null: paid on the transaction date
    const char* m_contact;
    int m_animal;
    const char* m_category;
    const char* m_num;
    const char* m_description;  // "%s" takes the animal's title and name
    const char* m_amount;
    bool m_bIncome;
};
#define SALE "~Child~/~Animal~ Sale"
#define VET "Vet Fee"
#define SHOWFEE "Show Fee"
#define PRIZE "Prize Money"
#define TOWNSHOW "Show: ~Child~town ~Animal~ Show"
#define SHIRESHOW "Show: ~Animal~shire ~Animal~ and ~Child~ Show"
#define MAINSHOW "Show: Mainshire ~Animal~ Show"
// clang-format off
const SSampleAcct s_samples[] = {
    /* 1 */ {"17/02/~Y2~", "25/02/~Y2~", "~DomesticBreeder3Name~", 12, SALE, "1", "Sale of %s", "70~pricemultiplier~", true},
    /* 2 */ {"28/02/~Y2~", nullptr, "~DomesticBreeder3Name~", 21, SALE, "2", "Sale of %s", "100~pricemultiplier~", true},
    /* 3 */ {"19/11/~Y1~", nullptr, "~DomesticBreeder2Name~", 1, SALE, "3", "Sale of %s", "75~pricemultiplier~", true},
    /* 4 */ {"01/02/~Y3~", nullptr, "~ForeignBreeder2Name~", 22, "~Child~/~Animal~ Purchase", nullptr, "Purchase of %s",
             "200~pricemultiplier~", false},
    /* 5 */ {"22/08/~Y4~", nullptr, "~ForeignBreeder1Name~", 30, SALE, "4", "Sale of %s", "310~pricemultiplier~", true},
    // The sample mating of animal 11 with the third breeder's animal 21, at its fee.
    /* 6 */ {"10/01/~Y1~", nullptr, "~DomesticBreeder3Name~", 11, "Stud Fee Income", nullptr, "Mating with %s",
             "120~pricemultiplier~", true},
    /* 7 */ {"17/01/~Y1~", nullptr, "~Vet1Name~", 11, VET, nullptr, "Minor teeth operation - scaling etc", "52", false},
    /* 8 */ {"28/01/~Y1~", nullptr, "~Vet1Name~", 11, VET, nullptr, "Vaccination for ~whatfor2~, ~whatfor3~", "55", false},
    /* 9 */ {"05/01/~Y1~", nullptr, "~Supplier1Name~", 0, "Supplies", nullptr, "~Animal~ food", "24.50", false},
    /* 10 */ {"29/01/~Y1~", nullptr, "~Vet2Name~", 8, VET, nullptr, "Vaccination for ~whatfor1~, ~whatfor2~", "38.50", false},
    /* 11 */ {"28/02/~Y1~", nullptr, "~Vet1Name~", 11, VET, nullptr, "Vaccination for ~whatfor1~", "25", false},
    /* 12 */ {"08/03/~Y1~", nullptr, "~Vet1Name~", 11, VET, nullptr, "Investigation of lump in neck", "11.50", false},
    /* 13 */ {"02/03/~Y1~", nullptr, "~Supplier1Name~", 0, "Supplies", nullptr, "~Animal~ food", "26.75", false},
    /* 14 */ {"12/04/~Y1~", nullptr, "~Club3Name~", 11, SHOWFEE, nullptr, TOWNSHOW, "6", false},
    /* 15 */ {"03/05/~Y1~", nullptr, "~Club1Name~", 8, SHOWFEE, nullptr, SHIRESHOW, "7.50", false},
    /* 16 */ {"12/04/~Y1~", nullptr, "~Club3Name~", 2, SHOWFEE, nullptr, TOWNSHOW, "6", false},
    /* 17 */ {"03/05/~Y1~", nullptr, "~Club1Name~", 6, SHOWFEE, nullptr, SHIRESHOW, "7.50", false},
    /* 18 */ {"12/04/~Y1~", nullptr, "~Club3Name~", 11, PRIZE, "5", TOWNSHOW, "10", true},
    /* 19 */ {"14/06/~Y1~", nullptr, "~Club2Name~", 8, SHOWFEE, nullptr, MAINSHOW, "5", false},
    /* 20 */ {"14/06/~Y1~", nullptr, "~Club2Name~", 8, PRIZE, "6", MAINSHOW, "15", true},
};
// clang-format on
#undef SALE
#undef VET
#undef SHOWFEE
#undef PRIZE
#undef TOWNSHOW
#undef SHIRESHOW
#undef MAINSHOW
// The highest invoice number the samples use.
constexpr DWORD kLastSampleNumber = 6;

CString Text(const char* text)
{
    return text ? CString(text) : CString();
}
}  // namespace

void GetAcctSampleRecordTexts(CFieldArray& fields, CStringArray& texts)
{
    fields.RemoveAll();
    texts.RemoveAll();
    for (EField f : s_fields)
        fields.Add(f);
    for (const SSampleAcct& s : s_samples) {
        CString animal, description = s.m_description;
        if (s.m_animal) {
            animal.Format("~animal%dname~", s.m_animal);
            CString titled;
            titled.Format("~animal%dtitle~ ~animal%dname~", s.m_animal, s.m_animal);
            description.Replace("%s", titled);
        }
        // Gross is the net amount: the samples carry no VAT.
        const CString amount = s.m_amount, none;
        const CString row[] = {s.m_date,
                               s.m_contact,
                               animal,
                               s.m_category,
                               Text(s.m_num),
                               s.m_paid ? Text(s.m_paid) : Text(s.m_date),
                               description,
                               s.m_bIncome ? none : amount,
                               s.m_bIncome ? none : amount,
                               s.m_bIncome ? amount : none,
                               s.m_bIncome ? amount : none};
        static_assert(std::size(row) == std::size(s_fields));
        for (const CString& text : row)
            texts.Add(text);
    }
}

void AddAcctSampleRecords(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    CFieldArray fields;
    CStringArray texts;
    GetAcctSampleRecordTexts(fields, texts);
    // An animal without a title would leave "Sale of  Name": the descriptions are resolved here
    // (terms may hold terms) and their blanks tidied.
    const INT_PTR nFields = fields.GetSize();
    for (INT_PTR i = 6; i < texts.GetSize(); i += nFields) {
        CString text = texts[i];
        for (int pass = 0; pass < 4 && text.Find('~') >= 0; ++pass)
            text = ExpandTerms(text, &values);
        while (text.Replace("  ", " ") > 0) {}
        text.Trim();
        texts[i] = text;
    }
    reg.AddSampleRecords(&values, fields, texts, static_cast<int>(std::size(s_samples)), nullptr);
    // The user's first invoice follows the samples' numbers rather than repeating them.
    SAcctDocParts parts;
    if (GetAcctDocParts(reg.GetDoc(), parts) && parts.pConfig->m_dwNextInvoiceNumber <= kLastSampleNumber)
        parts.pConfig->m_dwNextInvoiceNumber = kLastSampleNumber + 1;
}
