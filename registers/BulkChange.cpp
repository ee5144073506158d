/*
 * Applies one change to many records of a register and works out which records those are.
 * CMultipleEntryScope turns a requested scope into a usable one, words the choices for the user
 * and makes the iterator. The option structs store a user's settings as packed text, and the field
 * list functions say which fields may be offered. The three change classes each edit one record
 * through Apply, and RunBulkChange drives them over the iterator in a single batch, which it
 * commits or rolls back as a whole.
 */
#include "registers/BulkChange.h"

#include "foundation/Machine.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"
#include "foundation/UserFeedback.h"

#include "database/Ent.h"
#include "database/EntMatchData.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"
#include "registers/Reg.h"

#include <memory>

// ---- Scope ------------------------------------------------------------------------------------

CMultipleEntryScope::CMultipleEntryScope(CReg* pReg, CRegIndex* pIndex, int nSelected, int nRequest,
                                         BOOL bAllowSelected, BOOL bShowCounts, BOOL bAllPrefix)
    : m_pReg(pReg     ? pReg
             : pIndex ? pIndex->m_pReg
                      : nullptr),
      m_pIndex(pIndex), m_nSelected(nSelected), m_bAllowSelected(bAllowSelected), m_bShowCounts(bShowCounts),
      m_bAllPrefix(bAllPrefix)
{
    // The requested scope is settled in three steps: tagged scopes widen if the index keeps no tag
    // caches, fall back to the selected record if nothing is tagged, and only then are the general
    // requests resolved.
    const BOOL bCaches = IndexTagCaches();
    const int nIndexCount = m_pIndex ? m_pIndex->GetCount() : 0;
    int n = nRequest;
    if (!bCaches && n == scopeIndexTagged)
        n = scopeIndex;
    else if (!bCaches && n == scopeTagged)
        n = scopeAll;
    // Runs after the widening above, so a tagged scope that gets here has tag caches behind it. An
    // empty tagged set becomes the one selected record, not the whole register.
    if (n == scopeTagged && RegTaggedCount() == 0)
        n = scopeSelected;
    else if (n == scopeIndexTagged && IndexTaggedCount() == 0)
        n = scopeSelected;
    // Preference runs from the narrowest tagged set outwards. With caches on, none tagged in the
    // index and 12 in the register, the result is scopeTagged; with no tags at all it is the
    // index, or the whole register if the index is empty or absent.
    if (n == scopeBest) {
        if (bCaches && IndexTaggedCount() > 0)
            n = scopeIndexTagged;
        else if (bCaches && RegTaggedCount() > 0)
            n = scopeTagged;
        else
            n = nIndexCount > 0 ? scopeIndex : scopeAll;
    } else if (n == scopeIndexOrAll)
        n = nIndexCount > 0 ? scopeIndex : scopeAll;
    else if (n == 0)
        n = scopeSelected;
    m_nScope = n;
}

// Leaves the scope pointing at no register and no record, with the three display flags on.
void CMultipleEntryScope::Reset()
{
    m_pReg = nullptr;
    m_pIndex = nullptr;
    m_pMap = nullptr;
    m_pList = nullptr;
    m_nSelected = ENTRY_NONE;
    m_nScope = scopeSelected;
    m_bAllowSelected = m_bShowCounts = m_bAllPrefix = TRUE;
}

// No index means no tag caches, and then the tagged scopes of the whole register are not offered
// either.
BOOL CMultipleEntryScope::IndexTagCaches() const
{
    return m_pIndex && m_pIndex->m_bTagCachesEnabled;
}

int CMultipleEntryScope::IndexTaggedCount() const
{
    return IndexTagCaches() ? m_pIndex->CountTagged() : 0;
}

// Gives 0 without a register, so callers need no test of their own.
int CMultipleEntryScope::RegTaggedCount() const
{
    return m_pReg ? const_cast<CRegMap&>(m_pReg->m_tagMatched).GetCount() : 0;
}

