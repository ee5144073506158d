// A colour field: an edit box that shows the colour (as its background, with the colour's name)
// and a button after it that opens a popup grid of the 49 named colours, with an optional
// "automatic" entry above and an "Other Colours..." entry below that opens the colour dialog.
#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/window/Dialog.h"

#include "foundation/CustomColours.h"
#include "foundation/TextUtil.h"

#include "ui/PopupWnd.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyEdit.h"

// The program's custom colours of the colour dialog (foundation/CustomColours.h) and whether the
// user changed any of them since the flag was last cleared (the preferences save them then).
COLORREF* GetProgramCustomColours();
BOOL& CustomColoursChanged();

// The expanded name of the first named colour of that value, else "Custom Colour" ("Custom
// Color" with American spelling).
CString GetColourName(COLORREF colour);
// "Other Colours..." or "Other Colors...".
CString GetOtherColoursText();

class CColourButton : public CMyButton {
    DECLARE_DYNAMIC(CColourButton)
public:
    CColourButton() = default;

    // Subclasses the button and the edit before it; FALSE when the button cannot be taken.
    // Without custom colours the popup offers no "Other Colours..."; without an automatic
    // text no automatic entry.
    BOOL Create(CMyToolTipCtrl* pToolTip, LPCTSTR lpszHint, HWND hButton, COLORREF* pCustomColours,
                LPCTSTR lpszAutoText);
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_crColour; }
    CMyEdit& GetEdit() { return m_edit; }
    // The open popup, or null.
    class CColourPopupWnd* GetOpenPopup() const;

    BOOL OnClicked();
    void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void OnPopupCancelled(WPARAM wParam, LPARAM lParam) override;

    CMyEdit m_edit;
    CString m_strAutoText;
    COLORREF m_crColour = 0xFF000000;
    COLORREF* m_pCustomColours = nullptr;

protected:
    HWND m_hPopup = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CColourPopupWnd : public CPopupWnd {
    DECLARE_DYNAMIC(CColourPopupWnd)
public:
    enum { COLUMNS = 11, ROWS = 5, ENTRY_NONE = -1, ENTRY_OTHER = -2, ENTRY_AUTO = -3 };

    BOOL Create(CMyButton* pOwner, POINT ptBelow, POINT ptAbove, COLORREF colour, COLORREF* pCustomColours,
                LPCTSTR lpszAutoText);

    int GetHover() const { return m_nHover; }
    int GetSelected() const { return m_nSelected; }
    COLORREF GetChosenColour() const { return m_crChosen; }
    CRect GetEntryRect(int nEntry) const;
    int HitTest(CPoint point) const;
    COLORREF GetEntryColour(int nEntry) const;
    // Moves the hover entry as the arrow key does.
    void MoveHover(UINT nKey);

    void OnPopupAccept() override;
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);

private:
    void SetHover(int nEntry);
    void DrawEntry(CDC* pDC, int nEntry);
    int FirstEntry() const { return m_strAutoText.IsEmpty() ? 0 : ENTRY_AUTO; }

    CMyButton* m_pOwnerButton = nullptr;
    int m_cxCell = 18;
    int m_cyCell = 18;
    int m_cxEdge = 2;
    int m_cyEdge = 2;
    int m_nHover = ENTRY_NONE;
    int m_nSelected = ENTRY_NONE;
    CString m_strAutoText;
    CString m_strOtherText;
    CPalette m_palette;
    COLORREF m_crInitial = 0;
    COLORREF m_crChosen = 0;
    CRect m_rectOther;
    CRect m_rectAuto;
    int m_nGridTop = 0;
    COLORREF* m_pCustomColours = nullptr;
    BOOL m_bInColourDialog = FALSE;

    DECLARE_MESSAGE_MAP()
};

// Makes the colour button once (on the window after the edit), with the exchange's tooltips
// and the program's custom colours.
void DDX_ColourButton(CDataExchange* pDX, int nIDCEdit, CColourButton& button, LPCTSTR lpszHint, LPCTSTR lpszAutoText);
// The colour of the button after the edit; nothing when the edit is missing or no toolkit edit.
void DDX_Colour(CDataExchange* pDX, int nIDCEdit, COLORREF& colour);

// The check boxes and colour button of a text style in a dialog (ids 0 for those not there).
struct CTextStyleFlagsCtrls {
    CTextStyleFlags m_style;
    int m_nBoldId = 0;
    int m_nItalicId = 0;
    int m_nUnderlineId = 0;
    int m_nSmallCapsId = 0;
    int m_nAllCapsId = 0;
    int m_nBiggerId = 0;
    int m_nSmallerId = 0;
    int m_nColourId = 0;  // the colour edit; its button follows it
    CColourButton m_colourButton;

    void DoDataExchange(CDataExchange* pDX);
};
// Exchanges the style through the controls' working copy.
void DDX_TextStyleFlags(CDataExchange* pDX, CTextStyleFlagsCtrls& ctrls, CTextStyleFlags& style);
