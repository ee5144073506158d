// The link group: its buttons, showing a record, the exchange and tips, the popup list, the
// clear, details and new actions, and the frame with its connector curves.
#include "registers/window/RefCtrls.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/window/WindowUtil.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/RegIndexRows.h"
#include "registers/window/EntDlgOrPageMixin.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/RegIndexPopup.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"
#include "ui/controls/RadioGroups.h"

#include <algorithm>

namespace {
// The toolkit strip's pictures of a list, and its transparent colour.
constexpr int kStrip = 1351;
constexpr COLORREF kStripMask = RGB(255, 0, 255);
constexpr int kCellWidth = 16, kCellHeight = 15;

// The list is a static inside the function, so it is made on the first call and is ready for a
// group constructed before main runs. The pointers in it are not owned: a group's constructor adds
// it and its destructor takes it out.
std::vector<CRefCtrls*>& LiveGroups()
{
    static std::vector<CRefCtrls*> groups;
    return groups;
}

// Plain A to Z only, in either case. Digits, accented letters and the space are refused, so in the
// OnChar handlers they go on to the base button instead of opening the popup.
BOOL IsLetter(UINT nChar)
{
    return (nChar >= 'A' && nChar <= 'Z') || (nChar >= 'a' && nChar <= 'z');
}

CString SingularName(CReg* pReg)
{
    return pReg && pReg->GetConfig() ? ExpandTerms(pReg->GetConfig()->m_strSingularName) : CString();
}

// A list as the user knows it: the index's title ("vets"), else the records it lists ("contacts"),
// never the key the program finds it by.
CString ListTitle(const CRegIndex* pIndex)
{
    // Null is a normal argument here: a group whose index name was left empty has no list, and its
    // message is then built with an empty name.
    if (!pIndex)
        return CString();
    if (!pIndex->GetTitle().IsEmpty())
        return ExpandTerms(pIndex->GetTitle());
    CReg* pReg = pIndex->m_pReg;
    CString plural = pReg && pReg->GetConfig() ? ExpandTerms(pReg->GetConfig()->m_strPluralName) : CString();
    plural.MakeLower();
    return plural;
}

// The group's link has changed only in the exchange: nothing is posted then.
class CSuppressNotifications {
public:
    // The flag's earlier value is kept and put back, not simply cleared, so a group that was
    // already silent before an exchange is still silent after it.
    explicit CSuppressNotifications(BOOL& flag) : m_flag(flag), m_before(flag) { m_flag = TRUE; }
    ~CSuppressNotifications() { m_flag = m_before; }
    CSuppressNotifications(const CSuppressNotifications&) = delete;
    CSuppressNotifications& operator=(const CSuppressNotifications&) = delete;

private:
    BOOL& m_flag;
    BOOL m_before;
};
}  // namespace

// ---- Buttons ------------------------------------------------------------------------------------------

void CRefSelectOrDetailsButtonMixin::SetListIndex(CRegIndex* pIndex)
{
    m_pListIndex = pIndex;
    UpdatePicture();
}

void CRefSelectOrDetailsButtonMixin::SetPreferredIndex(CRegIndex* pIndex)
{
    m_pPreferredIndex = pIndex;
    UpdatePicture();
}

// Create calls this through the setters and DDX_Ref calls it again once the windows exist, so it
// has to work from the stored indexes alone and give the same result each time.
void CRefSelectOrDetailsButtonMixin::UpdatePicture()
{
    if (!m_pButton)
        return;
    int nFirst = -1, nSecond = -1;
    // The order of the test is the order of preference: when the preferred index has a picture,
    // the list index is not asked, so it cannot overwrite the two image numbers.
    const BOOL bPicture = (m_pPreferredIndex && m_pPreferredIndex->GetPicture(nFirst, nSecond)) ||
                          (m_pListIndex && m_pListIndex->GetPicture(nFirst, nSecond));
    // A preferred index without a list index gets no picture, even when it has one of its own; the
    // button's image is then reset.
    if (bPicture && m_pListIndex)
        m_pButton->SetImage(kStrip, kStripMask, kCellWidth, kCellHeight, nFirst, nSecond);
    else
        m_pButton->SetImage(0, kStripMask, kCellWidth, kCellHeight, -1, -1);
}

