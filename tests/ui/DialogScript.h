// Working the program's dialogs from tests.
// - CScripted<TDlg>: runs a dialog modally and, once it is up and its modal loop runs, works
//   it through a script. A dialog the script leaves open ends with IDABORT.
// - CDialogSteps: works the dialogs that code under test opens itself, one step per dialog in
//   the order they come up; a dialog beyond the steps ends with IDABORT.
// Either way a test never hangs on a dialog.
#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/Simulate.h"

#include "ui/MyDialog.h"

#include <functional>
#include <utility>
#include <vector>

constexpr UINT WM_TEST_RUN_SCRIPT = WM_APP + 0x3F0;

// Dialogs with a script of their own, which the steps leave alone.
struct IScriptedDialog {
    virtual ~IScriptedDialog() = default;
};

template <class TDlg> class CScripted : public TDlg, public IScriptedDialog {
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

// Kept apart from the CDialogSteps of tests/support/window/RunWhenUp.h (see there).
inline namespace dialogscript {
class CDialogSteps {
public:
    using Step = std::function<void(CMyDialog&)>;
    CDialogSteps()
    {
        m_before = SetMyDialogInitHook([this](CWnd& w) {
            // Only the program's modal dialogs whose loop runs, and not the scripted ones.
            auto* pDlg = dynamic_cast<CMyDialog*>(&w);
            if (!pDlg || dynamic_cast<IScriptedDialog*>(pDlg) || !(pDlg->m_nFlags & CWnd::WF_CONTINUEMODAL))
                return;
            CMyDialog& d = *pDlg;
            if (m_next < m_steps.size())
                m_steps[m_next++](d);
            else
                ++m_extra;
            if (d.GetSafeHwnd() && (d.m_nFlags & CWnd::WF_CONTINUEMODAL))
                d.EndDialog(IDABORT);
        });
    }
    ~CDialogSteps() { SetMyDialogInitHook(m_before); }
    CDialogSteps(const CDialogSteps&) = delete;
    CDialogSteps& operator=(const CDialogSteps&) = delete;

    void Add(Step step) { m_steps.push_back(std::move(step)); }
    size_t GetDoneCount() const { return m_next; }
    // Dialogs that came up when no step was left.
    size_t GetExtraCount() const { return m_extra; }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    size_t m_extra = 0;
    MyDialogInitHook m_before;
};
}  // namespace dialogscript

// Types the text into a dialog's edit, with the edit's change notification.
inline void TypeInto(CWnd& dlg, int nID, LPCTSTR text)
{
    HWND edit = ::GetDlgItem(dlg.m_hWnd, nID);
    ::SetWindowText(edit, text);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, EN_CHANGE), LPARAM(edit));
}
