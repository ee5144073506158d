// The toolkit's edit box: colours, drag and drop, mouse, inline completion; then the preview
// edit, the thin static and spin subclasses and the two dialog mixins.
#include "ui/controls/MyEdit.h"

#include "platform/gdi/DC.h"
#include "platform/window/WinApp.h"

#include "foundation/AutocompleteData.h"
#include "foundation/CharTables.h"
#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/GetTextDlg.h"
#include "ui/ImageWnd.h"
#include "ui/controls/MyMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The byte length of the UTF-8 character that starts at the byte.
int CharBytes(const CString& text, int at)
{
    const unsigned char c = static_cast<unsigned char>(text[at]);
    int n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, text.GetLength() - at);
}

}  // namespace

IMPLEMENT_DYNCREATE(CMyEdit, CEdit)

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_MESSAGE(WM_SETTEXT, &CMyEdit::OnSetText)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CMyEdit::OnChange)
END_MESSAGE_MAP()

CMyEdit::CMyEdit() : m_crBackground(GetToolkitSysColor(COLOR_WINDOW)), m_crText(GetToolkitSysColor(COLOR_WINDOWTEXT)) {}

CMyEdit::~CMyEdit()
{
    if (m_bOwnsBrush)
        delete m_pBrush;
}

// ---- Colours -----------------------------------------------------------------------------------

COLORREF CMyEdit::SetBackgroundColour(COLORREF colour)
{
    const COLORREF old = m_crBackground;
    m_crBackground = colour;
    if (!m_pBrush) {
        m_pBrush = new CBrush;
        m_bOwnsBrush = TRUE;
    } else {
        m_pBrush->DeleteObject();
    }
    m_pBrush->CreateSolidBrush(colour);
    m_bOwnColours = TRUE;
    if (GetSafeHwnd())
        Invalidate();
    return old;
}

COLORREF CMyEdit::SetTextColour(COLORREF colour)
{
    if (!m_pBrush)
        SetBackgroundColour(m_crBackground);
    const COLORREF old = m_crText;
    m_crText = colour;
    m_bOwnColours = TRUE;
    if (GetSafeHwnd())
        Invalidate();
    return old;
}

HBRUSH CMyEdit::CtlColor(CDC* pDC, UINT)
{
    if (!m_bOwnColours || !m_pBrush || !pDC)
        return nullptr;
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBackground);
    return static_cast<HBRUSH>(*m_pBrush);
}

// ---- Texts -------------------------------------------------------------------------------------

void CMyEdit::SetWordList(CAutocompleteData* pWordList, BOOL bCollectOnLeave)
{
    m_pWordList = pWordList;
    m_pWordList2 = nullptr;
    m_bCollectOnLeave = bCollectOnLeave;
}

BOOL CMyEdit::GetText(CString* pText) const
{
    if (!GetSafeHwnd())
        return FALSE;
    if (!pText)
        return TRUE;
    if (GetStyle() & ES_MULTILINE)
        *pText = reinterpret_cast<LPCTSTR>(SendMessage(EM_GETHANDLE));
    else
        GetWindowText(*pText);
    return TRUE;
}

BOOL CMyEdit::GetSelection(CString* pSelected, CString* pBefore, CString* pAfter, int* pStart, int* pEnd) const
{
    CString text;
    if (!GetText(&text))
        return FALSE;
    int start = 0, end = 0;
    CEdit::GetSel(start, end);
    start = std::clamp(start, 0, text.GetLength());
    end = std::clamp(end, start, text.GetLength());
    if (pSelected)
        *pSelected = text.Mid(start, end - start);
    if (pBefore)
        *pBefore = text.Left(start);
    if (pAfter)
        *pAfter = text.Mid(end);
    if (pStart)
        *pStart = start;
    if (pEnd)
        *pEnd = end;
    return start < end;
}

LRESULT CMyEdit::OnSetText(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (m_bNotifyOnSetText)
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), LPARAM(m_hWnd));
    return result;
}

// ---- Drag and drop -----------------------------------------------------------------------------

int CMyEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    return RegisterDropTarget(this) ? 0 : -1;
}

void CMyEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    RegisterDropTarget(this);
}