IMPLEMENT_DYNAMIC(CRefButton, CMyButton)
IMPLEMENT_DYNAMIC(CRefClearButton, CRefButton)
IMPLEMENT_DYNAMIC(CRefNewOrDetailsBaseButton, CRefButton)
IMPLEMENT_DYNAMIC(CRefDetailsButton, CRefNewOrDetailsBaseButton)
IMPLEMENT_DYNAMIC(CRefNewButton, CRefNewOrDetailsBaseButton)
IMPLEMENT_DYNAMIC(CRefSelectButton, CEllipsisTextButton)

BEGIN_MESSAGE_MAP(CRefButton, CMyButton)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CRefButton::OnClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRefSelectButton, CEllipsisTextButton)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CRefSelectButton::OnClicked)
END_MESSAGE_MAP()

namespace {
// The group's popup while it is open, else null.
HWND OpenPopupOf(const CRefCtrls* pGroup)
{
    // The stored handle alone is not proof of an open popup. IsWindow covers the time between the
    // window's end and the callback that clears m_hPopup.
    return pGroup && pGroup->m_hPopup && ::IsWindow(pGroup->m_hPopup) ? pGroup->m_hPopup : nullptr;
}

// The key goes to the group's open popup; FALSE when none is open.
BOOL PassToPopup(const CRefCtrls* pGroup, UINT message, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The message is sent, not posted, so the popup has dealt with the key when this returns. The
    // lParam is put together again from its parts: a repeat count of 1 and flags of 0x1E give
    // 0x001E0001.
    const HWND hPopup = OpenPopupOf(pGroup);
    if (!hPopup)
        return FALSE;
    ::SendMessage(hPopup, message, WPARAM(nChar), LPARAM(nRepCnt | (nFlags << 16)));
    return TRUE;
}
}  // namespace

// The dialog manager asks this before it acts on a key. Without the extra bit, Enter, Esc, Tab and
// the arrows would work the dialog behind the popup; with it set at other times, Tab could no
// longer leave the button.
UINT CRefButton::OnGetDlgCode()
{
    return CMyButton::OnGetDlgCode() | (OpenPopupOf(m_pRefCtrls) ? UINT(DLGC_WANTALLKEYS) : 0u);
}

void CRefButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!PassToPopup(m_pRefCtrls, WM_KEYDOWN, nChar, nRepCnt, nFlags))
        CMyButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CRefSelectButton::OnGetDlgCode()
{
    return CEllipsisTextButton::OnGetDlgCode() | (OpenPopupOf(m_pRefCtrls) ? UINT(DLGC_WANTALLKEYS) : 0u);
}

void CRefSelectButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!PassToPopup(m_pRefCtrls, WM_KEYDOWN, nChar, nRepCnt, nFlags))
        CEllipsisTextButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

// An open popup comes first, so that a second letter typed quickly reaches the list and does not
// try to open another one.
void CRefButton::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (PassToPopup(m_pRefCtrls, WM_CHAR, nChar, nRepCnt, nFlags))
        return;
    if (m_pRefCtrls && IsLetter(nChar) && m_pRefCtrls->m_select.GetSafeHwnd()) {
        m_pRefCtrls->m_select.SetFocus();
        // GetKeyState is negative while the key is down. SHIFT therefore does double duty: "k"
        // opens the preferred list at that letter, SHIFT+K opens the full list, and a capital
        // typed with Caps Lock still opens the preferred one.
        m_pRefCtrls->OpenPopup(nChar, TRUE, ::GetKeyState(VK_SHIFT) < 0);
        return;
    }
    CMyButton::OnChar(nChar, nRepCnt, nFlags);
}

// The result decides who else hears of the click: TRUE ends it here, FALSE lets the parent dialog
// handle BN_CLICKED as for an ordinary button. FALSE is given only when the button belongs to no
// group.
BOOL CRefButton::OnClicked()
{
    if (!m_pRefCtrls)
        return FALSE;
    // The button finds its role by comparing its address with the group's members, so one class
    // serves all three. A button that is none of them does nothing, but its click still counts as
    // handled.
    if (this == &m_pRefCtrls->m_clear)
        m_pRefCtrls->OnClear();
    else if (this == &m_pRefCtrls->m_details)
        m_pRefCtrls->OnDetails();
    else if (this == &m_pRefCtrls->m_new)
        m_pRefCtrls->OnNew();
    return TRUE;
}

