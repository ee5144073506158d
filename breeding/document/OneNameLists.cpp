/*
 * Builds the managers of the name lists from one table, and the manager of the VAT codes from a
 * class of its own. NewOneNameListMapMgr picks a table row and an entry class, and MakeList ties
 * them together with the row's kind name. The manager keeps a reference to its row and reads from
 * it when to write defaults, which names are fixed and how the list is shown. An entry carries no
 * data of its own beyond the id, so its stored text serves only to show that it reads back.
 */
#include "breeding/document/OneNameLists.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "records/acct/VATCode.h"

#include <memory>

namespace {
// SaveToString writes this and LoadFromString accepts nothing else. With another value here,
// entries already stored would count as unreadable, and the income list would write its default
// names anew.
constexpr LPCTSTR kVersion = "a";

// clang-format off
const SOneNameList s_lists[] = {
    {pvlist_expensetypes, "Expense Type", "Expense Types",
     "Expense types are simply names that describe different categories of expenditure.\r\n\r\nWhen you add an "
     "accounting record for an expense, you assign it an expense type. This can then be used later e.g. to sort "
     "lists of accounting records according to category.",
     "Type",
     "Misc Expense,~Child~/~Animal~ Purchase,Stud Fee Expense,Vet Fee,Show Fee,Interest,Bank Charges,Food,"
     "Advertisement,Boarding Fees,Travel,Supplies",
     TRUE, onedef_always_absent,
     "Misc Expense,Vet Fee,Show Fee,~Child~/~Animal~ Purchase,Stud Fee Expense,Interest,Bank Charges", FALSE},
    {pvlist_incometypes, "Income Type", "Income Types",
     "Income types are simply names that describe different categories of income. When you add an accounting "
     "record for an income item, you assign it an income type. This can then be used later e.g. to sort lists of "
     "accounting records according to category.",
     "Type", "Misc Income,Stud Fee Income,~Child~/~Animal~ Sale,Boarding Fees,Interest,Prize Money", TRUE,
     onedef_always_absent_or_unreadable, "Misc Income,~Child~/~Animal~ Sale,Stud Fee Income,Interest,Prize Money",
     FALSE},
    {pvlist_jabtypes, "Vaccination Type", "Vaccination Types",
     "This list of vaccination types may be ~customised~ by selecting 'Vaccination Types' from the Configure menu.",
     nullptr, "Ringworm,Scurvy,Bacterial Podermatitis", FALSE, onedef_empty_absent_or_unreadable, nullptr, FALSE},
    {pvlist_showclassplacings, "Placing", "Placings",
     "This list of class placings may be ~customised~ by first selecting the Configure menu, then the 'Show "
     "Records' sub-menu, and then 'Class Placings'.",
     nullptr, "1st,2nd,3rd,4th,5th,6th,7th,8th,9th,res,vhc,unplaced", FALSE, onedef_empty_absent, nullptr, TRUE},
    {pvlist_showclasstypes, "Class Type", "Class Types",
     "This list of class types may be ~customised~ by first selecting the Configure menu, then the 'Show Records' "
     "sub-menu, and then 'Class Types'.",
     nullptr, "~Child~,Novice,Open,Limit,Mid Limit,Junior,Debutante,Veteran,Club,Household Pet,Miscellaneous", TRUE,
     onedef_empty_absent, nullptr, TRUE},
    {pvlist_showkinds, "Kind of Show", "Kinds of Show",
     "This list of kinds of show may be ~customised~ by first selecting the Configure menu, then the 'Show "
     "Records' sub-menu, and then 'Kinds of Show'.",
     nullptr, "Unknown,Regional,National,Limit,All ~Breed~,Single ~Breed~,~BreedGroup~", TRUE, onedef_empty_absent,
     nullptr, TRUE},
    {pvlist_showstatuses, "Show Status", "Show Statuses",
     "This list of show statuses may be ~customised~ by first selecting the Configure menu, then the 'Show "
     "Records' sub-menu, and then 'Show Statuses'.",
     nullptr, "Unknown,Championship,Exempt,Sanction,Limit", TRUE, onedef_empty_absent, nullptr, TRUE},
};
// clang-format on

// Split at commas (brackets protect them), trimmed, empty parts dropped, terms expanded when
// the list asks.
void SplitNames(LPCTSTR text, BOOL bTerms, CStringArray& names)
{
    // Emptied before the null test, so a row without names yields an empty list and not the
    // caller's old content.
    names.RemoveAll();
    if (!text)
        return;
    CStringArray parts;
    SplitString(text, parts, ',', SPLIT_TRIM, 0, '(', ')');
    // Terms are expanded after the split, so a comma inside an expanded term cannot cut a name in
    // two. "Vet Fee,,Show Fee" gives two names, as the empty middle part is dropped.
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        if (!parts[i].IsEmpty())
            names.Add(bTerms ? ExpandTerms(parts[i]) : parts[i]);
}

// The kind names of the add, edit and check-or-add callbacks, one per list.
template <int N> const CString& ListKindName()
{
    // The callbacks take the address of a function as a template argument, so the name has to come
    // from a function without parameters; each N has its own static string.
    static const CString name(s_lists[N].singular);
    return name;
}
const CString& VATCodeKindName()
{
    static const CString name = ExpandTerms("~VAT~ Code");
    return name;
}

template <class T, int N> std::unique_ptr<COneNameListMapMgr> MakeList(CRuntimeClass* pClass)
{
    // Guards only the upper bound: with seven rows, N = 7 does not compile. That T belongs to row
    // N is not checked.
    static_assert(N < int(sizeof s_lists / sizeof s_lists[0]));
    auto p = std::make_unique<COneNameListMapMgr>(s_lists[N]);
    CConfigObjectKindCallbacks<T, &ListKindName<N>>::Install(*p);
    // CreateDefaults makes its entry from this class; without it no default name is written.
    p->m_listOptions.pObjectClass = pClass;
    return p;
}
}  // namespace

