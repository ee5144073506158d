// The run-time dialog mixin: adding items, reading their values, making and destroying their
// controls, the data exchange, and the changes the owner hears of.
#include "ui/rundlg/DynDataMixin.h"

#include "platform/base/Exceptions.h"
#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include <algorithm>

namespace {

// The index of the checked radio button of the group that starts at the window, -1 for none.
int CheckedRadio(HWND first)
{
    int i = 0;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT), ++i) {
        if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return i;
    }
    return -1;
}

void CheckRadio(HWND first, int nIndex)
{
    int i = 0;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT), ++i) {
        if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        ::SendMessage(h, BM_SETCHECK, i == nIndex ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

DynDataRefLinkMaker& refLinkMaker()
{
    static DynDataRefLinkMaker maker;
    return maker;
}

}  // namespace

DynDataRefLinkMaker SetDynDataRefLinkMaker(DynDataRefLinkMaker maker)
{
    DynDataRefLinkMaker before = std::move(refLinkMaker());
    refLinkMaker() = std::move(maker);
    return before;
}

std::unique_ptr<CDynDataRefLink> MakeDynDataRefLink()
{
    return refLinkMaker() ? refLinkMaker()() : nullptr;
}

// ---- Items --------------------------------------------------------------------------------

CDynDataDlgOrPageMixin::CDynDataDlgOrPageMixin(BOOL bIsPage) : m_bIsPage(bIsPage) {}

CDynDataDlgOrPageMixin::~CDynDataDlgOrPageMixin() = default;

CDynDataDlgOrPageMixinItem& CDynDataDlgOrPageMixin::GetItem(int i) const
{
    if (i < 0 || i >= GetItemCount())
        AfxThrowInvalidArgException();
    return *m_items[size_t(i)];
}

template <class T> T& CDynDataDlgOrPageMixin::ItemAs(int i, int nKind) const
{
    CDynDataDlgOrPageMixinItem& item = GetItem(i);
    auto* typed = dynamic_cast<T*>(&item);
    if (!typed || (nKind >= 0 && item.m_nKind != nKind))
        AfxThrowInvalidArgException();
    return *typed;
}

int CDynDataDlgOrPageMixin::AddItem(std::unique_ptr<CDynDataDlgOrPageMixinItem> item, LPCTSTR lpszLabel,
                                    LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup)
{
    item->m_strLabel = lpszLabel ? lpszLabel : "";
    item->m_strHelp = lpszHelp ? lpszHelp : "";
    item->m_dwFlags = dwFlags;
    item->m_strGroupCaption = lpszGroup ? lpszGroup : "";
    m_items.push_back(std::move(item));
    return GetItemCount() - 1;
}

int CDynDataDlgOrPageMixin::AddTextItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                        LPCTSTR lpszValue, int nWidthChars, int nMinLength, int nMaxLength)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinTextItem>();
    item->m_strValue = lpszValue ? lpszValue : "";
    item->m_nWidthChars = nWidthChars;
    item->m_nMinLength = nMinLength;
    item->m_nMaxLength = nMaxLength;
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddMultiTextItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                             LPCTSTR lpszValue, int nWidthChars, int nVisibleLines, int nMaxLineLength,
                                             int nMaxLines)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinMultiTextItem>();
    item->m_strValue = lpszValue ? lpszValue : "";
    item->m_nWidthChars = nWidthChars;
    item->m_nVisibleLines = nVisibleLines;
    item->m_nMaxLength = nMaxLineLength;
    item->m_nMaxLines = nMaxLines;
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddIntItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                       int nValue, int nMin, int nMax)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinIntItem>();
    item->m_nValue = nValue;
    item->m_nMin = nMin;
    item->m_nMax = nMax;
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddDateItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                        const CDateYMD& date)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinDateItem>();
    item->m_value = date;
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddCurrencyItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                            const CCurrencyAmount& value)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinCurrencyItem>();
    item->m_value = value;
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddBOOLItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                        int nValue, LPCTSTR lpszFirst, LPCTSTR lpszSecond, LPCTSTR lpszThird)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinBOOLItem>();
    item->m_nValue = nValue;
    item->m_strChoice[0] = lpszFirst ? lpszFirst : "No";
    item->m_strChoice[1] = lpszSecond ? lpszSecond : "Yes";
    item->m_strChoice[2] = lpszThird ? lpszThird : "Unknown";
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddPushButtonItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup)
{
    return AddItem(std::make_unique<CDynDataDlgOrPageMixinPushButtonItem>(), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddRefItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                       DWORD dwEntry, int nLinkOption, CReg* pReg, int nKey, LPCTSTR lpszIndexName)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        auto* ref = dynamic_cast<CDynDataDlgOrPageMixinRefItem*>(m_items[size_t(i)].get());
        if (ref && ref->m_pReg == pReg && ref->m_nKey == nKey) {
            // One required request makes the shared item required.
            if (!(dwFlags & DYN_OPTIONAL))
                ref->m_dwFlags &= ~DWORD(DYN_OPTIONAL);
            return i;
        }
    }
    auto item = std::make_unique<CDynDataDlgOrPageMixinRefItem>();
    item->m_dwEntry = dwEntry;
    item->m_nLinkOption = nLinkOption;
    item->m_pReg = pReg;
    item->m_nKey = nKey;
    item->m_strIndexName = lpszIndexName ? lpszIndexName : "";
    return AddItem(std::move(item), lpszLabel, lpszHelp, dwFlags, lpszGroup);
}