CRefClearButton::CRefClearButton()
{
    m_nGlyph = GLYPH_CROSS;
}

// The mixin only stores the pointer while the object is being constructed; it is first used when
// an index is set.
CRefDetailsButton::CRefDetailsButton() : CRefSelectOrDetailsButtonMixin(this)
{
    m_nGlyph = GLYPH_DOTS;
}

CRefNewButton::CRefNewButton()
{
    m_nGlyph = GLYPH_STAR;
}

CRefSelectButton::CRefSelectButton() : CRefSelectOrDetailsButtonMixin(this) {}

BOOL CRefSelectButton::OnClicked()
{
    // A space arrives here as a click too, so it also counts as "not by key": with m_bPopupAtMouse
    // set, the list opens at the mouse pointer.
    if (m_pRefCtrls)
        m_pRefCtrls->OpenPopup(0, FALSE, ::GetKeyState(VK_SHIFT) < 0);
    return TRUE;
}

void CRefSelectButton::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (PassToPopup(m_pRefCtrls, WM_CHAR, nChar, nRepCnt, nFlags))
        return;
    if (m_pRefCtrls && IsLetter(nChar)) {
        m_pRefCtrls->OpenPopup(nChar, TRUE, ::GetKeyState(VK_SHIFT) < 0);
        return;
    }
    CEllipsisTextButton::OnChar(nChar, nRepCnt, nFlags);
}

void CRefSelectButton::OnPopupAccepted(WPARAM, LPARAM lParam)
{
    // Cleared before the group is told, because UpdateButtonStates keeps the select button greyed
    // as long as this flag is set. The chosen entry number travels in lParam.
    m_bPopupOpen = FALSE;
    if (m_pRefCtrls)
        m_pRefCtrls->OnPopupChosen(static_cast<int>(lParam));
}

void CRefSelectButton::OnPopupCancelled(WPARAM, LPARAM)
{
    m_bPopupOpen = FALSE;
    if (m_pRefCtrls)
        m_pRefCtrls->OnPopupClosed();
}

// ---- The group -----------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRefCtrls, CObject)

CRefCtrls::CRefCtrls()
{
    m_select.m_pRefCtrls = this;
    m_clear.m_pRefCtrls = this;
    m_details.m_pRefCtrls = this;
    m_new.m_pRefCtrls = this;
    // A group is listed from its construction, long before it has windows or a register. Whoever
    // walks the list must check for a window first, as RefreshGroupsShowing does.
    LiveGroups().push_back(this);
}

