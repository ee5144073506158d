// A dialog of a test, run modally: once it is up, shown and active (so that the focus moves
// as for a user), the test's body works it; then it closes.
#pragma once

#include "platform/window/WinApp.h"

#include <functional>

template <class TDialog> class CDrivenDialog : public TDialog {
public:
    using TDialog::TDialog;
    std::function<void(TDialog&)> body;

    BOOL OnInitDialog() override
    {
        const BOOL result = TDialog::OnInitDialog();
        this->ShowWindow(SW_SHOW);
        AfxPumpFor(20);
        if (body)
            body(*this);
        this->EndDialog(IDCANCEL);
        return result;
    }
};

// The text a window shows.
inline CString WindowText(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}