BOOL CMyEdit::AcceptsDrops()
{
    return GetSafeHwnd() && IsWindowEnabled() && !(GetStyle() & ES_READONLY);
}

BOOL CMyEdit::HasData()
{
    CString text;
    if (GetSelection(nullptr, nullptr, nullptr, nullptr, nullptr))
        return TRUE;
    return GetText(&text) && !text.IsEmpty();
}

BOOL CMyEdit::PutData(CDragData& data)
{
    CString selected;
    if (!GetSelection(&selected, nullptr, nullptr, nullptr, nullptr) && !GetText(&selected))
        return FALSE;
    data.m_strKind.Empty();
    data.m_strText = selected;
    return !selected.IsEmpty();
}

BOOL CMyEdit::CanAccept(const CDragData& data)
{
    return !data.m_strText.IsEmpty();
}

BOOL CMyEdit::Insert(const CDragData& data, CPoint, DWORD)
{
    if (data.m_strText.IsEmpty())
        return FALSE;
    InsertText(&data.m_strText);
    return TRUE;
}

void CMyEdit::InsertText(const CString* pText)
{
    const BOOL hadSelection = GetSelection(nullptr, nullptr, nullptr, nullptr, nullptr);
    OnBeforeInsert(hadSelection);
    if (hadSelection || pText)
        ReplaceSel(pText ? *pText : CString(), TRUE);
    else
        SetWindowText("");
}

void CMyEdit::DeleteMovedData()
{
    InsertText(nullptr);
}

DWORD CMyEdit::GetAllowedEffects()
{
    if (GetSafeHwnd() && (GetStyle() & ES_PASSWORD))
        return DROPEFFECT_NONE;
    return CDragDropHelper::GetAllowedEffects();
}

void CMyEdit::OnBeforeInsert(BOOL) {}

CMyMenu* CMyEdit::GetContextMenu(CMyMenu&, UINT)
{
    return nullptr;
}

CWnd* CMyEdit::GetNotifyWnd()
{
    return GetParent();
}

// ---- Mouse -------------------------------------------------------------------------------------

void CMyEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_SHIFT)) {
        CEdit::OnLButtonDown(nFlags, point);
        return;
    }
    // Shift and drag takes the text away; the click itself does not change the selection.
    SetFocus();
    m_ptDragStart = point;
    m_bDragPending = TRUE;
}

void CMyEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsDragging()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        OnDragButtonUp(screen, (nFlags & MK_CONTROL) != 0);
        return;
    }
    if (nFlags & MK_SHIFT)
        m_bDragPending = FALSE;
    CEdit::OnLButtonUp(nFlags, point);
}

void CMyEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragPending && std::abs(point.x - m_ptDragStart.x) + std::abs(point.y - m_ptDragStart.y) > 10) {
        m_bDragPending = FALSE;
        if (GetAllowedEffects() != DROPEFFECT_NONE && StartDrag())
            return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

void CMyEdit::OnCancelMode()
{
    m_bDragPending = FALSE;
    CancelDrag();
    CEdit::OnCancelMode();
}

void CMyEdit::OnRButtonDown(UINT nFlags, CPoint point)
{
    CMyPopupMenu menu;
    CMyMenu* chosen = GetContextMenu(menu, nFlags);
    if (!chosen) {
        CEdit::OnRButtonDown(nFlags, point);
        return;
    }
    CWnd* owner = GetNotifyWnd();
    CPoint screen = point;
    ClientToScreen(&screen);
    chosen->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : this);
}

void CMyEdit::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_lpszEditorTitle) {
        CEdit::OnLButtonDblClk(nFlags, point);
        return;
    }
    CMultilineTextEditDlg dlg(m_lpszEditorTitle, this);
    dlg.m_pFont = GetFont();
    GetText(&dlg.m_strText);
    if (dlg.DoModal() == IDOK)
        SetWindowText(dlg.m_strText);
}

// ---- Focus -------------------------------------------------------------------------------------

void CMyEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    if (m_bNoSelectionOnFocus) {
        SendMessage(EM_SETSEL, WPARAM(-1), -1);
        SendMessage(EM_SCROLLCARET);
    }
}

