// The accounting register's field order, default sort and columns, its fourteen standard
// indexes with the balance each runs, and the subsets of records concerning the same animal or
// the same contact. Missing indexes are made; existing ones keep the user's sorts and
// conditions and have their titles, columns and rebuild mark refreshed.
#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/acct/AcctEnt.h"
#include "records/animal/AnimalEnt.h"

#include <functional>

using kindindex::ByCreation;
using kindindex::ByUpdate;
using kindindex::Fields;
using kindindex::SetDefaultColumns;
using kindindex::SetFieldOrder;

namespace {
// The accounting record's own fields and the user texts; kFieldOrderEnd follows.
const int s_fieldOrder[] = {298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310,
                            311, 312, 313, 314, 315, 316, 317, 2,   3,   4,   376, 377, 0};

// "allfields" after the named columns: the fields 304 to 317, the user fields, the notes and
// the stamps.
const int s_allFieldsRest[] = {304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 2,
                               3,   4,   376, 377, 5,   378, 379, 380, 381, 382, 383, 384, 385, 386, 387,
                               388, 389, 390, 391, 392, 393, 394, 395, 396, 397, 436, 437, 438, 439, 0};

// Appends the transaction date, the entered date and the entered time, which order records of
// equal earlier keys by when they were entered. It serves both the sort of each new index and the
// register's default sort.
void AddDefaultOrder(CEntCompareData& order)
{
    const EField keys[] = {ac_date_acct, ac_date_entered, ac_tod_entered};
    for (EField f : keys) {
        bool bHas = false;
        for (int k = 0; k < order.GetKeyCount(); ++k)
            bHas = bHas || order.GetKey(k).GetField() == f;
        // A field that the index's own sort already uses keeps its earlier place and is not added
        // twice.
        if (bHas)
            continue;
        // The time of day needs its own compare class; the other two keys are dates.
        if (f == ac_tod_entered)
            order.AddKey(new CTimeOfDayFieldCompareData(f, TRUE));
        else
            order.AddKey(new CDateFieldCompareData(f, TRUE));
    }
}

// Whether a new index starts with all records or with none, as the one for search results does.
enum ERows { rowsAll, rowsNone };

// One row of the table in CreateStandardIndexes, filled by position, so moving a member means
// moving the value in every row. Sort, rows, options and balance count only when the index is
// made. Columns and the rebuild mark are applied on every call, the title only if m_bRetitle is
// set.
struct SIndexDef {
    const char* m_key;
    const char* m_title;
    std::function<void(CEntCompareData&)> m_sort;  // the default order follows
    ERows m_rows;
    // One of EAcctBalanceType, the running balance the index starts with.
    int m_nBalance;
    // Sets the listed mark of a new index and, on every call, whether its columns are to be
    // rebuilt.
    bool m_bStandard;
    int m_nOptions;
    CRegIndexColItemArray m_values;
    // Appends the entered date and time after m_values.
    bool m_bStamps;
    bool m_bRetitle;  // the title follows the terms and the TaxIsVAT preference
};

// Puts the index's own sort before the default order: "bycategory" sorts by category, then
// transaction date, entered date and entered time. The caller still has to set the balance and the
// listed mark and add the index to the register.
CRegIndex* MakeIndex(CReg& reg, const SIndexDef& def)
{
    CEntCompareData order;
    // A row with nullptr as its sort holds an empty function, which must not be called; such an
    // index has the default order alone.
    if (def.m_sort)
        def.m_sort(order);
    AddDefaultOrder(order);
    CEntMatchData search;
    // "All" is the any-condition mode without conditions; "none" the all-conditions mode.
    search.m_nMode = def.m_rows == rowsAll ? 1 : 0;
    return kindindex::NewKindIndex(reg, def.m_key, def.m_title, sortkind_deferred, def.m_nOptions, -1, order, search);
}
}  // namespace

