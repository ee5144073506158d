// Document form layout: 40 text boxes, each stretched to its text and placed below the one
// before, read from the form-definition string, bound and laid out at 600 ppi once per
// record, as the display window and the print job do. Chained in reverse array order every
// pass resolves only one more box; in forward order one pass does. Goals: at most 5 ms per
// record, and reverse order at most 2 times forward. Figures of build/ include the PV_ASSERT
// checks. Record binding here has no register: the details box, which reads the animals,
// joins it when it lands.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"

#include "forms/DocForm.h"
#include "forms/TextBoxes.h"

#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int BOX_COUNT = 40;
constexpr int RECORDS = 1000;
constexpr int PPI = 600;

CString BuildForm(bool reverse)
{
    CDocForm form;
    for (int i = 0; i < BOX_COUNT; ++i) {
        auto box = std::make_unique<CSimpleTextBox>();
        box->m_data.m_name.Format("Box %d", i);
        box->m_simpleData.m_strText.Format("Line %d of the {b+}details{b-}", i);
        box->m_data.m_width = StandardBoxAmount(100);
        box->m_data.m_height = StandardBoxAmount(0);
        box->m_data.m_stretchToFit = 1;
        box->m_data.m_allowPageSpan = 1;
        form.AddBox(std::move(box));
    }
    // Box ids 1..40 top to bottom; in reverse order the array holds them bottom first.
    for (int i = 1; i < BOX_COUNT; ++i) {
        CBoxData& d = form.GetBox(i)->m_data;
        d.m_vert.m_kind = CBoxPosition::posAfter;
        d.m_vert.m_refId = i;
        d.m_vert.m_spacing = CBoxAmount::Fixed(0.02);
    }
    if (!reverse)
        return form.SaveToString();
    CDocForm reversed;
    for (int i = BOX_COUNT - 1; i >= 0; --i)
        reversed.AddBox(std::unique_ptr<CBox>(static_cast<CBox*>(form.GetBox(i)->Clone())));
    for (int i = 0; i < BOX_COUNT; ++i)
        reversed.GetBox(i)->m_data.m_id = BOX_COUNT - i;
    return reversed.SaveToString();
}

double MillisecondsPerRecord(const CString& text, CDC& dc)
{
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < RECORDS; ++r) {
        CDocForm form;
        bool ok = form.LoadFromString(text) != FALSE;
        if (ok) {
            form.BindRecord(nullptr, DWORD(ENTRY_NONE));
            ok = form.Layout(nullptr, &dc, 8 * PPI, 11 * PPI, FALSE) != FALSE;
        }
        if (!ok) {
            std::printf("layout failed\n");
            return -1;
        }
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / RECORDS;
}

}  // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(PPI, PPI);
    const CString forward = BuildForm(false);
    const CString reverse = BuildForm(true);
    MillisecondsPerRecord(forward, dc);  // warm the font caches
    const double f = MillisecondsPerRecord(forward, dc);
    const double r = MillisecondsPerRecord(reverse, dc);
    std::printf("docform layout, %d boxes chained below, %d records at %d ppi\n", BOX_COUNT, RECORDS, PPI);
    std::printf("  forward order  %8.3f ms per record\n", f);
    std::printf("  reverse order  %8.3f ms per record   goal <= 5, no peer  %s\n", r, benchfigures::GoalMark(r <= 5));
    const double ratio = f > 0 ? r / f : 0.0;
    std::printf("  ratio          %8.2f (reverse to forward order)   goal <= 2  %s\n", ratio,
                benchfigures::GoalMark(ratio <= 2));
    std::printf("  no other program lays out these forms: there is no peer, each figure is set beside its goal\n");
    return 0;
}