// Fills two parallel arrays: codes[i] is the scope that texts[i] describes. Choices run from the
// selected record out to the whole database, and that last one is added unconditionally, so the
// lists are not left empty.
void CMultipleEntryScope::MakeChoices(CStringArray& texts, CArray<int, int>& codes) const
{
    texts.RemoveAll();
    codes.RemoveAll();
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    const CString singular = pConfig ? ExpandTerms(pConfig->m_strSingularName) : CString("record");
    const CString plural = pConfig ? ExpandTerms(pConfig->m_strPluralName) : CString("records");
    CString capPlural = plural;
    // The capital is for texts without "All": "Vet records in the current index" against "All vet
    // records in the current index". The cast matters because toupper is undefined for negative
    // char values.
    if (!capPlural.IsEmpty())
        capPlural.SetAt(0, static_cast<char>(toupper(static_cast<unsigned char>(capPlural[0]))));
    const CString indexName = m_pIndex ? ExpandTerms(m_pIndex->GetTitle()) : CString();
    auto add = [&](int code, const CString& text) {
        texts.Add(text);
        codes.Add(code);
    };
    auto count = [](int n) { return FormatCountText(FCT_GROUPED, n); };
    CString t;
    // The record must still be allocated, since its name is read for the text.
    if (m_bAllowSelected && m_pReg && IsEntryNo(m_nSelected) && m_pReg->IsEntAllocated(m_nSelected)) {
        t.Format("The currently selected %s, only", singular.GetString());
        add(scopeSelected, t + " (" + m_pReg->GetEntName(m_nSelected) + ")");
    }
    if (IndexTagCaches() && IndexTaggedCount() > 0) {
        if (m_bShowCounts)
            t.Format("%s %s currently listed (in the index '%s') (%s)", "Tag matched", plural.GetString(),
                     indexName.GetString(), count(IndexTaggedCount()).GetString());
        else
            t.Format("%s %s currently listed (in the index '%s')", "Tag matched", plural.GetString(),
                     indexName.GetString());
        add(scopeIndexTagged, t);
    }
    const CString lead = m_bAllPrefix ? "All " + plural : capPlural;
    if (m_pIndex) {
        if (m_bShowCounts)
            t.Format("%s in the current index ('%s' - %s)", lead.GetString(), indexName.GetString(),
                     count(m_pIndex->GetCount()).GetString());
        else
            t.Format("%s in the current index ('%s')", lead.GetString(), indexName.GetString());
        add(scopeIndex, t);
    }
    if (IndexTagCaches() && RegTaggedCount() > 0) {
        if (m_bShowCounts)
            t.Format("%s %s in the current database (%s)", "Tag matched", plural.GetString(),
                     count(RegTaggedCount()).GetString());
        else
            t.Format("%s %s in the current database", "Tag matched", plural.GetString());
        add(scopeTagged, t);
    }
    if (m_bShowCounts)
        t.Format("%s in the current database (%s)", lead.GetString(),
                 count(m_pReg ? m_pReg->GetEntCount() : 0).GetString());
    else
        t.Format("%s in the current database", lead.GetString());
    add(scopeAll, t);
}

// The scope decides which of the members are used. The map and list scopes read m_pMap and
// m_pList, which the constructor takes no arguments for, so they have to be set separately.
CEntIterator CMultipleEntryScope::MakeIterator() const
{
    switch (m_nScope) {
    case scopeSelected:
        return CEntIterator::One(m_pReg, m_nSelected);
    case scopeIndexTagged:
        return CEntIterator::Index(m_pIndex, TRUE);
    case scopeIndex:
        return CEntIterator::Index(m_pIndex, FALSE);
    case scopeTagged:
        return CEntIterator::Tagged(m_pReg, m_pIndex);
    case scopeMap:
        return CEntIterator::Map(m_pReg, m_pMap);
    case scopeList:
        return CEntIterator::List(m_pReg, m_pList);
    case scopeAll:
        return CEntIterator::All(m_pReg);
    default:
        // Not a scope of records: none, rather than every record.
        return CEntIterator();
    }
}

// ---- Options ----------------------------------------------------------------------------------

namespace {
// The numbers of a packed "a", n1, n2 ... text when it has exactly that shape.
BOOL ReadPackedNumbers(const CString& text, int nCount, int* pOut)
{
    // The item count must be exact: for two numbers the text has to unpack to three items, such as
    // "a", "12", "3". On failure pOut may already be partly filled, so callers look at it only
    // when the result is TRUE.
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != nCount + 1 || items[0] != "a")
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        if (!ParseIntValue(items[i + 1], pOut[i]))
            return FALSE;
    }
    return TRUE;
}

