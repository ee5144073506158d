// The animal register's field order, default sort and columns, and its standard indexes:
// created when missing, refreshed (marks, extra and excluded columns, pick-list names) when
// found, so that a loaded database keeps the user's sorts and conditions.
#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/KindRegisterSetup.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"

#include <functional>

using kindindex::AddPickListName;
using kindindex::AllColumnsEnd;
using kindindex::ByCreation;
using kindindex::ByUpdate;
using kindindex::Columns;
using kindindex::Concat;
using kindindex::EveryRecord;
using kindindex::Fields;
using kindindex::NewKindIndex;
using kindindex::SetDefaultColumns;
using kindindex::SetFieldOrder;

namespace {
// The animal's own fields; kFieldOrderEnd follows.
const int s_fieldOrder[] = {
    a_str_name, a_str_title_short, a_flag_male, a_date_birth, a_refanimal_father, a_refanimal_mother,
    a_str_breeddb_group, a_str_breeddb_var, a_str_breeddb_coatcolour, a_refcontact_owner, a_refcontact_breeder,
    a_str_brandmark, a_str_regno, a_str_breeddb_eyecolour, a_str_regbody, g_str_u1, g_str_u2, g_str_u3, g_str_u4,
    g_str_u5, a_date_death, a_str_causeofdeath, a_str_petname, a_str_namesuffix, a_str_name2, a_flag_entire,
    a_str_missingancestor, a_str_vacc_summary, a_strpath_picture1, a_currency_saleprice, a_currency_purchaseprice,
    a_refcontact_usualvet, a_str_weight, a_str_cage, a_date_registered, a_str_regno2, a_str_regbody2,
    a_date_registered2, a_str_countryimportedfrom, a_str_countryexportedto, a_strmulti_faults, a_str_tattoo,
    a_refcontact_purchasedfrom, a_date_purchased, a_refcontact_soldto, a_date_sold, a_str_bloodtype,
    a_strmulti_healthnotes, a_str_temperament, a_str_breeddb_full, a_str_breeddb_short, a_str_breeddb_othergenotype,
    a_str_breeddb_gestation, a_str_breeddb_coatpattern, a_str_breeddb_coatpatterngenotype,
    a_str_breeddb_coatcolourgenotype, a_str_breeddb_eyecolourgenotype, a_str_breeddb_eartype, a_str_breeddb_tailtype,
    a_str_title_full, a_str_title_highlightstyle, a_strmulti_additionaltitles, a_str_breeddb_furtype,
    a_strpath_picture2, a_strpath_picture3, a_strpath_picture4, a_flag_inbreedinglock, a_str_legs, a_str_gcnumber,
    a_strmulti_wins, a_str_points, a_flag_isactive, a_flag_breed_isnonstd, a_flag_includeinregistrationdocs,
    a_flag_forbreeding, a_str_regcountry, a_str_regcountry2, a_str_breeddb_diseasegenotype, a_refcontact_breeder2,
    a_refcontact_breeder3, a_refcontact_owner2, a_refcontact_owner3, a_str_additionaltitles_highlightstyle,
    a_str_breeddb_breedgenotype,
    // The breed kind's male and female genotype fields, which the animal kind does not hold.
    466, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, a_brc_offspring, a_brc_matings, a_brc_showings,
    a_brc_vetrecs, a_brc_jabrecs, a_brc_trialmatings, a_brc_accts, a_brc_appts, 0};

// "allfields": after the extra list columns, the other fields; AllColumnsEnd() follows.
const int s_allFieldsRest[] = {a_str_petname,
                               a_str_namesuffix,
                               a_str_name2,
                               a_str_title_full,
                               a_str_title_highlightstyle,
                               a_strmulti_additionaltitles,
                               a_str_additionaltitles_highlightstyle,
                               a_flag_entire,
                               a_str_regbody,
                               a_date_registered,
                               a_str_regcountry,
                               a_str_regno2,
                               a_str_regbody2,
                               a_date_registered2,
                               a_str_regcountry2,
                               a_str_brandmark,
                               a_str_tattoo,
                               a_str_gcnumber,
                               a_flag_isactive,
                               a_flag_includeinregistrationdocs,
                               a_flag_forbreeding,
                               a_str_breeddb_coatpattern,
                               a_str_breeddb_eyecolour,
                               a_str_breeddb_eartype,
                               a_str_breeddb_tailtype,
                               a_str_breeddb_furtype,
                               a_str_breeddb_full,
                               a_str_breeddb_short,
                               a_str_breeddb_group,
                               a_str_breeddb_othergenotype,
                               a_str_breeddb_gestation,
                               a_flag_breed_isnonstd,
                               a_strmulti_faults,
                               a_date_death,
                               a_str_causeofdeath,
                               a_str_weight,
                               a_refcontact_usualvet,
                               a_str_bloodtype,
                               a_strmulti_healthnotes,
                               a_str_temperament,
                               a_currency_saleprice,
                               a_currency_purchaseprice,
                               a_str_countryimportedfrom,
                               a_str_countryexportedto,
                               a_refcontact_purchasedfrom,
                               a_date_purchased,
                               a_refcontact_soldto,
                               a_date_sold,
                               a_str_breeddb_coatpatterngenotype,
                               a_str_breeddb_coatcolourgenotype,
                               a_str_breeddb_eyecolourgenotype,
                               a_str_breeddb_diseasegenotype,
                               a_str_breeddb_breedgenotype,
                               a_brc_offspring,
                               a_brc_matings,
                               a_brc_showings,
                               a_brc_vetrecs,
                               a_brc_jabrecs,
                               a_brc_trialmatings,
                               a_brc_accts,
                               a_brc_appts,
                               a_str_missingancestor,
                               a_str_vacc_summary,
                               a_strpath_picture1,
                               a_strpath_picture2,
                               a_strpath_picture3,
                               a_strpath_picture4,
                               a_str_cage,
                               a_flag_inbreedinglock,
                               a_str_legs,
                               a_strmulti_wins,
                               a_str_points,
                               a_refcontact_breeder2,
                               a_refcontact_breeder3,
                               a_refcontact_owner2,
                               a_refcontact_owner3,
                               0};

// How an index is made when missing: its second option (1: it follows every stored record at
// once), its option word, whether it is one of the program's standard indexes, and its two
// index values.
struct SConstruction {
    // Deferred for all but the two parent pick lists, which ask for sortkind_immediate.
    int m_nSortKind = sortkind_deferred;
    int m_nOptions = 35;
    // Decides more than the listed mark: a new index with this set also has its columns built and
    // saved as its defaults in CreateStandardIndexes.
    bool m_bStandard = true;
    // Stays -1 except for the parent pick lists, which pass 0xA00 and 0xB00.
    int m_nValue = -1;
};
// A const object may go without an initializer here because every member of the struct has its own
// default; a new member without one would stop this line from compiling.
const SConstruction kStandard;
// Differs from kStandard only in m_bStandard, so these indexes are created unlisted and skip the
// building of default columns.
const SConstruction kInternal{sortkind_deferred, 35, false, -1};

// Gives records that tie on the index's own keys a settled order by name. For "regno" the only key
// is a_str_regno, so the name key is added behind it; an order that already has a key on
// a_str_name is left alone.
void AddDefaultSortMissing(CEntCompareData& order)
{
    for (int k = 0; k < order.GetKeyCount(); ++k)
        if (order.GetKey(k).GetField() == a_str_name)
            return;
    AddNameSortKey(order);
}

// One row of the table in CreateStandardIndexes. The rows are filled by position, so a member
// added or moved here must be added or moved in every row.
struct SIndexDef {
    // The identity of the index: FindIndex looks it up by this key. Changing a key makes a loaded
    // database keep the old index and gain a second one under the new key. Several keys are also
    // compared as literals in the loop of CreateStandardIndexes and must be changed there too.
    const char* m_key;
    // Used when the index is created. Later runs rewrite the titles of "d-uniq" and the two parent
    // pick lists only, so a new title here does not reach the other indexes of a loaded database.
    const char* m_title;
    // Fills the sort; the default key follows unless the sort is by name or fixed.
    std::function<void(CEntCompareData&)> m_sort;
    // Set for the rows that sort by something other than the name; AddDefaultSortMissing then runs
    // after m_sort, so the name key ranks last.
    bool m_bAddDefault;
    // Condition: every record (most), none (the subset of search results) or its own.
    std::function<void(CEntMatchData&)> m_condition;
    // Takes effect only with m_bSetExtra set. Rows that pass an empty list leave that flag false,
    // so the columns of an index that was found are not wiped.
    CRegIndexColItemArray m_extra;
    bool m_bSetExtra;  // the program's extra columns replace the index's on every run
    SConstruction m_construction;
};

// Limits an index to one sex through the a_flag_male field: TRUE asks for the value 1, the
// fathers, and FALSE for 0, the mothers.
void SexIs(CEntMatchData& search, BOOL bMale)
{
    auto* pCondition = new CBOOLFieldMatchData(a_flag_male, fcond_specific);
    // Any nonzero BOOL is brought down to exactly 1 for the comparison.
    pCondition->m_nValue = bMale ? 1 : 0;
    search.AddCondition(pCondition);
    search.m_nMode = 0;
}

CRegIndex* MakeIndex(CReg& reg, const SIndexDef& def)
{
    CEntCompareData order;
    // Calling an empty std::function throws, so both the sort and the condition are tested first.
    // The "subset" row, for one, has no condition, and its search stays as constructed.
    if (def.m_sort)
        def.m_sort(order);
    // Must follow the index's own keys: keys rank in the order they are added, and a name key
    // placed first would override the intended sort.
    if (def.m_bAddDefault)
        AddDefaultSortMissing(order);
    CEntMatchData search;
    if (def.m_condition)
        def.m_condition(search);
    // The m_bStandard member is not passed on; the caller sets the listed mark and adds the index
    // to the register.
    return NewKindIndex(reg, def.m_key, def.m_title, def.m_construction.m_nSortKind, def.m_construction.m_nOptions,
                        def.m_construction.m_nValue, order, search);
}
}  // namespace

