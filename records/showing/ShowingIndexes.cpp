// The show register's field order, columns and standard indexes, and the related-record subsets
// of a show record: the same animal, the same animal and judge, the same judge, the same show
// and the same show and class. "s-s-all-byshowname" keeps the records of one show together, and
// within it those of one class; the data entry tool and the consistency check read it too.
#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/RegIndexColItem.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/showing/ShowingEnt.h"

using namespace kindindex;

namespace {
// The parts the show indexes' sorts are made of.
void Animal(CEntCompareData& o)
{
    // The link is sorted by the animal's name and not by the number stored in the field, so a
    // renamed animal can change the order of show records.
    AddAnimalNameSortKey(o, s_refanimal_animal);
}
void Judge(CEntCompareData& o)
{
    ::AddContactNameSortKeys(o, s_refcontact_judge);
}
void LatestShowFirst(CEntCompareData& o)
{
    // FALSE turns the order round, so the newest date comes first; the other keys made in this
    // file pass TRUE. Records of the same date are left to the keys that follow.
    o.AddKey(new CDateFieldCompareData(s_date_show, FALSE));
}
void ShowName(CEntCompareData& o)
{
    o.AddKey(new CTextFieldCompareData(s_str_showname, TRUE));
}
void Placing(CEntCompareData& o)
{
    o.AddKey(new CTextFieldCompareData(s_str_placing, TRUE));
}
// Class name, sex and class type, as a show's classes are listed.
void Class(CEntCompareData& o)
{
    // The name alone does not identify a class: an "Open" class for males and one for females
    // share it. Sex and then type keep such classes apart in the list.
    o.AddKey(new CTextFieldCompareData(s_str_classname, TRUE));
    o.AddKey(new CBOOLFieldCompareData(s_flag_male, TRUE));
    o.AddKey(new CTextFieldCompareData(s_str_type, TRUE));
}

// Builds the condition that ties records to one show or class by its spelling, since these are
// texts and not links. The caller hands the new object on to the search.
CFieldMatchData* WholeTextNoCase(EField field, const CString& text)
{
    auto* pCondition = new CTextFieldMatchData(field, fcond_specific);
    // Both flags are needed. "Spring Show" has to find "SPRING SHOW", which the no-case flag
    // allows, but not "Spring Show 2", which a partial match would let in.
    pCondition->m_nFlags = MT_EXACT | MT_NOCASE;
    pCondition->m_strPattern = text;
    return pCondition;
}
}  // namespace