CRefCtrls::~CRefCtrls()
{
    // A group left in the list after its end would be a dangling pointer for the next
    // RefreshGroupsShowing.
    auto& groups = LiveGroups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

const std::vector<CRefCtrls*>& CRefCtrls::GetLiveGroups()
{
    // This is the list itself, not a copy: it changes as groups come and go, so a loop that may
    // make or destroy groups needs its own copy.
    return LiveGroups();
}

// Must run before the first DDX_Ref, which reads the style to decide which windows belong to the
// group. The register and the preset are kept as pointers and are used again by OnNew, so they
// must outlive the group's use. A null or empty index name means no such index.
void CRefCtrls::Create(CWnd* pDlg, int nIDC, CReg* pReg, DWORD dwStyle, const CFieldValArray* pPreset,
                       DWORD dwDialogFlags, LPCTSTR pszPlaceholder, LPCTSTR pszListIndex, LPCTSTR pszPreferredIndex)
{
    m_pDlg = pDlg;
    m_nIDC = nIDC;
    m_pReg = pReg;
    m_dwStyle = dwStyle;
    m_pPreset = pPreset;
    m_dwDialogFlags = dwDialogFlags;
    m_strPlaceholder = pszPlaceholder && *pszPlaceholder ? pszPlaceholder : "Click here to select";
    CRegIndex* pList = pReg && pszListIndex && *pszListIndex ? pReg->FindIndex(pszListIndex) : nullptr;
    CRegIndex* pPreferred =
        pReg && pszPreferredIndex && *pszPreferredIndex ? pReg->FindIndex(pszPreferredIndex) : nullptr;
    m_select.SetListIndex(pList);
    m_select.SetPreferredIndex(pPreferred);
    m_details.SetListIndex(pList);
    m_details.SetPreferredIndex(pPreferred);
    // Usable is not the same as present: without this bit the button is there but stays grey,
    // while styleNoDetails says that the template has no such button at all.
    m_details.m_bUsable = (dwStyle & styleDetailsUsable) != 0;
    m_new.m_bUsable = (dwStyle & styleNewUsable) != 0;
}

void CRefCtrls::Layout()
{
    if (!m_select.GetSafeHwnd() || !m_pDlg)
        return;
    CRect rect, last;
    m_select.GetWindowRect(&rect);
    // The buttons are tried from the far end, and the first one with a window sets the right side.
    // With the select button at 10 to 200 and the new button at 234 to 250, the union runs from 10
    // to 250 and the frame from 8 to 252.
    for (CWnd* pButton : {static_cast<CWnd*>(&m_new), static_cast<CWnd*>(&m_details), static_cast<CWnd*>(&m_clear)}) {
        if (pButton->GetSafeHwnd()) {
            pButton->GetWindowRect(&last);
            rect.UnionRect(&rect, &last);
            break;
        }
    }
    // Window rectangles are in screen coordinates, but the frame is painted in the dialog's client
    // area. The inflation comes after the conversion and is in the same pixels.
    m_pDlg->ScreenToClient(&rect);
    rect.InflateRect(2, 2);
    m_rectGroup = rect;
}

void CRefCtrls::SetRef(int nEntry)
{
    // An entry number that is out of range, no longer allocated or without a register becomes
    // ENTRY_NONE here, so m_nEntry never keeps a link that was invalid when it was set.
    if (nEntry != ENTRY_NONE && (!IsEntryNo(nEntry) || !m_pReg || !m_pReg->IsEntAllocated(nEntry)))
        nEntry = ENTRY_NONE;
    COLORREF colour = 0xFF000000;
    if (nEntry != ENTRY_NONE && m_pReg && m_pReg->GetConfig())
        colour = GetEntTitleHighlightColour(*m_pReg, nEntry);
    m_select.SetTextColours(colour, FALSE);
    const CString text = nEntry == ENTRY_NONE || !m_pReg ? m_strPlaceholder : m_pReg->GetEntName(nEntry);
    // Compared before m_nEntry is overwritten. Setting the same entry again still renews the text
    // and colour but posts no message, which is what RefreshGroupsShowing relies on.
    const BOOL bChanged = nEntry != m_nEntry;
    m_nEntry = nEntry;
    if (m_select.GetSafeHwnd()) {
        m_select.SetWindowText(text);
        m_select.Invalidate();
        // The message is posted, so the dialog handles it after the caller has finished; OnClear
        // and the others can set m_bUserChanged after SetRef and the handler still sees it.
        if (bChanged && !m_bSuppressNotifications)
            if (CWnd* pParent = m_select.GetParent())
                pParent->PostMessage(CEntDlgOrPageMixin::WM_REF_CHANGED, WPARAM(m_select.GetDlgCtrlID()),
                                     LPARAM(nEntry));
    }
    UpdateButtonStates();
}

void CRefCtrls::DDX_Ref(CDataExchange* pDX, int nIDC, int& nEntry, LPCTSTR pszName)
{
    CSuppressNotifications suppress(m_bSuppressNotifications);
    // The select button's window marks whether the set-up was done. Later exchanges skip to the
    // transfer at the end; after Unsubclass the set-up runs again.
    if (!m_select.GetSafeHwnd()) {
        if (!m_pDlg)
            m_pDlg = pDX->m_pDlgWnd;
        m_nIDC = nIDC;
        HWND hSelect = pDX->PrepareCtrl(nIDC);
        m_select.SubclassWindow(hSelect);
        // The other buttons are found by position, not by id: the template must place clear,
        // details and new directly after the select button, in that order. With styleNoDetails the
        // window after clear is taken as the new button; without that style the same window would
        // become the details button.
        HWND hNext = ::GetWindow(hSelect, GW_HWNDNEXT);
        if (hNext) {
            m_clear.SubclassWindow(hNext);
            hNext = ::GetWindow(hNext, GW_HWNDNEXT);
        }
        if (hNext && !(m_dwStyle & styleNoDetails)) {
            m_details.SubclassWindow(hNext);
            hNext = ::GetWindow(hNext, GW_HWNDNEXT);
        }
        if (hNext && !(m_dwStyle & styleNoNew))
            m_new.SubclassWindow(hNext);
        // Create chose the pictures before the buttons had windows, so they are set again now.
        m_select.UpdatePicture();
        m_details.UpdatePicture();
        m_strName = pszName ? pszName : "";
        CMyToolTipCtrl* pToolTip = GetExchangeToolTip(pDX);
        if (pToolTip && !m_strName.IsEmpty()) {
            const CString name = m_strName;
            CString select;
            if (!m_strSelectTipPrefix.IsEmpty())
                select = m_strSelectTipPrefix + "\r\n\r\n";
            select += "Click here to select the " + name + " from a list of existing records.";
            CRegIndex* pList = m_select.GetListIndex();
            CRegIndex* pPreferred = m_select.GetPreferredIndex();
            // Only with both indexes does SHIFT lead to a different list, so only then is it
            // explained.
            if (pList && pPreferred) {
                CString more;
                more.Format(" If you simply get a beep at this point and no list is displayed, it means that there "
                            "are no known %s in the database.\r\n\r\nAlternatively, if you press SHIFT+Click then "
                            "you can select from the list of all %s (i.e. not just those that are known to be %s).",
                            pPreferred->GetName().GetString(), pList->GetName().GetString(),
                            pPreferred->GetName().GetString());
                select += more;
            }
            select += "\r\n\r\nTo clear the selection, click the 'X' at the right hand side.";
            if (m_details.GetSafeHwnd())
                select += " To view/modify the details of the selected " + name +
                          ", click the small icon to the right (next to the X).";
            if (m_new.GetSafeHwnd())
                select += " Or, to add a completely new " + name + ", click the asterisk(*).";
            m_tips[0] = select;
            m_tips[1] = "Click here to clear the " + name + ".";
            m_tips[2] = "Click here to view/modify the details of the selected " + name + ".";
            m_tips[3] = "Click here to add a completely new " + name + ".";
            // The same order as m_tips and as the array in GetTipText; the three must change
            // together.
            CWnd* buttons[4] = {&m_select, &m_clear, &m_details, &m_new};
            for (int i = 0; i < 4; ++i) {
                // The suffix is built in here once, so SetTipSuffix has an effect only before the
                // set-up. The tip of a button without a window is emptied afterwards.
                if (!m_strTipSuffix.IsEmpty())
                    m_tips[i] += "\r\n\r\n" + m_strTipSuffix;
                if (buttons[i]->GetSafeHwnd())
                    pToolTip->AddWindowTip(buttons[i], m_tips[i]);
                else
                    m_tips[i].Empty();
            }
        }
    }
    if (pDX->m_bSaveAndValidate)
        nEntry = m_nEntry;
    else
        SetRef(nEntry);
}

CString CRefCtrls::GetTipText(UINT nID) const
{
    const CWnd* buttons[4] = {&m_select, &m_clear, &m_details, &m_new};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->GetSafeHwnd() && UINT(buttons[i]->GetDlgCtrlID()) == nID)
            return m_tips[i];
    return CString();
}

