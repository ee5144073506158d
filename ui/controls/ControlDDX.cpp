#include "ui/controls/ControlDDX.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "ui/controls/FontSelComboBox.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyTreeCtrl.h"
#include "ui/controls/RadioGroups.h"

#include <algorithm>

namespace {

// DDX_Control, telling whether this call did the subclassing.
bool Subclassed(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    const bool before = rControl.GetSafeHwnd() != nullptr;
    DDX_Control(pDX, nIDC, rControl);
    return !before && rControl.GetSafeHwnd() != nullptr;
}

void SetGuiFont(CWnd& control)
{
    if (CFont* font = GetDefaultGuiFont())
        control.SetFont(font, TRUE);
}

template <class T> T* Permanent(CDataExchange* pDX, int nIDC)
{
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(pDX->PrepareCtrl(nIDC)));
}

// Makes the owner-stored combo box again as an owner-drawn one in the same place.
void RecreateOwnerStored(CMyComboBox& box)
{
    const DWORD style = box.GetStyle();
    HWND before = ::GetWindow(box.GetSafeHwnd(), GW_HWNDPREV);
    CWnd* parent = box.GetParent();
    const UINT id = UINT(box.GetDlgCtrlID());
    CRect rect = GetWindowRectInParent(&box);
    const int autoDelete = box.m_bAutoDelete;
    box.m_bAutoDelete = 0;  // the object outlives its first window
    box.DestroyWindow();
    box.m_bAutoDelete = autoDelete;
    RECT work{};
    ::GetWorkArea(&work);
    const int dropped = std::min(GetToolkitItemHeight() * box.m_nDropDownItemCount, int(work.bottom - work.top));
    rect.bottom = rect.top + dropped;
    const DWORD newStyle = (style & ~DWORD(CBS_OWNERDRAWFIXED)) | CBS_OWNERDRAWVARIABLE | WS_VSCROLL;
    if (!box.Create(newStyle, rect, parent, id))
        return;
    ::SetWindowPos(box.GetSafeHwnd(), before ? before : HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_SHOWWINDOW);
}

// Selects the first entry when the fallback index names an entry.
void SelectFirstForFallback(CWnd& box, UINT getCount, UINT setCurSel, int nFallback)
{
    const int count = int(box.SendMessage(getCount));
    if (nFallback >= 0 && nFallback < count)
        box.SendMessage(setCurSel, 0);
}

void SetComboEditText(CWnd& combo, LPCTSTR text)
{
    if (HWND edit = ::GetDlgItem(combo.GetSafeHwnd(), IDC_COMBOEDIT))
        ::SetWindowText(edit, text);
    else
        combo.SetWindowText(text);
}

void SplitLabels(LPCTSTR text, CStringArray& parts)
{
    parts.RemoveAll();
    SplitString(text ? text : "", parts, ',', 0, 0, '(', ')');
}

}  // namespace

void DDX_MyControl(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    DDX_Control(pDX, nIDC, rControl);
}

void DDX_MyControlWithFont(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (Subclassed(pDX, nIDC, rControl))
        SetGuiFont(rControl);
}

void DDX_MyComboBox(CDataExchange* pDX, int nIDC, CMyComboBox& rControl)
{
    if (!Subclassed(pDX, nIDC, rControl))
        return;
    SetGuiFont(rControl);
    if (rControl.m_bOwnsItems)
        RecreateOwnerStored(rControl);
}

void SelectStringOrDefault(CMyComboBox& box, LPCTSTR text, int nFallback)
{
    const int found = box.FindStringExact(-1, text);
    if (found >= 0) {
        box.SetCurSel(found);
        return;
    }
    if (IsDropDownListCombo(&box))
        SelectFirstForFallback(box, CB_GETCOUNT, CB_SETCURSEL, nFallback);
    else
        SetComboEditText(box, text);
}

void DDX_MyCBString(CDataExchange* pDX, int nIDC, CString& value, int nFallback)
{
    HWND hCombo = pDX->PrepareCtrl(nIDC);
    auto* box = dynamic_cast<CMyComboBox*>(CWnd::FromHandlePermanent(hCombo));
    if (box && box->m_bOwnsItems) {
        if (pDX->m_bSaveAndValidate)
            value = box->GetCurSelText();
    } else {
        DDX_CBString(pDX, nIDC, value);
    }
    TrimString(value);
    if (pDX->m_bSaveAndValidate)
        return;
    if (box) {
        SelectStringOrDefault(*box, value, nFallback);
        return;
    }
    CWnd* combo = CWnd::FromHandle(hCombo);
    const int found = int(combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(value.GetString())));
    if (found >= 0)
        combo->SendMessage(CB_SETCURSEL, WPARAM(found));
    else if (IsDropDownListCombo(combo))
        SelectFirstForFallback(*combo, CB_GETCOUNT, CB_SETCURSEL, nFallback);
    else
        SetComboEditText(*combo, value);
}

void DDX_MyLBString(CDataExchange* pDX, int nIDC, CString& value, int nFallback)
{
    HWND hList = pDX->PrepareCtrl(nIDC);
    auto* box = dynamic_cast<CMyListBox*>(CWnd::FromHandlePermanent(hList));
    if (box) {
        if (pDX->m_bSaveAndValidate)
            value = box->GetCurSelText();
    } else {
        DDX_LBString(pDX, nIDC, value);
    }
    TrimString(value);
    if (pDX->m_bSaveAndValidate)
        return;
    CWnd* list = CWnd::FromHandle(hList);
    const int found = box ? box->FindStringExact(-1, value)
                          : int(list->SendMessage(LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(value.GetString())));
    if (found >= 0)
        list->SendMessage(LB_SETCURSEL, WPARAM(found));
    else
        SelectFirstForFallback(*list, LB_GETCOUNT, LB_SETCURSEL, nFallback);
}

