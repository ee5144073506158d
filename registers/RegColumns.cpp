// Display columns derived from sort orders and searches, the record kind's idle step, the
// default lists of a new register and the register's values in the database's own settings.
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"

// Each spec the configuration gives for nValue under nMask becomes one column, in the order given;
// a spec that FromString cannot read is left out and the rest still count. Without a configuration
// the result is empty.
void CReg::MakeColumnArray(CRegIndexColItemArray& out, int nValue, int nMask) const
{
    out.RemoveAll();
    if (!m_pConfig)
        return;
    CStringArray specs;
    m_pConfig->GetNamedIntsByMask(specs, nValue, nMask);
    for (INT_PTR i = 0; i < specs.GetSize(); ++i) {
        CRegIndexColItem item;
        if (!item.FromString(specs[i]))
            continue;
        // A field column without a heading takes the field's label. A custom column keeps its own
        // text, even an empty one, with its terms expanded.
        item.m_strHeading = item.m_strHeading.IsEmpty() && !item.IsCustom() ? GetFieldLabel(item.m_field)
                                                                            : ExpandTerms(item.m_strHeading);
        out.Add(item);
    }
}

// The order of the offers is the order of the columns, and the first offer of a column wins: sort
// fields A and B with typical columns B and C give A, B, C. The result is emptied before the
// inputs are read, so it must not be one of the arrays passed in.
void CReg::MakeDisplayColumns(const CEntCompareData* pOrder, const CEntMatchData* pSearch, const CRegIndex* pIndex,
                              const CRegIndexColItemArray* pExtra, BOOL bKeep, CRegIndexColItemArray& out) const
{
    out.RemoveAll();
    auto offer = [&](const CRegIndexColItem& item, BOOL bExtra) {
        if (!item.IsCustom() && (!m_pConfig || !m_pConfig->m_columns.Contains(item.m_field)))
            return;
        // An index's exclusions hold back sort, search, typical and fixed columns, but not the
        // extra ones, and none at all when bKeep is set.
        if (!bKeep && pIndex && !bExtra && pIndex->m_excludedColumns.Contains(item))
            return;
        if (!out.Contains(item))
            out.Add(item);
    };
    auto offerAll = [&](const CRegIndexColItemArray& items, BOOL bExtra) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            offer(items[i], bExtra);
    };
    if (pOrder)
        for (int k = 0; k < pOrder->GetKeyCount(); ++k)
            offer(CRegIndexColItem(pOrder->GetKey(k).GetField()), FALSE);
    if (pSearch)
        for (int i = 0; i < pSearch->GetConditionCount(); ++i)
            if (pSearch->GetCondition(i).IsAnyValue())
                offer(CRegIndexColItem(pSearch->GetCondition(i).GetField()), FALSE);
    offerAll(m_typicalColumns, FALSE);
    if (pExtra)
        offerAll(*pExtra, TRUE);
    if (pIndex)
        offerAll(pIndex->m_fixedColumns, FALSE);
}

