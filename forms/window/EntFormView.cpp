#include "forms/window/EntFormView.h"

#include "registers/CurrentForm.h"
#include "registers/Reg.h"
#include "registers/window/EntViewManager.h"

IMPLEMENT_DYNAMIC(CEntFormView, CStatusBarView)

CEntFormView::CEntFormView() = default;

void CEntFormView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CEntFormView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    m_bFirstTime = FALSE;
    if (m_pReg) {
        if (!(lHint & 1))
            m_pReg->ResetFormHierarchy();
        m_strDisplayedForm = ChooseCurrentFormName(*m_pReg, GetFormType());
        ShowForm(m_strDisplayedForm);
        if (GetSafeHwnd())
            if (auto* pManager = dynamic_cast<CEntViewManager*>(GetParent()))
                pManager->RefreshCaption();
    }
    if (GetSafeHwnd())
        CStatusBarView::OnUpdate(pSender, lHint, pHint);
}

void CEntFormView::SetRecord(CReg* pReg, const void* pSource, int nEntry)
{
    if (pReg && !m_pReg) {
        m_pReg = pReg;
        OnRegisterAttached();
    }
    m_pSource = pSource;
    m_nEntry = nEntry;
    OnRecordChanged();
}

void CEntFormView::OnRegisterAttached()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CEntFormView::OnRecordChanged()
{
    UpdateStatusText();
}

BOOL CEntFormView::HasDisplayedRecord() const
{
    return m_pReg && m_pSource && m_nEntry != ENTRY_NONE && m_nEntry >= 0 && m_nEntry <= 0xFFFFF &&
           m_pReg->IsEntAllocated(m_nEntry);
}

CString CEntFormView::GetRecordText() const
{
    return HasDisplayedRecord() ? m_pReg->GetEntText(m_nEntry) : CString();
}

void CEntFormView::UpdateStatusText()
{
    if (GetSafeHwnd())
        SetPaneText(kDocumentPaneId, GetRecordText());
}
