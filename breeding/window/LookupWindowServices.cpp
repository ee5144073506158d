#include "breeding/window/LookupWindowServices.h"

#include "platform/window/Wnd.h"

#include "foundation/MsgBox.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"

namespace {
void ExpandText(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    if (text.Find('~') >= 0)
        wnd.SetWindowText(ExpandTerms(text));
}
}  // namespace

CLookupWindowServices& LookupWindowServices()
{
    static CLookupWindowServices services = [] {
        CLookupWindowServices s;
        // A chosen entry's number is one of the program's settings: kept at the session's end.
        s.noteUnsavedSettings = [] { SetSettingsChangedFlag(TRUE); };
        return s;
    }();
    return services;
}

void ExpandWindowTerms(CWnd& wnd)
{
    ExpandText(wnd);
    for (CWnd* pChild = wnd.GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        // Edits and combo boxes hold values, not labels.
        const CString kind = pChild->GetClassName();
        if (kind.CompareNoCase("EDIT") != 0 && kind.CompareNoCase("COMBOBOX") != 0)
            ExpandText(*pChild);
    }
}

void DriveLookupWindow(CWnd& window)
{
    if (LookupWindowServices().dialogDriver)
        LookupWindowServices().dialogDriver(window);
}
