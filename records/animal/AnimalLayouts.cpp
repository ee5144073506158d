// The fields a stored animal record of an older layout version holds, per value kind and in
// stored order. Version 12 holds what the current layout (13) holds; versions above 12 hold
// nothing through these lists.
#include "records/animal/AnimalEnt.h"

#include <array>

namespace {
// The current layout number is the array size, so the highest index is one below it. Raising
// ANIMAL_LAYOUT_VERSION to 14 would add a list for version 13, which repeats version 12 until a
// step for 13 is given.
constexpr int nVersions = ANIMAL_LAYOUT_VERSION;  // lists for versions 0 .. 12

using CVersionLists = std::array<CFieldArray, nVersions>;

// Each version's list is the one before it with the fields of that version appended; a
// version with no entry here repeats the one before.
struct SStep {
    // Must lie between 1 and nVersions - 1, because Build looks for steps from version 1 on.
    int m_nVersion;
    const int* m_fields;  // 0-ended
};

// Walks versions and steps side by side, so the steps must be in ascending order with no version
// twice. The iterator moves only on a match: a step out of order would never match and would hold
// back every step after it. With steps 6 and 11, versions 0 to 5 get the first list, 6 to 10 add
// the first step, and 11 and 12 have both.
CVersionLists Build(const int* first, std::initializer_list<SStep> steps)
{
    CVersionLists lists;
    lists[0].SetFields(first);
    auto it = steps.begin();
    for (int v = 1; v < nVersions; ++v) {
        // The copy must come before the append, or it would overwrite the fields just added.
        lists[v] = lists[v - 1];
        if (it != steps.end() && it->m_nVersion == v) {
            lists[v].AddFields(it->m_fields);
            ++it;
        }
    }
    // Indexing waits until this function has finished changing the lists.
    for (CFieldArray& list : lists)
        list.BuildIndex();
    return lists;
}

// Text: versions 1 and 2 put a field inside the list rather than at its end.
const CVersionLists& TextLists()
{
    static const CVersionLists lists = [] {
        // This is the stored order, so moving an entry changes which field an old value is taken
        // for. Of the 40 fields, the brand mark stands at index 27 and the tail type at 35; the
        // inserts below are placed by these two.
        static const int v0[] = {a_str_name,
                                 g_str_u1,
                                 g_str_u2,
                                 g_str_u3,
                                 a_str_regno,
                                 a_str_breeddb_full,
                                 a_str_breeddb_short,
                                 a_str_title_full,
                                 a_str_title_short,
                                 a_str_title_highlightstyle,
                                 a_str_breeddb_group,
                                 a_str_breeddb_coatpattern,
                                 a_str_breeddb_coatcolour,
                                 a_str_breeddb_eyecolour,
                                 g_strmulti_notes,
                                 a_str_petname,
                                 a_str_missingancestor,
                                 a_str_vacc_summary,
                                 a_str_regbody,
                                 a_str_countryimportedfrom,
                                 a_str_countryexportedto,
                                 a_strmulti_faults,
                                 a_str_tattoo,
                                 a_str_bloodtype,
                                 a_str_causeofdeath,
                                 a_str_weight,
                                 a_str_cage,
                                 a_str_brandmark,
                                 a_str_temperament,
                                 a_str_regno2,
                                 a_str_regbody2,
                                 a_str_breeddb_coatpatterngenotype,
                                 a_str_breeddb_coatcolourgenotype,
                                 a_str_breeddb_eyecolourgenotype,
                                 a_str_breeddb_eartype,
                                 a_str_breeddb_tailtype,
                                 a_str_breeddb_othergenotype,
                                 a_str_breeddb_gestation,
                                 a_strmulti_healthnotes,
                                 a_strpath_picture1,
                                 0};
        static const int v3[] = {a_str_namesuffix, 0};
        static const int v4[] = {a_strpath_picture2, a_strpath_picture3, a_strpath_picture4, 0};
        static const int v6[] = {g_str_u4, g_str_u5, 0};
        static const int v7[] = {a_str_breeddb_var, a_str_legs, a_str_gcnumber, a_strmulti_wins, a_str_points, 0};
        static const int v9[] = {a_str_name2, a_str_regcountry, a_str_regcountry2, 0};
        static const int v10[] = {a_str_breeddb_diseasegenotype, 0};
        static const int v11[] = {g_str_source, g_strmulti_history, a_str_additionaltitles_highlightstyle, 0};
        static const int v12[] = {a_str_breeddb_breedgenotype, 0};
        // Only fields that go at the end can be given as steps. Version 4 has 44 fields after this
        // call and 46 once the two inserts below are made.
        CVersionLists l = Build(v0, {{3, v3}, {4, v4}, {6, v6}, {7, v7}, {9, v9}, {10, v10}, {11, v11}, {12, v12}});
        // Version 1 put the additional titles after the brand mark, version 2 the fur type
        // after the tail type; the later versions carry both.
        for (int v = 1; v < nVersions; ++v) {
            // The lists are separate copies, so an insert into one does not reach the later
            // versions and has to be repeated for each. Version 0 is left as Build made it.
            CFieldArray& list = l[v];
            // Positions are looked up by field because they shift. In version 2 the titles go to
            // index 28, which moves the tail type from 35 to 36, and the fur type then goes to 37.
            list.InsertAt(list.Find(a_str_brandmark) + 1, a_strmulti_additionaltitles);
            if (v >= 2)
                list.InsertAt(list.Find(a_str_breeddb_tailtype) + 1, a_str_breeddb_furtype);
            // The inserts moved the fields behind them, so the index made in Build no longer
            // matches the list.
            list.BuildIndex();
        }
        return l;
    }();
    return lists;
}

// Two flags in version 0 become 3, 8, 9, 10 and 12 at versions 5, 6, 7, 8 and 9.
const CVersionLists& FlagLists()
{
    static const CVersionLists lists = [] {
        static const int v0[] = {a_flag_male, a_flag_entire, 0};
        static const int v5[] = {a_flag_inbreedinglock, 0};
        static const int v6[] = {g_flag_u1, g_flag_u2, g_flag_u3, g_flag_u4, g_flag_u5, 0};
        static const int v7[] = {a_flag_isactive, 0};
        static const int v8[] = {a_flag_breed_isnonstd, 0};
        static const int v9[] = {a_flag_includeinregistrationdocs, a_flag_forbreeding, 0};
        return Build(v0, {{5, v5}, {6, v6}, {7, v7}, {8, v8}, {9, v9}});
    }();
    return lists;
}

// Six dates up to version 5, eleven from version 6 and thirteen from version 11.
const CVersionLists& DateLists()
{
    static const CVersionLists lists = [] {
        static const int v0[] = {
            a_date_birth, a_date_death, a_date_purchased, a_date_sold, a_date_registered, a_date_registered2, 0};
        static const int v6[] = {g_date_u1, g_date_u2, g_date_u3, g_date_u4, g_date_u5, 0};
        static const int v11[] = {g_date_created, g_date_updated, 0};
        return Build(v0, {{6, v6}, {11, v11}});
    }();
    return lists;
}

const CVersionLists& TimeLists()
{
    static const CVersionLists lists = [] {
        // Only the terminator: versions 0 to 10 hold no times, and Build still needs a first list
        // to start from.
        static const int v0[] = {0};
        static const int v11[] = {g_tod_created, g_tod_updated, 0};
        return Build(v0, {{11, v11}});
    }();
    return lists;
}

// Two amounts up to version 5, seven from version 6.
const CVersionLists& CurrencyLists()
{
    static const CVersionLists lists = [] {
        static const int v0[] = {a_currency_saleprice, a_currency_purchaseprice, 0};
        static const int v6[] = {g_currency_u1, g_currency_u2, g_currency_u3, g_currency_u4, g_currency_u5, 0};
        return Build(v0, {{6, v6}});
    }();
    return lists;
}

// Seven links up to version 10, eleven from version 11; the added contacts follow the older links
// and are not grouped with the first breeder and owner.
const CVersionLists& RefLists()
{
    static const CVersionLists lists = [] {
        static const int v0[] = {
            a_refanimal_father,    a_refanimal_mother,         a_refcontact_breeder, a_refcontact_owner,
            a_refcontact_usualvet, a_refcontact_purchasedfrom, a_refcontact_soldto,  0};
        static const int v11[] = {a_refcontact_breeder2, a_refcontact_breeder3, a_refcontact_owner2,
                                  a_refcontact_owner3, 0};
        return Build(v0, {{11, v11}});
    }();
    return lists;
}

const CVersionLists& IntLists()
{
    static const CVersionLists lists = [] {
        // An empty start again, so records before version 6 hold no whole numbers.
        static const int v0[] = {0};
        static const int v6[] = {g_int_u1, g_int_u2, g_int_u3, g_int_u4, g_int_u5, 0};
        return Build(v0, {{6, v6}});
    }();
    return lists;
}

}  // namespace

// Replaces whatever the caller's array held. The kind is the index into the function table, so a
// new value kind needs its function at the matching place. A kind's lists are built when that kind
// is first asked for.
void CAnimalEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    // In the order of the value kinds.
    static const CVersionLists& (*const lists[pk_count])() = {FlagLists,     TextLists, DateLists, TimeLists,
                                                              CurrencyLists, RefLists,  IntLists};
    // The kind is checked at both ends before it is used as an index; the version is an unsigned
    // byte and needs only the upper bound. Version 12 still gets a list, while 13 leaves the array
    // empty.
    if (kind >= 0 && kind < pk_count && version < nVersions)
        fields = lists[kind]()[version];
    else
        fields.RemoveAll();
}
