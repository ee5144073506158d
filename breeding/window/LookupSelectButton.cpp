/*
 * A click opens the popup list through the openSelectorPopup service, and the popup answers
 * through ApplySelectedEnt or OnPopupClosed; m_bPopupOpen spans the time between. ApplySelectedEnt
 * walks the links that AddLinkedField stored in five parallel arrays and offers each text to a
 * record, to a control of the parent window, or to both. A document must be attached first,
 * otherwise a click only beeps.
 */
#include "breeding/window/LookupSelectButton.h"

#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "fields/FieldVal.h"
#include "registers/Reg.h"

#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/RadioGroups.h"

#include "breeding/LookupDoc.h"
#include "breeding/window/LookupWindowServices.h"

IMPLEMENT_DYNCREATE(CLookupDocSelectButton, CMyButton)

BEGIN_MESSAGE_MAP(CLookupDocSelectButton, CMyButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CLookupDocSelectButton::OnSelectClicked)
END_MESSAGE_MAP()

namespace {
// List fonts up to this size leave the popup as wide as the button.
constexpr int kWideListFont = 15;

// Windows registers its own classes as "Edit", "ComboBox" and "ListBox", so the comparison ignores
// case.
bool IsClass(const CWnd& wnd, LPCTSTR name)
{
    return wnd.GetClassName().CompareNoCase(name) == 0;
}

// Whether the record holds a set value in the field (an empty text that is set counts).
bool HoldsValue(CEnt& record, EField field)
{
    const CFieldVal* pVal = record.HasField(field) ? record.PeekFieldVal(field, CEnt::modeCurrent) : nullptr;
    return pVal && !pVal->IsNull();
}
}  // namespace