// ---- Entries -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COneNameEntry, CConfigObject)
IMPLEMENT_DYNCREATE(CExpenseType, COneNameEntry)
IMPLEMENT_DYNCREATE(CIncomeType, COneNameEntry)
IMPLEMENT_DYNCREATE(CJabType, COneNameEntry)
IMPLEMENT_DYNCREATE(CShowClassPlacing, COneNameEntry)
IMPLEMENT_DYNCREATE(CShowClassType, COneNameEntry)
IMPLEMENT_DYNCREATE(CShowKind, COneNameEntry)
IMPLEMENT_DYNCREATE(CShowStatus, COneNameEntry)

CConfigObject* COneNameEntry::Clone() const
{
    // Creating through the runtime class gives the copy the list's own class, though the body is
    // shared. The id is copied afterwards because the constructor's Reset sets none for the show
    // lists.
    auto* p = static_cast<COneNameEntry*>(GetRuntimeClass()->CreateObject());
    if (p)
        p->m_nId = m_nId;
    return p;
}

BOOL COneNameEntry::IsEqual(const CCloneableObject& other) const
{
    // The class is compared as well as the id: entries of two different show lists may carry the
    // same id and still are not equal.
    const auto* o = dynamic_cast<const COneNameEntry*>(&other);
    return o && o->GetRuntimeClass() == GetRuntimeClass() && o->m_nId == m_nId;
}

void COneNameEntry::Reset()
{
    // Each list class calls Reset from its own constructor, where GetListId already answers for
    // that class. Called from the constructor of COneNameEntry it would get -1 and set nothing.
    if (GetListId() >= 0)
        m_nId = GetListId();
}

CString COneNameEntry::SaveToString() const
{
    // Neither the name nor the id is in the text: the name is the key in the manager's
    // definitions, and the id comes from the list.
    CStringArray items;
    items.Add(kVersion);
    return PackStringArray(items);
}

BOOL COneNameEntry::LoadFromString(const CString& text)
{
    // Comes before the check, so an entry whose text is refused still has its list's id.
    Reset();
    CStringArray items;
    return UnpackStringArray(text, items) && items.GetSize() == 1 && items[0] == kVersion;
}

// ---- Name lists ----------------------------------------------------------------------------

COneNameListMapMgr::COneNameListMapMgr(const SOneNameList& list)
    : CPvDocConfigObjectMapMgr(list.singular, list.plural), m_list(list)
{
    // m_list is a reference, so the row must outlive the manager; the rows of s_lists are static
    // and do.
    m_strNote = ExpandTerms(list.description);
    m_listOptions.bEditingDisabled = TRUE;
    // The show lists are bare names in the shorter list dialog; the accounts' and vaccination
    // lists show in the dialog with the summary line.
    m_listOptions.bPlainList = list.bWideNames;
    m_listOptions.bWideCharSet = list.bWideNames;
    if (list.buttonNoun)
        m_listOptions.strButtonNoun = list.buttonNoun;
}

