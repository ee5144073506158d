// The contact register's field order, default sort and columns, and its 24 standard indexes:
// created when missing, refreshed (marks, extra columns, pick-list names) when found, so that a
// loaded database keeps the user's sorts and conditions. Also the searches by a contact's names
// that other kinds use, and the records that concern a contact.
#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/KindRegisterSetup.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/contact/ContactEnt.h"

#include <functional>

using kindindex::AddPickListName;
using kindindex::AllColumnsEnd;
using kindindex::ByCreation;
using kindindex::ByUpdate;
using kindindex::Concat;
using kindindex::EveryRecord;
using kindindex::Fields;
using kindindex::NewKindIndex;
using kindindex::SetDefaultColumns;
using kindindex::SetFieldOrder;

namespace {
const int s_fieldOrder[] = {c_str_title, c_str_forename, c_str_surname, c_str_prefixes, c_str_prefixnumber,
                            c_strtel_phone, c_strtel_mobile, c_stremail_email, c_str_country, g_str_u1, g_str_u2,
                            g_str_u3, g_str_u4, g_str_u5, c_strtel_fax, c_strmulti_addr, c_strwebsite_website,
                            // 105 .. 125 without 107
                            105, 106, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
                            124, 125, c_flag_stud_enquiry,
                            // 363 .. 374
                            363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, c_strtel_phone2,
                            c_stremail_email2,
                            // the counts; kFieldOrderEnd follows
                            406, 407, 408, 409, 410, 411, 412, 413, 0};

// "All columns" after the first columns and the named columns; AllColumnsEnd() follows.
const int s_allFieldsRest[] = {c_strtel_phone, c_strtel_phone2, c_strtel_fax, c_strtel_mobile, c_stremail_email,
                               c_stremail_email2, c_strmulti_addr, c_str_country, c_strwebsite_website,
                               // 105 .. 125 without 107, 363 .. 374, the counts
                               105, 106, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
                               124, 125, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, 406, 407, 408, 409,
                               410, 411, 412, 413, 0};

// The display code of a link list that is not offered as a sort.
constexpr int kLinkListCode = 0xFF;  // -1 as a byte

// How an index is set up: the options and images go to NewKindIndex, while m_bStandard decides
// whether the index carries the listed mark.
struct SConstruction {
    int m_nOptions = 35;
    bool m_bStandard = true;
    int m_nImages = -1;  // the link button's two pictures, set when the index is made
};
const SConstruction kStandard;
const SConstruction kInternal{35, false, -1};
const SConstruction kLinkList{kLinkListCode, false, -1};

// One row of the table of standard indexes. The key is what FindIndex looks for in a loaded
// register, so changing a key creates a new index beside the old one instead of renaming it.
struct SIndexDef {
    const char* m_key;
    const char* m_title;  // null: none
    std::function<void(CEntCompareData&)> m_sort;
    std::function<void(CEntMatchData&)> m_condition;  // null: no record
    CRegIndexColItemArray m_extra;
    // Tells "give the index these columns" from "leave its columns alone"; an empty m_extra by
    // itself could not say which is meant.
    bool m_bSetExtra;
    SConstruction m_construction;
    // When set, the title is written again on each run and not just when the index is made.
    bool m_bTitleEveryTime = false;
};

// Returns a function that adds the condition later, when the index is made. The field is captured
// by value because that function outlives this call.
std::function<void(CEntMatchData&)> FlagIsYes(EField field)
{
    return [field](CEntMatchData& search) {
        auto* pCondition = new CBOOLFieldMatchData(field, fcond_specific);
        pCondition->m_nValue = 1;
        search.AddCondition(pCondition);
        search.m_nMode = 0;
    };
}

// The name keys the sort lacks, after its own keys.
void AddMissingNameKeys(CEntCompareData& order)
{
    for (EField f : {c_str_surname, c_str_forename, c_str_title}) {
        bool bHas = false;
        // Looks through the keys present so far, so a name field already in the sort is not added
        // twice. A sort by country becomes country, surname, forename, title.
        for (int k = 0; k < order.GetKeyCount(); ++k)
            bHas = bHas || order.GetKey(k).GetField() == f;
        if (!bHas)
            order.AddKey(new CTextFieldCompareData(f, TRUE));
    }
}

// Wraps a sort so that records equal under its own keys fall into name order. The wrapped function
// is held as a copy, since the parameter is gone by the time the sort is built.
std::function<void(CEntCompareData&)> ThenByName(std::function<void(CEntCompareData&)> first)
{
    return [first](CEntCompareData& order) {
        first(order);
        AddMissingNameKeys(order);
    };
}

// Runs the row's sort and condition functions on empty objects and makes the index from the
// results. A null function leaves its object empty, and a null title gives an empty one. The new
// index is not yet in the register; the caller adds it.
CRegIndex* MakeIndex(CReg& reg, const SIndexDef& def)
{
    CEntCompareData order;
    if (def.m_sort)
        def.m_sort(order);
    CEntMatchData search;
    if (def.m_condition)
        def.m_condition(search);
    return NewKindIndex(reg, def.m_key, def.m_title ? ExpandTerms(def.m_title) : CString(), sortkind_deferred,
                        def.m_construction.m_nOptions, def.m_construction.m_nImages, order, search);
}

// An empty text does not mean "any value": it asks for a field that is not set. Other texts must
// match whole, without regard to case.
CTextFieldMatchData* NameCondition(EField field, const CString& text)
{
    if (text.IsEmpty())
        return new CTextFieldMatchData(field, fcond_notset);
    auto* pCondition = new CTextFieldMatchData(field, fcond_specific);
    pCondition->m_nFlags = MT_EXACT | MT_NOCASE;
    pCondition->m_strPattern = text;
    return pCondition;
}
}  // namespace