namespace {

void FillSelectItem(CDynDataDlgOrPageMixinSelectItem& item, const CStringArray& choices, const CStringArray* pValues,
                    int nWidthChars, const CStringArray* pOtherTexts, int nOtherEditWidthChars, LPCTSTR lpszOtherHelp)
{
    item.m_choices.Copy(choices);
    item.m_values.Copy(pValues ? *pValues : choices);
    item.m_nWidthChars = nWidthChars;
    if (pOtherTexts) {
        // Other texts: chosen by index, in a combo, with the other-edit beside it.
        item.m_dwFlags = (item.m_dwFlags | DYN_CHOICE_BY_INDEX) & ~DWORD(DYN_CHOICE_RADIO);
        item.m_otherTexts.Copy(*pOtherTexts);
        item.m_bHasOtherEdit = TRUE;
        item.m_nOtherEditWidthChars = nOtherEditWidthChars;
        item.m_strOtherEditHelp = lpszOtherHelp ? lpszOtherHelp : "";
    }
}

}  // namespace

int CDynDataDlgOrPageMixin::AddSelectItem(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                          const CStringArray& choices, const CStringArray* pValues, LPCTSTR lpszValue,
                                          int nWidthChars, const CStringArray* pOtherTexts, int nOtherEditWidthChars,
                                          LPCTSTR lpszOtherEditHelp)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinSelectItem>();
    item->m_dwFlags = dwFlags;
    FillSelectItem(*item, choices, pValues, nWidthChars, pOtherTexts, nOtherEditWidthChars, lpszOtherEditHelp);
    item->m_strValue = lpszValue ? lpszValue : "";
    const DWORD flags = item->m_dwFlags;
    return AddItem(std::move(item), lpszLabel, lpszHelp, flags, lpszGroup);
}

int CDynDataDlgOrPageMixin::AddSelectItemByIndex(LPCTSTR lpszLabel, LPCTSTR lpszHelp, DWORD dwFlags, LPCTSTR lpszGroup,
                                                 const CStringArray& choices, const CStringArray* pValues,
                                                 int nSelected, int nWidthChars, const CStringArray* pOtherTexts,
                                                 int nOtherEditWidthChars, LPCTSTR lpszOtherEditHelp)
{
    auto item = std::make_unique<CDynDataDlgOrPageMixinSelectItem>();
    item->m_dwFlags = dwFlags | DYN_CHOICE_BY_INDEX;
    FillSelectItem(*item, choices, pValues, nWidthChars, pOtherTexts, nOtherEditWidthChars, lpszOtherEditHelp);
    item->m_nSelected = nSelected;
    const DWORD flags = item->m_dwFlags;
    return AddItem(std::move(item), lpszLabel, lpszHelp, flags, lpszGroup);
}

// ---- Results ------------------------------------------------------------------------------

CString CDynDataDlgOrPageMixin::GetTextValue(int i) const
{
    return ItemAs<CDynDataDlgOrPageMixinTextItem>(i, -1).m_strValue;
}

int CDynDataDlgOrPageMixin::GetIntValue(int i) const
{
    return ItemAs<CDynDataDlgOrPageMixinIntItem>(i, dynInt).m_nValue;
}

