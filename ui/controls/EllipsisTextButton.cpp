/*
 * Paints a push button itself and turns its click into a message. The setters store state that
 * DrawItem reads at the next paint. DrawItem takes the colour from GetCaptionColour, then hands
 * the caption to the drawer installed by SetRichCaptionDrawer, which all buttons share, or falls
 * back to DrawTextEx. Clicks take a separate path: OnClicked forwards them to m_hTarget when one
 * is set.
 */
#include "ui/controls/EllipsisTextButton.h"

#include "platform/gdi/DC.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

namespace {

// The drawer is a local static, constructed on first use, so it can be installed even during
// static initialisation. It stays empty until then, and DrawItem tests for that.
RichCaptionDrawer& Drawer()
{
    static RichCaptionDrawer drawer;
    return drawer;
}

}  // namespace

void SetRichCaptionDrawer(RichCaptionDrawer drawer)
{
    Drawer() = std::move(drawer);
}

IMPLEMENT_DYNCREATE(CEllipsisTextButton, CMyButton)

BEGIN_MESSAGE_MAP(CEllipsisTextButton, CMyButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CEllipsisTextButton::OnClicked)
END_MESSAGE_MAP()

CEllipsisTextButton::CEllipsisTextButton() = default;

// Also returns the button to plain text, because the format flags apply only to DrawTextEx. Of
// SetTextFormat and SetTextStyle, the later call decides how the caption is drawn.
void CEllipsisTextButton::SetTextFormat(UINT nFormat)
{
    m_nTextFormat = nFormat;
    m_bPlainText = TRUE;
    Repaint();
}

void CEllipsisTextButton::SetShowFocus(BOOL bShowFocus)
{
    m_bShowFocus = bShowFocus;
    Repaint();
}

void CEllipsisTextButton::SetTextStyle(LPCTSTR lpszStyle)
{
    m_strTextStyle = lpszStyle ? lpszStyle : "";
    m_bPlainText = FALSE;
}

void CEllipsisTextButton::SetTextColour(COLORREF colour, BOOL bRepaint)
{
    if (colour == m_crText)
        return;
    m_crText = colour;
    if (bRepaint && ::IsWindow(GetSafeHwnd()))
        InvalidateRect(nullptr, TRUE);
}

void CEllipsisTextButton::SetDisabledTextColour(COLORREF colour, BOOL bRepaint)
{
    if (colour == m_crDisabledText)
        return;
    m_crDisabledText = colour;
    if (bRepaint && ::IsWindow(GetSafeHwnd()))
        InvalidateRect(nullptr, TRUE);
}

void CEllipsisTextButton::SetTextColours(COLORREF colour, BOOL bRepaint)
{
    SetTextColour(colour, FALSE);
    SetDisabledTextColour(colour, bRepaint);
}

void CEllipsisTextButton::SetFrame(BOOL bFrame)
{
    m_bFrame = bFrame;
    if (GetSafeHwnd())
        InvalidateRect(nullptr, TRUE);
}

COLORREF CEllipsisTextButton::GetCaptionColour() const
{
    // A button without a window counts as disabled.
    const BOOL enabled = GetSafeHwnd() && IsWindowEnabled();
    const COLORREF chosen = enabled ? m_crText : m_crDisabledText;
    if (chosen != CLR_AUTOMATIC)
        return chosen;
    return GetToolkitSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
}

void CEllipsisTextButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (!pDC)
        return;
    CFont* parentFont = GetParent() ? GetParent()->GetFont() : nullptr;
    CFont* oldFont = parentFont ? pDC->SelectObject(parentFont) : nullptr;
    CRect rect(lpDIS->rcItem);
    if (m_bFrame) {
        pDC->Draw3dRect(&rect, GetToolkitSysColor(COLOR_BTNSHADOW), GetToolkitSysColor(COLOR_BTNHIGHLIGHT));
        rect.DeflateRect(2, 2);
    }
    const COLORREF caption = GetCaptionColour();
    pDC->SetTextColor(caption);
    pDC->SetBkColor(GetToolkitSysColor(COLOR_BTNFACE));
    if (CBrush* face = GetToolkitBrush(COLOR_BTNFACE))
        pDC->FillRect(&rect, face);
    CString text;
    GetWindowText(text);
    BOOL drawn = FALSE;
    if (!m_bPlainText && Drawer()) {
        CString markup;
        // The colour goes in front of the text as two hex digits each for red, green and blue:
        // RGB(255, 0, 128) gives "{r#ff0080}".
        markup.Format("{r#%02x%02x%02x}%s", GetRValue(caption), GetGValue(caption), GetBValue(caption),
                      text.GetString());
        // RestoreDC undoes the clipping and whatever the drawer selected, so the plain fallback
        // and the focus rectangle start from the state set above.
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(&rect);
        drawn = Drawer()(pDC, rect, markup, m_strTextStyle);
        pDC->RestoreDC(saved);
    }
    if (!drawn) {
        CRect textRect(rect);
        pDC->DrawTextEx(text, &textRect, m_nTextFormat, nullptr);
    }
    if (m_bShowFocus && (lpDIS->itemState & ODS_FOCUS)) {
        CRect focus(rect);
        focus.DeflateRect(1, 1);
        pDC->DrawFocusRect(&focus);
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
}

// Reflected handler: TRUE ends the handling of the click here, while FALSE lets the parent receive
// BN_CLICKED as usual.
BOOL CEllipsisTextButton::OnClicked()
{
    if (!m_hTarget)
        return FALSE;
    // A posted message is handled after this click has finished; a sent one runs the target's
    // handler before returning. No member is touched afterwards.
    if (m_bPost)
        ::PostMessage(m_hTarget, m_nClickMessage, m_wClickParam, m_lClickParam);
    else
        ::SendMessage(m_hTarget, m_nClickMessage, m_wClickParam, m_lClickParam);
    return TRUE;
}