// The one definition of name order used here for the register's default sort and for the indexes
// sorted by name: surname, then forename, then title, all ascending.
void AddContactNameSortOrder(CEntCompareData& order)
{
    for (EField f : {c_str_surname, c_str_forename, c_str_title})
        order.AddKey(new CTextFieldCompareData(f, TRUE));
}

void AddContactNameSortKeys(CEntCompareData& order, EField linkField)
{
    // The qualifier is needed: without it the name would find this very function, which would then
    // call itself without end.
    kindindex::AddContactNameSortKeys(order, linkField);
}

// Replaces whatever the search held with a condition on each of the three name parts. An empty
// argument requires that part to be absent, so the surname "Smith" alone finds a contact with
// nothing but that surname, not "Ann Smith".
void MakeContactNameMatchData(CEntMatchData& search, const CString& title, const CString& forenames,
                              const CString& surname)
{
    search.RemoveAll();
    search.m_nMode = 0;
    search.AddCondition(NameCondition(c_str_title, title));
    search.AddCondition(NameCondition(c_str_forename, forenames));
    search.AddCondition(NameCondition(c_str_surname, surname));
}

// Works on a new register and on a loaded one alike, and can be run again. The default columns are
// set before the indexes are described, because the e-mail and website indexes build on the
// register's typical columns.
void CContactEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    // 1. Field order.
    SetFieldOrder(reg, s_fieldOrder);

    // 2. The register's default columns.
    CRegIndexColItemArray typical = Fields({c_str_surname, c_str_forename, c_str_title, c_str_prefixes});
    typical.Add(CRegIndexColItem::Custom(ExpandTerms("~Attributes~"), "<Attributes>"));
    const CRegIndexColItemArray popup = Fields({c_str_surname, c_str_forename, c_str_title, c_str_prefixes});
    SetDefaultColumns(reg, typical, &popup);

    // 3. Default sort.
    reg.m_defaultSortKeys.RemoveAll();
    // The keys are appended, so without the RemoveAll before it a second run would leave each name
    // key in the default sort twice.
    AddContactNameSortOrder(reg.m_defaultSortKeys);

    // 4. The indexes.
    const CRegIndexColItemArray extraA = Fields(
        {c_str_country, c_strtel_phone, c_stremail_email, c_brc_bred, c_brc_owned, c_brc_purchasedfrom, c_brc_soldto});
    // Differs from extraA in its first column, the address in place of the country; the index
    // sorted by country uses it.
    const CRegIndexColItemArray extraB = Fields({c_strmulti_addr, c_strtel_phone, c_stremail_email, c_brc_bred,
                                                 c_brc_owned, c_brc_purchasedfrom, c_brc_soldto});
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    const CRegIndexColItemArray allFields =
        Concat({extraA, Fields({c_str_title, c_str_forename, c_str_surname, c_str_prefixes, c_str_prefixnumber}), named,
                CRegIndexColItemArray(s_allFieldsRest), AllColumnsEnd()});
    // Goes with a false m_bSetExtra in the rows below, so it is never copied over an index's
    // columns.
    const CRegIndexColItemArray none;
    const CRegIndexColItemArray withEmail = Concat({reg.m_typicalColumns, Fields({c_stremail_email})});
    const CRegIndexColItemArray withWebsite = Concat({reg.m_typicalColumns, Fields({c_strwebsite_website})});

    auto byName = [](CEntCompareData& o) { AddContactNameSortOrder(o); };
    auto byText = [](EField f) {
        return ThenByName([f](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(f, TRUE)); });
    };
    // FALSE makes the date key descend: the latest enquiry comes first, and enquiries of the same
    // date follow in name order.
    auto byDateDown = [](EField f) {
        return ThenByName([f](CEntCompareData& o) { o.AddKey(new CDateFieldCompareData(f, FALSE)); });
    };
    const SConstruction subset{37, false, -1};
    const SConstruction judges{35, false, -1};
    // The image number sits in the high byte: 34 is 0x22, which gives 0x2200, and 24 is 0x18,
    // which gives 0x1800 for the vets.
    const SConstruction bodies{kLinkListCode, false, 0x2200};  // image 34 of the strip
    const SConstruction vets{kLinkListCode, false, 0x1800};    // image 24
    // Built on each call, since some columns come from the register as it is now. The "subset" row
    // has a sort but no condition function, so its index is made with an empty condition.
    const SIndexDef defs[] = {
        {"", "By name", byName, EveryRecord, extraA, true, kStandard},
        {"allfields", "All columns", byName, EveryRecord, allFields, true, kStandard},
        {"userfields", "User defined fields", byName, EveryRecord, UserDefinedFieldColumns(), true, kStandard},
        {"d-uniq", "contacts", nullptr, nullptr, none, false, kLinkList, true},
        {"subset", "Search Results", byName, nullptr, extraA, true, subset},
        {"country", "By country", byText(c_str_country), EveryRecord, extraB, true, kStandard},
        {"s-c-unique", nullptr, byName, EveryRecord, none, false, kStandard},
        {"s-c-withemailaddresses-byname", nullptr, byName, FlagIsYes(c_flag_hasemailaddress), withEmail, true,
         kStandard},
        {"s-c-withwebsites-byname", nullptr, byName, FlagIsYes(c_flag_haswebsite), withWebsite, true, kStandard},
        {"prefixes", "By ~cattery~", byText(c_str_prefixes), EveryRecord, extraA, true, kStandard},
        {"d-c-judges", "judges", byName, FlagIsYes(c_flag_judge), none, false, judges, true},
        {"d-c-showmanagers", "~showmanagers~", byName, FlagIsYes(c_flag_showmanager), none, false, kLinkList, true},
        {"d-c-showorganisingbodies", "~organising~ bodies", byName, FlagIsYes(c_flag_showorganisingbody), none, false,
         bodies, true},
        {"d-c-breeders", "breeders", byName, FlagIsYes(c_flag_breeder), none, false, kLinkList, true},
        {"d-c-vets", "vets", byName, FlagIsYes(c_flag_vet), none, false, vets, true},
        {"d-c-aha", "Own users", byName, FlagIsYes(c_flag_islicenceduser), none, false, kInternal},
        {"boughtfromyou", "Contacts who have bought ~children~/~animals~ from you", byName,
         FlagIsYes(c_flag_boughtanimalsfromyou), extraA, true, kStandard},
        {"boughtfromthem", "Contacts from whom you have bought ~children~/~animals~", byName,
         FlagIsYes(c_flag_boughtanimalsfromthem), extraA, true, kStandard},
        {"usedyourstuds", "Contacts who have used your studs", byName, FlagIsYes(c_flag_usedyourstuds), extraA, true,
         kStandard},
        {"usedtheirstuds", "Contacts whose studs you have used", byName, FlagIsYes(c_flag_usedtheirstuds), extraA, true,
         kStandard},
        {"animalenquiry", "~Child~/~animal~ sales enquiries", byDateDown(c_date_saleenquiry),
         FlagIsYes(c_flag_animal_enquiry), extraA, true, kStandard},
        {"studenquiry", "Stud enquiries", byDateDown(c_date_studenquiry), FlagIsYes(c_flag_stud_enquiry), extraA, true,
         kStandard},
        {"bycreationdate", "By date of creation", ThenByName(ByCreation), EveryRecord, none, false, kStandard},
        {"byupdatedate", "By date of last update", ThenByName(ByUpdate), EveryRecord, none, false, kStandard},
    };

    // An index that is missing is made from its row; one that is found is merely refreshed. The
    // row's sort and condition are used in MakeIndex alone, so those of a found index are left
    // untouched.
    for (const SIndexDef& def : defs) {
        CRegIndex* pIndex = reg.FindIndex(def.m_key);
        // Remembered now because pIndex no longer tells a new index from a found one once it has
        // been made.
        const bool bCreated = pIndex == nullptr;
        const CString key(def.m_key);
        // Of this row just the key and title count: the sort, condition and construction are not
        // used, as MakeIndex is not called for it.
        if (key == "d-uniq") {
            // Made by the register over the kind's unique fields.
            if (bCreated)
                pIndex = reg.BuildUniqueIndex(CRegIndexColItemArray());
        } else if (bCreated) {
            pIndex = MakeIndex(reg, def);
            // An index outside the standard ones gets its mark here, when it is made, and not
            // again on later runs.
            kindindex::SetListedMark(*pIndex, def.m_construction.m_bStandard);
            reg.AddIndex(pIndex, 0);
        }
        // Brings the title up to date with the present terms. Indexes without this flag keep the
        // title they were made with.
        if (def.m_bTitleEveryTime)
            pIndex->m_strTitle = ExpandTerms(def.m_title);
        // Repeated for found indexes too, so that a standard index from a loaded database is
        // marked as listed again.
        if (def.m_construction.m_bStandard)
            kindindex::SetListedMark(*pIndex, true);
        // Applies to found indexes as well, so a change to the extra columns in the table reaches
        // loaded databases.
        if (def.m_bSetExtra)
            pIndex->m_fixedColumns.Copy(def.m_extra);
        // Must come after the fixed columns are set, since the columns are worked out from here
        // on. A found index skips this and keeps the columns the user arranged.
        if (bCreated && key != "d-uniq") {
            pIndex->m_bResetColumns = TRUE;
            pIndex->UpdateColumns();
            // The flag is raised just for the one UpdateColumns call; left on, it would still ask
            // for a reset at later updates.
            pIndex->m_bResetColumns = FALSE;
            // Taken after UpdateColumns, so that the defaults are a copy of the finished columns.
            pIndex->m_defaultColumns.Copy(pIndex->m_columns);
        }
    }
    // The lists behind the link controls that point to contacts.
    for (LPCTSTR key : {"d-uniq", "d-c-judges", "d-c-showmanagers", "d-c-showorganisingbodies", "d-c-breeders",
                        "d-c-vets", "d-c-aha"})
        AddPickListName(reg, key);
}