void COneNameListMapMgr::CreateDefaults(DWORD)
{
    // The four values of the enum come down to two questions: whether a list with content is left
    // alone, and whether an unreadable entry is replaced.
    const bool bOnlyWhenEmpty = m_list.when == onedef_empty_absent || m_list.when == onedef_empty_absent_or_unreadable;
    // A default the user deleted stays away from such a list while another name remains: with only
    // "Scurvy" left, "Ringworm" is not added. The expense list has no such stop and gets a missing
    // "Travel" back at the next pass.
    if (bOnlyWhenEmpty && m_definitions.GetCount() > 0)
        return;
    const bool bRewriteUnreadable =
        m_list.when == onedef_always_absent_or_unreadable || m_list.when == onedef_empty_absent_or_unreadable;
    // One entry object serves every name of the pass, since the entries of a list differ only in
    // their key.
    std::unique_ptr<CObject> pObject(m_listOptions.pObjectClass ? m_listOptions.pObjectClass->CreateObject() : nullptr);
    auto* pEntry = dynamic_cast<COneNameEntry*>(pObject.get());
    if (!pEntry)
        return;
    CStringArray names;
    SplitNames(m_list.defaults, m_list.bTerms, names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString stored;
        // An existing name is kept without a look at its text unless the list replaces unreadable
        // entries; only then is the text loaded as a test.
        if (m_definitions.Lookup(names[i], stored) && (!bRewriteUnreadable || pEntry->LoadFromString(stored)))
            continue;
        // The test load may have changed the shared entry, so it is reset before it is saved under
        // the next name.
        pEntry->Reset();
        m_definitions.SetAt(names[i], pEntry->SaveToString());
        // The id is kept in a map beside the definitions, under the same name, and both are
        // written together. The show lists store -1.
        m_ids.SetAt(names[i], pEntry->GetListId());
    }
}

void COneNameListMapMgr::GetFixedNames(CStringArray& names) const
{
    // Fixed names are expanded whatever bTerms says. The two rows that have any, expense and
    // income, expand their defaults too, so both spellings agree.
    SplitNames(m_list.fixedNames, TRUE, names);
}

// ---- VAT codes -----------------------------------------------------------------------------

CVATCodeMapMgr::CVATCodeMapMgr() : CPvDocConfigObjectMapMgr("~VAT~ Code", "~VAT~ Codes")
{
    // The names given to the base class still hold their term marks; these lines set the expanded
    // forms.
    m_strKindName = VATCodeKindName();
    m_strPluralName = ExpandTerms("~VAT~ Codes");
    m_strNote = ExpandTerms("This list of ~vat~ codes may be ~customised~ by first selecting the Configure menu, then "
                            "the 'Accounts' sub-menu, and then '~VAT~ Codes'.");
    CConfigObjectKindCallbacks<CVATCode, &VATCodeKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CVATCode);
    m_listOptions.strSummaryHeading = "Code";
}

void CVATCodeMapMgr::CreateDefaults(DWORD)
{
    CreateDefaultVATCodes(*this);
}

void CVATCodeMapMgr::GetUndeletableNames(CStringArray& names) const
{
    names.RemoveAll();
    // The constants are used as they stand, with no term expansion, because the records look for
    // exactly these names.
    for (LPCTSTR name : {VATCODE_STANDARD, VATCODE_ZERO_RATED, VATCODE_EXEMPT, VATCODE_NOT_REGISTERED})
        names.Add(name);
}

CPvDocConfigObjectMapMgr* NewOneNameListMapMgr(int nList)
{
    // The number given to MakeList is the row's place in s_lists, so a row that is moved or
    // inserted means renumbering here. The caller owns the manager returned.
    switch (nList) {
    case pvlist_expensetypes:
        return MakeList<CExpenseType, 0>(RUNTIME_CLASS(CExpenseType)).release();
    case pvlist_incometypes:
        return MakeList<CIncomeType, 1>(RUNTIME_CLASS(CIncomeType)).release();
    case pvlist_jabtypes:
        return MakeList<CJabType, 2>(RUNTIME_CLASS(CJabType)).release();
    case pvlist_showclassplacings:
        return MakeList<CShowClassPlacing, 3>(RUNTIME_CLASS(CShowClassPlacing)).release();
    case pvlist_showclasstypes:
        return MakeList<CShowClassType, 4>(RUNTIME_CLASS(CShowClassType)).release();
    case pvlist_showkinds:
        return MakeList<CShowKind, 5>(RUNTIME_CLASS(CShowKind)).release();
    case pvlist_showstatuses:
        return MakeList<CShowStatus, 6>(RUNTIME_CLASS(CShowStatus)).release();
    case pvlist_vatcodes:
        return new CVATCodeMapMgr;
    default:
        return nullptr;
    }
}