void CReg::RefreshDerivedColumns()
{
    // The saved searches go first because subset indexes made from them copy their columns below.
    // AppendMissing keeps the columns a search already has.
    for (INT_PTR i = 0; i < m_savedSearches[0].GetSize(); ++i) {
        auto* pSaved = static_cast<CSavedSearch*>(m_savedSearches[0].GetAt(i));
        CRegIndexColItemArray columns;
        MakeDisplayColumns(&pSaved->m_compareData, &pSaved->m_matchData, nullptr, nullptr, FALSE, columns);
        pSaved->m_columns.AppendMissing(columns);
    }
    const CString prefix = "Search Results - Saved Search '";
    for (int x = 0; x < GetIndexCount(); ++x) {
        CRegIndex* pIndex = GetIndex(x);
        if (pIndex->m_nSortKind != sortkind_deferred)
            continue;
        if (!pIndex->IsSubset()) {
            pIndex->UpdateColumns();
            continue;
        }
        const CString& title = pIndex->m_strTitle;
        const CSavedSearch* pFrom = nullptr;
        // The title must hold at least one character between the quotes. The prefix has 31
        // characters, so a title ending in 'Abc' has 35, and Mid takes 35 - 31 - 1 = 3 of them
        // from position 31: Abc.
        if (title.GetLength() > prefix.GetLength() + 1 && title.Left(prefix.GetLength()) == prefix &&
            title.Right(1) == "'") {
            const CString name = title.Mid(prefix.GetLength(), title.GetLength() - prefix.GetLength() - 1);
            for (INT_PTR i = 0; i < m_savedSearches[0].GetSize() && !pFrom; ++i) {
                auto* pSaved = static_cast<const CSavedSearch*>(m_savedSearches[0].GetAt(i));
                if (pSaved->m_strName.CompareNoCase(name) == 0)
                    pFrom = pSaved;
            }
        }
        if (pFrom)
            pIndex->SetColumns(pFrom->m_columns);
        else {
            // With no saved search of that name, the columns come from the index's own order and
            // search. No index is passed, so its exclusions and fixed columns play no part.
            CRegIndexColItemArray columns;
            MakeDisplayColumns(&pIndex->m_compareData, &pIndex->m_matchData, nullptr, nullptr, FALSE, columns);
            pIndex->SetColumns(columns);
        }
    }
}

int CReg::RunIdleWork(int nPhase)
{
    const int result = m_pSampleEnt ? m_pSampleEnt->OnIdle(this, nPhase) : 0;
    TrimResidentEnts(FALSE);
    return result;
}

void CReg::CreateDefaultLists()
{
    if (m_pSampleEnt)
        m_pSampleEnt->CreateDefaultReportLayouts();
    for (int k = 0; k < GetListManagerCount(); ++k)
        GetListManager(k)->CreateDefaults(0);
    // The form lists may have changed under the hierarchy (a reset or an import of the
    // configuration): it is built again from them on the next request.
    ResetFormHierarchy();
}

// The register's text is kept in the document's settings as the index name under its register
// number; without a document or settings it reads as empty, and setting it does nothing.
CString CReg::GetDocSettingsString() const
{
    const CRegDocSettings* pSettings = m_pDoc ? m_pDoc->GetSettings() : nullptr;
    return pSettings ? pSettings->GetIndexName(m_nRegNo) : CString();
}

void CReg::SetDocSettingsString(LPCTSTR pszText)
{
    if (CRegDocSettings* pSettings = m_pDoc ? m_pDoc->GetSettings() : nullptr)
        pSettings->SetIndexName(m_nRegNo, pszText);
}

// The index's own pictures go before the register's. Only the first number decides whether a pair
// is set; on FALSE both outputs are left as they were.
BOOL CRegIndex::GetPicture(int& nFirst, int& nSecond) const
{
    if (m_nPicture1 >= 0) {
        nFirst = m_nPicture1;
        nSecond = m_nPicture2;
        return TRUE;
    }
    if (m_pReg && m_pReg->m_nPicture[0] >= 0) {
        nFirst = m_pReg->m_nPicture[0];
        nSecond = m_pReg->m_nPicture[1];
        return TRUE;
    }
    return FALSE;
}

void CRegIndex::UpdateColumns()
{
    if (!m_pReg)
        return;
    CRegIndexColItemArray given;
    if (!m_bResetColumns)
        given.Copy(m_columns);
    // The present columns are passed as extra ones, so exclusions do not drop them. A titled
    // deferred index also lifts the exclusions for the derived columns; a reset index starts from
    // the derived columns alone.
    const BOOL bKeep = m_nSortKind == sortkind_deferred && !m_strTitle.IsEmpty() && !m_bResetColumns;
    CRegIndexColItemArray columns;
    m_pReg->MakeDisplayColumns(&m_compareData, &m_matchData, this, &given, bKeep, columns);
    m_columns.Copy(columns);
}

void CReg::SetSettingFormatted(LPCTSTR pszFormat, int nArg, int nValue)
{
    CString name;
    name.Format(pszFormat, nArg);
    SetSettingInt(name, nValue);
}
