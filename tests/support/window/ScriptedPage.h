// A property page of a test that works itself through its script once it is shown and then
// presses OK, with the few reads and clicks the scripts use; RunScriptedPage shows it alone in
// a sheet and returns how the sheet ended.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"

#include "ui/MyPropertySheet.h"

#include <functional>
#include <utility>

template <class TPage> class CScriptedSheetPage : public TPage {
public:
    using TPage::TPage;
    std::function<void(CScriptedSheetPage&)> script;

    BOOL OnSetActive() override
    {
        const BOOL result = TPage::OnSetActive();
        if (auto run = std::move(script)) {
            script = nullptr;
            run(*this);
            this->GetParentSheet()->PressButton(PSBTN_OK);
        }
        return result;
    }
    CString Text(int id)
    {
        CString s;
        this->GetDlgItemText(id, s);
        return s;
    }
    BOOL Enabled(int id) { return this->GetDlgItem(id)->IsWindowEnabled(); }
    void Type(int id, LPCTSTR text) { this->SetDlgItemText(id, text); }
    void Click(int id) { AfxSimulateClick(this->GetDlgItem(id)->GetSafeHwnd()); }
};

template <class TPage> INT_PTR RunScriptedPage(CScriptedSheetPage<TPage>& page, LPCTSTR title)
{
    CMyPropertySheet sheet(nullptr, title);
    sheet.AddPage(&page);
    return sheet.DoModal();
}
