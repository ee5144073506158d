// A toolkit button whose caption is cut with an ellipsis when it does not fit, optionally in a
// text style and colour through the typesetter, that can turn a click into a message to a
// target window (the select buttons of record links).
#pragma once

#include "ui/controls/MyButton.h"

#include <functional>

// The typesetter's side of rich captions: draws the markup (the text with its colour code) in
// the style given by the style text, laid out and centred in the rectangle; FALSE when it
// cannot (the caption is then drawn as plain text).
using RichCaptionDrawer = std::function<BOOL(CDC* pDC, const RECT& rect, LPCTSTR markup, LPCTSTR styleSpec)>;
void SetRichCaptionDrawer(RichCaptionDrawer drawer);

class CEllipsisTextButton : public CMyButton {
    DECLARE_DYNCREATE(CEllipsisTextButton)
public:
    CEllipsisTextButton();

    void SetTextFormat(UINT nFormat);
    void SetShowFocus(BOOL bShowFocus);
    // Rich text in the style (a typesetter style specification); no repaint.
    void SetTextStyle(LPCTSTR lpszStyle);
    void SetTextColour(COLORREF colour, BOOL bRepaint);
    void SetDisabledTextColour(COLORREF colour, BOOL bRepaint);
    // One colour for both states.
    void SetTextColours(COLORREF colour, BOOL bRepaint);
    void SetFrame(BOOL bFrame);
    // The caption colour of the state (automatic: the button text or shadow colour).
    COLORREF GetCaptionColour() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL OnClicked();

    BOOL m_bPlainText = TRUE;
    UINT m_nTextFormat = 0x8825;  // centred on one line, no prefix, ending with an ellipsis
    CString m_strTextStyle;
    BOOL m_bFrame = TRUE;
    BOOL m_bShowFocus = TRUE;
    COLORREF m_crText = 0xFF000000;
    COLORREF m_crDisabledText = 0xFF000000;
    BOOL m_bPost = FALSE;
    HWND m_hTarget = nullptr;
    UINT m_nClickMessage = 0;
    WPARAM m_wClickParam = 0;
    LPARAM m_lClickParam = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
