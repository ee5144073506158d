// Select Genotype worked as a user works it, whichever window opened it: choices picked on the
// one page or the sheet's active page, the displays read, OK pressed with its button.
#pragma once

#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ui/MyDialog.h"
#include "ui/rundlg/DynDataDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// What the window showed before OK, and whether OK closed it.
struct SSelectGenotypeSeen {
    CString caption;
    CString genotype;   // "Specified genotype:"
    CString phenotype;  // "Computed phenotype:"
    bool closedByOK = false;
};

namespace selectgenotype {

inline CString TextOf(HWND h)
{
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    s.Remove('&');
    return s;
}

// The run-time items of the one-page window, or of the sheet's page on show.
inline CDynDataDlgOrPageMixin* ItemsOf(CWnd& window)
{
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(&window))
        return dynamic_cast<CDynDataDlgOrPageMixin*>(pSheet->GetActivePage());
    return dynamic_cast<CDynDataDlgOrPageMixin*>(&window);
}

// The control after the label with this text (a display's edit).
inline HWND AfterLabel(CDynDataDlgOrPageMixin& items, LPCTSTR label)
{
    for (int i = 0; i < items.GetItemCount(); ++i) {
        const CHWndArray& windows = items.GetItem(i).m_windows;
        for (INT_PTR w = 0; w + 1 < windows.GetSize(); ++w)
            if (TextOf(windows[w]) == label)
                return windows[w + 1];
    }
    return nullptr;
}

// A choice's text is its name, followed by its genotype in brackets where the configuration
// shows them ("Chocolate (bb)").
inline bool IsChoice(const CString& text, LPCTSTR choice)
{
    return text == choice || text.Find(CString(choice) + " (") == 0;
}

// Picks the choice: a click on its radio button, or the pick in the list that offers it.
inline bool Choose(CWnd& window, CDynDataDlgOrPageMixin& items, LPCTSTR choice)
{
    for (int i = 0; i < items.GetItemCount(); ++i) {
        auto* select = dynamic_cast<CDynDataDlgOrPageMixinSelectItem*>(&items.GetItem(i));
        if (!select)
            continue;
        if (select->IsRadio()) {
            for (INT_PTR w = 0; w < select->m_windows.GetSize(); ++w)
                if (IsChoice(TextOf(select->m_windows[w]), choice)) {
                    AfxSimulateClick(select->m_windows[w]);
                    AfxPumpMessages();
                    return true;
                }
            continue;
        }
        int index = -1;
        for (int n = 0; select->m_combo.GetSafeHwnd() && n < select->m_combo.GetCount() && index < 0; ++n) {
            CString text;
            select->m_combo.GetLBText(n, text);
            if (IsChoice(text, choice))
                index = n;
        }
        if (index < 0)
            continue;
        select->m_combo.SetCurSel(index);
        CWnd* pHost = select->m_combo.GetParent() ? select->m_combo.GetParent() : &window;
        pHost->SendMessage(WM_COMMAND, MAKEWPARAM(select->m_nComboID, CBN_SELCHANGE), LPARAM(select->m_combo.m_hWnd));
        AfxPumpMessages();
        return true;
    }
    return false;
}

}  // namespace selectgenotype

// Picks the choices in order, reads the displays and presses OK. A choice that no control
// offers fails the test.
inline SSelectGenotypeSeen ChooseAndPressOK(CWnd& window, const std::vector<LPCTSTR>& choices)
{
    using namespace selectgenotype;
    SSelectGenotypeSeen seen;
    window.GetWindowText(seen.caption);
    CDynDataDlgOrPageMixin* items = ItemsOf(window);
    if (!items) {
        ADD_FAILURE() << "the window holds no run-time items";
        return seen;
    }
    for (LPCTSTR choice : choices)
        EXPECT_TRUE(Choose(window, *items, choice)) << "no control offers " << choice;
    if (HWND h = AfterLabel(*items, "Specified genotype:"))
        seen.genotype = TextOf(h);
    if (HWND h = AfterLabel(*items, "Computed phenotype:"))
        seen.phenotype = TextOf(h);
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(&window))
        pSheet->PressButton(PSBTN_OK);
    else
        AfxSimulateClick(::GetDlgItem(window.m_hWnd, IDOK));
    AfxPumpMessages();
    seen.closedByOK = !window.GetSafeHwnd() || !window.ContinueModal();
    return seen;
}

// Answers the next Select Genotype window that comes up (one page or a sheet) with the choices
// and OK; a window that OK leaves open, and any later one, ends with Cancel so that the test
// goes on.
class CSelectGenotypeAnswer {
public:
    explicit CSelectGenotypeAnswer(std::initializer_list<LPCTSTR> choices) : m_choices(choices)
    {
        m_before = SetMyDialogInitHook([this](CWnd& w) {
            if (!w.GetSafeHwnd() || !w.ContinueModal())
                return;
            if (m_count++ == 0)
                m_seen = ChooseAndPressOK(w, m_choices);
            if (!w.GetSafeHwnd() || !w.ContinueModal())
                return;
            if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w))
                pSheet->EndDialog(IDCANCEL);
            else if (auto* pDialog = dynamic_cast<CDialog*>(&w))
                pDialog->EndDialog(IDCANCEL);
        });
    }
    ~CSelectGenotypeAnswer() { SetMyDialogInitHook(std::move(m_before)); }
    CSelectGenotypeAnswer(const CSelectGenotypeAnswer&) = delete;
    CSelectGenotypeAnswer& operator=(const CSelectGenotypeAnswer&) = delete;

    const SSelectGenotypeSeen& Seen() const { return m_seen; }
    // The windows that came up while the answer was in place.
    int Count() const { return m_count; }

private:
    std::vector<LPCTSTR> m_choices;
    SSelectGenotypeSeen m_seen;
    int m_count = 0;
    MyDialogInitHook m_before;
};
