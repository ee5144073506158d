/*
 * Walks the sibling windows of a radio group to read or set the checked button by position, and
 * adds helpers for the work area and for enclosing text. Both radio functions share one walk, so
 * they number the buttons alike.
 */
#include "ui/controls/RadioGroups.h"

#include "platform/window/Wnd.h"

#include <functional>

namespace {

// Calls the function with each radio button of the group and its number, until it says stop.
void ForEachRadio(CWnd* pFirst, const std::function<bool(HWND, int)>& fn)
{
    if (!pFirst || !pFirst->GetSafeHwnd())
        return;
    int index = 0;
    for (HWND h = pFirst->GetSafeHwnd(); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The first window may itself carry WS_GROUP, so only a later one can end the group.
        if (h != pFirst->GetSafeHwnd() && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls are skipped without using up a number: radio, label, radio gives 0 and 1.
        if (!(::SendMessage(h, WM_GETDLGCODE) & DLGC_RADIOBUTTON))
            continue;
        if (!fn(h, index++))
            break;
    }
}

}  // namespace

int GetCheckedRadioIndex(CWnd* pFirst)
{
    int checked = -1;
    ForEachRadio(pFirst, [&](HWND h, int i) {
        if (::SendMessage(h, BM_GETCHECK) == BST_CHECKED) {
            checked = i;
            return false;
        }
        return true;
    });
    return checked;
}

void CheckRadioByIndex(CWnd* pFirst, int nIndex)
{
    ForEachRadio(pFirst, [&](HWND h, int i) {
        ::SendMessage(h, BM_SETCHECK, i == nIndex ? BST_CHECKED : BST_UNCHECKED);
        return true;
    });
}

RECT GetWorkArea()
{
    RECT area{0, 0, 0, 0};
    if (!::GetWorkArea(&area))
        area = RECT{0, 0, 0, 0};
    return area;
}

CString EncloseText(char first, LPCTSTR text, char last)
{
    CString out;
    if (first)
        out += first;
    if (text)
        out += text;
    if (last)
        out += last;
    return out;
}
