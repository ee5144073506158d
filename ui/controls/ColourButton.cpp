// Colour names and the program's custom colours, the colour button with its edit, the popup
// grid of named colours, the data exchange of colour fields and of text-style controls.
#include "ui/controls/ColourButton.h"

#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/ColourText.h"
#include "foundation/NamedColours.h"
#include "foundation/PackedArray.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/DrawUtil.h"
#include "ui/controls/MyToolTipCtrl.h"

#include <algorithm>
#include <vector>

namespace {

BOOL IsAmericanSpelling()
{
    return CProfile::Get().GetProfileInt("Preferences", "AmericanEnglish", 0) != 0;
}

// A linear search for an exact match; where two names share a value the lower index wins, and -1
// means the colour has no name.
int FindNamedColour(COLORREF colour)
{
    for (int i = 0; i < NAMED_COLOUR_COUNT; ++i)
        if (GetNamedColour(i) == colour)
            return i;
    return -1;
}

}  // namespace

// ---- Names and custom colours ----------------------------------------------------------------------

COLORREF* GetProgramCustomColours()
{
    return GetCustomColours();
}

BOOL& CustomColoursChanged()
{
    static BOOL changed = FALSE;
    return changed;
}

CString GetColourName(COLORREF colour)
{
    const int i = FindNamedColour(colour);
    if (i >= 0)
        return ExpandTerms(GetNamedColourRawName(i));
    return IsAmericanSpelling() ? "Custom Color" : "Custom Colour";
}

CString GetOtherColoursText()
{
    return IsAmericanSpelling() ? "Other Colors..." : "Other Colours...";
}

// ---- CColourButton -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColourButton, CMyButton)

BEGIN_MESSAGE_MAP(CColourButton, CMyButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CColourButton::OnClicked)
END_MESSAGE_MAP()

BOOL CColourButton::Create(CMyToolTipCtrl* pToolTip, LPCTSTR lpszHint, HWND hButton, COLORREF* pCustomColours,
                           LPCTSTR lpszAutoText)
{
    if (!hButton || !SubclassWindow(hButton))
        return FALSE;
    // The edit is the window directly before the button in z-order; the handle test keeps an edit
    // that is already attached from being subclassed a second time.
    if (HWND edit = ::GetWindow(hButton, GW_HWNDPREV); edit && !m_edit.GetSafeHwnd())
        m_edit.SubclassWindow(edit);
    m_edit.m_bNoSelectionOnFocus = TRUE;
    m_strAutoText = lpszAutoText ? lpszAutoText : "";
    m_pCustomColours = pCustomColours;
    SetToolkitImage(PIC_COLOUR);
    CString editTip = lpszHint ? lpszHint : "";
    if (!editTip.IsEmpty())
        editTip += "\r\n\r\n";
    editTip += "Click the button on the right to change the ~colour~.";
    SetTips(pToolTip, TRUE, editTip, "Click here to select a ~colour~.");
    return TRUE;
}