void CRefCtrls::SetTipSuffix(LPCTSTR pszSuffix)
{
    m_strTipSuffix = pszSuffix ? pszSuffix : "";
}

// Only the windows are let go. The entry, settings and indexes stay, so the next DDX_Ref can take
// over new controls without another Create.
void CRefCtrls::Unsubclass()
{
    for (CWnd* pButton : {static_cast<CWnd*>(&m_select), static_cast<CWnd*>(&m_clear), static_cast<CWnd*>(&m_details),
                          static_cast<CWnd*>(&m_new)})
        if (pButton->GetSafeHwnd())
            pButton->UnsubclassWindow();
}

BOOL CRefCtrls::HasChoosableEnt(const CRegIndex* pIndex) const
{
    if (!pIndex)
        return FALSE;
    // Stops at the first entry that is not excluded. With entries 4 and 7 in the index and 4
    // excluded, 4 is passed over and 7 gives TRUE; with both excluded the result is FALSE, the
    // same as for an empty index.
    for (int i = 0; i < pIndex->GetCount(); ++i) {
        const DWORD nEntry = static_cast<DWORD>(pIndex->GetEntryAt(i));
        BOOL bExcluded = FALSE;
        for (INT_PTR k = 0; k < m_excluded.GetSize() && !bExcluded; ++k)
            bExcluded = m_excluded[k] == nEntry;
        if (!bExcluded)
            return TRUE;
    }
    return FALSE;
}

