#include "registers/window/DynDataRefCtrlsLink.h"

#include "platform/window/Wnd.h"

#include "database/EntConfig.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/window/RefCtrls.h"

#include "ui/rundlg/DynDataRefLink.h"

namespace {

// Run-time dialogs hear of a changed link as a command with notification code 1 from the
// display button, as they hear of their other controls' changes.
class CDynDataRefCtrls : public CRefCtrls {
public:
    enum { LINK_CHANGED = 1 };

    void SetRef(int nEntry) override
    {
        const int nBefore = m_nEntry;
        CRefCtrls::SetRef(nEntry);
        CWnd* pParent = m_select.GetSafeHwnd() ? m_select.GetParent() : nullptr;
        if (pParent && m_nEntry != nBefore && !m_bSuppressNotifications)
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(m_select.GetDlgCtrlID(), LINK_CHANGED),
                                 LPARAM(m_select.GetSafeHwnd()));
    }
};

class CRefCtrlsDynDataLink : public CDynDataRefLink {
public:
    void SetText(LPCTSTR lpszText) override { m_strHelp = lpszText ? lpszText : ""; }
    // Kept for the record kinds' groups; the plain group has no use for it.
    void SetLinkOption(int nOption) override { m_nLinkOption = nOption; }

    BOOL Setup(CWnd* pOwner, UINT nIDDisplay, CReg* pReg, UINT nStyle, CString& strLinkText, CRegIndex* pIndex) override
    {
        if (!pOwner || !pReg)
            return FALSE;
        m_nID = int(nIDDisplay);
        m_ctrls.Create(pOwner, m_nID, pReg, nStyle, nullptr, 0, strLinkText, nullptr, nullptr);
        // The item found its index itself (by title, else the unnamed one).
        m_ctrls.m_select.SetListIndex(pIndex);
        m_ctrls.m_details.SetListIndex(pIndex);
        m_ctrls.m_strSelectTipPrefix = m_strHelp;
        const CEntConfig* pConfig = pReg->GetConfig();
        m_strName = pConfig ? pConfig->m_strSingularName : CString("record");
        m_strName.MakeLower();
        return TRUE;
    }
    void PlaceControls(UINT) override { m_ctrls.Layout(); }
    void DoDataExchange(CDataExchange* pDX, DWORD& dwEntry) override
    {
        int nEntry = int(dwEntry);
        m_ctrls.DDX_Ref(pDX, m_nID, nEntry, m_strName);
        if (pDX->m_bSaveAndValidate)
            dwEntry = DWORD(nEntry);
    }
    void PaintDecoration(CDC* pDC) override { m_ctrls.Paint(pDC); }
    void UpdateButtonStates() override { m_ctrls.UpdateButtonStates(); }
    void Detach() override { m_ctrls.Unsubclass(); }

private:
    CDynDataRefCtrls m_ctrls;
    CString m_strHelp;
    CString m_strName;
    int m_nLinkOption = 0;
    int m_nID = 0;
};

}  // namespace

std::unique_ptr<CDynDataRefLink> NewDynDataRefCtrlsLink()
{
    return std::make_unique<CRefCtrlsDynDataLink>();
}

void InstallDynDataRefLinks()
{
    SetDynDataRefLinkMaker(NewDynDataRefCtrlsLink);
}
