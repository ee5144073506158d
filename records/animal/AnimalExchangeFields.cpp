// The numbers by which the exchange file names the fields of an animal record.
#include "records/animal/AnimalEnt.h"

#include <algorithm>
#include <iterator>

void GetAnimalExchangeFieldMap(std::vector<SExchangeField>& rows, BOOL bWithUserFields)
{
    rows.clear();
    auto add = [&](int number, int field, EField subField = FIELD_NONE) {
        rows.push_back({number, static_cast<EField>(field), subField});
    };
    if (bWithUserFields) {
        for (int i = 0; i < 3; ++i)
            add(1 + i, g_str_u1 + i);
        add(4, g_str_u4);
        add(5, g_str_u5);
        for (int i = 0; i < 5; ++i) {
            add(11 + i, g_date_u1 + i);
            add(21 + i, g_flag_u1 + i);
            add(31 + i, g_currency_u1 + i);
            add(41 + i, g_int_u1 + i);
        }
        // By number: the dates, flags, currencies and counts each in their own tens.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SExchangeField& a, const SExchangeField& b) { return a.nNumber < b.nNumber; });
    }
    add(101, g_str_source);
    add(102, g_date_created);
    add(104, g_date_updated);
    static const SExchangeField animal[] = {
        {500, a_str_name, FIELD_NONE},
        {501, a_str_petname, FIELD_NONE},
        {502, a_flag_male, FIELD_NONE},
        {505, a_flag_entire, FIELD_NONE},
        {-101, a_str_missingancestor, FIELD_NONE},
        {-103, a_str_vacc_summary, FIELD_NONE},
        {611, a_currency_saleprice, FIELD_NONE},
        {617, a_currency_purchaseprice, FIELD_NONE},
        {506, a_refanimal_father, a_str_name},
        {507, a_refanimal_mother, a_str_name},
        {509, a_date_birth, FIELD_NONE},
        {560, a_date_death, FIELD_NONE},
        {561, a_str_causeofdeath, FIELD_NONE},
        {562, a_str_weight, FIELD_NONE},
        {546, a_str_cage, FIELD_NONE},
        {545, a_str_brandmark, FIELD_NONE},
        {600, a_str_countryimportedfrom, FIELD_NONE},
        {603, a_str_countryexportedto, FIELD_NONE},
        {725, a_strmulti_faults, FIELD_NONE},
        {544, a_str_tattoo, FIELD_NONE},
        {616, a_date_purchased, FIELD_NONE},
        {610, a_date_sold, FIELD_NONE},
        {571, a_str_bloodtype, FIELD_NONE},
        {574, a_strmulti_healthnotes, FIELD_NONE},
        {570, a_str_temperament, FIELD_NONE},
        {708, a_str_breeddb_group, FIELD_NONE},
        {750, a_str_breeddb_othergenotype, FIELD_NONE},
        {800, a_str_breeddb_gestation, FIELD_NONE},
        {702, a_str_breeddb_coatpattern, FIELD_NONE},
        {751, a_str_breeddb_coatpatterngenotype, FIELD_NONE},
        {700, a_str_breeddb_coatcolour, FIELD_NONE},
        {752, a_str_breeddb_coatcolourgenotype, FIELD_NONE},
        {704, a_str_breeddb_eyecolour, FIELD_NONE},
        {753, a_str_breeddb_eyecolourgenotype, FIELD_NONE},
        {714, a_str_breeddb_eartype, FIELD_NONE},
        {716, a_str_breeddb_tailtype, FIELD_NONE},
        {718, a_str_breeddb_furtype, FIELD_NONE},
        {525, a_str_namesuffix, FIELD_NONE},
        {-106, a_flag_inbreedinglock, FIELD_NONE},
        {706, a_str_breeddb_var, FIELD_NONE},
        {805, a_str_legs, FIELD_NONE},
        {806, a_str_gcnumber, FIELD_NONE},
        {801, a_str_points, FIELD_NONE},
        {-107, a_flag_isactive, FIELD_NONE},
        {728, a_flag_breed_isnonstd, FIELD_NONE},
        {-108, a_flag_includeinregistrationdocs, FIELD_NONE},
        {-109, a_flag_forbreeding, FIELD_NONE},
        {-110, a_str_name2, FIELD_NONE},
        {754, a_str_breeddb_diseasegenotype, FIELD_NONE},
        {-111, a_str_breeddb_breedgenotype, FIELD_NONE},
    };
    rows.insert(rows.end(), std::begin(animal), std::end(animal));
}