// Meant to run on new and on loaded registers alike. What belongs to the program is written again
// on each run, while the sort and condition of an index are set only when it is created. A changed
// sort or condition in the table therefore reaches new databases, or those where the index is
// missing.
void CAnimalEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    // 1. Field order.
    SetFieldOrder(reg, s_fieldOrder);

    // 2. Column sets and the register's default columns.
    const CRegIndexColItemArray parents = Fields({a_refanimal_father, a_refanimal_mother});
    const CRegIndexColItemArray breederOwner = Fields({a_refcontact_breeder, a_refcontact_owner});
    CRegIndexColItemArray inbreeding;
    // The label is expanded here, so each run picks up the current wording of the term, while the
    // text in angle brackets is passed unchanged.
    inbreeding.Add(CRegIndexColItem::Custom(ExpandTerms("~ShortInbreedingCoefficient~"), "<InbreedingCoefficient>"));
    // Gives father, mother, breeder, owner, registration number and offspring, in that order;
    // shared by "By name", "Search Results" and the start of "All columns".
    const CRegIndexColItemArray standardExtra = Concat({parents, breederOwner, Fields({a_str_regno, a_brc_offspring})});
    // Serves twice: as the register's default columns, and in step 7 as the list of columns the
    // inbreeding table hides. A field added here is hidden there too unless it is also named in
    // that step.
    const CRegIndexColItemArray typical =
        Fields({a_str_name, a_flag_male, a_date_birth, a_str_title_short, a_str_breeddb_var});
    const CRegIndexColItemArray popup = Fields({a_str_name, a_str_breeddb_group, a_str_breeddb_var});
    SetDefaultColumns(reg, typical, &popup);

    // 3. Default sort.
    reg.m_defaultSortKeys.RemoveAll();
    // The list is emptied just before this, as otherwise each run would add one more name key to a
    // register that already has one.
    AddNameSortKey(reg.m_defaultSortKeys);

    // 4. The indexes.
    CRegIndexColItemArray allExtra;
    reg.MakeColumnArray(allExtra, 0, 0);
    // The parts overlap on purpose of reuse: a_str_regno, for example, stands in standardExtra and
    // again in the list after it. The plain list s_allFieldsRest carries its end mark with it, the
    // closing 0, so new fields go before that.
    const CRegIndexColItemArray allFields = Concat(
        {standardExtra,
         Fields({a_str_name, a_flag_male, a_str_regno, a_refanimal_father, a_refanimal_mother, a_refcontact_owner,
                 a_refcontact_breeder, a_date_birth, a_str_title_short, a_str_breeddb_var, a_str_breeddb_coatcolour}),
         allExtra, CRegIndexColItemArray(s_allFieldsRest), AllColumnsEnd()});
    // Used by "bynameplusinbreeding" alone. Its row sets m_bSetExtra, so a label or column changed
    // here also reaches the fixed columns of an index that already exists.
    const CRegIndexColItemArray inbreedingTable =
        Columns({{"~ShortInbreedingCoefficient~", "<InbreedingCoefficient,0>"},
                 {"~ShortRateOfInbreeding~", "<InbreedingCoefficient,10>"},
                 {"~ShortLossOfHeterozygosity~", "<InbreedingCoefficient,11>"},
                 {"Generations Found", "<InbreedingCoefficient,1>"},
                 {"Full Generations", "<InbreedingCoefficient,2>"},
                 {"Ancestors Found", "<InbreedingCoefficient,4>"},
                 {"Unique Ancestors", "<InbreedingCoefficient,5>"},
                 {"Common Ancestors", "<InbreedingCoefficient,6>"},
                 {"CPU", "<InbreedingCoefficient,8>"}});

    auto byName = [](CEntCompareData& o) { AddNameSortKey(o); };
    // Only wraps what it is given, a lambda or a function such as ByCreation, in the std::function
    // type that m_sort holds; the sort itself is chosen by the argument.
    auto byField = [](auto make) { return std::function<void(CEntCompareData&)>(make); };
    // The two parent pick lists follow each stored record at once, unlike the deferred indexes.
    // They share all settings but the last value; the sex itself is tested by the condition in
    // their rows.
    const SConstruction pickMale{sortkind_immediate, 0xFF, false, 0xA00};
    const SConstruction pickFemale{sortkind_immediate, 0xFF, false, 0xB00};
    // Search results are not a standard index, so the listed mark is not forced on at each run.
    // The loop below still names the key "subset" so that a new one gets its columns built.
    const SConstruction subset{sortkind_deferred, 37, false, -1};
    const CRegIndexColItemArray none;
    const CRegIndexColItemArray breedCols = Concat({parents, breederOwner});
    // Built anew on each call and not static, because its columns hold expanded terms and the
    // user-defined fields as they are now. Missing indexes are added in the order of the rows.
    const SIndexDef defs[] = {
        {"", "By name", byName, false, EveryRecord, standardExtra, true, kStandard},
        {"allfields", "All columns", byName, false, EveryRecord, allFields, true, kStandard},
        {"userfields", "User defined fields", byName, false, EveryRecord, UserDefinedFieldColumns(), true, kStandard},
        {"d-uniq", "~animals~", nullptr, false, nullptr, none, false, kInternal},
        {"subset", "Search Results", byName, false, nullptr, standardExtra, true, subset},
        {"breed", "By ~breed~",
         byField([](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(a_str_breeddb_full, TRUE)); }), true,
         EveryRecord, breedCols, true, kStandard},
        {"regno", "By reg. no.",
         byField([](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(a_str_regno, TRUE)); }), true, EveryRecord,
         breedCols, true, kStandard},
        {"bydob", "By ~dateofbirth~",
         byField([](CEntCompareData& o) { o.AddKey(new CDateFieldCompareData(a_date_birth, FALSE)); }), true,
         EveryRecord, breedCols, true, kStandard},
        {"brandmark", "By ~brandmark~",
         byField([](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(a_str_brandmark, TRUE)); }), true,
         EveryRecord, Concat({Fields({a_str_regno}), breedCols}), true, kStandard},
        {"title", "By ~animaltitle~",
         byField([](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(a_str_title_short, TRUE)); }), true,
         EveryRecord, breedCols, true, kStandard},
        {"father", "By ~father~", byField([](CEntCompareData& o) { AddAnimalNameSortKey(o, a_refanimal_father); }),
         true, EveryRecord, Concat({parents, inbreeding, breederOwner}), true, kStandard},
        {"mother", "By ~mother~", byField([](CEntCompareData& o) { AddAnimalNameSortKey(o, a_refanimal_mother); }),
         true, EveryRecord, Concat({parents, inbreeding, breederOwner}), true, kStandard},
        {"breeder", "By breeder", byField([](CEntCompareData& o) { AddContactNameSortKeys(o, a_refcontact_breeder); }),
         true, EveryRecord, Concat({breederOwner, parents}), true, kStandard},
        {"owner", "By owner", byField([](CEntCompareData& o) { AddContactNameSortKeys(o, a_refcontact_owner); }), true,
         EveryRecord, Concat({breederOwner, parents}), true, kStandard},
        {"d-a-male-byname", "~fathers~", byName, false, [](CEntMatchData& s) { SexIs(s, TRUE); }, none, false,
         pickMale},
        {"d-a-female-byname", "~mothers~", byName, false, [](CEntMatchData& s) { SexIs(s, FALSE); }, none, false,
         pickFemale},
        {"s-a-all-byname", "", byName, false, EveryRecord, none, false, kInternal},
        {"s-a-all-byfather", "", byField([](CEntCompareData& o) {
             // Father first, then mother, then the added name key: the offspring of one father
             // stand together, and within them full siblings are adjacent and ordered by name.
             AddAnimalNameSortKey(o, a_refanimal_father);
             AddAnimalNameSortKey(o, a_refanimal_mother);
         }),
         true, EveryRecord, none, false, kInternal},
        {"s-a-all-bymother", "", byField([](CEntCompareData& o) {
             // The mirror of the row above: grouped by mother first, then by father within each
             // mother, with the name again last.
             AddAnimalNameSortKey(o, a_refanimal_mother);
             AddAnimalNameSortKey(o, a_refanimal_father);
         }),
         true, EveryRecord, none, false, kInternal},
        {"s-a-all-bybreeder", "", byField([](CEntCompareData& o) { AddContactNameSortKeys(o, a_refcontact_breeder); }),
         true, EveryRecord, none, false, kInternal},
        {"s-a-all-byowner", "", byField([](CEntCompareData& o) { AddContactNameSortKeys(o, a_refcontact_owner); }),
         true, EveryRecord, none, false, kInternal},
        {"s-a-all-bypurchasedfrom", "",
         byField([](CEntCompareData& o) { AddContactNameSortKeys(o, a_refcontact_purchasedfrom); }), true, EveryRecord,
         none, false, kInternal},
        {"s-a-all-bysoldto", "", byField([](CEntCompareData& o) { AddContactNameSortKeys(o, a_refcontact_soldto); }),
         true, EveryRecord, none, false, kInternal},
        {"bycreationdate", "By date of creation", byField(ByCreation), true, EveryRecord, none, false, kStandard},
        {"byupdatedate", "By date of last update", byField(ByUpdate), true, EveryRecord, none, false, kStandard},
        {"s-a-all-byrighttoleftname", "",
         byField([](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(a_str_name, TRUE, CT_FROMEND)); }), false,
         EveryRecord, none, false, kInternal},
        {"bynameplusinbreeding", "Inbreeding table", byName, false, EveryRecord, inbreedingTable, true, kStandard},
    };

    // Each row is looked up, created if missing, and then refreshed. The steps after creation run
    // for both cases unless they test bCreated.
    for (const SIndexDef& def : defs) {
        CRegIndex* pIndex = reg.FindIndex(def.m_key);
        // Kept apart because pIndex is filled in during creation; afterwards the pointer no longer
        // tells a new index from a loaded one.
        const bool bCreated = pIndex == nullptr;
        // 5. The unique-name pick list, made by the register over the kind's unique fields.
        if (CString(def.m_key) == "d-uniq") {
            // The register builds this index itself, so MakeIndex and AddIndex are not used, and
            // the row's empty sort, condition and columns play no part.
            if (bCreated)
                pIndex = reg.BuildUniqueIndex(Fields({a_str_title_short}));
            // Written on every run, so that a term the user has reworded shows in the title of a
            // loaded database as well.
            pIndex->m_strTitle = ExpandTerms(def.m_title);
            AddPickListName(reg, def.m_key);
            // Skips the listed mark, the extra columns and the column building below, none of
            // which apply to this list.
            continue;
        }
        if (bCreated) {
            pIndex = MakeIndex(reg, def);
            // For a nonstandard index this is the only place the mark is written, so a later run
            // leaves whatever mark it finds.
            kindindex::SetListedMark(*pIndex, def.m_construction.m_bStandard);
            reg.AddIndex(pIndex, 0);
        }
        // Repeated for indexes that were found, so a standard index is listed again after every
        // run even if its mark was lost.
        if (def.m_construction.m_bStandard)
            kindindex::SetListedMark(*pIndex, true);
        // Replaces the whole list and does not append, so repeated runs add no duplicates. It
        // comes before the column building below, so a new index already holds its extra columns
        // by then.
        if (def.m_bSetExtra)
            pIndex->m_fixedColumns.Copy(def.m_extra);
        // Limited to new indexes, so that the columns a user has arranged in a loaded database are
        // not reset.
        if (bCreated && (def.m_construction.m_bStandard || CString(def.m_key) == "subset")) {
            // The flag is raised for this one UpdateColumns call and lowered again, so that later
            // updates do not count as resets.
            pIndex->m_bResetColumns = TRUE;
            pIndex->UpdateColumns();
            pIndex->m_bResetColumns = FALSE;
            // Has to follow UpdateColumns, since it saves the columns just built as the defaults
            // of the index.
            pIndex->m_defaultColumns.Copy(pIndex->m_columns);
        }
        // 6. The parent pick lists.
        const bool bMale = CString(def.m_key) == "d-a-male-byname";
        // These two rows are marked as not standard and set no extra columns, so their title and
        // excluded columns are kept up to date here, for new and loaded indexes alike.
        if (bMale || CString(def.m_key) == "d-a-female-byname") {
            pIndex->m_strTitle = ExpandTerms(bMale ? "~fathers~" : "~mothers~");
            // Cleared first, or each run would add the sex column once more. The column would say
            // nothing in these lists, where the condition admits one sex only.
            pIndex->m_excludedColumns.RemoveAll();
            pIndex->m_excludedColumns.Add(CRegIndexColItem(a_flag_male));
            AddPickListName(reg, def.m_key);
        }
        // 7. The inbreeding table hides the default columns but the name and the sex.
        if (CString(def.m_key) == "bynameplusinbreeding") {
            // Copy replaces the earlier exclusions, so each run starts from the full default set.
            pIndex->m_excludedColumns.Copy(typical);
            // Of the five default columns, the name and the sex are taken off the list again; the
            // date of birth, the short title and a_str_breeddb_var remain excluded.
            pIndex->m_excludedColumns.RemoveItems(Fields({a_str_name, a_flag_male}));
        }
    }
}