void CRefCtrls::UpdateButtonStates()
{
    const BOOL bLinked = m_nEntry != ENTRY_NONE;
    // The full list is asked, not the preferred one. If the preferred list has nothing to offer,
    // the button must stay enabled, or the user could not SHIFT+click as the message in OpenPopup
    // advises.
    if (m_select.GetSafeHwnd())
        m_select.EnableWindow(m_bEnabled && !m_select.m_bPopupOpen && HasChoosableEnt(m_select.GetListIndex()));
    if (m_clear.GetSafeHwnd())
        m_clear.EnableWindow(m_bEnabled && bLinked);
    if (m_details.GetSafeHwnd())
        m_details.EnableWindow(m_bEnabled && bLinked && m_details.m_bUsable);
    if (m_new.GetSafeHwnd())
        m_new.EnableWindow(m_bEnabled && m_new.m_bUsable);
}

CRegIndex* CRefCtrls::GetShownIndex(BOOL bShift) const
{
    CRegIndex* pPreferred = m_select.GetPreferredIndex();
    return pPreferred && !bShift ? pPreferred : m_select.GetListIndex();
}

void CRefCtrls::OpenPopup(UINT nInitialKey, BOOL bByKey, BOOL bShift)
{
    if (!m_select.GetSafeHwnd() || m_select.m_bPopupOpen)
        return;
    CRegIndex* pIndex = GetShownIndex(bShift);
    const BOOL bPreferred = pIndex && pIndex == m_select.GetPreferredIndex();
    if (!HasChoosableEnt(pIndex)) {
        // Separates an index with no records from one whose records are all excluded, since the
        // two cases get different messages.
        const BOOL bEmpty = !pIndex || pIndex->GetCount() == 0;
        const CString name = ListTitle(pIndex);
        CString message;
        if (!bPreferred)
            message.Format(bEmpty ? "There are no %s currently set up."
                                  : "There are no %s that may be validly used in this situation.",
                           name.GetString());
        else {
            const CString listName = ListTitle(m_select.GetListIndex());
            message.Format(bEmpty ? "There are no %s currently set up.\n\nTo select an entry from the list of all %s, "
                                    "click here again but this time with the SHIFT key held down."
                                  : "There are no %s that may be validly used in this situation.\n\nIf instead you "
                                    "want to select an entry from the list of all %s, click here again but this "
                                    "time with the SHIFT key held down.",
                           name.GetString(), listName.GetString());
        }
        if (m_dwStyle & styleNewUsable) {
            CString singular = SingularName(m_pReg);
            singular.MakeLower();
            message += "\n\nTo add a new " + singular + " you could click the * button (on the right).";
        }
        WarningMsg(nullptr, 0, "%s", message);
        return;
    }
    CRect select;
    m_select.GetWindowRect(&select);
    // The list is made as wide as the whole group, from the select button's left edge to the right
    // edge of the last small button present.
    CRect right = select;
    for (CWnd* pButton : {static_cast<CWnd*>(&m_new), static_cast<CWnd*>(&m_details), static_cast<CWnd*>(&m_clear)})
        if (pButton->GetSafeHwnd()) {
            pButton->GetWindowRect(&right);
            break;
        }
    CRegIndexPopupRequest request;
    request.pOwner = &m_select;
    request.ptAnchor = {select.left, select.bottom};
    if (m_bPopupAtMouse) {
        if (bByKey)
            request.ptAnchor = {select.CenterPoint().x, select.CenterPoint().y};
        else
            ::GetCursorPos(&request.ptAnchor);
    }
    request.nWidth = right.right - select.left;
    // At most half the height of the work area: 1040 pixels give 520.
    request.nMaxHeight = std::max(0, static_cast<int>(GetWorkArea().bottom - GetWorkArea().top) / 2);
    request.pIndex = pIndex;
    // The list starts at the linked record, or at the default entry when nothing is linked. The
    // default only places the selection; it is not linked until the user chooses it.
    int nInitial = m_nEntry != ENTRY_NONE ? m_nEntry : m_nDefaultEntry;
    if (!IsEntryNo(nInitial))
        nInitial = ENTRY_NONE;
    request.nInitialEntry = nInitial;
    request.pExcluded = &m_excluded;
    request.nFirstChar = nInitialKey;
    request.bFirstColumnOnly = (m_dwStyle & styleFirstColumnOnly) != 0;
    m_hPopup = OpenRegIndexPopup(request);
    // Nothing has been marked as open yet, so a popup that failed to open leaves the buttons as
    // they were.
    if (!m_hPopup)
        return;
    m_select.m_bPopupOpen = TRUE;
    UpdateButtonStates();
}