CDateYMD CDynDataDlgOrPageMixin::GetDateValue(int i) const
{
    return ItemAs<CDynDataDlgOrPageMixinDateItem>(i, dynDate).m_value;
}

CCurrencyAmount CDynDataDlgOrPageMixin::GetCurrencyValue(int i) const
{
    return ItemAs<CDynDataDlgOrPageMixinCurrencyItem>(i, dynCurrency).m_value;
}

DWORD CDynDataDlgOrPageMixin::GetBOOLValue(int i) const
{
    CDynDataDlgOrPageMixinItem& item = GetItem(i);
    if (auto* ref = dynamic_cast<CDynDataDlgOrPageMixinRefItem*>(&item))
        return ref->m_dwEntry;
    return DWORD(ItemAs<CDynDataDlgOrPageMixinBOOLItem>(i, dynBOOL).m_nValue);
}

CString CDynDataDlgOrPageMixin::GetSelectValue(int i) const
{
    return ItemAs<CDynDataDlgOrPageMixinSelectItem>(i, dynSelect).m_strValue;
}

// ---- The controls while shown -------------------------------------------------------------

int CDynDataDlgOrPageMixin::GetBOOLState(int i)
{
    auto& item = ItemAs<CDynDataDlgOrPageMixinBOOLItem>(i, dynBOOL);
    HWND first = m_pOwnerWnd ? ::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), int(item.m_nFirstID)) : nullptr;
    if (!first)
        return item.m_nValue;
    if (item.m_dwFlags & DYN_YESNO_RADIO)
        return CheckedRadio(first);
    return int(::SendMessage(first, BM_GETCHECK, 0, 0));
}

void CDynDataDlgOrPageMixin::SetBOOLState(int i, int nValue)
{
    CSuppress suppress(*this);
    auto& item = ItemAs<CDynDataDlgOrPageMixinBOOLItem>(i, dynBOOL);
    HWND first = m_pOwnerWnd ? ::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), int(item.m_nFirstID)) : nullptr;
    if (!first)
        return;
    if (!(item.m_dwFlags & DYN_YESNO_RADIO)) {
        ::SendMessage(first, BM_SETCHECK, WPARAM(nValue), 0);
        return;
    }
    CheckRadio(first, nValue);
}

CString CDynDataDlgOrPageMixin::GetSelectState(int i)
{
    auto& item = ItemAs<CDynDataDlgOrPageMixinSelectItem>(i, dynSelect);
    if (!m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return item.m_strValue;
    if (item.IsRadio()) {
        const int index = CheckedRadio(::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), int(item.m_nFirstRadioID)));
        return index >= 0 && index < item.m_values.GetSize() ? item.m_values[index] : CString();
    }
    if (!item.IsByIndex())
        return GetTrimmedWindowText(&item.m_combo);
    const int sel = item.m_combo.GetCurSel();
    if (sel < 0)
        return CString();
    if (sel == int(item.m_choices.GetSize()) - 1 && item.m_bHasOtherEdit)
        return GetTrimmedWindowText(CWnd::FromHandle(item.GetOtherEdit()));
    return sel < item.m_values.GetSize() ? item.m_values[sel] : CString();
}

void CDynDataDlgOrPageMixin::SetSelectState(int i, LPCTSTR lpszText)
{
    CSuppress suppress(*this);
    auto& item = ItemAs<CDynDataDlgOrPageMixinSelectItem>(i, dynSelect);
    const CString text = lpszText ? lpszText : "";
    const int found = FindStringInArray(item.m_choices, text, FALSE);
    if (!m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return;
    if (item.IsRadio()) {
        CheckRadio(::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), int(item.m_nFirstRadioID)), std::max(0, found));
        return;
    }
    if (!item.IsByIndex()) {
        item.m_combo.SetWindowText(text);
        return;
    }
    const int last = int(item.m_choices.GetSize()) - 1;
    if (found < 0 && item.m_bHasOtherEdit) {
        item.m_combo.SetCurSel(last);
        item.ShowOtherText(last, &text);
    } else {
        item.m_combo.SetCurSel(found);
        item.ShowOtherText(found, nullptr);
    }
}

void CDynDataDlgOrPageMixin::SetTextState(int i, LPCTSTR lpszText)
{
    CSuppress suppress(*this);
    auto& item = ItemAs<CDynDataDlgOrPageMixinTextItem>(i, -1);
    if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd())
        m_pOwnerWnd->SetDlgItemText(int(item.m_nEditID), lpszText ? lpszText : "");
}

