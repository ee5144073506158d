// Runs a dialog modally and, once it is up and its modal loop runs, works it as a user would
// through a script. A dialog the script leaves open ends with IDABORT, so a test never hangs.
#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/Simulate.h"

#include <functional>
#include <utility>

constexpr UINT WM_TEST_RUN_SCRIPT = WM_APP + 0x3F0;

template <class TDlg> class CScripted : public TDlg {
public:
    template <class... A> explicit CScripted(A&&... args) : TDlg(std::forward<A>(args)...) {}

    std::function<void(CScripted&)> script;
    bool scriptRan = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITDIALOG) {
            const LRESULT r = TDlg::WindowProc(message, wParam, lParam);
            this->PostMessage(WM_TEST_RUN_SCRIPT);
            return r;
        }
        if (message == WM_TEST_RUN_SCRIPT) {
            if (!scriptRan) {
                scriptRan = true;
                if (script)
                    script(*this);
                if (this->GetSafeHwnd() && (this->m_nFlags & CWnd::WF_CONTINUEMODAL))
                    this->EndDialog(IDABORT);
            }
            return 0;
        }
        return TDlg::WindowProc(message, wParam, lParam);
    }

    // A click on the control, as the mouse gives it.
    void ClickItem(int nID) { AfxSimulateClick(::GetDlgItem(this->m_hWnd, nID)); }
    CString ItemText(int nID)
    {
        CString s;
        this->GetDlgItemText(nID, s);
        return s;
    }
};