void PutLookupTextIntoControl(CWnd& control, const CString& text)
{
    if (auto* pMyCombo = dynamic_cast<CMyComboBox*>(&control)) {
        // The two low style bits hold the combo box type, and CBS_DROPDOWNLIST is both bits set
        // (3). Such a box has no edit field, so an unknown text leaves its selection as it was.
        const int i = pMyCombo->FindStringExact(-1, text);
        if (i >= 0)
            pMyCombo->SetCurSel(i);
        else if ((pMyCombo->GetStyle() & 3) != CBS_DROPDOWNLIST)
            pMyCombo->SetWindowText(text);
        return;
    }
    if (IsClass(control, "COMBOBOX")) {
        // Searching from -1 covers the whole list, and a failed search returns -1, which the test
        // below sorts out.
        const int i = static_cast<int>(control.SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
        if (i >= 0)
            control.SendMessage(CB_SETCURSEL, WPARAM(i), 0);
        else if ((control.GetStyle() & 3) != CBS_DROPDOWNLIST)
            control.SetWindowText(text);
        return;
    }
    if (auto* pMyList = dynamic_cast<CMyListBox*>(&control)) {
        const int i = pMyList->FindStringExact(-1, text);
        if (i >= 0)
            pMyList->SetCurSel(i);
        return;
    }
    if (IsClass(control, "LISTBOX")) {
        const int i = static_cast<int>(control.SendMessage(LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
        if (i >= 0)
            control.SendMessage(LB_SETCURSEL, WPARAM(i), 0);
        return;
    }
    if (IsClass(control, "EDIT") && (control.GetStyle() & ES_MULTILINE)) {
        CString kept;
        // The text is appended: "A" in the box and "B" chosen give "A" and "B" on two lines.
        // Trimming first avoids blank lines between them and lets a box of mere white space count
        // as empty.
        control.GetWindowText(kept);
        kept.Trim();
        control.SetWindowText(kept.IsEmpty() ? text : kept + "\r\n" + text);
        return;
    }
    control.SetWindowText(text);
}

CLookupDocSelectButton::CLookupDocSelectButton() = default;

CLookupDocSelectButton::~CLookupDocSelectButton() = default;

void CLookupDocSelectButton::SubclassLookupDocSelectButton(CDataExchange* pDX, int nIDC, CLookupDocSelectButton& button,
                                                           CLookupDoc* pDoc, int* pEntryTarget)
{
    if (button.GetSafeHwnd())
        return;
    DDX_MyControlWithFont(pDX, nIDC, button);
    button.SetLookupDoc(pDoc);
    button.m_pEntryTarget = pEntryTarget;
}

void CLookupDocSelectButton::SetLookupDoc(CLookupDoc* pDoc)
{
    m_pDoc = pDoc;
    SetToolkitImage(PIC_POPUP_ARROW);
}

// The record pointer is kept as given and not owned, so the record must live as long as the link
// can be used.
void CLookupDocSelectButton::AddLinkedField(EField field, CEnt* pRecord, UINT nControlId, BOOL bCopyEmpty,
                                            BOOL bOverwrite)
{
    // Counting down keeps RemoveAt from shifting entries still to be tested. Id 0 skips the loop,
    // so many fields can be linked without a control.
    for (INT_PTR i = m_controlIds.GetSize() - 1; nControlId != 0 && i >= 0; --i) {
        if (m_controlIds[i] != nControlId)
            continue;
        // One index describes one link across all five containers, so they must shrink and grow
        // together.
        m_fields.RemoveAt(i);
        m_controlIds.RemoveAt(i);
        m_copyEmpty.RemoveAt(i);
        m_overwrite.RemoveAt(i);
        m_records.erase(m_records.begin() + i);
    }
    m_fields.Add(field);
    m_controlIds.Add(nControlId);
    m_copyEmpty.Add(bCopyEmpty ? 1 : 0);
    m_overwrite.Add(bOverwrite ? 1 : 0);
    m_records.push_back(pRecord);
}

CRect CLookupDocSelectButton::GetPopupRect() const
{
    CRect button;
    GetWindowRect(&button);
    const CRect work(GetWorkArea());
    const int points = static_cast<int>(CProfile::Get().GetProfileInt("Preferences", "ListFontPtSize", 8));
    // From 15 points up the width is scaled by points / 14 and rounded up: at 20 points a button
    // 100 wide gives (2000 + 13) / 14 = 143.
    const int width = points < kWideListFont ? button.Width() : (points * button.Width() + 13) / 14;
    // The space below the button counts, capped at half the screen: on a screen 1080 high, 300
    // free gives 300 and 700 free gives 540. A button below the work area gives 0, not a negative
    // height.
    const int height = std::min<int>(GetSystemMetrics(SM_CYSCREEN) / 2, std::max<LONG>(0, work.bottom - button.bottom));
    CRect popup(button.left, button.bottom, button.left + width, button.bottom + height);
    if (popup.right > work.right)
        popup.OffsetRect(work.right - popup.right, 0);
    // The left edge is corrected last, so a popup wider than the work area still shows its left
    // side.
    if (popup.left < work.left)
        popup.OffsetRect(work.left - popup.left, 0);
    return popup;
}

// A reflected handler passes the click on to the parent by returning FALSE. Each path here returns
// TRUE, so the button keeps the click to itself.
BOOL CLookupDocSelectButton::OnSelectClicked()
{
    if (!m_pDoc) {
        MessageBeep(MB_OK);
        return TRUE;
    }
    CRegIndex* pIndex = m_pDoc->GetLookupReg()->FindIndex("");
    if (!pIndex || pIndex->GetCount() == 0) {
        if (m_strEmptyListMessage.IsEmpty())
            MessageBeep(MB_OK);
        else
            WarningMsg(nullptr, 0, "%s", ExpandTerms(m_strEmptyListMessage));
        return TRUE;
    }
    auto& open = LookupWindowServices().openSelectorPopup;
    if (!open)  // installed at start (the start-up checks it)
        return TRUE;
    const CRect rect = GetPopupRect();
    // Open from now on; the popup's answer (which may come at once) closes it.
    m_bPopupOpen = TRUE;
    if (!open(*this, *pIndex, m_pEntryTarget ? *m_pEntryTarget : ENTRY_NONE, rect))
        m_bPopupOpen = FALSE;
    return TRUE;
}

void CLookupDocSelectButton::ApplySelectedEnt(CWnd*, int nEntry)
{
    // ENTRY_NONE and anything above it mean no choice; the stored entry number then stays as it
    // was.
    if (nEntry >= ENTRY_NONE || !m_pDoc) {
        m_bPopupOpen = FALSE;
        return;
    }
    if (m_pEntryTarget) {
        *m_pEntryTarget = nEntry;
        if (LookupWindowServices().noteUnsavedSettings)
            LookupWindowServices().noteUnsavedSettings();
    }
    CEnt* pEntry = m_pDoc->GetLookupReg()->GetEnt(nEntry);
    CWnd* pParent = GetParent();
    for (INT_PTR i = 0; pEntry && i < m_fields.GetSize(); ++i) {
        const EField field = m_fields[i];
        const CString text = GetLookupFieldText(*pEntry, field);
        CEnt* pRecord = m_records[static_cast<size_t>(i)];
        if (text.IsEmpty() && !m_copyEmpty[i])
            continue;
        // Without the overwrite flag, a value set in the record protects the control as well. A
        // link with no record has nothing to test, so its control is written.
        if (!m_overwrite[i] && pRecord && HoldsValue(*pRecord, field))
            continue;
        if (pRecord && pRecord->HasField(field))
            pRecord->SetTextOrNullStr(field, text);
        CWnd* pControl =
            pParent && m_controlIds[i] != 0 ? pParent->GetDlgItem(static_cast<int>(m_controlIds[i])) : nullptr;
        if (pControl)
            PutLookupTextIntoControl(*pControl, text);
    }
    // The flag falls only after the copying, so IsPopupOpen() still answers TRUE to handlers that
    // run while the controls change.
    m_bPopupOpen = FALSE;
}

void CLookupDocSelectButton::OnPopupClosed()
{
    m_bPopupOpen = FALSE;
}
