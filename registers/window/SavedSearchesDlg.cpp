#include "registers/window/SavedSearchesDlg.h"

#include "platform/window/Menu.h"

#include "resources/registers/ids/RecordViewCmdDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/RegIndexDataSheet.h"

namespace {

// The definition every saved search shows the list dialog.
const char kDefinition[] = "fred";

// The ids of the searches in the dialog's maps: those of their menu pictures.
constexpr int kSearchId = 88;
constexpr int kTagSearchId = 89;

}  // namespace

// ---- The edit object -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSavedSearchesDlgEditObj, CConfigObject)

CConfigObject* CSavedSearchesDlgEditObj::Clone() const
{
    auto* pCopy = new CSavedSearchesDlgEditObj;
    pCopy->m_pOwner = m_pOwner;
    pCopy->m_nId = m_nId;
    pCopy->m_search = m_search;
    return pCopy;
}

BOOL CSavedSearchesDlgEditObj::IsEqual(const CCloneableObject& other) const
{
    const auto* pOther = dynamic_cast<const CSavedSearchesDlgEditObj*>(&other);
    return pOther && pOther->m_nId == m_nId && pOther->m_pOwner == m_pOwner && m_search.IsEqual(pOther->m_search);
}

CString CSavedSearchesDlgEditObj::SaveToString() const
{
    if (m_pOwner)
        m_pOwner->m_scratch = m_search;
    return kDefinition;
}

BOOL CSavedSearchesDlgEditObj::LoadFromString(const CString&)
{
    Reset();
    if (m_pOwner)
        m_search = m_pOwner->m_scratch;
    return TRUE;
}

BOOL CSavedSearchesDlgEditObj::EditProperties(CWnd* pParent, const CString& caption, BOOL, void*, LPARAM)
{
    if (!m_pOwner)
        return FALSE;
    CReg& reg = m_pOwner->GetReg();
    if (m_pOwner->GetMode() == CSavedSearchesDlg::modeTagSearches) {
        CEntMatchData match;
        match.CopyFrom(m_search.m_matchData);
        if (CSavedSearchesDlg::EditTagSearch()) {
            if (!CSavedSearchesDlg::EditTagSearch()(pParent, reg, match))
                return FALSE;
        } else {
            CEntMatchDlg dlg(&reg, match, pParent, IDD_SEARCH_AND_TAG);
            if (dlg.DoModal() != IDOK)
                return FALSE;
        }
        m_search.m_matchData.CopyFrom(match);
        return TRUE;
    }
    CString title;
    if (m_search.m_strName.IsEmpty())
        title = caption;
    else
        title.Format("Saved Search '%s'", LPCTSTR(m_search.m_strName));
    CRegIndexDataPropertySheet sheet(&reg, title, pParent);
    sheet.m_match.CopyFrom(m_search.m_matchData);
    sheet.m_order.CopyFrom(m_search.m_compareData);
    sheet.m_columns.Copy(m_search.m_columns);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    m_search.m_matchData.CopyFrom(sheet.m_match);
    m_search.m_compareData.CopyFrom(sheet.m_order);
    m_search.m_columns.Copy(sheet.m_columns);
    return TRUE;
}

// ---- The dialog ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSavedSearchesDlg, CConfigObjectsDlg)

CSavedSearchesDlg::CSavedSearchesDlg(CWnd* pParent, CReg& reg, int nMode)
    : CConfigObjectsDlg(nullptr, IDD_CONFIG_OBJECTS, pParent), m_reg(reg), m_nMode(nMode)
{
    const BOOL bTag = nMode == modeTagSearches;
    m_pOwnerContext = this;
    m_pObjectClass = RUNTIME_CLASS(CSavedSearchesDlgEditObj);
    m_strKindName = bTag ? "Saved Tag Search" : "Saved Search";
    m_strPluralName = bTag ? "Saved Tag Searches" : "Saved Searches";
    m_strButtonNoun = bTag ? "Tag Search" : "Search";
    m_strCaptionFormat = ExpandTerms("~Organise~ %s");
    m_nHelpId = 716;
    const COwningObArray& list = reg.m_savedSearches[bTag ? 1 : 0];
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const auto* pSearch = static_cast<const CSavedSearch*>(list.GetAt(i));
        m_searches.push_back(std::make_unique<CSavedSearch>(*pSearch));
        m_workingDefinitions.SetAt(pSearch->m_strName, kDefinition);
        m_workingIds.SetAt(pSearch->m_strName, bTag ? kTagSearchId : kSearchId);
    }
}

CSavedSearchesDlg::~CSavedSearchesDlg() = default;

CSavedSearchesDlg::TagSearchEditor& CSavedSearchesDlg::EditTagSearch()
{
    static TagSearchEditor editor;
    return editor;
}

CSavedSearch* CSavedSearchesDlg::Find(const CString& name) const
{
    for (const auto& p : m_searches)
        if (p->m_strName == name)
            return p.get();
    return nullptr;
}

void CSavedSearchesDlg::OnEditObjectCreated()
{
    if (auto* pObj = dynamic_cast<CSavedSearchesDlgEditObj*>(m_pEditObject.get()))
        pObj->m_pOwner = this;
}

void CSavedSearchesDlg::OnBeforeLoadEditObject(const CString& name)
{
    if (const CSavedSearch* pSearch = Find(name))
        m_scratch = *pSearch;
}

void CSavedSearchesDlg::OnObjectAdded(const CString& name)
{
    auto pSearch = std::make_unique<CSavedSearch>(m_scratch);
    pSearch->m_strName = name;
    m_searches.push_back(std::move(pSearch));
}

void CSavedSearchesDlg::OnObjectEdited(const CString& name)
{
    if (CSavedSearch* pSearch = Find(name)) {
        *pSearch = m_scratch;
        pSearch->m_strName = name;
    }
}

void CSavedSearchesDlg::OnNameDuplicated(const CString&, const CString& newName)
{
    OnObjectAdded(newName);
}

void CSavedSearchesDlg::OnNameChanged(const CString& oldName, const CString& newName)
{
    if (CSavedSearch* pSearch = Find(oldName))
        pSearch->m_strName = newName;
}

void CSavedSearchesDlg::OnNameDeleted(const CString& name)
{
    m_searches.erase(std::remove_if(m_searches.begin(), m_searches.end(),
                                    [&](const std::unique_ptr<CSavedSearch>& p) { return p->m_strName == name; }),
                     m_searches.end());
}

void CSavedSearchesDlg::ApplyTo(CReg& reg) const
{
    COwningObArray& list = reg.m_savedSearches[m_nMode == modeTagSearches ? 1 : 0];
    list.RemoveAndDeleteAll();
    for (const auto& p : m_searches)
        list.Add(new CSavedSearch(*p));
}

BOOL OrganiseSavedSearches(CWnd* pParent, CReg& reg, int nMode)
{
    CSavedSearchesDlg dlg(pParent, reg, nMode);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.ApplyTo(reg);
    reg.SetModified();
    if (CRegDoc* pDoc = reg.GetDoc())
        pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}