// The counterpart of ReadPackedNumbers: the leading "a" written here is what that function insists
// on.
CString WritePackedNumbers(std::initializer_list<int> numbers)
{
    CStringArray items;
    items.Add("a");
    for (int n : numbers) {
        CString s;
        s.Format("%d", n);
        items.Add(s);
    }
    return PackStringArray(items);
}

// Both ends count: 1 and 480 pass, 0 and 481 do not.
BOOL IsFieldNumber(int n)
{
    return n >= 1 && n <= 480;
}
}  // namespace

CString SChangeCaseOptions::ToText() const
{
    return WritePackedNumbers({m_nField, m_nCase});
}

void SChangeCaseOptions::FromText(const CString& text)
{
    int v[2];
    *this = SChangeCaseOptions();
    // The defaults are restored first and the values are taken together or not at all. Field 12
    // with case 6 therefore leaves both members at their defaults, not just the case.
    if (ReadPackedNumbers(text, 2, v) && IsFieldNumber(v[0]) && v[1] >= 0 && v[1] <= 5) {
        m_nField = v[0];
        m_nCase = v[1];
    }
}

CString STransferOptions::ToText() const
{
    // The flags are written as exactly 1 or 0, because FromText turns down any other number.
    return WritePackedNumbers({m_nSource, m_nDestination, m_bCopy ? 1 : 0, m_bOverwrite ? 1 : 0});
}

void STransferOptions::FromText(const CString& text)
{
    int v[4];
    *this = STransferOptions();
    // As with the change case options, one bad number out of the four leaves every member at its
    // default.
    if (ReadPackedNumbers(text, 4, v) && IsFieldNumber(v[0]) && IsFieldNumber(v[1]) && (v[2] == 0 || v[2] == 1) &&
        (v[3] == 0 || v[3] == 1)) {
        m_nSource = v[0];
        m_nDestination = v[1];
        m_bCopy = v[2];
        m_bOverwrite = v[3];
    }
}

// ---- Field lists ------------------------------------------------------------------------------

void GetChangeCaseFields(const CReg& reg, CFieldArray& fields)
{
    // The list is emptied even if the register has no configuration, so a caller never sees fields
    // from an earlier call.
    fields.RemoveAll();
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return;
    for (int i = 0; i < pConfig->m_textFields2.GetSize(); ++i) {
        const EField f = pConfig->m_textFields2[i];
        if (!pConfig->m_hidden.Contains(f))
            fields.AddField(f);
    }
}

namespace {
// The value kinds a transfer moves between, in the order offered.
const CFieldArray* const* TransferKinds(const CEntConfig& c)
{
    // One array per thread, refilled on each call: the result points into the configuration passed
    // in and holds only until the same thread calls again. The null at the end is what stops the
    // callers' loops.
    static thread_local const CFieldArray* kinds[7];
    kinds[0] = &c.m_boolFields;
    kinds[1] = &c.m_currencyFields;
    kinds[2] = &c.m_dateFields;
    kinds[3] = &c.m_countFields;
    kinds[4] = &c.m_timeFields;
    kinds[5] = &c.m_textFields;
    kinds[6] = nullptr;
    return kinds;
}

// History, hidden fields and links are kept out on both sides, as source and as destination.
BOOL IsLeftOutOfTransfers(const CEntConfig& c, EField f)
{
    return f == g_strmulti_history || c.m_hidden.Contains(f) || c.m_linkFields.Contains(f);
}
}  // namespace

void GetTransferSourceFields(const CReg& reg, CFieldArray& fields)
{
    fields.RemoveAll();
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return;
    for (const CFieldArray* const* pp = TransferKinds(*pConfig); *pp; ++pp) {
        // A kind with a single field has no second field to receive the value, so it offers no
        // source.
        if ((*pp)->GetSize() < 2)
            continue;
        for (int i = 0; i < (*pp)->GetSize(); ++i)
            if (!IsLeftOutOfTransfers(*pConfig, (**pp)[i]))
                fields.AddField((**pp)[i]);
    }
}