void CMyEdit::OnKillFocus(CWnd* pNewWnd)
{
    if (m_pWordList && m_bCollectOnLeave) {
        CString text;
        GetWindowText(text);
        m_pWordList->AddWordsFromText(text);
    }
    CEdit::OnKillFocus(pNewWnd);
}

// ---- Completion --------------------------------------------------------------------------------

CAutocompleteData* CMyEdit::GetCompletionSource() const
{
    return m_pWordList ? m_pWordList : m_pWordList2;
}

BOOL CMyEdit::OnChange()
{
    OnTextChanged();
    if (m_bSuppressCompletion) {
        m_bSuppressCompletion = FALSE;
        return FALSE;
    }
    if (!m_bCompleting && CAutocompleteData::s_bInlineCompletion && GetCompletionSource())
        CompleteWord();
    return FALSE;  // the parent hears of the change too
}

void CMyEdit::CompleteWord()
{
    CString text;
    int start = 0, end = 0;
    GetSelection(nullptr, nullptr, nullptr, &start, &end);
    if (!GetText(&text))
        return;
    const int caret = end;
    if (caret <= 0 || (caret < text.GetLength() && CAutocompleteData::IsWordChar(text[caret])))
        return;
    int from = caret;
    while (from > 0 && CAutocompleteData::IsWordChar(text[from - 1]))
        --from;
    const CString word = text.Mid(from, caret - from);
    CString completion;
    if (word.IsEmpty() || !GetCompletionSource()->FindCompletion(word, completion))
        return;
    const CString rebuilt = text.Left(from) + completion + text.Mid(caret);
    m_bCompleting = TRUE;
    SetWindowText(rebuilt);
    SendMessage(EM_SETSEL, WPARAM(caret), LPARAM(from + completion.GetLength()));
    SendMessage(EM_SCROLLCARET);
    m_bCompleting = FALSE;
    m_bCompletionShown = TRUE;
}

void CMyEdit::DropSuggestion()
{
    m_bSuppressCompletion = TRUE;
    m_bCompleting = TRUE;
    ReplaceSel("", TRUE);
    m_bCompleting = FALSE;
    m_bSuppressCompletion = FALSE;
    m_bCompletionShown = FALSE;
}

void CMyEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_bKeyConsumed = FALSE;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (nChar == VK_CANCEL || nChar == VK_BACK || nChar == VK_ESCAPE || nChar == VK_DELETE) {
        m_bCompletionShown = FALSE;
        m_bSuppressCompletion = TRUE;
    } else if (nChar == 'A' && ctrl && m_pWordList) {
        CString selected;
        GetSelection(&selected, nullptr, nullptr, nullptr, nullptr);
        m_pWordList->AddWordsFromText(selected);
        m_bKeyConsumed = TRUE;
        return;
    } else if (m_bCompletionShown) {
        CString selected;
        int start = 0, end = 0;
        if (!GetSelection(&selected, nullptr, nullptr, &start, &end)) {
            m_bCompletionShown = FALSE;
        } else if (nChar == VK_SPACE) {
            // Space takes the suggestion; Ctrl+Space drops it.
            m_bCompletionShown = FALSE;
            m_bSuppressCompletion = TRUE;
            ReplaceSel(ctrl ? CString(" ") : selected + " ", TRUE);
            m_bKeyConsumed = TRUE;
            return;
        } else if (nChar == VK_END) {
            m_bCompletionShown = FALSE;
            SendMessage(EM_SETSEL, WPARAM(end), LPARAM(end));
            m_bKeyConsumed = TRUE;
            return;
        } else if (nChar == VK_LEFT || nChar == VK_RIGHT) {
            m_bCompletionShown = FALSE;
            SendMessage(EM_SETSEL, WPARAM(end), LPARAM(end));
        }
        // Typed characters are judged in OnChar, by the character itself.
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMyEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bKeyConsumed)
        return;
    if (m_bCompletionShown && nChar >= 32) {
        CString selected;
        int start = 0, end = 0;
        if (GetSelection(&selected, nullptr, nullptr, &start, &end)) {
            std::string typed;
            Utf8::Append(typed, nChar);
            const CString ch(typed.c_str());
            const int first = CharBytes(selected, 0);
            if (selected.Left(first).CompareNoCase(ch) == 0) {
                // The next letter of the suggestion: keep the rest suggested.
                SendMessage(EM_SETSEL, WPARAM(start + first), LPARAM(end));
                if (start + first >= end)
                    m_bCompletionShown = FALSE;
            } else {
                m_bCompletionShown = FALSE;
                ReplaceSel(ch, TRUE);
            }
            return;
        }
        m_bCompletionShown = FALSE;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CMyEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bKeyConsumed) {
        m_bKeyConsumed = FALSE;
        return;
    }
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CMyEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        m_bCompletionShown && GetSelection(nullptr, nullptr, nullptr, nullptr, nullptr)) {
        // Esc takes the suggestion away and leaves the dialog open.
        DropSuggestion();
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CMyEdit::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}

