// A dialog, sheet or page-holding window of a test, worked by the test once its modal loop
// runs: the body runs from a message the window posts itself when it is set up (so that it is
// shown and its first page is active), then the window ends with Cancel unless the body
// ended it.
#pragma once

#include "platform/window/WinApp.h"

#include <functional>

constexpr UINT WM_TEST_RUN_BODY = WM_APP + 17;

template <class TDialog> void RunTestBody(TDialog& dialog, std::function<void(TDialog&)>& body)
{
    dialog.ShowWindow(SW_SHOW);
    AfxPumpFor(20);
    auto run = std::move(body);
    body = nullptr;
    if (run)
        run(dialog);
    if (dialog.GetSafeHwnd() && dialog.ContinueModal())
        dialog.EndDialog(IDCANCEL);
}

template <class TDialog> class CRunWhenUp : public TDialog {
public:
    using TDialog::TDialog;
    std::function<void(TDialog&)> body;

    BOOL OnInitDialog() override
    {
        const BOOL bResult = TDialog::OnInitDialog();
        this->PostMessage(WM_TEST_RUN_BODY);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TEST_RUN_BODY)
            return TDialog::WindowProc(message, wParam, lParam);
        RunTestBody<TDialog>(*this, body);
        return 0;
    }
};