// ---- Searches ------------------------------------------------------------------------------------

BOOL CContactEnt::BuildRefMatchData(CEntMatchData& search, EField linkField)
{
    // The link is matched by name, so a contact without a surname cannot be searched for. The
    // search is left as it was.
    if (IsFieldEmpty(c_str_surname))
        return FALSE;
    // The conditions are added to what the search already holds, so the caller has to empty it
    // first, as GetRelatedSubset does.
    for (EField f : {c_str_surname, c_str_forename, c_str_title}) {
        const CString text = IsFieldEmpty(f) ? CString() : GetTextFieldVal(f);
        // An absent name part must be unset in the linked contact; a set one must match whole.
        CTextFieldMatchData* pName =
            IsFieldEmpty(f) ? new CTextFieldMatchData(f, fcond_notset) : NameCondition(f, text);
        // Puts the name condition inside a condition on the link field, so it tests the linked
        // contact and not the record itself. Two contacts with the same title, forenames and
        // surname therefore find the same records.
        search.AddCondition(new CRefFieldMatchData(linkField, fcond_specific, pName));
    }
    search.m_nMode = 0;
    return TRUE;
}

namespace {
// One kind of record that concerns a contact: the register to search, its field that links to the
// contact, the key of the index to use, and a title whose %s takes the contact's name. The
// position in the table is the subset number, so rows cannot be reordered freely. With fewer rows
// than nSubsets the rest would hold null pointers.
struct SSubset {
    int m_nRegister;
    EField m_link;
    const char* m_index;
    const char* m_title;
};
// By subset number.
const SSubset s_subsets[CContactEnt::nSubsets] = {
    {breg_animals, a_refcontact_owner, "s-a-all-byowner", "~Animals~ owned by %s"},
    {breg_animals, a_refcontact_breeder, "s-a-all-bybreeder", "~Animals~ bred by %s"},
    {breg_animals, a_refcontact_purchasedfrom, "s-a-all-bypurchasedfrom", "~Animals~ purchased from %s"},
    {breg_animals, a_refcontact_soldto, "s-a-all-bysoldto", "~Animals~ sold to %s"},
    {breg_showings, s_refcontact_judge, "s-s-all-byjudge", "Show records where the class judge is %s"},
    {breg_vetrecs, v_refcontact_vet, "s-v-all-byvet", "Vet records concerning %s"},
    {breg_vaccinations, j_refcontact_vet, "s-j-all-byvet", "Vaccination records concerning %s"},
    {breg_appts, ap_refcontact_link, "s-ap-all-bycontact", "Appointments/Tasks with %s"},
    {breg_accts, ac_refcontact_link, "s-ac-all-bypayee", "Accounting records concerning %s"},
};
}  // namespace

