// Services of a register to views, dialogs and commands: its indexes (adding, removing,
// renaming, the best one for a search, the uniqueness index), the sort order of search
// results, its settings and the question before a bulk change of a duplicate-detected field.
#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

// The index goes to the end of the list, so the position returned is the list's last. Bit 2 of
// dwFlags leaves the register and the document unmarked, and bit 1 skips the rebuild: 0 does both
// steps, 3 neither. The register owns the index from here on, since RemoveIndex deletes what it
// takes out.
int CReg::AddIndex(CRegIndex* pIndex, DWORD dwFlags)
{
    m_indexes.Add(pIndex);
    const int pos = static_cast<int>(m_indexes.GetSize()) - 1;
    if (!(dwFlags & 2)) {
        m_bIndexesChanged = TRUE;
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(TRUE);
    }
    // With bit 1 set the entries stay as the caller left them.
    if (!(dwFlags & 1))
        pIndex->Rebuild();
    return pos;
}

// Takes out and deletes the first index whose name matches without regard to case; pointers to it
// held elsewhere are invalid afterwards. A null name counts as empty, and an empty one is refused
// unless bAllowEmptyName is set.
BOOL CReg::RemoveIndex(LPCTSTR pszName, BOOL bMarkModified, BOOL bAllowEmptyName)
{
    const CString name(pszName ? pszName : "");
    if (name.IsEmpty() && !bAllowEmptyName)
        return FALSE;
    for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i) {
        auto* pIndex = static_cast<CRegIndex*>(m_indexes.GetAt(i));
        if (pIndex->GetName().CompareNoCase(name) != 0)
            continue;
        m_indexes.RemoveAt(i);
        delete pIndex;
        if (bMarkModified) {
            m_bIndexesChanged = TRUE;
            if (m_pDoc)
                m_pDoc->SetModifiedFlag(TRUE);
        }
        return TRUE;
    }
    return FALSE;
}

// Fails on an empty title, an unknown index name, or a title that another index of the register
// has. The index itself is left out of that test, so giving it the title it already has succeeds
// and leaves the document unmarked.
BOOL CReg::SetIndexTitle(LPCTSTR pszName, LPCTSTR pszTitle)
{
    const CString title(pszTitle ? pszTitle : "");
    CRegIndex* pIndex = FindIndex(pszName);
    if (title.IsEmpty() || !pIndex || FindIndexByTitleExcept(title, pIndex))
        return FALSE;
    if (pIndex->m_strTitle != title) {
        pIndex->m_strTitle = title;
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(TRUE);
    }
    return TRUE;
}

// Builds the index that FindByValues looks up by name. The given columns come first, then those of
// the kind's unique fields not yet among them: columns A, B with unique fields B, C give columns
// A, B, C and sort keys B, C.
CRegIndex* CReg::BuildUniqueIndex(const CRegIndexColItemArray& columns)
{
    auto* pIndex = new CRegIndex(this);
    pIndex->m_strName = "d-uniq";
    pIndex->m_nSortKind = sortkind_immediate;
    pIndex->m_matchData.m_nMode = 1;  // every record
    CRegIndexColItemArray cols;
    cols.Append(columns);
    if (m_pConfig) {
        for (INT_PTR i = 0; i < m_pConfig->m_unique.GetSize(); ++i) {
            const EField field = m_pConfig->m_unique[i];
            // A field that yields no compare data adds no sort key but still gets its column.
            if (CFieldCompareData* pKey = NewFieldCompareData(field, 1))
                pIndex->m_compareData.AddKey(pKey);
            if (cols.FindField(field) < 0)
                cols.Add(CRegIndexColItem(field));
        }
    }
    pIndex->SetColumns(cols);
    // Must come last: with flags 0 the index is rebuilt at once, from the keys and columns set
    // above.
    AddIndex(pIndex, 0);
    return pIndex;
}