// May run again on a register that already has its indexes: each is looked up by key, and only a
// missing one is made. A key must therefore never change, or a second index would appear beside
// the old one.
void CAcctEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    // 1-3. Field order, typical columns, default sort.
    SetFieldOrder(reg, s_fieldOrder);
    SetDefaultColumns(reg, Fields({ac_date_acct, ac_refcontact_link, ac_refanimal_link, ac_str_category,
                                   ac_str_description, ac_str_num}));
    // Emptied first because AddDefaultOrder skips fields it finds, which would leave old keys in
    // front.
    reg.m_defaultSortKeys.RemoveAll();
    AddDefaultOrder(reg.m_defaultSortKeys);

    // 4. The indexes.
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    CRegIndexColItemArray allFields =
        Fields({ac_currency_expensegross, ac_currency_incomegross, ac_date_acct, ac_refcontact_link, ac_refanimal_link,
                ac_str_category, ac_str_num, ac_str_description});
    // The order of the appends is the order of the columns: the eight main fields, the register's
    // own array, then the rest.
    allFields.Append(named);
    allFields.Append(CRegIndexColItemArray(s_allFieldsRest));
    const CRegIndexColItemArray gross = Fields({ac_currency_expensegross, ac_currency_incomegross});
    const CRegIndexColItemArray net = Fields({ac_currency_expensenet, ac_currency_incomenet});
    const CRegIndexColItemArray vat = Fields({ac_currency_expensevat, ac_currency_incomevat});
    const CRegIndexColItemArray stamps = Fields({ac_date_entered, ac_tod_entered});
    const CRegIndexColItemArray none;
    auto byAnimal = [](CEntCompareData& o) { AddAnimalNameSortKey(o, ac_refanimal_link); };
    // The payee's surname, then forenames (not the title the contact kind's own sort adds).
    auto byPayee = [](CEntCompareData& o) { kindindex::AddContactNameSortKeys(o, ac_refcontact_link); };
    // The keys "s-ac-all-byanimal" and "s-ac-all-bypayee" are looked up by GetRelatedSubset and
    // must match there. These two and "subset" are the rows that are not standard. "bypaiddatevat"
    // puts the payment date before the default order, so records paid on one day follow by
    // transaction date.
    const SIndexDef defs[] = {
        {"", "Gross by date (~VAT~)", nullptr, rowsAll, acctbal_gross, true, 35, gross, true, true},
        {"allfields", "All columns", nullptr, rowsAll, acctbal_gross, true, 35, allFields, false, false},
        {"userfields", "User defined fields", nullptr, rowsAll, acctbal_gross, true, 35, UserDefinedFieldColumns(),
         true, false},
        {"bydatenet", "By date (Non-~VAT~)", nullptr, rowsAll, acctbal_net, true, 35, net, true, true},
        {"bydatevat", "~VAT~ by date", nullptr, rowsAll, acctbal_vat, true, 35, vat, true, true},
        {"bypaiddatevat", "~VAT~ by payment date",
         [](CEntCompareData& o) { o.AddKey(new CDateFieldCompareData(ac_date_paid, TRUE)); }, rowsAll, acctbal_vat,
         true, 35, vat, true, true},
        {"byanimal", "By ~animal~", byAnimal, rowsAll, acctbal_net, true, 35, net, true, false},
        {"bypayee", "By contact", byPayee, rowsAll, acctbal_net, true, 35, net, true, true},
        {"bycategory", "By category",
         [](CEntCompareData& o) { o.AddKey(new CTextFieldCompareData(ac_str_category, TRUE)); }, rowsAll, acctbal_net,
         true, 35, net, true, true},
        {"subset", "Search Results", nullptr, rowsNone, acctbal_gross, false, 37, gross, true, false},
        {"s-ac-all-byanimal", "", byAnimal, rowsAll, acctbal_gross, false, 35, none, true, false},
        {"s-ac-all-bypayee", "", byPayee, rowsAll, acctbal_gross, false, 35, none, true, false},
        {"bycreationdate", "By date of creation", ByCreation, rowsAll, acctbal_net, true, 35, net, true, false},
        {"byupdatedate", "By date of last update", ByUpdate, rowsAll, acctbal_net, true, 35, net, true, false},
    };
    for (const SIndexDef& def : defs) {
        CRegIndex* pIndex = reg.FindIndex(def.m_key);
        // Remembered now, since pIndex is set in both cases further down.
        const bool bCreated = pIndex == nullptr;
        if (bCreated) {
            pIndex = MakeIndex(reg, def);
            // Set on a new index only, so a balance type the user chose later is kept.
            pIndex->SetBalanceType(def.m_nBalance);
            kindindex::SetListedMark(*pIndex, def.m_bStandard);
            reg.AddIndex(pIndex, 0);
        }
        if (def.m_bRetitle)
            pIndex->m_strTitle = ExpandTerms(def.m_title);
        if (def.m_bStandard)
            pIndex->m_bResetColumns = TRUE;
        // Copy replaces the old contents, so the stamps appended next do not pile up from call to
        // call.
        pIndex->m_fixedColumns.Copy(def.m_values);
        if (def.m_bStamps)
            pIndex->m_fixedColumns.Append(stamps);
        if (bCreated) {
            // The mark is set while the columns are first built, even for an index that is not
            // standard. The default columns are copied after UpdateColumns, as m_columns is not up
            // to date before it.
            pIndex->m_bResetColumns = TRUE;
            pIndex->UpdateColumns();
            pIndex->m_defaultColumns.Copy(pIndex->m_columns);
        }
        // Gives the mark its final value. "subset", when new, goes from TRUE back to FALSE here,
        // while "bypayee" stays TRUE.
        pIndex->m_bResetColumns = def.m_bStandard;
    }
}