// Prepares the search and finds the index for the records of one kind that concern this contact.
// On FALSE pIndex is unchanged and the title is empty, but the search may already hold the name
// conditions, when the index was what could not be found.
BOOL CContactEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    search.RemoveAll();
    search.m_nMode = 0;
    if (pTitle)
        pTitle->Empty();
    // Keeps the number within the table before it is used as a position there.
    if (nSubset < 0 || nSubset >= nSubsets)
        return FALSE;
    const SSubset& s = s_subsets[nSubset];
    if (!BuildRefMatchData(search, s.m_link))
        return FALSE;
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    // A contact outside a register, a register without a document, or a number beyond the
    // document's registers each gives null here, which ends below as an index not found.
    CReg* pTarget = pDoc && s.m_nRegister < pDoc->GetRegCount() ? pDoc->GetReg(s.m_nRegister) : nullptr;
    CRegIndex* pFound = pTarget ? pTarget->FindIndex(s.m_index) : nullptr;
    if (!pFound)
        return FALSE;
    pIndex = pFound;
    if (pTitle) {
        // The register's own name for the entry is used where there is one; a contact that belongs
        // to no register falls back on its full name.
        const CString name = m_pReg ? m_pReg->GetEntName(GetEntryNo()) : GetFullName();
        // The terms between tildes are not expanded here: subset 0 for a contact named "Smith"
        // gives "~Animals~ owned by Smith".
        pTitle->Format(s.m_title, name.GetString());
    }
    return TRUE;
}
