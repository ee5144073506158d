// A dialog, sheet or page-holding window of a test, worked by the test once its modal loop
// runs: the body runs from a message the window posts itself when it is set up (so that it is
// shown and its first page is active), then the window ends with Cancel unless the body
// ended it.
#pragma once

#include "platform/window/PropertySheet.h"
#include "platform/window/WinApp.h"

#include "ui/MyDialog.h"

#include <functional>
#include <vector>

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

// Two test helpers share the name CDialogSteps; each lives in its own inline namespace so that
// test programs that use both, in different files, keep them apart.
inline namespace runwhenup {
// Works the program's next dialogs and sheets (those that the code under test opens) with the
// steps given, one step per window as each comes up; a window that its step leaves open ends
// with Cancel, as does one that comes up when no step is left.
class CDialogSteps {
public:
    explicit CDialogSteps(std::vector<std::function<void(CWnd&)>> steps) : m_steps(std::move(steps))
    {
        m_previous = SetMyDialogInitHook([this](CWnd& wnd) {
            if (m_next < m_steps.size())
                m_steps[m_next++](wnd);
            if (!wnd.GetSafeHwnd() || !wnd.ContinueModal())
                return;
            if (auto* pDialog = dynamic_cast<CDialog*>(&wnd))
                pDialog->EndDialog(IDCANCEL);
            else if (auto* pSheet = dynamic_cast<CPropertySheet*>(&wnd))
                pSheet->EndDialog(IDCANCEL);
        });
    }
    ~CDialogSteps() { SetMyDialogInitHook(std::move(m_previous)); }
    CDialogSteps(const CDialogSteps&) = delete;
    CDialogSteps& operator=(const CDialogSteps&) = delete;
    size_t GetDone() const { return m_next; }

private:
    std::vector<std::function<void(CWnd&)>> m_steps;
    size_t m_next = 0;
    MyDialogInitHook m_previous;
};
}  // namespace runwhenup