// Chooses, among the indexes of the sort kind, the one that leaves the fewest entries to look
// through. Ranges of 40, 12 and 12 entries give the second index and a count of 12, as a tie keeps
// the earlier one.
CRegIndex* CReg::FindBestIndex(int nSortKind, const CEntMatchData& search, int* pCount)
{
    CRegIndex* pBest = nullptr;
    int best = 0;
    for (int i = 0; i < GetIndexCount(); ++i) {
        CRegIndex* pIndex = GetIndex(i);
        // An index with conditions of its own may lack records that the search should find, so it
        // is passed over, as is an empty one.
        if (pIndex->m_nSortKind != nSortKind || pIndex->m_matchData.GetConditionCount() != 0 || pIndex->GetCount() == 0)
            continue;
        int first = 0;
        int last = pIndex->GetCount() - 1;
        pIndex->GetMatchRange(search, first, last);
        // Both ends are included: 5 to 9 is 5 entries, while a last below first means no match and
        // counts as 0.
        const int size = last >= first ? last - first + 1 : 0;
        if (!pBest || size < best) {
            pBest = pIndex;
            best = size;
        }
    }
    // A count of 0 can also mean that the best index has no match; only the null result tells that
    // there was no index.
    if (pCount)
        *pCount = pBest ? best : 0;
    return pBest;
}

// Stops at the first entry missing from the list; an empty index gives FALSE.
BOOL CReg::IndexHasEntNotIn(const CRegIndex& index, const CSmartEntNoArray& list) const
{
    for (int i = 0; i < index.GetCount(); ++i)
        if (list.Find(index.GetEntryAt(i)) < 0)
            return TRUE;
    return FALSE;
}

// Fields searched for any value lead the order, in the order of their conditions, and the default
// keys follow for fields not yet present. Default keys A, B with an any-value condition on B give
// B, A.
void CReg::MakeSearchSortOrder(const CEntMatchData& search, CEntCompareData& order) const
{
    order.RemoveAll();
    auto hasKey = [&](EField field) {
        for (int k = 0; k < order.GetKeyCount(); ++k)
            if (order.GetKey(k).GetField() == field)
                return true;
        return false;
    };
    for (int i = 0; i < search.GetConditionCount(); ++i) {
        const CFieldMatchData& condition = search.GetCondition(i);
        if (hasKey(condition.GetField()) || !condition.IsAnyValue())
            continue;
        if (CFieldCompareData* pKey = condition.NewCompareData())
            order.AddKey(pKey);
    }
    for (int k = 0; k < m_defaultSortKeys.GetKeyCount(); ++k) {
        const CFieldCompareData& key = m_defaultSortKeys.GetKey(k);
        // The order gets a copy, so the register's default keys stay its own.
        if (!hasKey(key.GetField()))
            if (CFieldCompareData* pCopy = key.Clone())
                order.AddKey(pCopy);
    }
}

void CReg::SetSettingInt(LPCTSTR pszName, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    SetSetting(pszName, text);
}

// The default stands in for empty text only: a stored "0" gives 0, and so does text that does not
// start with a number.
int CReg::GetSettingInt(LPCTSTR pszName, int nDefault) const
{
    const CString text = GetSetting(pszName);
    return text.IsEmpty() ? nDefault : atoi(text.GetString());
}

namespace {
// Replaces a column list that differs, marking the document changed; FALSE when the same.
BOOL ReplaceColumns(CRegIndexColItemArray& list, const CRegIndexColItemArray& columns, CRegDoc* pDoc)
{
    if (list.IsEqual(columns))
        return FALSE;
    list.RemoveAll();
    list.Append(columns);
    if (pDoc)
        pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}
}  // namespace

// Changes the member, not its text in m_settings, which StoreSettingsIntoMap writes when the
// register is saved.
BOOL CReg::SetTypicalColumns(const CRegIndexColItemArray& columns)
{
    return ReplaceColumns(m_typicalColumns, columns, m_pDoc);
}

BOOL CReg::SetPopupColumns(const CRegIndexColItemArray& columns)
{
    return ReplaceColumns(m_popupColumns, columns, m_pDoc);
}

