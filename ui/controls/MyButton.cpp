#include "ui/controls/MyButton.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/PopupWnd.h"
#include "ui/controls/Buddies.h"
#include "ui/controls/DrawUtil.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyToolTipCtrl.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMyButton, CButton)

BEGIN_MESSAGE_MAP(CMyButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMyButton::OnClicked)
    ON_MESSAGE(WM_POPUP_ACCEPTED, &CMyButton::OnPopupAcceptedMsg)
    ON_MESSAGE(WM_POPUP_CANCELLED, &CMyButton::OnPopupCancelledMsg)
END_MESSAGE_MAP()

CMyButton::CMyButton() = default;

CMyButton::~CMyButton()
{
    m_content.ClearImage();
}

void CMyButton::Repaint()
{
    if (GetSafeHwnd())
        InvalidateRect(nullptr, TRUE);
}

void CMyButton::SetImage(int nResource, COLORREF crMask, int cx, int cy, int nNormalCode, int nDisabledCode)
{
    m_content.SetImage(nResource, crMask, cx, cy, nNormalCode, nDisabledCode);
    Repaint();
}

void CMyButton::SetToolkitImage(int nPicture)
{
    SetImage(IDB_TOOLKIT_PICTURES, TOOLKIT_PICTURE_MASK, TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY,
             ToolkitImageCode(nPicture), ToolkitImageCode(nPicture));
}

void CMyButton::SetContentLayout(int nArrangement)
{
    m_content.m_nArrangement = nArrangement;
    Repaint();
}

void CMyButton::SetImagePosition(int nPosition)
{
    m_content.m_nImagePosition = nPosition;
    Repaint();
}

void CMyButton::SetTextPosition(int nPosition)
{
    m_content.m_nTextPosition = nPosition;
    Repaint();
}

void CMyButton::SetImageMargins(int x, int y)
{
    m_content.m_nImageMarginX = x;
    m_content.m_nImageMarginY = y;
    Repaint();
}

BOOL CMyButton::SetDefaultFrame(BOOL bDefaultFrame)
{
    BOOL old = m_bDefaultFrame;
    m_bDefaultFrame = bDefaultFrame;
    Repaint();
    return old;
}

CPoint CMyButton::GetPopupPointBelow() const
{
    if (m_nGlyph < GLYPH_NONE || m_nGlyph > GLYPH_CROSS || !GetSafeHwnd())
        return CPoint(0, 0);
    CRect r;
    GetWindowRect(&r);
    return m_nGlyph == GLYPH_ARROW_RIGHT ? CPoint(r.right, r.top) : CPoint(r.left, r.bottom);
}

CPoint CMyButton::GetPopupPointAbove() const
{
    if (m_nGlyph < GLYPH_NONE || m_nGlyph > GLYPH_CROSS || !GetSafeHwnd())
        return CPoint(0, 0);
    CRect r;
    GetWindowRect(&r);
    return m_nGlyph == GLYPH_ARROW_RIGHT ? CPoint(r.right, r.top) : CPoint(r.left, r.top);
}

void CMyButton::EnableWithBuddies(BOOL bEnable)
{
    ::EnableWithBuddies(this, bEnable);
}

void CMyButton::OnPopupAccepted(WPARAM, LPARAM) {}

void CMyButton::OnPopupCancelled(WPARAM, LPARAM) {}

LRESULT CMyButton::OnPopupAcceptedMsg(WPARAM wParam, LPARAM lParam)
{
    OnPopupAccepted(wParam, lParam);
    EnableWindow(TRUE);
    SetFocus();
    return 0;
}

LRESULT CMyButton::OnPopupCancelledMsg(WPARAM wParam, LPARAM lParam)
{
    OnPopupCancelled(wParam, lParam);
    EnableWindow(TRUE);
    SetFocus();
    return 0;
}

void CMyButton::PostNcDestroy()
{
    CButton::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}

// ---- Drawing -------------------------------------------------------------------------------------