// The colour is stored before the edit is looked at, so GetColour returns it even for a button
// without an edit; the edit only displays it.
void CColourButton::SetColour(COLORREF colour)
{
    m_crColour = colour;
    if (!m_edit.GetSafeHwnd())
        return;
    CString text;
    COLORREF back = colour;
    // The automatic colour has no RGB of its own to show, so the edit takes the system window
    // colours and the automatic text; back then holds the colour that the palette test below
    // compares.
    if (colour == CLR_AUTOMATIC) {
        back = GetToolkitSysColor(COLOR_WINDOW);
        m_edit.SetBackgroundColour(back);
        m_edit.SetTextColour(GetToolkitSysColor(COLOR_WINDOWTEXT));
        text = m_strAutoText.IsEmpty() ? CString("Default") : m_strAutoText;
    } else {
        m_edit.SetBackgroundColour(colour);
        m_edit.SetTextColour(GetContrastTextColour(colour));
        text = GetColourName(colour);
    }
    // On a palette screen a colour that cannot be shown exactly gets no name.
    CClientDC dc(nullptr);
    if ((dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && dc.GetNearestColor(back) != back)
        text.Empty();
    m_edit.SetWindowText(text);
}

// The popup is remembered by handle, since its window can be destroyed independently of the
// button. IsWindow rejects a dead handle, and the permanent lookup with the cast rejects a handle
// that Windows has since given to another window.
CColourPopupWnd* CColourButton::GetOpenPopup() const
{
    if (!m_hPopup || !::IsWindow(m_hPopup))
        return nullptr;
    return dynamic_cast<CColourPopupWnd*>(CWnd::FromHandlePermanent(m_hPopup));
}

BOOL CColourButton::OnClicked()
{
    if (GetOpenPopup())
        return TRUE;
    // The field stays disabled while the popup is open. Each way out enables it again: the failure
    // below, OnPopupAccepted and OnPopupCancelled.
    EnableWithBuddies(FALSE);
    auto* popup = new CColourPopupWnd;
    if (!popup->Create(this, GetPopupPointBelow(), GetPopupPointAbove(), m_crColour, m_pCustomColours, m_strAutoText)) {
        delete popup;
        EnableWithBuddies(TRUE);
        return TRUE;
    }
    m_hPopup = popup->GetSafeHwnd();
    return TRUE;
}

void CColourButton::OnPopupAccepted(WPARAM, LPARAM lParam)
{
    m_hPopup = nullptr;
    SetColour(COLORREF(lParam));
    EnableWithBuddies(TRUE);
}

void CColourButton::OnPopupCancelled(WPARAM, LPARAM)
{
    m_hPopup = nullptr;
    EnableWithBuddies(TRUE);
}

// ---- CColourPopupWnd ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColourPopupWnd, CPopupWnd)

BEGIN_MESSAGE_MAP(CColourPopupWnd, CPopupWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

BOOL CColourPopupWnd::Create(CMyButton* pOwner, POINT ptBelow, POINT ptAbove, COLORREF colour, COLORREF* pCustomColours,
                             LPCTSTR lpszAutoText)
{
    m_pOwnerButton = pOwner;
    m_cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    m_cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    // At least 18 pixels, growing only with wide borders: an edge of 2 gives 2 * 2 + 7 = 11, so 18
    // holds, while an edge of 6 gives 19.
    m_cxCell = std::max(18, 2 * m_cxEdge + 7);
    m_cyCell = std::max(18, 2 * m_cyEdge + 7);
    m_strAutoText = lpszAutoText ? lpszAutoText : "";
    m_pCustomColours = pCustomColours;
    // From here on an empty text means that the entry does not exist; layout, hit test and arrow
    // keys all go by it.
    m_strOtherText = pCustomColours ? GetOtherColoursText() : CString();
    // Both start as the current colour, so accepting without any hover returns it unchanged.
    m_crInitial = m_crChosen = colour;

    // A palette of the named colours for palette screens.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + NAMED_COLOUR_COUNT * sizeof(PALETTEENTRY));
    auto* logPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = NAMED_COLOUR_COUNT;
    for (int i = 0; i < NAMED_COLOUR_COUNT; ++i) {
        const COLORREF c = GetNamedColour(i);
        logPalette->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_palette.CreatePalette(logPalette);

    // Sizes: the text entries as wide as the wider text, the grid below the automatic entry.
    CSize text(0, 0);
    {
        CClientDC dc(nullptr);
        CFont* old = dc.SelectObject(GetToolkitFont());
        for (const CString& s : {m_strAutoText, m_strOtherText})
            if (!s.IsEmpty()) {
                const CSize e = dc.GetTextExtent(s);
                text.cx = std::max(text.cx, e.cx);
                text.cy = std::max(text.cy, e.cy);
            }
        dc.SelectObject(old);
    }
    const int textWidth = text.cx + 2 * m_cxEdge;
    const int textRow = text.cy + 2 * m_cyEdge;
    const int width = std::max(COLUMNS * m_cxCell + 2 * m_cxEdge, textWidth);
    int height = ROWS * m_cyCell + 2 * m_cyEdge;
    m_nGridTop = 0;
    if (!m_strAutoText.IsEmpty()) {
        m_rectAuto = CRect(m_cxEdge, m_cyEdge, width - m_cxEdge, m_cyEdge + textRow);
        // Example with a text row of 17 and edges of 2: the entry spans 2 to 19, the grid starts
        // at 19 + 4 = 23, and the height grows by the same 17 + 6 = 23.
        m_nGridTop = m_rectAuto.bottom + 2 * m_cyEdge;
        height += textRow + 3 * m_cyEdge;
    }
    if (!m_strOtherText.IsEmpty()) {
        // Continuing that example with cells of 18: the grid ends at 23 + 2 + 90 = 115, so this
        // entry spans 117 to 134 of a total height of 94 + 23 + 17 + 4 = 138.
        const int gridBottom = m_nGridTop + m_cyEdge + ROWS * m_cyCell;
        m_rectOther = CRect(m_cxEdge, gridBottom + m_cyEdge, width - m_cxEdge, gridBottom + m_cyEdge + textRow);
        height += textRow + 2 * m_cyEdge;
    }

    // The entry of the current colour.
    if (colour == CLR_AUTOMATIC && !m_strAutoText.IsEmpty()) {
        m_nSelected = ENTRY_AUTO;
    } else {
        // The first named colour of equal value is taken; a colour without a name counts as picked
        // through the other-colours entry, if there is one.
        m_nSelected = ENTRY_NONE;
        for (int i = 0; i < NAMED_COLOUR_COUNT && m_nSelected == ENTRY_NONE; ++i)
            if (GetNamedColour(i) == colour)
                m_nSelected = i;
        if (m_nSelected == ENTRY_NONE && !m_strOtherText.IsEmpty())
            m_nSelected = ENTRY_OTHER;
    }

    // The width and height so far describe the client area; the frame is added here, since the
    // popup is placed and created by its outer size.
    CRect window(0, 0, width, height);
    ::AdjustWindowRectEx(&window, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    RECT place{};
    PlacePopupRectOnScreen(place, ptBelow.x, ptBelow.y, ptAbove.x, ptAbove.y, window.Width(), window.Height());
    // The window is created visible and may be painted at once, so the layout, palette and
    // selection above must be complete by now.
    if (!CreatePopup(pOwner, place, WS_POPUP | WS_VISIBLE | WS_BORDER))
        return FALSE;
    UpdateWindow();
    return TRUE;
}

// Cells run row by row. Entry 13 without an automatic entry, with cells of 18 and edges of 2:
// column 13 % 11 = 2 gives left 38, row 13 / 11 = 1 gives top 20. A number outside the grid yields
// an empty rectangle, which DrawEntry skips.
CRect CColourPopupWnd::GetEntryRect(int nEntry) const
{
    if (nEntry == ENTRY_AUTO)
        return m_rectAuto;
    if (nEntry == ENTRY_OTHER)
        return m_rectOther;
    if (nEntry < 0 || nEntry >= NAMED_COLOUR_COUNT)
        return CRect(0, 0, 0, 0);
    const int left = (nEntry % COLUMNS) * m_cxCell + m_cxEdge;
    const int top = (nEntry / COLUMNS) * m_cyCell + m_cyEdge + m_nGridTop;
    return CRect(left, top, left + m_cxCell, top + m_cyCell);
}

int CColourPopupWnd::HitTest(CPoint point) const
{
    if (!m_strOtherText.IsEmpty() && m_rectOther.PtInRect(point))
        return ENTRY_OTHER;
    if (!m_strAutoText.IsEmpty() && m_rectAuto.PtInRect(point))
        return ENTRY_AUTO;
    for (int i = 0; i < NAMED_COLOUR_COUNT; ++i)
        if (GetEntryRect(i).PtInRect(point))
            return i;
    // The grid has 55 cells but 49 colours, so a point in the last six cells, like one on the
    // margins, hits nothing.
    return ENTRY_NONE;
}

COLORREF CColourPopupWnd::GetEntryColour(int nEntry) const
{
    if (nEntry == ENTRY_AUTO)
        return CLR_AUTOMATIC;
    // ENTRY_OTHER must not get here: it has no colour until the colour dialog answers, and
    // SetHover filters it out.
    return GetNamedColour(nEntry);
}

void CColourPopupWnd::SetHover(int nEntry)
{
    // Leaving all entries keeps the last hover, and staying on one causes no repaint.
    if (nEntry == ENTRY_NONE || nEntry == m_nHover)
        return;
    const int old = m_nHover;
    m_nHover = nEntry;
    if (nEntry != ENTRY_OTHER)
        m_crChosen = GetEntryColour(nEntry);
    if (GetSafeHwnd()) {
        if (old != ENTRY_NONE)
            InvalidateRect(GetEntryRect(old), FALSE);
        InvalidateRect(GetEntryRect(nEntry), FALSE);
    }
}

// The entries form a ring: automatic, the grid from 0 to 48, other colours, and back to automatic;
// absent entries are left out. The arrows continue from the hover or, before there is one, from
// the selected entry.
void CColourPopupWnd::MoveHover(UINT nKey)
{
    const bool hasAuto = !m_strAutoText.IsEmpty(), hasOther = !m_strOtherText.IsEmpty();
    const int last = NAMED_COLOUR_COUNT - 1;
    int from = m_nHover == ENTRY_NONE ? m_nSelected : m_nHover;
    // There is neither hover nor selection, as for an unnamed colour without the other-colours
    // entry: the hover just lands on the first entry.
    if (from == ENTRY_NONE) {
        SetHover(FirstEntry());
        return;
    }
    // The ways out of the grid at its start and its end.
    const int beforeFirst = hasAuto ? int(ENTRY_AUTO) : hasOther ? int(ENTRY_OTHER) : last;
    const int afterLast = hasOther ? int(ENTRY_OTHER) : FirstEntry();
    int to = from;
    switch (nKey) {
    case VK_LEFT:
        if (from == ENTRY_OTHER)
            to = last;
        else if (from == ENTRY_AUTO)
            to = hasOther ? int(ENTRY_OTHER) : last;
        else
            to = from > 0 ? from - 1 : beforeFirst;
        break;
    // Up from the top row leaves the grid: 5 is below 11, so it goes to beforeFirst, while 16 goes
    // to 5.
    case VK_UP:
        if (from == ENTRY_OTHER)
            to = last;
        else if (from == ENTRY_AUTO)
            to = hasOther ? int(ENTRY_OTHER) : last;
        else
            to = from >= COLUMNS ? from - COLUMNS : beforeFirst;
        break;
    case VK_RIGHT:
        if (from == ENTRY_AUTO)
            to = 0;
        else if (from == ENTRY_OTHER)
            to = FirstEntry();
        else
            to = from < last ? from + 1 : afterLast;
        break;
    // Down from 37 reaches 48, the last colour; from 38 it would be 49, past the end, so it goes
    // to afterLast.
    case VK_DOWN:
        if (from == ENTRY_AUTO)
            to = 0;
        else if (from == ENTRY_OTHER)
            to = FirstEntry();
        else
            to = from + COLUMNS <= last ? from + COLUMNS : afterLast;
        break;
    default:
        return;
    }
    SetHover(to);
}

void CColourPopupWnd::DrawEntry(CDC* pDC, int nEntry)
{
    const CRect rect = GetEntryRect(nEntry);
    if (rect.IsRectEmpty())
        return;
    const bool hovered = nEntry == m_nHover;
    // Hover wins over selection: an entry that is both is drawn as hovered only.
    const bool selected = nEntry == m_nSelected && !hovered;
    if (nEntry == ENTRY_AUTO || nEntry == ENTRY_OTHER) {
        pDC->FillSolidRect(&rect, GetToolkitSysColor(COLOR_BTNFACE));
        CRect inner(rect);
        inner.DeflateRect(1, 1);
        pDC->FillSolidRect(&inner, GetToolkitSysColor(selected ? COLOR_3DLIGHT : COLOR_BTNFACE));
        if (hovered)
            pDC->DrawEdge(&inner, BDR_RAISEDINNER, BF_RECT);
        else if (nEntry == m_nSelected)
            pDC->DrawEdge(&inner, BDR_SUNKENOUTER, BF_RECT);
        CFont* old = pDC->SelectObject(GetToolkitFont());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(GetToolkitSysColor(COLOR_BTNTEXT));
        pDC->DrawText(nEntry == ENTRY_AUTO ? m_strAutoText : m_strOtherText, &inner,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(old);
        return;
    }
    CPalette* oldPalette = nullptr;
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) {
        // On palette screens the named colours are matched through this palette, so it is realized
        // before the swatch is drawn.
        oldPalette = pDC->SelectPalette(&m_palette, FALSE);
        pDC->RealizePalette();
    }
    CRect cell(rect);
    pDC->FillSolidRect(&cell, GetToolkitSysColor(selected ? COLOR_BTNHIGHLIGHT : COLOR_INFOBK));
    if (hovered)
        pDC->DrawEdge(&cell, EDGE_RAISED, BF_RECT);
    else if (nEntry == m_nSelected)
        pDC->DrawEdge(&cell, EDGE_SUNKEN, BF_RECT);
    CRect swatch(rect);
    // Leaves room for the raised or sunken edge: with edges of 2, 18 pixels less 3 on each side
    // make a 12 pixel swatch.
    swatch.DeflateRect(m_cxEdge + 1, m_cyEdge + 1);
    const COLORREF c = GetNamedColour(nEntry);
    CBrush brush(c);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(GetToolkitPen(COLOR_BTNSHADOW));
    pDC->Rectangle(&swatch);
    // The old objects go back before the local brush is destroyed; GDI must not delete an object
    // still selected into a device context.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    if (oldPalette)
        pDC->SelectPalette(oldPalette, FALSE);
}

void CColourPopupWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetToolkitSysColor(COLOR_BTNFACE));
    DrawEntry(&dc, ENTRY_AUTO);
    for (int i = 0; i < NAMED_COLOUR_COUNT; ++i)
        DrawEntry(&dc, i);
    DrawEntry(&dc, ENTRY_OTHER);
}

void CColourPopupWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    SetHover(HitTest(point));
    CPopupWnd::OnMouseMove(nFlags, point);
}

void CColourPopupWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int entry = HitTest(point);
    if (entry == ENTRY_NONE) {
        CPopupWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // OnPopupAccept goes by the hover and m_crChosen, not by the point, so these must follow the
    // mouse position first.
    SetHover(entry);
    OnPopupAccept();
}

void CColourPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    MoveHover(nChar);
    CPopupWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CColourPopupWnd::OnKillFocus(CWnd* pNewWnd)
{
    // The colour dialog takes the focus while it is open; the popup waits for it.
    if (m_bInColourDialog)
        return;
    CPopupWnd::OnKillFocus(pNewWnd);
}

void CColourPopupWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (m_bInColourDialog)
        return;
    CPopupWnd::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CColourPopupWnd::OnQueryNewPalette()
{
    Invalidate();
    return TRUE;
}

void CColourPopupWnd::OnPaletteChanged(CWnd* pFocusWnd)
{
    // A change caused by this window is ignored, or its repaint would realize the palette and
    // could bring the message again.
    if (pFocusWnd != this)
        Invalidate();
}

void CColourPopupWnd::OnPopupAccept()
{
    if (m_nHover == ENTRY_OTHER) {
        CWnd* parent = m_pOwnerButton ? m_pOwnerButton->GetParent() : nullptr;
        // The automatic colour is no RGB value, so the dialog then starts from black.
        CColorDialog dlg(m_crInitial == CLR_AUTOMATIC ? 0 : m_crInitial, CC_FULLOPEN | CC_ANYCOLOR, parent);
        dlg.SetCurrentColor(m_crInitial == CLR_AUTOMATIC ? 0 : m_crInitial);
        COLORREF before[CUSTOM_COLOUR_COUNT] = {};
        if (m_pCustomColours) {
            // The dialog edits the caller's array directly, so a copy is needed to tell afterwards
            // whether anything changed.
            std::copy(m_pCustomColours, m_pCustomColours + CUSTOM_COLOUR_COUNT, before);
            dlg.m_cc.lpCustColors = m_pCustomColours;
        }
        // Set around the modal call so that OnKillFocus and OnActivate do not treat the dialog as
        // the user leaving the popup.
        m_bInColourDialog = TRUE;
        const INT_PTR answer = dlg.DoModal();
        m_bInColourDialog = FALSE;
        // Compared before the answer is checked, so custom colours altered in a cancelled dialog
        // count as well.
        if (m_pCustomColours && !std::equal(before, before + CUSTOM_COLOUR_COUNT, m_pCustomColours))
            CustomColoursChanged() = TRUE;
        SetSettingsChangedFlag();  // kept with the preferences
        // Cancelling the colour dialog cancels the popup as a whole; there is no return to the
        // grid.
        if (answer != IDOK) {
            OnPopupCancel();
            return;
        }
        m_crChosen = dlg.GetColor();
    }
    NotifyOwnerAccepted(0, LPARAM(m_crChosen));
    Accept();
}

// ---- Data exchange -------------------------------------------------------------------------------

void DDX_ColourButton(CDataExchange* pDX, int nIDCEdit, CColourButton& button, LPCTSTR lpszHint, LPCTSTR lpszAutoText)
{
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    HWND edit = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDCEdit);
    HWND next = edit ? ::GetWindow(edit, GW_HWNDNEXT) : nullptr;
    if (next)
        button.Create(GetExchangeToolTip(pDX), lpszHint, next, GetProgramCustomColours(), lpszAutoText);
}