// ---- Making and destroying the controls ---------------------------------------------------

CSize CDynDataDlgOrPageMixin::GetPrototypeSize(UINT nPrototype) const
{
    const int i = m_prototypes.FindControlIndex(nPrototype);
    return i < 0 ? CSize(0, 0) : m_prototypes.GetControl(i).m_rect.Size();
}

int CDynDataDlgOrPageMixin::GetTextWidth(LPCTSTR lpszText) const
{
    if (!lpszText || !*lpszText || !m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return 0;
    CClientDC dc(m_pOwnerWnd);
    CFont* old = dc.SelectObject(m_pFont);
    const int cx = int(dc.GetTextExtent(lpszText).cx);
    dc.SelectObject(old);
    return cx;
}

HWND CDynDataDlgOrPageMixin::CreateFromPrototype(UINT nPrototype, DWORD dwExtraStyle, LPCTSTR lpszText,
                                                 const CRect& rect, HWND& hInsertAfter, DWORD dwRemoveStyle)
{
    const int i = m_prototypes.FindControlIndex(nPrototype);
    if (i < 0 || !m_pOwnerWnd)
        return nullptr;
    const CDlgTemplate::CControlTemplate& p = m_prototypes.GetControl(i);
    CWnd wnd;
    const DWORD style = (p.m_dwStyle & ~dwRemoveStyle) | dwExtraStyle | WS_CHILD;
    if (!wnd.CreateEx(p.m_dwExStyle, p.m_strClass, lpszText, style, rect, m_pOwnerWnd, m_nNextID))
        return nullptr;
    ++m_nNextID;
    HWND h = wnd.Detach();
    ::SendMessage(h, WM_SETFONT, WPARAM(m_pFont ? m_pFont->m_hObject : nullptr), FALSE);
    ::SetWindowPos(h, hInsertAfter ? hInsertAfter : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    hInsertAfter = h;
    return h;
}

HWND CDynDataDlgOrPageMixin::CreateFromPrototype(CDynDataDlgOrPageMixinItem& item, UINT nPrototype, DWORD dwExtraStyle,
                                                 LPCTSTR lpszText, const CRect& rect, HWND& hInsertAfter,
                                                 DWORD dwRemoveStyle)
{
    HWND h = CreateFromPrototype(nPrototype, dwExtraStyle, lpszText, rect, hInsertAfter, dwRemoveStyle);
    if (h)
        item.m_windows.Add(h);
    return h;
}

BOOL CDynDataDlgOrPageMixin::CreateItemControls()
{
    if (m_items.empty() || !m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd())
        return FALSE;
    if (!m_prototypes.LoadFromResource(m_pOwnerWnd, IDD_DYN_DATA))
        return FALSE;
    // A window made from the prototype dialog keeps only its OK and Cancel.
    for (int i = 0; i < m_prototypes.GetControlCount(); ++i) {
        const UINT id = m_prototypes.GetControl(i).m_nID;
        if (id == IDOK || id == IDCANCEL)
            continue;
        if (CWnd* w = m_pOwnerWnd->GetDlgItem(int(id)))
            w->DestroyWindow();
    }
    m_nNextID = IDC_DYN_FIRST_ITEM_CONTROL;
    m_pFont = CFont::FromHandle(reinterpret_cast<HFONT>(m_pOwnerWnd->SendMessage(WM_GETFONT)));
    if (!m_pFont || !m_pFont->m_hObject)
        m_pFont = GetToolkitFont();
    {
        CClientDC dc(m_pOwnerWnd);
        CFont* old = dc.SelectObject(m_pFont);
        dc.GetTextMetrics(&m_tm);
        dc.SelectObject(old);
    }
    HWND after = nullptr;
    for (size_t i = 0; i < m_items.size(); ++i) {
        HWND before = after;
        if (!m_items[i]->CreateControls(m_pToolTip, this, after)) {
            for (size_t k = i + 1; k-- > 0;)
                m_items[k]->DestroyControls(m_pToolTip);
            return FALSE;
        }
        if (m_items[i]->m_windows.GetSize() == 0)
            after = before;
    }
    m_bLaidOut = FALSE;
    return TRUE;
}

void CDynDataDlgOrPageMixin::DestroyItemControls()
{
    for (auto& item : m_items)
        item->DestroyControls(m_pToolTip);
    HWND buttons[2] = {nullptr, nullptr};
    if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd()) {
        buttons[0] = ::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), IDOK);
        buttons[1] = ::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), IDCANCEL);
    }
    if (m_okButton.GetSafeHwnd())
        m_okButton.UnsubclassWindow();
    if (m_cancelButton.GetSafeHwnd())
        m_cancelButton.UnsubclassWindow();
    for (HWND h : buttons)
        if (h)
            ::DestroyWindow(h);
    m_groupBoxes.DestroyWindows();
    m_vertSepOrigins.clear();
    m_vertSepLengths.clear();
    m_horzSepOrigins.clear();
    m_horzSepLengths.clear();
    m_bButtonsPending = TRUE;
    m_bLaidOut = FALSE;
}

