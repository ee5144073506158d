// Merge-field forms per record: a box of 200 custom items, each quoting the next, resolved for
// 1,000 animals of a 100,000-animal database and drawn at 300 ppi, as printing does after the
// questions. Quoting the next item, every pass resolves one more item; quoting the one before,
// one pass resolves them all. Goal: at most 20 ms per record. Figures of build/ include the
// PV_ASSERT checks. The picture form's figures come with the picture boxes.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/GizmoBox.h"

#include "tests/support/TestKind.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int ANIMALS = 100000;
constexpr int RECORDS = 1000;
constexpr int ITEMS = 200;
constexpr int PPI = 300;

void BuildBox(CGizmoBox& box, bool quoteNext)
{
    box.m_itemData.Clear();
    for (int i = 0; i < ITEMS; ++i) {
        auto item = std::make_unique<CGizmoBoxItem>();
        item->m_id.Format("I%d", i);
        item->m_sourceKind = GIZMOSRC_CUSTOM_TEXT;
        item->m_y.SetFromDouble(0.05 * i);
        item->m_height.SetFromDouble(0.05);
        auto* custom = static_cast<CGizmoCustomElt*>(item->GetDataEltInForce());
        const int quoted = quoteNext ? i + 1 : i - 1;
        if (quoted < 0 || quoted >= ITEMS)
            custom->m_customText = "<Name>";
        else
            custom->m_customText.Format("?I%d.", quoted);
        box.m_itemData.AddItem(std::move(item));
    }
}

double MillisecondsPerRecord(CGizmoBox& box, CReg& reg, CDC& dc)
{
    box.m_ppiX = box.m_ppiY = PPI;
    box.m_width = 8 * PPI;
    box.m_height = 11 * PPI;
    CBoxDrawRequest req;
    req.pDC = &dc;
    req.target = RECT{0, 0, 8 * PPI, 11 * PPI};
    req.clip = req.target;
    req.flags = 0x9;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < RECORDS; ++r) {
        const int entry = r * (ANIMALS / RECORDS);
        if (!box.PrepareData(&dc, &reg, entry, nullptr, 0x41, "Bench") ||
            !box.ResolveData(&dc, &reg, entry, nullptr, 0x41, "Bench")) {
            std::printf("resolution failed\n");
            return -1;
        }
        box.DrawBox(req);
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / RECORDS;
}

}  // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    for (int i = 0; i < ANIMALS; ++i) {
        CEnt* e = reg->NewEnt();
        CString name;
        name.Format("Animal %d", i);
        e->SetTextFieldVal(TK_NAME, name);
        if (i >= 2)
            e->SetRefFieldVal(TK_PARENT, i / 2);
        reg->AddNewEnt(e);
        if (i % 1000 == 999)
            reg->TrimResidentEnts(FALSE);
    }
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(PPI, PPI);
    CBitmap bitmap;
    bitmap.CreateBitmap(8 * PPI, 11 * PPI, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);

    CGizmoBox box;
    BuildBox(box, false);
    MillisecondsPerRecord(box, *reg, dc);  // warm the caches
    const double f = MillisecondsPerRecord(box, *reg, dc);
    BuildBox(box, true);
    const double n = MillisecondsPerRecord(box, *reg, dc);
    dc.SelectObject(old);
    std::printf("merge form, %d custom items, %d of %d animals at %d ppi\n", ITEMS, RECORDS, ANIMALS, PPI);
    std::printf("  quoting the one before  %8.3f ms per record\n", f);
    std::printf("  quoting the next        %8.3f ms per record (goal <= 20)\n", n);
    std::printf("  ratio                   %8.2f\n", f > 0 ? n / f : 0.0);
    return 0;
}