void DDX_Colour(CDataExchange* pDX, int nIDCEdit, COLORREF& colour)
{
    if (!pDX || !pDX->m_pDlgWnd)
        return;
    HWND edit = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDCEdit);
    // This cast and the one below succeed only once the controls are subclassed, so
    // DDX_ColourButton has to run earlier in the same exchange; otherwise the colour is neither
    // read nor shown.
    if (!edit || !dynamic_cast<CMyEdit*>(CWnd::FromHandlePermanent(edit)))
        return;
    auto* button = dynamic_cast<CColourButton*>(CWnd::FromHandlePermanent(::GetWindow(edit, GW_HWNDNEXT)));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        colour = button->GetColour();
    else
        button->SetColour(colour);
}

void CTextStyleFlagsCtrls::DoDataExchange(CDataExchange* pDX)
{
    const struct {
        int id;
        WORD bit;
    } boxes[] = {{m_nBoldId, tsf_bold},           {m_nItalicId, tsf_italic},   {m_nUnderlineId, tsf_underline},
                 {m_nSmallCapsId, tsf_smallcaps}, {m_nAllCapsId, tsf_allcaps}, {m_nBiggerId, tsf_bigger},
                 {m_nSmallerId, tsf_smaller}};
    DWORD flags = m_style.m_wFlags;
    for (const auto& box : boxes)
        if (box.id)
            DDX_CheckBit(pDX, box.id, flags, box.bit);
    m_style.m_wFlags = WORD(flags);
    if (m_nColourId) {
        DDX_ColourButton(pDX, m_nColourId, m_colourButton, "This is the text ~colour~.", nullptr);
        DDX_Colour(pDX, m_nColourId, m_style.m_colour);
    }
}

void DDX_TextStyleFlags(CDataExchange* pDX, CTextStyleFlagsCtrls& ctrls, CTextStyleFlags& style)
{
    // Loading fills the working copy before the exchange, saving copies it back afterwards; if the
    // exchange throws while saving, style keeps its old value.
    if (!pDX->m_bSaveAndValidate)
        ctrls.m_style = style;
    ctrls.DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        style = ctrls.m_style;
}
