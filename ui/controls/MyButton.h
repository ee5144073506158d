// The toolkit's push button: owner-drawn, with a picture of the toolkit's strip and a caption,
// or a small glyph (arrow, dots, star, cross) alone; optionally flat until the mouse is over
// it; bound to an action on the selected entries of a list; and the receiving end of the
// popup protocol (a popup it opened posts 0x40E accepted or 0x40F cancelled back to it).
#pragma once

#include "platform/window/Controls.h"

#include "ui/controls/ImageTextContent.h"

class CMyButton;
class CMyListBox;
class CMyComboBox;
class CMyToolTipCtrl;
class CListBoxOrComboBoxHandler;

// Asked first when the button is clicked; TRUE when it took the click.
class CMyButtonClickHandler {
public:
    virtual ~CMyButtonClickHandler() = default;
    virtual BOOL OnClick(CMyButton* pButton) = 0;
};

class CMyButton : public CButton {
    DECLARE_DYNCREATE(CMyButton)
public:
    // What the button shows: its picture and caption, or one glyph alone.
    enum EGlyph {
        GLYPH_NONE = 0,
        GLYPH_ARROW_DOWN = 1,
        GLYPH_ARROW_RIGHT = 2,  // popups open to the right
        GLYPH_DOTS = 3,
        GLYPH_STAR = 4,
        GLYPH_CROSS = 5,
    };
    enum { HOVER_TIMER = 1, HOVER_PERIOD = 10 };

    CMyButton();
    ~CMyButton() override;

    // Store the value and repaint (once the window exists).
    void SetImage(int nResource, COLORREF crMask, int cx, int cy, int nNormalCode, int nDisabledCode);
    // The picture of the toolkit's strip by number, the same in both states.
    void SetToolkitImage(int nPicture);
    void SetContentLayout(int nArrangement);
    void SetImagePosition(int nPosition);
    void SetTextPosition(int nPosition);
    void SetImageMargins(int x, int y);
    // The one-pixel black frame of a default button; returns the previous setting.
    BOOL SetDefaultFrame(BOOL bDefaultFrame);

    // Binds the button to the box: the box enables the button by the rule (flags and least
    // number of entries) and a click runs the handler on the box's selected entries.
    void SetListBoxHandler(CMyListBox* pListBox, CListBoxOrComboBoxHandler* pHandler, UINT nRule, int nMinCount);
    void SetComboBoxHandler(CMyComboBox* pComboBox, CListBoxOrComboBoxHandler* pHandler, UINT nRule, int nMinCount);
    // Appends the texts to the tips of the window before the button (its edit) and of the
    // button itself, or (bAdd FALSE) removes both tips.
    void SetTips(CMyToolTipCtrl* pToolTip, BOOL bAdd, LPCTSTR lpszPrevTip, LPCTSTR lpszButtonTip);

    // Where a popup opens (screen coordinates): under the bottom-left corner, or at the
    // top-right corner for a right arrow; above: the top-left (or top-right) corner.
    CPoint GetPopupPointBelow() const;
    CPoint GetPopupPointAbove() const;
    // Enables or disables the button with its edit and the edit's label.
    void EnableWithBuddies(BOOL bEnable);

    // The outcome of a popup the button opened.
    virtual void OnPopupAccepted(WPARAM wParam, LPARAM lParam);
    virtual void OnPopupCancelled(WPARAM wParam, LPARAM lParam);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CListBoxOrComboBoxHandler* m_pListHandler = nullptr;
    CMyListBox* m_pListBox = nullptr;
    CMyComboBox* m_pComboBox = nullptr;
    int m_nGlyph = GLYPH_NONE;
    BOOL m_bCornerMarker = FALSE;
    COLORREF m_crCornerMarker = 0;
    BOOL m_bDefaultFrame = FALSE;
    UINT m_nLastItemAction = 0;
    UINT m_nLastItemState = 0;
    CImageTextContent m_content;
    CMyButtonClickHandler* m_pClickHandler = nullptr;
    BOOL m_bMouseDown = FALSE;
    BOOL m_bFlat = FALSE;
    BOOL m_bHoverFrame = FALSE;
    BOOL m_bDeleteOnDestroy = FALSE;

    // Message handlers.
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnClicked();
    LRESULT OnPopupAcceptedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopupCancelledMsg(WPARAM wParam, LPARAM lParam);

protected:
    void PostNcDestroy() override;
    void Repaint();
    // Draws the glyph of the kind into the face.
    void DrawGlyph(CDC* pDC, const RECT& face, const RECT& item, int offset, BOOL bDisabled) const;
    // The hover frame's step: shows or takes away the raised frame of a flat button.
    void HoverStep();

    DECLARE_MESSAGE_MAP()
};