// ---- CMyEditWithImagePreview ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyEditWithImagePreview, CMyEdit)

void CMyEditWithImagePreview::UpdatePreview(BOOL bForce)
{
    if (!m_pPreview || !m_pPreview->GetSafeHwnd())
        return;
    CString name;
    GetWindowText(name);
    const bool changed = bForce || name != m_strLastName || m_crPreviewBackground != m_crLastColour ||
                         std::fabs(m_dScale - m_dLastScale) > 0.005 || m_bOption != m_bLastOption;
    if (!changed)
        return;
    m_strLastName = name;
    m_crLastColour = m_crPreviewBackground;
    m_dLastScale = m_dScale;
    m_bLastOption = m_bOption;
    m_pPreview->SetPicture(name, m_crPreviewBackground == CLR_AUTOMATIC ? CLR_NONE : m_crPreviewBackground, m_dScale,
                           m_bOption ? 1 : 0);
}

// ---- Statics and spin buttons --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMyStatic, CStatic)

void CMyStatic::PostNcDestroy()
{
    CStatic::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}

IMPLEMENT_DYNCREATE(CMySpinButtonCtrl, CSpinButtonCtrl)

void CMySpinButtonCtrl::PostNcDestroy()
{
    CSpinButtonCtrl::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}

// ---- Mixins --------------------------------------------------------------------------------------

CIconControlMixin::~CIconControlMixin()
{
    // System icons (no module) are shared and never destroyed.
    if (m_hIcon && m_hIconModule)
        ::DestroyIcon(m_hIcon);
}

void CIconControlMixin::SetIcon(int nControlId, UINT nIconId)
{
    m_nIconControlId = nControlId;
    m_hIconModule = AfxGetResourceHandle();
    m_nIconId = nIconId & 0xFFFF;
}

void CIconControlMixin::SetIconFromModule(int nControlId, HINSTANCE hModule, UINT_PTR nIconId)
{
    m_nIconControlId = nControlId;
    m_hIconModule = hModule;
    m_nIconId = nIconId;
}

void CIconControlMixin::ShowIcon()
{
    CWnd* control = m_nIconControlId && m_pIconDialog ? m_pIconDialog->GetDlgItem(m_nIconControlId) : nullptr;
    if (!control)
        return;
    if (m_hIcon && m_hIconModule)
        ::DestroyIcon(m_hIcon);
    m_hIcon = ::LoadIcon(m_hIconModule, reinterpret_cast<LPCTSTR>(m_nIconId));
    control->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon));
}

HBRUSH CGreyEditControlsMixin::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if ((nCtlColor != CTLCOLOR_MSGBOX && nCtlColor != CTLCOLOR_EDIT) || !pWnd || !pDC)
        return nullptr;
    const UINT id = UINT(pWnd->GetDlgCtrlID());
    bool listed = false;
    for (int i = 0; i < m_greyEditIds.GetSize() && !listed; ++i)
        listed = m_greyEditIds[i] == id;
    if (!listed)
        return nullptr;
    COLORREF text = GetToolkitSysColor(COLOR_WINDOWTEXT), back = GetToolkitSysColor(COLOR_BTNFACE);
    CBrush* brush = GetToolkitBrush(COLOR_BTNFACE);
    AdjustGreyColours(int(id), text, back, brush);
    pDC->SetTextColor(text);
    pDC->SetBkColor(back);
    return brush ? static_cast<HBRUSH>(*brush) : nullptr;
}

void CGreyEditControlsMixin::AdjustGreyColours(int, COLORREF&, COLORREF&, CBrush*&) {}