void CRefCtrls::OnPopupChosen(int nEntry)
{
    m_hPopup = nullptr;
    SetRef(nEntry);
    m_bUserChanged = TRUE;
    UpdateButtonStates();
}

// Closed without a choice: the link and m_bUserChanged stay as they were, and the select button is
// enabled again.
void CRefCtrls::OnPopupClosed()
{
    m_hPopup = nullptr;
    UpdateButtonStates();
}

void CRefCtrls::OnClear()
{
    SetRef(ENTRY_NONE);
    m_bUserChanged = TRUE;
    // SetRef has just greyed the clear button, and a disabled window that holds the focus would
    // leave the keyboard without a target.
    if (m_select.GetSafeHwnd())
        m_select.SetFocus();
}

void CRefCtrls::OnDetails()
{
    if (m_nEntry == ENTRY_NONE || !m_pReg) {
        DefaultBeep();
        return;
    }
    // Kept in a local because the dialog runs its own message loop, during which this group may be
    // given another link. The refresh below must name the record that was edited.
    const int nEntry = m_nEntry;
    CEnt* pCopy = m_pReg->BeginEditEnt(nEntry);
    if (!pCopy) {
        DefaultBeep();
        return;
    }
    // Values filled in here count as a change even if the user alters nothing, but only when the
    // dialog ends with OK.
    const BOOL bFilled = pCopy->SetDefaultValues(avm_update);
    const CEntDlgRequest request =
        MakeDlgRequest(pCopy, ToTitleCase(SingularName(m_pReg) + " Details"), GetDetailsCaptionSuffix());
    BOOL bChange = FALSE;
    if (std::unique_ptr<CEntDlgRunner> pRunner = CreateEntDlg(request)) {
        if (pRunner->Run() == IDOK)
            bChange = bFilled || pRunner->GetMixin().IsChanged();
    } else
        DefaultBeep();
    // Reached on every path once the copy exists, also after a cancel or when no dialog could be
    // made, so each BeginEditEnt has its end. The runner is already destroyed here, as its scope
    // ends with the if statement.
    m_pReg->EndEditEnt(pCopy, bChange);
    if (bChange)
        RefreshGroupsShowing(m_pReg, nEntry);
}

CEntDlgRequest CRefCtrls::MakeDlgRequest(CEnt* pEnt, CString caption, const CString& suffix) const
{
    // "Vet Details" with the suffix "Main" gives "Vet Details - Main". The title case is applied
    // after joining, so it covers the suffix too.
    if (!suffix.IsEmpty())
        caption += " - " + suffix;
    CEntDlgRequest request;
    request.pEnt = pEnt;
    request.dwFlags = m_dwDialogFlags;
    request.strCaption = ToTitleCase(caption);
    request.pParent = m_pDlg;
    return request;
}

