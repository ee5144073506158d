// The record view's Find box over 200,000 records of the tests' record kind: the time from a
// key typed in the box to the record selected in the list, for indexes by name, by number and
// by date.
#include "platform/window/Frame.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "foundation/DateYMD.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/window/RegDocViewManager.h"
#include "fields/FieldValHost.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"

#include "tests/support/TestKind.h"

#include "bench/BenchDoc.h"
#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 200000;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void AddIndex(CReg& reg, LPCTSTR name, EField field)
{
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = name;
    pIndex->m_strTitle = name;
    pIndex->m_matchData.m_nMode = 1;
    pIndex->m_compareData.AddKey(reg.NewFieldCompareData(field, 0));
    pIndex->m_columns.AppendFields(TK_NAME, TK_DATE, TK_COUNT, 0);
    reg.AddIndex(pIndex, 1);
    pIndex->Rebuild();
}

// Types the text key by key into an empty Find box: the slowest key's time, and the time of
// all keys into total.
double TypeKeys(CRegView& view, const CString& text, double& total)
{
    CEdit& box = view.GetFindBox();
    box.SetWindowText("");
    AfxPumpMessages();
    double slowest = 0;
    total = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const CString key = text.Mid(i, 1);
        const auto t = Clock::now();
        AfxSimulateTyping(box.m_hWnd, key);
        AfxPumpMessages();
        view.GetList().UpdateWindow();
        const double ms = msSince(t);
        total += ms;
        if (ms > slowest)
            slowest = ms;
    }
    return slowest;
}

}  // namespace

int main()
{
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
    PedivarRegisterResources();
    InitToolkitGlobals();
    InstallRecordViews();

    CBenchDoc doc;
    doc.SetSettings(new CRegDocSettings);
    CReg& reg = doc.Reg();
    // The values of one record deep in the register are typed as a user would type them.
    constexpr int k = 123457;
    int nWanted = ENTRY_NONE;
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, BenchRecordName(i));
        e->SetIntFieldVal(TK_COUNT, (i * 7919) % 100000);
        e->SetDateFieldVal(TK_DATE, 1990 + i % 35, 1 + i % 12, 1 + i % 28);
        if (i == k)
            nWanted = e->GetEntryNo();
        reg.AddNewEnt(e);
        if (i % 1000 == 999)
            reg.TrimResidentEnts(FALSE);
    }
    AddIndex(reg, "", TK_NAME);
    AddIndex(reg, "bycount", TK_COUNT);
    AddIndex(reg, "bydate", TK_DATE);

    auto* frame = new CFrameWnd;  // deletes itself
    if (!frame->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 600)))
        return 1;
    frame->ShowWindow(SW_SHOW);
    auto* manager = new CRegDocViewManager;  // deletes itself with its window
    if (!manager->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), frame, 0xE900) ||
        !manager->CreateRegViews(&doc))
        return 1;
    auto& view = *dynamic_cast<CRegView*>(manager->GetViewWnd(0));

    struct Run {
        LPCTSTR index;
        CString text;
        EField field;
    };
    CString count;
    count.Format("%d", (k * 7919) % 100000);
    const CString date =
        CDateYMD(1990 + k % 35, 1 + k % 12, 1 + k % 28).Format(GetDateFormatPreference("OutputDateFormat"));
    const Run runs[] = {
        {"", BenchRecordName(k), TK_NAME},
        {"bycount", count, TK_COUNT},
        {"bydate", date, TK_DATE},
    };
    constexpr double kGoalMsAKey = 50;
    std::printf("Find box over %d records (goal: every key under %.0f ms)\n", kRecords, kGoalMsAKey);
    BOOL allFound = TRUE;
    for (const Run& run : runs) {
        view.SetCurrentIndex(run.index);
        double total = 0;
        const double slowest = TypeKeys(view, run.text, total);
        const int nEntry = view.GetList().GetSelectedEnt();
        CEntFieldValPtr value;
        if (IsEntryNo(nEntry))
            reg.GetEntFieldVal(value, nEntry, run.field);
        // The record found shows the same as the one whose value was typed.
        const CString shown = value.IsSet() ? value->GetText(&reg) : CString("nothing");
        CEntFieldValPtr wanted;
        reg.GetEntFieldVal(wanted, nWanted, run.field);
        const BOOL found = wanted.IsSet() && shown == wanted->GetText(&reg);
        allFound = allFound && found;
        // Every key is under the goal: the slowest one is what the user waits for.
        std::printf("  %-8s \"%s\": %d keys, %.2f ms a key, slowest %.2f ms %s (%s)\n",
                    *run.index ? run.index : "byname", run.text.GetString(), run.text.GetLength(),
                    total / run.text.GetLength(), slowest, benchfigures::GoalMark(slowest < kGoalMsAKey),
                    found ? "found" : shown.GetString());
    }
    frame->DestroyWindow();
    AfxWinTerm();
    return allFound ? 0 : 1;
}