// Finds the first kind that holds the source and offers the other fields of that kind. The search
// stops there, and a source found in no kind leaves the list empty.
void GetTransferDestinationFields(const CReg& reg, EField source, CFieldArray& fields)
{
    fields.RemoveAll();
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return;
    for (const CFieldArray* const* pp = TransferKinds(*pConfig); *pp; ++pp) {
        if (!(*pp)->Contains(source))
            continue;
        for (int i = 0; i < (*pp)->GetSize(); ++i) {
            const EField f = (**pp)[i];
            if (f != source && !IsLeftOutOfTransfers(*pConfig, f))
                fields.AddField(f);
        }
        return;
    }
}

BOOL IsRequiredField(const CReg& reg, EField field)
{
    return reg.GetConfig() && reg.GetConfig()->m_required.Contains(field);
}

// ---- The changes ------------------------------------------------------------------------------

namespace {
// Three things count as empty: no value object, a null value, and a value whose text comes out
// empty. The register is passed on because GetText asks for it.
BOOL IsValueEmpty(const CFieldVal* p, CReg* pReg)
{
    return !p || p->IsNull() || p->GetText(pReg).IsEmpty();
}
}  // namespace

// Whether the field is required is the same for every record, so it is looked up once here and not
// on each Apply.
CChangeCaseChange::CChangeCaseChange(const CReg& reg, EField field, int nCase)
    : m_field(field), m_nCase(nCase), m_bRequired(IsRequiredField(reg, field))
{}

// Apply edits the record in place and returns whether anything changed. pEmptied names a required
// field that the change left empty; RunBulkChange then drops the edit, so Apply does not need to
// restore the old text.
BOOL CChangeCaseChange::Apply(CEnt& ent, EField* pEmptied)
{
    *pEmptied = FIELD_NONE;
    const CFieldVal* pOld = ent.PeekFieldVal(m_field);
    if (!pOld || pOld->IsNull())
        return FALSE;
    const CString old = ent.GetTextFieldVal(m_field);
    if (old.IsEmpty())
        return FALSE;
    CString text = ChangeTextCase(old, m_nCase);
    // Trimming is part of the change, so a text whose case is already right still counts as
    // changed if it had spaces at either end.
    text.Trim();
    if (text == old)
        return FALSE;
    // A text of spaces only is empty after the trim; the field is then cleared instead of being
    // given an empty text.
    if (text.IsEmpty()) {
        ent.ClearFieldVal(m_field);
        if (m_bRequired)
            *pEmptied = m_field;
    } else
        ent.SetTextFieldVal(m_field, text);
    return TRUE;
}

CFindReplaceChange::CFindReplaceChange(const CReg& reg, const CFieldReplaceData& replace)
    : m_replace(replace), m_bRequired(IsRequiredField(reg, replace.GetField()))
{}

BOOL CFindReplaceChange::Apply(CEnt& ent, EField* pEmptied)
{
    *pEmptied = FIELD_NONE;
    const EField field = m_replace.GetField();
    // A missing or empty value is only looked at when the user looks for values not set.
    if (IsValueEmpty(ent.PeekFieldVal(field), ent.GetReg()) &&
        !(m_replace.m_nFindCondition == fcond_notset && !m_replace.m_bReplaceWithNothing))
        return FALSE;
    // The value is opened for change before it is known whether the replacement finds anything. If
    // it does not, FALSE goes back and RunBulkChange ends the edit without storing.
    CFieldVal* pVal = ent.GetFieldValForChange(field);
    if (!pVal || !pVal->ApplyReplace(m_replace))
        return FALSE;
    // Only a required field is reported; any other may end up empty.
    if (m_bRequired && IsValueEmpty(pVal, ent.GetReg()))
        *pEmptied = field;
    return TRUE;
}

CTransferChange::CTransferChange(const CReg& reg, const STransferOptions& options)
    : m_source(static_cast<EField>(options.m_nSource)), m_destination(static_cast<EField>(options.m_nDestination)),
      m_bCopy(options.m_bCopy), m_bOverwrite(options.m_bOverwrite), m_bSourceRequired(IsRequiredField(reg, m_source)),
      m_bDestinationRequired(IsRequiredField(reg, m_destination))
{
    // A move would empty the source, which a required field does not allow, so the transfer is
    // turned into a copy.
    if (m_bSourceRequired)
        m_bCopy = TRUE;
}

