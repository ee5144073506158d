// The form pane's cost beside the record list: 200,000 animals listed by the animals' own main
// index and 300 forms in nested menus; 10,000 changes of the selected animal with the pane
// showing a form whose window draws nothing, beside the same changes with the pane closed
// (goal: at most 10 % more); and one idle pass over the Form menu, which rebuilds its list of
// forms (goal: under 1 ms). The pane does what it does in the program at each idle pass: the
// one rule of the form shown, its caption, and the view told of the record through the forms'
// own service (the view's status bar names the animal, its form window takes the record). The
// extra time is split into the pane's own work and the painting of its window and status bar
// that follows. In each of five rounds the two runs take turns over the same records, 100
// changes at a time down the list; printed are the medians of the rounds, the median of the
// rounds' own extra time, and the load average.
// An argument gives a smaller count of changes for a profiler's run. Built with the test
// build's asserts unless configured otherwise.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"
#include "resources/app/ids/RecordViewCommands.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/CurrentForm.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/FormHierarchyCtrls.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/UserFormsDlg.h"

#include "forms/window/EntFormView.h"
#include "forms/window/FormServices.h"
#include "forms/window/FormWnd.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kAnimals = 200000;
constexpr int kForms = 300;
constexpr int kRounds = 5;
constexpr int kSlice = 100;

class CBenchFormWnd : public CFormWnd {
public:
    void ResetLayout() override {}
    void OnDraw(CDC*) override {}
};

class CBenchFormView : public CEntFormView {
public:
    int GetFormType() const override { return FORMTYPE_TEXT; }
    void ShowForm(const CString& name) override { m_wnd.SetFormName(name, TRUE); }
    void OnDraw(CDC*) override {}
    void OnRecordChanged() override
    {
        CEntFormView::OnRecordChanged();
        m_wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    }
    CBenchFormWnd m_wnd;
};