// ---- Related subsets -------------------------------------------------------------------------

BOOL CAcctEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    // Cleared before the first check, so the caller does not keep conditions or a title from an
    // earlier call. pIndex is written only on success.
    kindindex::ClearSubset(search, pTitle);
    if (!m_pReg || (nSubset != subset_sameanimal && nSubset != subset_samecontact))
        return FALSE;
    const bool bAnimal = nSubset == subset_sameanimal;
    const EField link = bAnimal ? ac_refanimal_link : ac_refcontact_link;
    // An empty link gives ENTRY_NONE, which the test below turns down before the linked register
    // is asked about the entry.
    const int linked = GetRefOrDefault(link, ENTRY_NONE);
    CRegDoc* pDoc = m_pReg->GetDoc();
    CReg* pLinkedReg = pDoc ? pDoc->GetReg(bAnimal ? breg_animals : breg_contacts) : nullptr;
    if (!pLinkedReg || !IsEntryNo(linked) || !pLinkedReg->IsEntAllocated(linked))
        return FALSE;
    CEnt* pLinked = pLinkedReg->GetEnt(linked);
    if (!pLinked)
        return FALSE;
    if (bAnimal) {
        // The search is built by the animal itself, aimed at this record's link field, so the
        // linked record must really be an animal.
        auto* pAnimal = dynamic_cast<CAnimalEnt*>(pLinked);
        if (!pAnimal || !pAnimal->BuildFindMatchData(search, link))
            return FALSE;
    } else {
        // The contact is found by its names, as the contact kind finds its own records.
        bool bAny = false;
        for (EField name : {c_str_title, c_str_forename, c_str_surname}) {
            // Names that are missing or empty add no condition: a contact with forename and
            // surname but no title gives two.
            if (!pLinked->HasField(name) || pLinked->IsFieldEmpty(name))
                continue;
            auto* pName = new CTextFieldMatchData(name, fcond_specific);
            // The whole name has to match, in upper or lower case. The comparison is by text and
            // not by entry number.
            pName->m_nFlags = MT_EXACT | MT_NOCASE;
            pName->m_strPattern = pLinked->GetTextFieldVal(name);
            search.AddCondition(new CRefFieldMatchData(link, fcond_specific, pName));
            bAny = true;
        }
        // Without a single name there would be no condition to tell this contact's records from
        // others, so no subset is offered.
        if (!bAny)
            return FALSE;
    }
    // These indexes come from CreateStandardIndexes; a register without them offers no subset.
    CRegIndex* pFound = m_pReg->GetIndexByName(bAnimal ? "s-ac-all-byanimal" : "s-ac-all-bypayee");
    if (!pFound)
        return FALSE;
    pIndex = pFound;
    // The title is optional and is written last, when nothing can fail any more.
    if (pTitle)
        pTitle->Format("Accounting records concerning %s", pLinkedReg->GetEntName(linked).GetString());
    return TRUE;
}