void CMyButton::DrawGlyph(CDC* pDC, const RECT& face, const RECT&, int offset, BOOL bDisabled) const
{
    CRect square(CentredSquareInRect(face));
    square.OffsetRect(offset, offset);
    CPen* pen = GetToolkitPen(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    if (!pen)
        return;
    CPen* oldPen = pDC->SelectObject(pen);
    const CRect faceRect(face);
    const CPoint centre(faceRect.left + faceRect.Width() / 2 + offset, faceRect.top + faceRect.Height() / 2 + offset);
    CRect inner(square);
    inner.DeflateRect(2, 2);
    switch (m_nGlyph) {
    case GLYPH_ARROW_DOWN:
    case GLYPH_ARROW_RIGHT: {
        int width = inner.Width();
        if (width % 2 == 0)
            --width;
        const int lines = (width + 1) / 2;
        for (int i = 0; i < lines; ++i) {
            const int half = (width - 1) / 2 - i;
            if (m_nGlyph == GLYPH_ARROW_DOWN) {
                const int y = centre.y - lines / 2 + i;
                pDC->MoveTo(centre.x - half, y);
                pDC->LineTo(centre.x + half + 1, y);
            } else {
                const int x = centre.x - lines / 2 + i;
                pDC->MoveTo(x, centre.y - half);
                pDC->LineTo(x, centre.y + half + 1);
            }
        }
        break;
    }
    case GLYPH_DOTS: {
        CBrush* brush = GetToolkitBrush(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        for (int i = 0; i < 3 && brush; ++i) {
            CRect dot(inner.left + 4 * i, inner.bottom - 2, inner.left + 4 * i + 2, inner.bottom);
            pDC->FillRect(&dot, brush);
        }
        break;
    }
    case GLYPH_STAR:
        pDC->MoveTo(inner.left, inner.top);
        pDC->LineTo(inner.right, inner.bottom);
        pDC->MoveTo(inner.left, inner.bottom - 1);
        pDC->LineTo(inner.right, inner.top - 1);
        pDC->MoveTo(inner.left, inner.top + inner.Height() / 2);
        pDC->LineTo(inner.right, inner.top + inner.Height() / 2);
        pDC->MoveTo(inner.left + inner.Width() / 2, inner.top);
        pDC->LineTo(inner.left + inner.Width() / 2, inner.bottom);
        break;
    case GLYPH_CROSS:
        for (int d = 0; d < 2; ++d) {
            pDC->MoveTo(inner.left + d, inner.top);
            pDC->LineTo(inner.right + d, inner.bottom);
            pDC->MoveTo(inner.left + d, inner.bottom - 1);
            pDC->LineTo(inner.right + d, inner.top - 1);
        }
        break;
    default:
        break;
    }
    pDC->SelectObject(oldPen);
}

void CMyButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!pDC)
        return;
    CRect rect(lpDIS->rcItem);
    const BOOL pushed = (lpDIS->itemState & ODS_SELECTED) != 0;
    const int offset = pushed ? 1 : 0;
    const BOOL disabled = !IsWindowEnabled() || (lpDIS->itemState & ODS_DISABLED);
    const UINT frameFlags =
        UINT(DFCS_BUTTONPUSH) | (pushed ? UINT(DFCS_PUSHED) : 0u) | (disabled ? UINT(DFCS_INACTIVE) : 0u);

    if (CBrush* face = GetToolkitBrush(COLOR_BTNFACE))
        pDC->FillRect(&rect, face);
    if (m_bFlat) {
        pDC->Draw3dRect(&rect, GetToolkitSysColor(pushed ? COLOR_BTNSHADOW : COLOR_BTNFACE),
                        GetToolkitSysColor(pushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    } else {
        if (m_bDefaultFrame) {
            CRect whole(rect);
            rect.DeflateRect(1, 1);
            CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
            CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(&whole);
            if (oldBrush)
                pDC->SelectObject(oldBrush);
            if (oldPen)
                pDC->SelectObject(oldPen);
        }
        pDC->DrawFrameControl(&rect, DFC_BUTTON, frameFlags);
    }
    CRect face(rect);
    face.DeflateRect(2, 2);

    if (m_nGlyph >= GLYPH_ARROW_DOWN && m_nGlyph <= GLYPH_CROSS) {
        DrawGlyph(pDC, face, lpDIS->rcItem, offset, disabled);
    } else if (m_nGlyph == GLYPH_NONE) {
        CString text;
        GetWindowText(text);
        m_content.Draw(pDC, face, offset, offset, disabled ? UINT(CImageTextContent::DRAW_DISABLED) : 0u, text,
                       GetToolkitSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT), GetToolkitSysColor(COLOR_BTNFACE),
                       CLR_AUTOMATIC, CLR_AUTOMATIC);
        // The marker goes on top of the content, whose background would cover it.
        if (m_bCornerMarker) {
            CPen marker(PS_SOLID, 1, m_crCornerMarker);
            CPen* oldPen = pDC->SelectObject(&marker);
            for (int i = 0; i < 8; ++i) {
                pDC->MoveTo(face.left + offset + 1, face.top + offset + 1 + i);
                pDC->LineTo(face.left + offset + 8 - i, face.top + offset + 1 + i);
            }
            pDC->SelectObject(oldPen);
        }
    }
    if (!disabled && (lpDIS->itemState & ODS_FOCUS)) {
        CRect focus(lpDIS->rcItem);
        const int inset = std::min(std::min(focus.Width(), focus.Height()) / 4, 1);
        focus.DeflateRect(inset, inset);
        pDC->DrawFocusRect(&focus);
    }
    m_nLastItemAction = lpDIS->itemAction;
    m_nLastItemState = lpDIS->itemState;
}

// ---- Mouse -------------------------------------------------------------------------------------

void CMyButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bMouseDown = TRUE;
    CButton::OnLButtonDown(nFlags, point);
}

void CMyButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bMouseDown = FALSE;
    CButton::OnLButtonUp(nFlags, point);
}

void CMyButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bFlat) {
        SetTimer(HOVER_TIMER, HOVER_PERIOD);
        HoverStep();
    }
    CButton::OnMouseMove(nFlags, point);
}

void CMyButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == HOVER_TIMER)
        HoverStep();
    else
        CButton::OnTimer(nIDEvent);
}

void CMyButton::HoverStep()
{
    if (!GetSafeHwnd())
        return;
    CRect window;
    GetWindowRect(&window);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (!m_bMouseDown && window.PtInRect(cursor)) {
        if (m_bFlat && !m_bHoverFrame) {
            CWindowDC dc(this);
            CRect client;
            GetClientRect(&client);
            dc.Draw3dRect(&client, GetToolkitSysColor(COLOR_BTNHIGHLIGHT), GetToolkitSysColor(COLOR_BTNSHADOW));
            m_bHoverFrame = TRUE;
        }
        return;
    }
    KillTimer(HOVER_TIMER);
    if (m_bHoverFrame)
        InvalidateRect(nullptr, TRUE);
    m_bHoverFrame = FALSE;
}

// ---- Click -------------------------------------------------------------------------------------

void CMyButton::SetTips(CMyToolTipCtrl* pToolTip, BOOL bAdd, LPCTSTR lpszPrevTip, LPCTSTR lpszButtonTip)
{
    CWnd* before = pToolTip && GetSafeHwnd() ? GetWindow(GW_HWNDPREV) : nullptr;
    if (!before)
        return;
    if (!bAdd) {
        pToolTip->RemoveTip(before);
        pToolTip->RemoveTip(this);
        return;
    }
    if (lpszPrevTip && *lpszPrevTip)
        pToolTip->AppendTip(before, lpszPrevTip);
    if (lpszButtonTip && *lpszButtonTip)
        pToolTip->AppendTip(this, lpszButtonTip);
}

void CMyButton::SetListBoxHandler(CMyListBox* pListBox, CListBoxOrComboBoxHandler* pHandler, UINT nRule, int nMinCount)
{
    m_pListHandler = pHandler;
    m_pListBox = pListBox;
    m_pComboBox = nullptr;
    if (pListBox)
        pListBox->AddControl(GetSafeHwnd(), nRule, nMinCount);
}

void CMyButton::SetComboBoxHandler(CMyComboBox* pComboBox, CListBoxOrComboBoxHandler* pHandler, UINT nRule,
                                   int nMinCount)
{
    m_pListHandler = pHandler;
    m_pListBox = nullptr;
    m_pComboBox = pComboBox;
    if (pComboBox)
        pComboBox->AddControl(GetSafeHwnd(), nRule, nMinCount);
}

BOOL CMyButton::OnClicked()
{
    if (m_pClickHandler && m_pClickHandler->OnClick(this))
        return TRUE;
    if (!m_pListHandler)
        return FALSE;
    if (m_pListBox) {
        m_pListBox->RunHandler(m_pListHandler);
        return TRUE;
    }
    if (m_pComboBox) {
        m_pComboBox->RunHandler(m_pListHandler);
        return TRUE;
    }
    return FALSE;
}