void DDX_ComboListValue(CDataExchange* pDX, int nIDC, int nMin, int nMax, int& value, LPCTSTR lpszLabels,
                        LPCTSTR lpszPictures)
{
    auto* box = Permanent<CMyComboBox>(pDX, nIDC);
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate) {
        if (nMax < nMin)
            value = -1;
        else
            value = nMin + (box->GetCurSel() >= 0 ? int(box->GetItemData(box->GetCurSel())) : 0);
        return;
    }
    if (box->GetCount() == 0) {
        CStringArray labels, pictureTexts;
        SplitLabels(lpszLabels, labels);
        SplitLabels(lpszPictures, pictureTexts);
        CArray<int, int> pictures;
        for (int i = 0; i < pictureTexts.GetSize(); ++i) {
            int n = -1;
            StrToInt(pictureTexts[i], n);
            pictures.Add(n);
        }
        CFillItemsDescriptor items;
        items.pStrings = &labels;
        items.pImages = pictureTexts.GetSize() ? &pictures : nullptr;
        box->FillItems(items);
    }
    if (nMax >= nMin)
        box->SelectItem(-1, DWORD_PTR(std::clamp(value, nMin, nMax) - nMin));
}

void DDX_ComboDataValue(CDataExchange* pDX, int nIDC, int& value, const CArray<int, int>& values,
                        const CStringArray& labels, const CArray<int, int>* pPictures)
{
    auto* box = Permanent<CMyComboBox>(pDX, nIDC);
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = int(box->GetCurSelData(DWORD_PTR(values.GetSize() ? values[0] : 0)));
        return;
    }
    if (box->GetCount() == 0) {
        CItemDataArray data;
        for (int i = 0; i < values.GetSize(); ++i)
            data.Add(DWORD_PTR(values[i]));
        CFillItemsDescriptor items;
        items.pStrings = &labels;
        items.pImages = pPictures;
        items.pData = &data;
        box->FillItems(items);
    }
    box->SelectItem(-1, DWORD_PTR(value));
}

void DDX_IndexWithBase(CDataExchange* pDX, int nIDC, int nBase, int nMax, int& value)
{
    int index = std::clamp(value, nBase, std::max(nBase, nMax)) - nBase;
    DDX_Radio(pDX, nIDC, index);
    if (pDX->m_bSaveAndValidate)
        value = nBase + index;
}

void SetSpinRangeAfterControl(CWnd* pDialog, int nIDC, int nMin, int nMax)
{
    HWND control = pDialog ? ::GetDlgItem(pDialog->GetSafeHwnd(), nIDC) : nullptr;
    HWND spin = control ? ::GetWindow(control, GW_HWNDNEXT) : nullptr;
    if (spin)
        ::SendMessage(spin, UDM_SETRANGE32, WPARAM(nMin), LPARAM(nMax));
}

void DDX_SetSpinRange(CDataExchange* pDX, int nIDC, int nMin, int nMax)
{
    SetSpinRangeAfterControl(pDX->m_pDlgWnd, nIDC, nMin, nMax);
}

void DDX_MyTreeCtrl(CDataExchange* pDX, int nIDC, CMyTreeCtrl& rControl)
{
    if (Subclassed(pDX, nIDC, rControl) && rControl.m_bFolderPictures)
        rControl.AttachFolderPictures();
}

void DDX_FontSelComboBox(CDataExchange* pDX, int nIDC, CFontSelComboBox& rControl, CString& face, BOOL bFixedPitchOnly)
{
    DDX_MyComboBox(pDX, nIDC, rControl);
    if (pDX->m_bSaveAndValidate) {
        const LOGFONT* font = rControl.GetFont(rControl.GetFontIndex(rControl.GetCurSel()));
        face = rControl.GetCurSel() >= 0 && font ? CString(font->lfFaceName) : CString();
        return;
    }
    if (rControl.GetCount() == 0) {
        rControl.m_bFixedPitchOnly = bFixedPitchOnly;
        rControl.FillFonts();
    }
    rControl.SelectStringOrFirst(face);
}

CString CheckPercentages(int count, const CDecimal* values, const CDecimal* pExtra, LPCTSTR noun, LPCTSTR plural)
{
    CArray<const CDecimal*, const CDecimal*> all;
    for (int i = 0; i < count && values; ++i)
        all.Add(&values[i]);
    if (pExtra)
        all.Add(pExtra);
    CDecimal total;
    CString message;
    for (int i = 0; i < all.GetSize(); ++i) {
        const CDecimal& v = *all[i];
        if (v.Compare(CDecimal::Constant(1)) < 0 || v.Compare(CDecimal::Constant(100)) > 0) {
            message.Format("All %s should be positive amounts between 1 and 100", plural ? plural : "");
            return message;
        }
        total += v;
    }
    if (total.Compare(CDecimal::Constant(100)) != 0)
        message.Format("The %s given here must add up to 100.\n(each %s is expressed as a percentage of the total %s "
                       "available)",
                       plural ? plural : "", noun ? noun : "", noun ? noun : "");
    return message;
}