// Prepares the register in steps: field order, default columns, default sort, then the column sets
// and the index table that uses them. It works on the register passed in and reads no value of
// this record. A null register is ignored.
void CShowingEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    // An order of its own, unlike the stored one: the show date comes after the show name here and
    // before it in the schema. The final 0 closes the list and is not a field. A field new to the
    // schema has to be entered here separately.
    static const int ownFields[] = {s_refanimal_animal,
                                    s_str_showname,
                                    s_date_show,
                                    s_str_classname,
                                    s_str_classnumber,
                                    s_str_catalognumber,
                                    s_str_placing,
                                    s_str_otheraward,
                                    s_refcontact_judge,
                                    s_str_numentered,
                                    s_str_numshown,
                                    s_strmulti_judgescomments,
                                    s_flag_cc,
                                    s_flag_cc_reserve,
                                    s_flag_gcc,
                                    s_flag_gcc_reserve,
                                    s_flag_bob,
                                    s_flag_bis,
                                    s_str_sponsor,
                                    s_currency_entryfee,
                                    s_date_entered,
                                    s_currency_prizemoney,
                                    s_date_closing,
                                    s_str_points,
                                    s_strmulti_location,
                                    s_refcontact_manager,
                                    s_refcontact_organisingbody,
                                    s_flag_hasaddedprizemoneyacctent,
                                    s_flag_hasaddedentryfeeacctent,
                                    s_flag_hasaddedapptent,
                                    s_refcontact_bisjudge,
                                    s_refcontact_bobjudge,
                                    s_flag_male,
                                    s_str_type,
                                    s_flag_bis_reserve,
                                    s_flag_bob_reserve,
                                    s_str_showstatus,
                                    s_str_showkind,
                                    s_str_points_shadow,
                                    g_str_u1,
                                    g_str_u2,
                                    g_str_u3,
                                    g_str_u4,
                                    g_str_u5,
                                    0};
    SetFieldOrder(reg, ownFields);
    SetDefaultColumns(reg, Fields({s_date_show, s_str_showname, s_str_classname, s_refanimal_animal}));

    // SortBy returns a function that adds the keys of its parts in turn, and the second pair of
    // brackets applies it to standard. For one animal, a show in May is listed before one in April
    // of the same year; shows on the same day follow by name, then by class.
    CEntCompareData standard;
    SortBy({Animal, LatestShowFirst, ShowName, Class})(standard);
    // Cleared first, so that the default sort holds the standard keys and none left from an
    // earlier setup.
    reg.m_defaultSortKeys.RemoveAll();
    reg.m_defaultSortKeys.CopyFrom(standard);

    CRegIndexColItemArray show = Fields({s_refcontact_judge, s_str_placing});
    // The awards have no field id that Fields could take, so the column is made from a heading and
    // a template. The heading's terms are expanded here because this text is handed over ready for
    // display.
    show.Add(CRegIndexColItem::Custom(ExpandTerms("~Awards~"), "<Awards>"));
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    // A copy, so the columns appended from here on do not reach the shorter set that the other
    // indexes show.
    CRegIndexColItemArray all = show;
    all.Append(Fields({s_date_show, s_str_showname, s_refanimal_animal, s_str_classname, s_str_placing,
                       s_refcontact_judge, s_str_classnumber, s_flag_male, s_str_type}));
    all.Append(named);
    all.Append(Fields({s_str_catalognumber,
                       s_str_otheraward,
                       s_str_numentered,
                       s_str_numshown,
                       s_strmulti_judgescomments,
                       s_flag_cc,
                       s_flag_cc_reserve,
                       s_flag_gcc,
                       s_flag_gcc_reserve,
                       s_flag_bob,
                       s_flag_bis,
                       s_flag_hasaddedprizemoneyacctent,
                       s_flag_hasaddedentryfeeacctent,
                       s_flag_hasaddedapptent,
                       s_flag_bis_reserve,
                       s_flag_bob_reserve,
                       s_refcontact_bisjudge,
                       s_refcontact_bobjudge,
                       s_str_sponsor,
                       s_currency_entryfee,
                       s_date_entered,
                       s_currency_prizemoney,
                       s_date_closing,
                       s_str_points,
                       s_strmulti_location,
                       s_refcontact_manager,
                       s_refcontact_organisingbody,
                       s_str_showstatus,
                       s_str_showkind,
                       s_str_points_shadow}));
    // Has to stay the last Append, since it supplies the closing columns of the full set.
    all.Append(AllColumnsEnd());
    const CRegIndexColItemArray user = UserDefinedFieldColumns();

    // For indexes without columns of their own: the three that serve GetRelatedSubset and the two
    // ordered by creation and update.
    const CRegIndexColItemArray none;
    // The first value is the key by which an index is found again. GetRelatedSubset asks for the
    // three "s-s-all-" keys as text, so a rename here must be repeated there. The sorts differ on
    // purpose: with "Spring Show" held in two years, "s-s-all-byshowname" finishes one year's
    // classes before the next, while "byshowname" puts both years of a class side by side.
    const SKindIndexDef defs[] = {
        {"", "By ~animal~", nullptr, EveryRecord, true, show, true, 35},
        {"allfields", "All columns", nullptr, EveryRecord, true, all, true, 35},
        {"userfields", "User defined fields", nullptr, EveryRecord, true, user, true, 35},
        {"subset", "Search Results", nullptr, NoRecordUntilSearched, false, show, true, 37},
        {"byanimalthenjudge", "By ~animal~ & judge", SortBy({Animal, Judge, LatestShowFirst, ShowName, Class}),
         EveryRecord, true, show, true, 35},
        {"byjudgethenanimal", "By judge & ~animal~", SortBy({Judge, Animal, LatestShowFirst, ShowName, Class}),
         EveryRecord, true, show, true, 35},
        {"byshowdate", "By show date", SortBy({LatestShowFirst, Animal, ShowName, Class}), EveryRecord, true, show,
         true, 35},
        {"byshowname", "By show name & class", SortBy({ShowName, Class, LatestShowFirst, Animal}), EveryRecord, true,
         show, true, 35},
        {"byclassname", "By class & show name", SortBy({Class, ShowName, LatestShowFirst, Animal}), EveryRecord, true,
         show, true, 35},
        {"byplacing", "By placing", SortBy({Placing, Animal, LatestShowFirst, ShowName, Class}), EveryRecord, true,
         show, true, 35},
        {"s-s-all-byanimal", "", SortBy({Animal, LatestShowFirst}), EveryRecord, false, none, false, 35},
        {"s-s-all-byjudge", "", SortBy({Judge, Animal}), EveryRecord, false, none, false, 35},
        {"s-s-all-byshowname", "", SortBy({ShowName, LatestShowFirst, Class}), EveryRecord, false, none, false, 35},
        {"bycreationdate", "By date of creation", ByCreation, EveryRecord, true, none, false, 35},
        {"byupdatedate", "By date of last update", ByUpdate, EveryRecord, true, none, false, 35},
    };
    // The standard sort goes along for the rows that have nullptr as their sort, such as "By
    // ~animal~", whose title fits its first key.
    EnsureIndexes(reg, defs, standard);
}