// The order counts as a difference: 5, 7 replaces 7, 5. Values are stored unchecked;
// GetSimpleSearchFields filters them on reading.
BOOL CReg::SetSimpleSearchFields(const CDWordArray& values)
{
    BOOL bSame = values.GetSize() == m_simpleSearchFields.GetSize();
    for (INT_PTR i = 0; bSame && i < values.GetSize(); ++i)
        bSame = values[i] == m_simpleSearchFields[i];
    if (bSame)
        return FALSE;
    m_simpleSearchFields.RemoveAll();
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        m_simpleSearchFields.Add(values[i]);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CReg::SetSimpleSearchQuery(LPCTSTR pszText)
{
    const CString text(pszText ? pszText : "");
    if (text == m_strSimpleSearchQuery)
        return FALSE;
    m_strSimpleSearchQuery = text;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

// Gives the link fields that are not hidden, in the order of the configuration; none without a
// configuration.
void CReg::GetLinkFieldsForSearch(CFieldArray& out) const
{
    out.RemoveAll();
    if (!m_pConfig)
        return;
    for (INT_PTR i = 0; i < m_pConfig->m_linkFields.GetSize(); ++i)
        if (!m_pConfig->m_hidden.Contains(m_pConfig->m_linkFields[i]))
            out.Add(m_pConfig->m_linkFields[i]);
}

void CReg::GetTextFieldsForSearch(CFieldArray& out) const
{
    out.RemoveAll();
    if (!m_pConfig)
        return;
    for (INT_PTR i = 0; i < m_pConfig->m_textFields.GetSize(); ++i) {
        const EField field = m_pConfig->m_textFields[i];
        if (IsStampOrHistoryField(field) || m_pConfig->m_hidden.Contains(field))
            continue;
        out.Add(field);
    }
}

// Gives the stored choices that still fit the configuration; the others are skipped but stay
// stored.
void CReg::GetSimpleSearchFields(CDWordArray& out) const
{
    CFieldArray texts;
    CFieldArray links;
    GetTextFieldsForSearch(texts);
    GetLinkFieldsForSearch(links);
    // The high word is a field of this register, the low word a text field of the linked register,
    // or 0 for a text field of this one. So 0x000C0000 is text field 12, and 0x00050009 is text
    // field 9 of the record that link field 5 names.
    auto keep = [&](DWORD value) {
        const EField high = static_cast<EField>(HIWORD(value));
        const WORD low = LOWORD(value);
        if (texts.Contains(high))
            return low == 0;
        if (!links.Contains(high) || low == 0 || !m_pConfig || !m_pDoc)
            return false;
        const int target = m_pConfig->GetRefTargetReg(m_pConfig->GetFieldRef(high));
        if (target < 0 || target >= m_pDoc->GetRegCount())
            return false;
        CFieldArray linkedTexts;
        // The linked register applies its own rules, so a field hidden there is dropped here too.
        m_pDoc->GetReg(target)->GetTextFieldsForSearch(linkedTexts);
        return linkedTexts.Contains(static_cast<EField>(low)) != FALSE;
    };
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_simpleSearchFields.GetSize(); ++i)
        if (keep(m_simpleSearchFields[i]))
            out.Add(m_simpleSearchFields[i]);
}

// Only asks, with No as the default answer; the change is left to the caller. The message states
// duplicate detection as a fact without testing the field, and pszAction must complete the
// sentence "If you ...".
BOOL CReg::ConfirmDupDetectFieldChange(EField field, LPCTSTR pszAction)
{
    CString text;
    text.Format("The '%s' field has previously been configured so that attempts to enter duplicate values are "
                "detected.\n\nIf you %s, it could potentially cause it to contain duplicates.\n\nAre you quite "
                "certain you want to do this?\n\nNOTE: If you do proceed you might want to perform a database "
                "inconsistency check afterwards to detect records with duplicate values (on the Tools menu choose "
                "'Advanced' and then 'Detect Database Inconsistencies').",
                GetFieldLongLabel(field).GetString(), pszAction ? pszAction : "");
    // The text goes through "%s" so that a percent sign in a field label is not read as a format.
    return YesNoMsgDefaultNo(nullptr, 0, "%s", text);
}