void CRefCtrls::OnNew()
{
    if (!m_pReg)
        return;
    CString error;
    CEnt* pNew = m_pReg->NewEnt(nullptr, m_pPreset, m_dwPresetFlags, &error);
    if (!pNew) {
        WarningMsg(nullptr, 0, "Unable to add new record: %s", error);
        return;
    }
    pNew->SetDefaultValues(avm_insert);
    CEntDlgRequest request = MakeDlgRequest(pNew, m_pReg->GetNewEntTitle(), GetNewCaptionSuffix());
    request.bNew = TRUE;
    std::unique_ptr<CEntDlgRunner> pRunner = CreateEntDlg(request);
    // A kind without a dialog counts as a cancel, so the new record is given up rather than added
    // unseen.
    const BOOL bOk = pRunner && pRunner->Run() == IDOK;
    // The dialog works on pNew, so it is destroyed before the record is handed back. The entry
    // number is read in between, while the pointer is still ours to use.
    pRunner.reset();
    const int nEntry = pNew->GetEntryNo();
    m_pReg->EndNewEnt(pNew, bOk);
    if (!bOk)
        return;
    // Only after EndNewEnt: SetRef would turn an entry that is not yet allocated into no link.
    SetRef(nEntry);
    m_bUserChanged = TRUE;
}

void CRefCtrls::RefreshGroupsShowing(CReg* pReg, int nEntry)
{
    // A copy: showing a record may make or remove groups.
    const std::vector<CRefCtrls*> groups = LiveGroups();
    // Each group is given the entry it already shows, which reads the name and colour again
    // without a link message. If the record is no longer allocated, SetRef drops the link and that
    // does post one.
    for (CRefCtrls* pGroup : groups)
        if (pGroup->m_select.GetSafeHwnd() && pGroup->m_pReg == pReg && pGroup->m_nEntry == nEntry)
            pGroup->SetRef(nEntry);
}

void CRefCtrls::Connect(CRefCtrls* pOther, ELinkStyle style)
{
    // The two arrays run in parallel: Paint reads the style at the same position as the group. The
    // pointer is not owned, so the other group must exist for as long as this one is painted.
    m_connected.Add(pOther);
    m_linkStyles.Add(style);
}

void CRefCtrls::GetConnectorPoints(const CRect& other, ELinkStyle style, POINT points[4]) const
{
    const CRect& me = m_rectGroup;
    // For a group at (10,10)-(110,30) and another at (200,50)-(300,70), linkFromRight gives the
    // start (110,20), the control points (110,40) and (155,60), and the end (200,60).
    const POINT end{other.left, (other.top + other.bottom) / 2};
    POINT start{me.right, (me.top + me.bottom) / 2};
    // In the same example linkFromEdge starts at (105,30), the bottom edge. The top edge is used
    // only when the other group lies wholly above this one.
    if (style == linkFromEdge)
        start = {(me.left + other.left) / 2, other.bottom <= me.top ? me.top : me.bottom};
    points[0] = start;
    // The first control point is straight above or below the start and the second is level with
    // the end, so the curve leaves vertically and arrives horizontally.
    points[1] = {start.x, start.y + (end.y - start.y) / 2};
    points[2] = {start.x + (end.x - start.x) / 2, end.y};
    points[3] = end;
}

void CRefCtrls::Paint(CDC* pDC)
{
    if (!pDC || m_rectGroup.IsRectEmpty())
        return;
    CRect frame = m_rectGroup;
    pDC->DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
    if (m_connected.GetSize() == 0)
        return;
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pOld = pDC->SelectObject(&pen);
    for (INT_PTR i = 0; i < m_connected.GetSize(); ++i) {
        const CRefCtrls* pOther = m_connected[i];
        // A connected group that has not been laid out has an empty frame; a curve to it would run
        // to the dialog's corner.
        if (!pOther || pOther->m_rectGroup.IsRectEmpty())
            continue;
        POINT points[4];
        GetConnectorPoints(pOther->m_rectGroup, m_linkStyles[i], points);
        pDC->PolyBezier(points, 4);
    }
    // The old pen goes back before the local one is destroyed, as GDI does not delete a pen that
    // is still selected into a device context.
    pDC->SelectObject(pOld);
}
