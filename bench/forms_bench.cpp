// The form pane's cost beside the record list: 200,000 records and 300 forms in nested menus;
// 10,000 changes of the selected record with the pane showing a form whose window draws
// nothing, beside the same changes with the pane closed (goal: at most 10 % more); and one
// idle pass over the Form menu, which rebuilds its list of forms (goal: under 1 ms). Built
// with the test build's asserts unless configured otherwise.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegIndex.h"
#include "registers/CurrentForm.h"
#include "registers/Reg.h"
#include "registers/window/FormHierarchyCtrls.h"
#include "registers/window/RegIndexListWnd.h"

#include "forms/window/EntFormView.h"
#include "forms/window/FormWnd.h"

#include "tests/forms/support/TestForms.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 200000;
constexpr int kForms = 300;
constexpr int kChanges = 10000;

class CBenchFormWnd : public CFormWnd {
public:
    void ResetLayout() override {}
    void OnDraw(CDC*) override {}
};

class CBenchFormView : public CEntFormView {
public:
    int GetFormType() const override { return FORMTYPE_TEXT; }
    void ShowForm(const CString& name) override { m_pWnd->SetFormName(name, TRUE); }
    void OnDraw(CDC*) override {}
    CBenchFormWnd* m_pWnd = nullptr;
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main()
{
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
    PedivarRegisterResources();
    InitToolkitGlobals();

    CFormsTestDoc t;
    CReg& reg = *t.reg;
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        name.Format("Cavy %d", i);
        e->SetTextFieldVal(a_str_name, name);
        reg.AddNewEnt(e);
        if (i % 1000 == 999)
            reg.TrimResidentEnts(FALSE);
    }
    CConfigObjectMapMgr& forms = *reg.GetUserFormMapMgr(FORMTYPE_TEXT);
    for (int i = 0; i < kForms; ++i) {
        CString name;
        name.Format("Group %d - Set %d - Form %d", i / 30, (i / 5) % 6, i % 5);
        forms.m_definitions.SetAt(name, "definition");
        forms.m_ids.SetAt(name, 43);
    }
    SetCurrentFormName(reg, FORMTYPE_TEXT, "Group 3 - Set 2 - Form 1");
    reg.ResetFormHierarchy();

    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = "byname";
    pIndex->m_matchData.m_nMode = 1;
    pIndex->m_compareData.AddKey(reg.NewFieldCompareData(a_str_name, 0));
    pIndex->m_columns.AppendFields(a_str_name, 0);
    reg.AddIndex(pIndex, 1);
    pIndex->Rebuild();

    // The register pane's record list on the left, the form pane's form window on the right.
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 600),
                   nullptr, 0);
    CRegIndexListWnd list;
    list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 500, 560),
                  &frame, 1);
    list.SetIndex(pIndex, ENTRY_NONE, nullptr);
    list.LayoutRows();
    list.SetFocus();
    CBenchFormWnd wnd;
    wnd.CreateEx(0, AfxRegisterWndClass(0x4B), "", WS_CHILD | WS_VISIBLE, CRect(500, 0, 1000, 560), &frame, 2);
    CBenchFormView view;
    view.m_pWnd = &wnd;

    // A record change: the next record selected in the list, which draws itself again.
    auto change = [&] {
        AfxSimulateKey(list.m_hWnd, VK_DOWN);
        list.UpdateWindow();
    };
    auto closed = [&] {
        AfxSimulateKey(list.m_hWnd, VK_HOME);
        for (int i = 0; i < kChanges; ++i) {
            change();
            AfxPumpMessages();
        }
    };
    // With the pane: the form pane's rule of the form shown, the view and its window told of
    // the record selected.
    auto open = [&] {
        AfxSimulateKey(list.m_hWnd, VK_HOME);
        for (int i = 0; i < kChanges; ++i) {
            change();
            const int entry = list.GetSelectedEnt();
            const CString name = ChooseCurrentFormName(reg, FORMTYPE_TEXT);
            view.SetRecord(&reg, &reg, entry);
            if (view.GetDisplayedFormName() != name)
                view.OnUpdate(nullptr, 1, nullptr);
            wnd.SetRecord(&reg, entry);
            AfxPumpMessages();
        }
    };
    auto median = [](auto run) {
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            const auto a = std::chrono::steady_clock::now();
            run();
            times.push_back(Ms(a, std::chrono::steady_clock::now()));
        }
        std::sort(times.begin(), times.end());
        return times[1];
    };
    const double msClosed = median(closed);
    const double msOpen = median(open);
    std::printf("%d records, %d forms, %d record changes (median of 3)\n", kRecords, kForms, kChanges);
    std::printf("  pane closed                %8.1f ms\n", msClosed);
    std::printf("  pane showing a form        %8.1f ms  (%+.1f %%, goal at most +10 %%)\n", msOpen,
                100.0 * (msOpen - msClosed) / msClosed);

    // One idle pass over the Form menu: its list of forms made afresh.
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 33166, "Form &Properties...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 33158, "&New Form...");
    menu.AppendMenu(MF_STRING, 33162, "Organise Forms...");
    CFormHierarchy& tree = reg.GetFormHierarchy();
    RebuildFormMenuList(menu, &tree, 33162, 33158, FORMTYPE_TEXT, view.GetDisplayedFormName());
    constexpr int kPasses = 200;
    const auto a = std::chrono::steady_clock::now();
    for (int i = 0; i < kPasses; ++i)
        RebuildFormMenuList(menu, &tree, 33162, 33158, FORMTYPE_TEXT, view.GetDisplayedFormName());
    const double msPass = Ms(a, std::chrono::steady_clock::now()) / kPasses;
    std::printf("  Form menu idle pass        %8.3f ms  (%d entries at the top, goal under 1 ms)\n", msPass,
                menu.GetMenuItemCount());
    frame.DestroyWindow();
    return 0;
}