// Lists the fields whose values may change: the destination, and the source too if it is moved.
// RunBulkChange uses the list to decide whether the unique and required checks are needed.
void CTransferChange::GetUniqueCheckFields(CFieldArray& fields) const
{
    fields.AddField(m_destination);
    if (!m_bCopy)
        fields.AddField(m_source);
}

BOOL CTransferChange::Apply(CEnt& ent, EField* pEmptied)
{
    *pEmptied = FIELD_NONE;
    CReg* pReg = ent.GetReg();
    const CFieldVal* s = ent.PeekFieldVal(m_source);
    const CFieldVal* d = ent.PeekFieldVal(m_destination);
    // Without overwriting, only a destination that is missing or null is filled.
    if (!m_bOverwrite && d && !d->IsNull())
        return FALSE;
    BOOL bChanged = FALSE;
    // An empty source is transferred as well: when overwriting, it clears a filled destination.
    if (IsValueEmpty(s, pReg)) {
        if (!IsValueEmpty(d, pReg)) {
            ent.ClearFieldVal(m_destination);
            bChanged = TRUE;
        }
    } else if (!d || IsValueEmpty(d, pReg) || !d->IsEqual(*s)) {
        // The source is cloned and given the destination's field number before the destination is
        // opened for change, so the copy no longer depends on the pointer s.
        std::unique_ptr<CFieldVal> copy(s->Clone());
        copy->SetField(m_destination);
        CFieldVal* pDest = ent.GetFieldValForChange(m_destination);
        if (pDest)
            pDest->CopyFrom(*copy);
        bChanged = TRUE;
    }
    // This step does not depend on the one above. If "Brown" is moved to a field that already
    // holds an equal value, nothing is copied, but the source is still cleared and the record
    // counts as changed.
    if (!m_bCopy && !m_bSourceRequired && !IsValueEmpty(ent.PeekFieldVal(m_source), pReg)) {
        ent.ClearFieldVal(m_source);
        bChanged = TRUE;
    }
    if (!bChanged)
        return FALSE;
    // At most one field can be reported, and the source is looked at first.
    if (m_bSourceRequired && IsValueEmpty(ent.PeekFieldVal(m_source), pReg))
        *pEmptied = m_source;
    else if (m_bDestinationRequired && IsValueEmpty(ent.PeekFieldVal(m_destination), pReg))
        *pEmptied = m_destination;
    return TRUE;
}

// ---- The pass ---------------------------------------------------------------------------------

