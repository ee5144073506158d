// Bringing a record or a search result into a register's record view.
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/RegViewSite.h"
#include "registers/Reg.h"

namespace {

// Navigation history is not recorded while the document switches tabs or indexes.
class CHistorySuspension {
public:
    explicit CHistorySuspension(CRegDoc& doc) : m_doc(doc) { m_doc.SuspendHistory(); }
    ~CHistorySuspension() { m_doc.ResumeHistory(); }
    CHistorySuspension(const CHistorySuspension&) = delete;
    CHistorySuspension& operator=(const CHistorySuspension&) = delete;

private:
    CRegDoc& m_doc;
};

void ShowIndexInView(CRegDoc& doc, CReg& reg, CRegViewSite& view, const CString& name)
{
    CHistorySuspension suspended(doc);
    reg.SetDocSettingsString(name);
    view.SetCurIndex(name);
}

void ActivateTabOf(CRegDoc& doc, CRegViewSite& view)
{
    if (view.IsActiveTab())
        return;
    CHistorySuspension suspended(doc);
    view.ActivateTab();
}

}  // namespace

CRegViewSite* CRegDoc::FindRegView(int nRegNo) const
{
    return m_pRegViewSource ? m_pRegViewSource->FindRegView(nRegNo) : nullptr;
}

void CRegDoc::CheckTagChangeVisibility(int nRegNo, int nEntry)
{
    if (CRegViewSite* pView = FindRegView(nRegNo))
        pView->CheckTagChangeVisibility(nEntry);
}

BOOL CRegDoc::GotoEnt(CReg* pReg, LPCTSTR pszIndex, int nEntry)
{
    CRegViewSite* pView = pReg ? FindRegView(pReg->GetRegNo()) : nullptr;
    CString curName;
    if (!pView || !pView->GetCurIndexName(curName))
        return FALSE;
    CRegIndex* pCur = pReg->FindIndex(curName);
    if (!pCur)
        return FALSE;
    // The index named, else the view's; the main index when that does not hold the record.
    CRegIndex* pIndex = pszIndex ? pReg->FindIndex(pszIndex) : pCur;
    if (IsEntryNo(nEntry) && (!pIndex || pIndex->FindEnt(nEntry) < 0))
        pIndex = pReg->FindIndex("");
    if (!pIndex)
        return FALSE;
    if (pIndex != pCur) {
        if (!pszIndex) {
            if (!IsEntryNo(nEntry))
                return FALSE;
            // Leaving search results needs no question.
            if (pCur->GetName() != "subset") {
                const CString kind = ExpandTerms(pReg->GetConfig()->m_strSingularName.GetString());
                if (!YesNoMsg("PromptGotoNonActiveIndex", 0,
                              "The %s '%s' is not included in the active %s index, '%s'.\n\nIf you proceed to this "
                              "record, Pedivar will automatically display the '%s' index.\n\nDo you want to continue?",
                              kind, pReg->GetEntName(nEntry), kind, pCur->GetTitle(), pIndex->GetTitle()))
                    return FALSE;
            }
        }
        ShowIndexInView(*this, *pReg, *pView, pIndex->GetName());
    }
    pIndex->SetRememberedEnt(nEntry);
    if (!IsEntryNo(nEntry))
        pView->ClearSelection();
    ActivateTabOf(*this, *pView);
    pView->Refresh();
    return TRUE;
}

BOOL CRegDoc::ShowSubset(CReg* pReg, const CEntMatchData& search, const CEntCompareData& order,
                         const CRegIndexColItemArray& columns, DWORD, LPCTSTR pszTitle)
{
    CRegViewSite* pView = pReg ? FindRegView(pReg->GetRegNo()) : nullptr;
    CRegIndex* pSubset = pReg ? pReg->FindIndex("subset") : nullptr;
    if (!pView || !pSubset)
        return FALSE;
    CString curName;
    if (!pView->GetCurIndexName(curName) || curName.CompareNoCase("subset") != 0)
        ShowIndexInView(*this, *pReg, *pView, pSubset->GetName());
    // Refilled only when what it lists changed.
    if (!pSubset->m_matchData.IsEqual(search) || !pSubset->m_compareData.IsEqual(order)) {
        pSubset->SetSortAndSearch(&order, &search, nullptr);
        UpdateAllViews();
    }
    if (!pSubset->m_columns.IsEqual(columns))
        pSubset->SetColumns(columns);
    const CString title = ExpandTerms(pszTitle ? pszTitle : "");
    pSubset->m_strDescription = title;
    pSubset->m_strTitle = "Search Results - " + title;
    pSubset->SetRememberedEnt(ENTRY_NONE);
    pView->ClearSelection();
    ActivateTabOf(*this, *pView);
    pView->Refresh();
    return TRUE;
}

BOOL CRegDoc::ActivateRegView(int nRegNo)
{
    CRegViewSite* pView = nRegNo >= 0 && nRegNo < GetRegCount() ? FindRegView(nRegNo) : nullptr;
    if (!pView)
        return FALSE;
    if (pView->IsActiveTab())
        return TRUE;
    ActivateTabOf(*this, *pView);
    pView->Refresh();
    return TRUE;
}

BOOL CRegDoc::ActivateRegisterByIndex(int nRegNo, LPCTSTR pszIndex, int nEntry)
{
    if (nRegNo < 0 || nRegNo >= GetRegCount()) {
        UserBeep();
        return FALSE;
    }
    return GotoEnt(GetReg(nRegNo), pszIndex, nEntry);
}
