// The 30 sample animals of a new database. Their texts are terms of the sample values (the
// breed and title databases' names, breeds, dates and numbers, the sample contacts); parents,
// breeders, owners and vets are named, and the linked records are found or made by name, so an
// animal may name a parent that comes later in the table.
#include "records/animal/AnimalSampleRecords.h"

#include "foundation/NamedMaps.h"

#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"

#include <iterator>

namespace {
// The fields each sample animal sets, in this order.
const EField s_fields[] = {
    a_str_title_full,
    a_str_name,
    a_flag_male,
    a_str_tattoo,
    a_str_regno,
    a_str_regbody,
    a_str_breeddb_full,
    a_date_birth,
    a_refcontact_breeder,
    a_refcontact_owner,
    a_refanimal_father,
    a_refanimal_mother,
    a_refcontact_usualvet,
    a_strmulti_faults,
    a_str_vacc_summary,
    a_currency_saleprice,
    a_date_sold,
    a_refcontact_soldto,
    a_str_countryexportedto,
    a_currency_purchaseprice,
    a_date_purchased,
    a_refcontact_purchasedfrom,
    a_str_countryimportedfrom,
    a_strpath_picture1,
};
constexpr int kSampleAnimals = 30;

// What differs between the animals besides their own terms (~animalNname~ ...): an owner other
// than the sample breeder, parents and vet by number (0 none), faults 1-5 (0 none), and the
// rest as texts.
struct SSampleAnimal {
    const char* m_sex;  // "t" male, "f" female
    const char* m_owner;
    int m_father;
    int m_mother;
    int m_vet;
    int m_faults;
    const char* m_vaccinations;
    const char* m_salePrice;
    const char* m_soldOn;
    const char* m_soldTo;
    const char* m_exportTo;
    const char* m_breeder;
    const char* m_purchasePrice;
    const char* m_boughtOn;
    const char* m_importFrom;
    const char* m_picture;
};
#define B2 "~DomesticBreeder2Name~"
#define B3 "~DomesticBreeder3Name~"
#define NOSALE nullptr, nullptr, nullptr, nullptr
// The sample breeder bred it and it was not bought.
#define BRED_HERE nullptr, nullptr, nullptr, nullptr
// clang-format off
const SSampleAnimal s_animals[kSampleAnimals] = {
    /* 1 */ {"f", B2, 2, 30, 0, 1, nullptr, "75~pricemultiplier~", "19/11/~Y1~", B2, nullptr, BRED_HERE, nullptr},
    /* 2 */ {"t", nullptr, 28, 23, 1, 2, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 3 */ {"t", nullptr, 19, 16, 2, 3, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 4 */ {"t", nullptr, 0, 0, 0, 4, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 5 */ {"t", nullptr, 15, 23, 1, 5, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 6 */ {"t", nullptr, 5, 30, 2, 0, nullptr, "65~pricemultiplier~", "19/11/~Y1~", B2, nullptr, BRED_HERE, nullptr},
    /* 7 */ {"t", nullptr, 0, 0, 0, 1, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 8 */ {"f", nullptr, 11, 17, 2, 2, "~whatfor1~, ~whatfor2~", NOSALE, BRED_HERE, nullptr},
    /* 9 */ {"t", nullptr, 4, 27, 2, 3, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 10 */ {"f", nullptr, 0, 0, 0, 4, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 11 */ {"t", nullptr, 6, 1, 1, 5, "~whatfor1~, ~whatfor2~, ~whatfor3~", NOSALE, BRED_HERE,
              "~InstDir~\\~animal11picture~"},
    /* 12 */ {"f", B3, 14, 27, 2, 0, nullptr, "70~pricemultiplier~", "17/02/~Y2~", B3, nullptr, BRED_HERE, nullptr},
    /* 13 */ {"f", nullptr, 0, 0, 0, 1, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 14 */ {"t", nullptr, 0, 0, 1, 2, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 15 */ {"t", nullptr, 22, 13, 2, 3, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 16 */ {"f", nullptr, 0, 0, 0, 4, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 17 */ {"f", nullptr, 26, 24, 1, 5, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 18 */ {"f", nullptr, 0, 0, 2, 0, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 19 */ {"t", nullptr, 0, 0, 0, 1, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 20 */ {"f", nullptr, 15, 16, 1, 2, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 21 */ {"f", B3, 0, 0, 2, 3, nullptr, "100~pricemultiplier~", "28/02/~Y2~", B3, nullptr, BRED_HERE, nullptr},
    /* 22 */ {"t", nullptr, 0, 0, 0, 4, nullptr, NOSALE, "~ForeignBreeder2Name~", "200~pricemultiplier~",
              "01/02/~Y3~", "~ForeignBreeder2Country~", nullptr},
    /* 23 */ {"f", nullptr, 25, 18, 1, 5, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 24 */ {"f", nullptr, 3, 29, 2, 0, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 25 */ {"t", nullptr, 0, 0, 0, 1, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 26 */ {"t", nullptr, 3, 20, 1, 2, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 27 */ {"f", nullptr, 0, 0, 2, 3, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 28 */ {"t", nullptr, 7, 10, 0, 4, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 29 */ {"f", nullptr, 15, 21, 1, 5, nullptr, NOSALE, BRED_HERE, nullptr},
    /* 30 */ {"f", "~ForeignBreeder1Name~", 9, 12, 0, 0, nullptr, "310~pricemultiplier~", "22/08/~Y4~",
              "~ForeignBreeder1Name~", "~ForeignBreeder1Country~", BRED_HERE, nullptr},
};
// clang-format on
#undef B2
#undef B3
#undef NOSALE
#undef BRED_HERE

CString Text(const char* text)
{
    return text ? CString(text) : CString();
}

// The term of one of the animal's own values: "~animal7name~".
CString Own(int n, const char* what)
{
    CString term;
    term.Format("~animal%d%s~", n, what);
    return term;
}
}  // namespace

void GetAnimalSampleRecordTexts(CFieldArray& fields, CStringArray& texts)
{
    fields.RemoveAll();
    texts.RemoveAll();
    for (EField f : s_fields)
        fields.Add(f);
    for (int i = 0; i < kSampleAnimals; ++i) {
        const SSampleAnimal& a = s_animals[i];
        const int n = i + 1;
        const CString none;
        const CString father = a.m_father ? Own(a.m_father, "name") : none;
        const CString mother = a.m_mother ? Own(a.m_mother, "name") : none;
        CString vet, faults;
        if (a.m_vet)
            vet.Format("~Vet%dName~", a.m_vet);
        if (a.m_faults)
            faults.Format("~faults%d~", a.m_faults);
        const CString row[] = {Own(n, "title"), Own(n, "name"), a.m_sex, Own(n, "tattoo"), Own(n, "regno"),
                               Own(n, "regbody"), Own(n, "breed"), Own(n, "dob"),
                               a.m_breeder ? Text(a.m_breeder) : CString("~DomesticBreeder1Name~"),
                               a.m_owner ? Text(a.m_owner) : CString("~DomesticBreeder1Name~"), father, mother, vet,
                               faults, Text(a.m_vaccinations), Text(a.m_salePrice), Text(a.m_soldOn), Text(a.m_soldTo),
                               Text(a.m_exportTo), Text(a.m_purchasePrice), Text(a.m_boughtOn),
                               // Bought from the breeder it came from.
                               a.m_purchasePrice ? Text(a.m_breeder) : none, Text(a.m_importFrom), Text(a.m_picture)};
        static_assert(std::size(row) == std::size(s_fields));
        for (const CString& text : row)
            texts.Add(text);
    }
}

void AddAnimalSampleRecords(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    CFieldArray fields;
    CStringArray texts;
    GetAnimalSampleRecordTexts(fields, texts);
    reg.AddSampleRecords(&values, fields, texts, kSampleAnimals, nullptr);
}