namespace {
// The window shown while the indexes catch up: the program's picture, no bar and no Cancel.
constexpr UINT kWaitPicture = 103;
constexpr DWORD kWaitStyle = 0;

// One row of texts for one operation. TextsOf finds the row by the operation's number, so the rows
// there must stay in number order.
struct SBulkTexts {
    LPCTSTR progressTitle;
    LPCTSTR cancelled;
    LPCTSTR summaryKey;
    LPCTSTR dupAction;
};

const SBulkTexts& TextsOf(int nOperation)
{
    static const SBulkTexts texts[] = {
        {"Changing Case...", "Change case operation cancelled.", "ChangeCaseSummaryMsg", ""},
        {"Finding + Replacing...", "Find+Replace operation cancelled.", "FindReplaceSummaryMsg",
         "carry out a Find+Replace operation on this field"},
        {"Transferring Field...", "Field transfer operation cancelled.", "FieldTransferSummaryMsg",
         "carry out a Transfer Field operation that updates this field"},
    };
    // A number outside 0 to 2 gets the first row: operation 3 would show the change case texts.
    return texts[nOperation >= 0 && nOperation <= 2 ? nOperation : 0];
}

// Yes: go on without this record; No: cancel everything.
BOOL AskRequired(int nOperation, const CString& name, const CString& label)
{
    if (nOperation == bulk_findreplace)
        return YesNoMsg(nullptr, 0,
                        "Unable to change record '%s' because the %s field is a non-null field, and this "
                        "Find+Replace operation would leave it undefined.\n\nClick 'Yes' if you want to continue "
                        "the Find+Replace operation, in which case this record won't be changed.\n\nClick 'No' "
                        "to cancel the whole Find+Replace operation.",
                        name, label);
    return YesNoMsg(nullptr, 0,
                    "Unable to change record '%s' because the %s field is a non-null field, and this operation "
                    "would leave it undefined.\n\nClick 'Yes' if you want to continue the operation, in which "
                    "case this record won't be changed.\n\nClick 'No' to cancel the whole operation.",
                    name, label);
}

BOOL AskNotUnique(int nOperation, const CString& name)
{
    if (nOperation == bulk_findreplace)
        return YesNoMsg(nullptr, 0,
                        "Unable to change record '%s' because this Find+Replace operation would result in the "
                        "record being no longer unique.\n\nClick 'Yes' if you want to continue this Find+Replace "
                        "operation, in which case this record won't be changed.\n\nClick 'No' to cancel the "
                        "whole Find+Replace operation.",
                        name);
    return YesNoMsg(nullptr, 0,
                    "Unable to change record '%s' because this operation would result in the record being no "
                    "longer unique.\n\nClick 'Yes' if you want to continue this operation, in which case this "
                    "record won't be changed.\n\nClick 'No' to cancel the whole operation.",
                    name);
}

// Whether another record of the index has the same values of the unique fields.
BOOL ClashesOnUniqueFields(CReg& reg, CRegIndex& index, CEnt& ent)
{
    // The configuration is used without a test: RunBulkChange calls this only after finding the
    // unique index, and it looks for that only if there is a configuration.
    const CEntConfig* pConfig = reg.GetConfig();
    CEntMatchData search;
    for (int i = 0; i < pConfig->m_unique.GetSize(); ++i) {
        const CFieldVal* p = ent.PeekFieldVal(pConfig->m_unique[i]);
        // Empty unique fields add no condition, so the comparison rests on the filled ones alone.
        if (IsValueEmpty(p, &reg))
            continue;
        CFieldMatchDataArray conditions;
        p->AddMatchDataForValue(conditions, &reg);
        for (INT_PTR k = 0; k < conditions.GetSize(); ++k)
            search.AddCondition(conditions[k]);
        conditions.RemoveAll();  // now owned by the search
    }
    // With every unique field empty there is nothing to compare, and the record is taken as not
    // clashing.
    if (search.GetConditionCount() == 0)
        return FALSE;
    // The record's own number goes along so that it is not reported as a clash with itself.
    return index.FindMatch(search, 0, ent.GetEntryNo()) >= 0;
}
}  // namespace

// The user is asked only if the register keeps a duplicate detection index for the field;
// otherwise the answer is TRUE at once.
BOOL ConfirmBulkChangeOfDupDetectField(CReg& reg, EField field, int nOperation)
{
    if (!reg.GetDupDetectIndex(field))
        return TRUE;
    return reg.ConfirmDupDetectFieldChange(field, TextsOf(nOperation).dupAction);
}