// ---- Exchange and changes -----------------------------------------------------------------

void CDynDataDlgOrPageMixin::DoItemDataExchange(CDataExchange* pDX)
{
    for (auto& item : m_items)
        item->DoDataExchange(pDX);
    if (m_bButtonsPending && m_pOwnerWnd) {
        if (m_pOwnerWnd->GetDlgItem(IDOK) && !m_okButton.GetSafeHwnd())
            DDX_Control(pDX, IDOK, m_okButton);
        if (m_pOwnerWnd->GetDlgItem(IDCANCEL) && !m_cancelButton.GetSafeHwnd())
            DDX_Control(pDX, IDCANCEL, m_cancelButton);
        m_bButtonsPending = FALSE;
    }
}

int CDynDataDlgOrPageMixin::FindChangedItem(UINT nCode, UINT nID) const
{
    if (!m_pOwnerWnd)
        return -1;
    HWND h = ::GetDlgItem(m_pOwnerWnd->GetSafeHwnd(), int(nID));
    if (!h)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_windows.Find(h) >= 0 && m_items[i]->IsChangeNotification(nCode, nID))
            return int(i);
    return -1;
}

void CDynDataDlgOrPageMixin::CheckForChange(WPARAM wParam, LPARAM lParam)
{
    if (m_nSuppressNotify > 0 || !m_pOwnerWnd)
        return;
    const int i = FindChangedItem(HIWORD(wParam), LOWORD(wParam));
    if (i < 0)
        return;
    CDynDataDlgOrPageMixinItem& item = *m_items[size_t(i)];
    if (item.m_bChangePending)
        return;
    item.m_bChangePending = TRUE;
    item.OnChange(WM_COMMAND, wParam, lParam);
    m_pOwnerWnd->PostMessage(WM_DYN_ITEM_CHANGED);
}

void CDynDataDlgOrPageMixin::OnItemsChanged()
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_bChangePending) {
            m_items[i]->m_bChangePending = FALSE;
            OnMixinItemChanged(int(i));
        }
}

void CDynDataDlgOrPageMixin::UpdateLinkButtonStates()
{
    for (auto& item : m_items)
        if (auto* ref = dynamic_cast<CDynDataDlgOrPageMixinRefItem*>(item.get()); ref && ref->m_pLink)
            ref->m_pLink->UpdateButtonStates();
}

void CDynDataDlgOrPageMixin::PaintSeparators(CDC* pDC)
{
    for (auto& item : m_items)
        if (auto* ref = dynamic_cast<CDynDataDlgOrPageMixinRefItem*>(item.get()); ref && ref->m_pLink)
            ref->m_pLink->PaintDecoration(pDC);
    CBrush* shadow = GetToolkitBrush(COLOR_BTNSHADOW);
    CBrush* light = GetToolkitBrush(COLOR_3DHILIGHT);
    if (!shadow || !light)
        return;
    for (size_t i = 0; i < m_vertSepOrigins.size(); ++i) {
        const CPoint o = m_vertSepOrigins[i];
        const int len = m_vertSepLengths[i];
        const CRect a(o.x, o.y, o.x + 1, o.y + len), b(o.x + 1, o.y, o.x + 2, o.y + len);
        pDC->FillRect(&a, shadow);
        pDC->FillRect(&b, light);
    }
    for (size_t i = 0; i < m_horzSepOrigins.size(); ++i) {
        const CPoint o = m_horzSepOrigins[i];
        const int len = m_horzSepLengths[i];
        const CRect a(o.x, o.y, o.x + len, o.y + 1), b(o.x, o.y + 1, o.x + len, o.y + 2);
        pDC->FillRect(&a, shadow);
        pDC->FillRect(&b, light);
    }
}