// A database of contacts and animals (the animals' indexes reach the contacts) whose six
// form lists are the program's.
class CBenchDoc : public CRegDoc {
public:
    CBenchDoc()
    {
        SetSettings(new CRegDocSettings);
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k) {
                if (k >= CReg::listDocFormTemplates && k <= CReg::listHtmlFormTemplates)
                    pReg->AddListManager(CFormMapMgr::Create(k - CReg::listDocFormTemplates, FALSE));
                else if (k >= CReg::listDocForms && k <= CReg::listHtmlForms)
                    pReg->AddListManager(CFormMapMgr::Create(k - CReg::listDocForms, TRUE));
                else
                    pReg->AddListManager(new CConfigObjectMapMgr);
            }
        }
        NotifyEntKinds();
    }
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv)
{
    // A smaller count for a profiler's run.
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
    PedivarRegisterResources();
    InitToolkitGlobals();
    InstallFormWindows();
    benchfigures::PrintBuild(kRounds);
    benchfigures::PrintLoadAverage("at the start");

    CBenchDoc doc;
    CReg& reg = *doc.GetReg(breg_animals);
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (int i = 0; i < kAnimals; ++i) {
            CEnt* e = reg.NewEnt();
            CString name;
            name.Format("Cavy %d", i);
            e->SetTextFieldVal(a_str_name, name);
            e->SetBOOLFieldVal(a_flag_male, i % 2 == 0);
            e->SetDateFieldVal(a_date_birth, 2000 + i % 25, 1 + i % 12, 1 + i % 28);
            reg.AddNewEnt(e);
            if (i % 1000 == 999)
                reg.TrimResidentEnts(FALSE);
        }
        batch.Commit();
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

    // The animals' own main index ("By name") with its columns, as the register pane lists them.
    CRegIndex* pIndex = reg.FindIndex("");
    if (!pIndex)
        return 1;

    // The register pane's record list on the left, the form pane's view on the right.
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 600),
                   nullptr, 0);
    CRegIndexListWnd list;
    list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 500, 560),
                  &frame, 1);
    list.SetIndex(pIndex, ENTRY_NONE, nullptr);
    list.LayoutRows();
    list.SetFocus();
    // A view deletes itself when its window goes, as the frame's views do.
    auto* pView = new CBenchFormView;
    CBenchFormView& view = *pView;
    view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(500, 0, 1000, 560), &frame, 2, nullptr);
    view.m_wnd.CreateEx(0, CFormWnd::GetWndClass(), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 500), &view, 3);
    AfxPumpMessages();
    const auto& showForm = CUserFormsDlg::Services().showForm;
    if (!showForm)
        return 1;

    // A record change: the next record selected in the list, which draws itself again. Each
    // run gives its total, and apart the time of the pane's own work and of the painting that
    // follows (what the list and the pane asked to be drawn again).
    struct SRun {
        double total = 0, pane = 0, painting = 0;
    };
    auto change = [&] {
        AfxSimulateKey(list.m_hWnd, VK_DOWN);
        list.UpdateWindow();
    };
    // A slice of a run: the next changes down the list.
    auto slice = [&](bool withPane, int count, SRun& r) {
        CString caption;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            change();
            const auto a = std::chrono::steady_clock::now();
            if (withPane) {
                // As the pane's idle pass: the form shown, its caption, the view told.
                const int entry = list.GetSelectedEnt();
                const CString name = ChooseCurrentFormName(reg, FORMTYPE_TEXT);
                CString text = name;
                if (entry == ENTRY_NONE)
                    text += " (no record to display)";
                if (text != caption)
                    caption = text;
                showForm(&view, reg, FORMTYPE_TEXT, name, entry);
            }
            const auto b = std::chrono::steady_clock::now();
            AfxPumpMessages();
            r.pane += Ms(a, b);
            r.painting += Ms(b, std::chrono::steady_clock::now());
        }
        r.total += Ms(start, std::chrono::steady_clock::now());
    };
    // A round runs both sides from the top of the list, taking turns a slice at a time over the
    // same records (the list is put back between the two), the first side changing from slice
    // to slice, so that both do the same work under the same load of the shared machine.
    std::vector<double> closedTotal, closedPainting, openTotal, openPane, openPainting, extra;
    for (int round = 0; round < kRounds; ++round) {
        SRun closed, open;
        AfxSimulateKey(list.m_hWnd, VK_HOME);
        AfxPumpMessages();
        for (int done = 0, k = 0; done < changes; done += kSlice, ++k) {
            const int count = std::min(kSlice, changes - done);
            const int top = list.GetTopRow(), sel = list.GetCurSel();
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1) {
                    list.SetCurSel(sel);
                    list.ScrollTo(list.GetHorzOffset(), top);
                    AfxPumpMessages();
                }
                const bool withPane = (round + k + turn) % 2 == 1;
                slice(withPane, count, withPane ? open : closed);
            }
        }
        openTotal.push_back(open.total);
        openPane.push_back(open.pane);
        openPainting.push_back(open.painting);
        closedTotal.push_back(closed.total);
        closedPainting.push_back(closed.painting);
        extra.push_back(100.0 * (open.total - closed.total) / closed.total);
    }
    const double closedMs = benchfigures::Median(closedTotal), openMs = benchfigures::Median(openTotal);
    const double paneMs = benchfigures::Median(openPane),
                 paintMs = benchfigures::Median(openPainting) - benchfigures::Median(closedPainting);
    std::printf("%d animals, %d forms, %d record changes (median of %d rounds)\n", kAnimals, kForms, changes, kRounds);
    std::printf("  pane closed                %8.1f ms\n", closedMs);
    // The extra time of the pane is each round's own: both sides of a round ran under one load.
    const double extraPercent = benchfigures::Median(extra);
    std::printf("  pane showing a form        %8.1f ms  (%+.1f %%, the median of the rounds' own; goal at most "
                "+10 %%) %s\n",
                openMs, extraPercent, benchfigures::GoalMark(extraPercent <= 10));
    std::printf("    the pane's own work      %8.1f ms  (%+.1f %%: the form's rule, caption, view, window and status "
                "text told)\n",
                paneMs, 100.0 * paneMs / closedMs);
    std::printf("    drawing the pane         %8.1f ms  (%+.1f %%: its window and status bar painted again)\n", paintMs,
                100.0 * paintMs / closedMs);
    std::printf("  the pane's status bar names \"%s\" (record text \"%s\")\n", view.GetStatusText().GetString(),
                view.GetRecordText().GetString());

    // One idle pass over the Form menu: its list of forms made afresh.
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_FORM_PROPERTIES, "Form &Properties...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_NEW_USER_FORM, "&New Form...");
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_ORGANIZE_USER_FORMS, "Organise Forms...");
    CFormHierarchy& tree = reg.GetFormHierarchy();
    RebuildFormMenuList(menu, &tree, ID_ENTVIEW_ORGANIZE_USER_FORMS, ID_ENTVIEW_NEW_USER_FORM, FORMTYPE_TEXT,
                        view.GetDisplayedFormName());
    std::vector<double> passes;
    for (int i = 0; i < 201; ++i) {
        const auto a = std::chrono::steady_clock::now();
        RebuildFormMenuList(menu, &tree, ID_ENTVIEW_ORGANIZE_USER_FORMS, ID_ENTVIEW_NEW_USER_FORM, FORMTYPE_TEXT,
                            view.GetDisplayedFormName());
        passes.push_back(Ms(a, std::chrono::steady_clock::now()));
    }
    const double passMs = benchfigures::Median(passes);
    std::printf("  Form menu idle pass        %8.3f ms  (median of %zu; %d entries at the top, goal under 1 ms) %s\n",
                passMs, passes.size(), menu.GetMenuItemCount(), benchfigures::GoalMark(passMs < 1));
    benchfigures::PrintLoadAverage("at the end");
    frame.DestroyWindow();
    return 0;
}