// Visits each record of the scope, lets the change edit it, checks the result and stores or drops
// that edit. The return value holds the entry numbers of the changed records, and is empty after a
// cancel because the whole batch is then rolled back.
std::vector<int> RunBulkChange(CReg& reg, CEntIterator& scope, CBulkChange& change, CWnd* pParent)
{
    const SBulkTexts& texts = TextsOf(change.GetOperation());
    std::vector<int> changed;
    CRegDoc* pDoc = reg.GetDoc();
    const int nTotal = scope.GetCount();

    std::unique_ptr<CProgressDisplay> progress = NewProgressDisplay();
    if (progress) {
        progress->Start(pParent, 0, texts.progressTitle, 0);
        progress->SetRange(0, nTotal);
        progress->SetMessage("0 records changed");
    }

    CFieldArray checkFields;
    change.GetUniqueCheckFields(checkFields);
    // The index is fetched only if a field that may change is one of the unique fields. Otherwise
    // pUnique stays null and no record is searched for clashes.
    CRegIndex* pUnique = nullptr;
    for (int i = 0; i < checkFields.GetSize() && !pUnique; ++i)
        if (reg.GetConfig() && reg.GetConfig()->m_unique.Contains(checkFields[i]))
            pUnique = reg.FindIndex("d-uniq");

    BOOL bAnyRequired = FALSE;
    for (int i = 0; i < checkFields.GetSize(); ++i)
        bAnyRequired |= IsRequiredField(reg, checkFields[i]);

    BOOL bCancelled = FALSE;
    {
        // Both objects live in this inner block, so the lock and then the batch are gone before
        // the closing message appears.
        CRegDocBatch batch(pDoc, changes_interactive);
        CRegDocUpdateLock lock(pDoc);
        int nDone = 0;
        for (int e = scope.First(); e != ENTRY_NONE && !bCancelled; e = scope.Next()) {
            // An entry that is no longer allocated is passed over, but it still counts towards the
            // progress bar.
            if (reg.IsEntAllocated(e)) {
                CEnt* pEnt = reg.BeginEditEnt(e);
                if (pEnt) {
                    // The name as it was, for the questions.
                    const CString name = bAnyRequired || pUnique ? reg.GetEntName(e) : CString();
                    EField emptied = FIELD_NONE;
                    BOOL bStore = change.Apply(*pEnt, &emptied);
                    // The required field check comes before the unique one, and a record that
                    // fails it is not tested further, so a record raises one question at most.
                    if (bStore && emptied != FIELD_NONE) {
                        bStore = FALSE;
                        if (!AskRequired(change.GetOperation(), name, reg.GetFieldLabel(emptied)))
                            bCancelled = TRUE;
                    } else if (bStore && pUnique && ClashesOnUniqueFields(reg, *pUnique, *pEnt)) {
                        bStore = FALSE;
                        if (!AskNotUnique(change.GetOperation(), name))
                            bCancelled = TRUE;
                    }
                    // Each successful BeginEditEnt is paired with this call on every path; a
                    // second argument of FALSE ends the edit without storing it.
                    reg.EndEditEnt(pEnt, bStore && !bCancelled);
                    if (bStore && !bCancelled) {
                        changed.push_back(e);
                        if (progress) {
                            CString text;
                            text.Format(
                                "%s %s",
                                FormatCountText(FCT_GROUPED, static_cast<long long>(changed.size())).GetString(),
                                changed.size() == 1 ? "record changed" : "records changed");
                            progress->SetMessage(text);
                        }
                    }
                }
            }
            // Counts records visited, not records changed: a scope of 250 trims after the 100th
            // and the 200th. The record's edit has ended by then.
            if (++nDone % 100 == 0)
                reg.TrimResidentEnts(FALSE);
            if (progress) {
                progress->Advance(1);
                // A cancel here can follow a record that has just been stored; the rollback below
                // takes that one back too.
                if (progress->PumpMessages())
                    bCancelled = TRUE;
            }
        }
        // The progress window goes before the batch ends, so it is not on screen beside the wait
        // window.
        progress.reset();
        const BOOL bCommit = !bCancelled && !changed.empty();
        if (pDoc) {
            // The deferred indexes are brought up to date as the batch ends: a long wait shows,
            // with a window that says what is going on.
            const size_t nWaitAbove = GetMachineMemoryClass() <= 1 ? 200 : 1000;
            // Declared before the batch is ended, so the cursor and window stay up through the
            // index update and the refresh of the views.
            std::unique_ptr<CWaitCursorScope> wait;
            std::unique_ptr<CProgressDisplay> waitWnd;
            // The limit itself does not count: in memory class 2, 1000 changed records show no
            // window and 1001 do.
            if (bCommit && changed.size() > nWaitAbove) {
                wait = std::make_unique<CWaitCursorScope>();
                if ((waitWnd = NewProgressDisplay()) != nullptr)
                    waitWnd->Start(pParent, kWaitPicture, "Please wait - updating indexes...", kWaitStyle);
            }
            // Commit needs at least one changed record and no cancel. In every other case the
            // batch is rolled back, including the records already stored during the loop.
            batch.End(bCommit ? changes_commit : changes_rollback, changes_notrim, changes_tagmanual);
            pDoc->UpdateAllViewsAndHistory();
        }
    }
    if (bCancelled) {
        // Emptied so that the caller is not told of changes that were rolled back.
        changed.clear();
        InfoMsg(nullptr, "%s", CString(texts.cancelled));
    } else if (changed.size() == 1)
        InfoMsg(texts.summaryKey, "1 record was changed.");
    else
        InfoMsg(texts.summaryKey, "%s records were changed.",
                FormatCountText(FCT_GROUPED, static_cast<long long>(changed.size())));
    return changed;
}
