// CCmdUI: the update of a menu item or a control by the command handlers, and
// CCmdUIState, which only records what the handlers decide.
#include "platform/gdi/DCInternal.h"
#include "platform/window/MenuPrivate.h"

#include <QImage>
#include <QPainter>

using namespace pvwin;

CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A control that loses the focus by being disabled hands it on, as dialogs expect.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            if (CWnd* parent = m_pOther->GetParent())
                if (CWnd* next = parent->GetNextDlgTabItem(m_pOther))
                    next->SetFocus();
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        // Only buttons take a check.
        if (m_pOther->GetClassName().CompareNoCase("BUTTON") == 0)
            m_pOther->SendMessage(BM_SETCHECK, WPARAM(nCheck));
    }
}

namespace {

// The dot a radio item shows when checked; made once and kept for the run.
HBITMAP radioDotBitmap()
{
    static HBITMAP dot = [] {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(1, 1, 6, 6));
        p.end();
        return pvgdi::BitmapFromImage(img);
    }();
    return dot;
}

}  // namespace

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu) {
        if (!m_pSubMenu) {
            MenuItem* it = findItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
            if (it) {
                it->flags &= ~(MF_CHECKED | MF_RADIOCHECK);
                if (bOn)
                    it->flags |= MF_CHECKED | MF_RADIOCHECK;
                // Like the class library: a radio item's checked mark is the dot bitmap.
                it->checkBitmap = radioDotBitmap();
            }
        }
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu) {
        if (!m_pSubMenu) {
            MenuItem* it = findItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
            if (it && !(it->flags & MF_OWNERDRAW))
                it->text = lpszText ? lpszText : "";
        }
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, int(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (!bResult && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, int(CN_COMMAND), this, &info);
        Enable(bHandler);
    }
    m_bContinueRouting = FALSE;
    return bResult;
}

void CCmdUIState::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CCmdUIState::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CCmdUIState::SetRadio(BOOL bOn)
{
    m_bRadio = bOn;
    m_nCheck = bOn ? 1 : 0;
}

void CCmdUIState::SetText(LPCTSTR lpszText)
{
    m_bTextSet = TRUE;
    m_strText = lpszText ? lpszText : "";
}
