#include "ui/DlgTemplate.h"

#include "platform/base/Exceptions.h"
#include "platform/gdi/DC.h"
#include "platform/window/Dialog.h"

CDlgTemplate::CDlgTemplate()
{
    m_controls.reserve(32);
}

void CDlgTemplate::RemoveAll()
{
    m_controls.clear();
    m_dwStyle = m_dwExStyle = 0;
    m_rect.SetRectEmpty();
    m_nMenuOrdinal = m_nClassOrdinal = m_nCaptionOrdinal = -1;
    m_strMenu.Empty();
    m_strClass.Empty();
    m_strCaption.Empty();
    m_nFontSize = m_nFontWeight = 0;
    m_bFontItalic = FALSE;
    m_strFontFace.Empty();
}

BOOL CDlgTemplate::LoadFromResource(CWnd*, UINT nIDResource, void*, int nType)
{
    RemoveAll();
    const AFX_DIALOG_RES* res = nType == 5 ? AfxFindDialogResource(nIDResource) : nullptr;
    if (!res)
        return FALSE;
    const CSize units = AfxGetTemplateBaseUnits(res);
    auto toPixels = [&](int x, int y, int cx, int cy) {
        int left = MulDiv(x, units.cx, 4), top = MulDiv(y, units.cy, 8);
        return CRect(left, top, left + MulDiv(cx, units.cx, 4), top + MulDiv(cy, units.cy, 8));
    };
    m_dwStyle = res->style;
    m_dwExStyle = res->exStyle;
    m_rect = toPixels(res->x, res->y, res->cx, res->cy);
    m_strCaption = res->caption ? res->caption : "";
    m_strFontFace = res->fontFace ? res->fontFace : "";
    m_nFontSize = res->pointSize;
    m_nFontWeight = res->weight;
    m_bFontItalic = res->italic;
    for (int i = 0; i < res->count && res->items; ++i) {
        const AFX_DLGITEM_RES& item = res->items[i];
        auto c = std::make_unique<CControlTemplate>();
        c->m_strClass = item.className ? item.className : "";
        c->m_strText = item.text ? item.text : "";
        c->m_dwStyle = item.style;
        c->m_dwExStyle = item.exStyle;
        c->m_nID = item.id;
        c->m_rect = toPixels(item.x, item.y, item.cx, item.cy);
        m_controls.push_back(std::move(c));
    }
    return TRUE;
}

int CDlgTemplate::FindControlIndex(UINT nID) const
{
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->m_nID == nID)
            return int(i);
    return -1;
}

const CDlgTemplate::CControlTemplate& CDlgTemplate::GetControl(int nIndex) const
{
    if (nIndex < 0 || size_t(nIndex) >= m_controls.size())
        AfxThrowInvalidArgException();
    return *m_controls[size_t(nIndex)];
}

HWND CDlgTemplate::CreateControl(int nIndex, CWnd* pParent, CPoint offset, UINT nNewID) const
{
    const CControlTemplate& c = GetControl(nIndex);
    if (!pParent || !pParent->GetSafeHwnd())
        return nullptr;
    CRect r = c.m_rect;
    r.OffsetRect(offset);
    CWnd wnd;
    if (!wnd.CreateEx(c.m_dwExStyle, c.m_strClass, c.m_strText, c.m_dwStyle | WS_CHILD, r, pParent,
                      nNewID ? nNewID : c.m_nID))
        return nullptr;
    HWND h = wnd.Detach();
    ::SendMessage(h, WM_SETFONT, WPARAM(pParent->SendMessage(WM_GETFONT)), FALSE);
    return h;
}