// Fills the search with conditions taken from this record's own values and picks the index that
// lists the matches in a fitting order. FALSE means that the subset cannot be offered, because a
// value it needs is missing, the number is unknown or the index is not found. The caller may use
// the search, the index and the title only after TRUE.
BOOL CShowingEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    ClearSubset(search, pTitle);
    CReg* pAnimals = RegisterAt(m_pReg, breg_animals);
    CReg* pContacts = RegisterAt(m_pReg, breg_contacts);
    // An unset link becomes ENTRY_NONE, so the conditions below can turn it down without a
    // separate test for an empty field.
    const int animal = GetRefOrDefault(s_refanimal_animal, ENTRY_NONE);
    const int judge = GetRefOrDefault(s_refcontact_judge, ENTRY_NONE);
    const char* key = nullptr;
    CString title;
    switch (nSubset) {
    case subset_animal:
        // This test must come before the title, which uses pAnimals and the animal's number
        // without checking them again.
        if (!LinkedRecordCondition(pAnimals, animal, s_refanimal_animal, search, &AnimalLinkCondition))
            return FALSE;
        key = "s-s-all-byanimal";
        // GetString gives %s the plain character pointer it expects; the temporary name lives
        // until Format has returned.
        title.Format("Show records concerning %s", pAnimals->GetEntName(animal).GetString());
        break;
    case subset_animaljudge:
        // Both conditions go into the same search, so a record has to meet the two together. The
        // judge is tried only when the animal's condition could be made.
        if (!LinkedRecordCondition(pAnimals, animal, s_refanimal_animal, search, &AnimalLinkCondition) ||
            !LinkedRecordCondition(pContacts, judge, s_refcontact_judge, search))
            return FALSE;
        // Shares the index of the judge subset: with one judge and one animal fixed, its sort by
        // judge and animal has nothing left to separate.
        key = "s-s-all-byjudge";
        title.Format("Show records concerning %s, where the class judge is %s",
                     pAnimals->GetEntName(animal).GetString(), pContacts->GetEntName(judge).GetString());
        break;
    case subset_judge:
        if (!LinkedRecordCondition(pContacts, judge, s_refcontact_judge, search))
            return FALSE;
        key = "s-s-all-byjudge";
        title.Format("Show records where the class judge is %s", pContacts->GetEntName(judge).GetString());
        break;
    case subset_show:
    case subset_showclass: {
        // A show is known by its name and date together, as there is no show record to link to.
        // The name alone would mix the years of a yearly show, so both must be set.
        if (IsFieldEmpty(s_str_showname) || IsFieldEmpty(s_date_show))
            return FALSE;
        const CString showName = GetTextFieldVal(s_str_showname);
        search.AddCondition(WholeTextNoCase(s_str_showname, showName));
        auto* pDate = new CDateFieldMatchData(s_date_show, fcond_specific);
        // The value pointer is dereferenced without a test of its own; the check for an empty date
        // above is what this line relies on.
        pDate->SetFromValue(*GetFieldVal(s_date_show));
        search.AddCondition(pDate);
        key = "s-s-all-byshowname";
        if (nSubset == subset_show) {
            title.Format("Show records of the show '%s'", showName.GetString());
        } else {
            // The class subset is the show subset with one condition more, so it needs name, date
            // and class. Sex and class type are not compared: an "Open" class for males brings in
            // the females' "Open" class of the same show.
            if (IsFieldEmpty(s_str_classname))
                return FALSE;
            const CString className = GetTextFieldVal(s_str_classname);
            search.AddCondition(WholeTextNoCase(s_str_classname, className));
            title.Format("Show records of the class '%s' at the show '%s'", className.GetString(),
                         showName.GetString());
        }
        break;
    }
    default:
        return FALSE;
    }
    // A record outside a register has no index to look in and so gets FALSE, even when its
    // conditions could be made.
    CRegIndex* pFound = m_pReg ? m_pReg->FindIndex(key) : nullptr;
    if (!pFound)
        return FALSE;
    // The index and the title are handed over only here, after the last way to fail. The title is
    // optional, and a caller may pass null for it.
    pIndex = pFound;
    if (pTitle)
        *pTitle = title;
    return TRUE;
}
