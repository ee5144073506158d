// Per-record forms of animals of a 100,000-animal database, drawn at 300 ppi as printing does
// after the questions (200 records of the merge form, 40 of the picture form: enough to show the
// cost of a record, and the whole run within a minute on a quiet machine):
// - a merge-field box of 200 custom items, each quoting the next, resolved and drawn. Quoting
//   the next item, every pass resolves one more item; quoting the one before (forward order),
//   one pass resolves them all. Goal: at most 20 ms per record, with the ratio to forward order.
// - a picture form: a picture box showing each animal's own 3000 x 2000 JPEG (twenty pictures,
//   each animal with a file name of its own; nothing stays cached from one animal to the next,
//   so every record reads and decodes its picture). Goal: at least 5 records per second, with
//   the memory the run takes kept under the picture memory limit (a quarter of the computer's
//   memory, at least 8 MB).
// Each figure is the median of its rounds, printed as each round ends; the machine's load is
// printed with them. Figures of build/ include the PV_ASSERT checks. No other program resolves
// these forms, so there is no peer: each figure is set beside its absolute goal.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"

#include "foundation/Machine.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/DocForm.h"
#include "forms/GizmoBox.h"
#include "forms/PictureBox.h"
#include "forms/WatermarkMemory.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/TestKind.h"

#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ANIMALS = 100000;
constexpr int RECORDS = 200;
constexpr int PICTURE_RECORDS = 40;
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

// The resident memory of the process now, in MB.
double ResidentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The picture form: for every record the form is bound and laid out (the picture box reads the
// animal's picture through the picture cache) and drawn.
void BenchPictureForm(CDC& dc)
{
    constexpr int PICTURES = 20, ROUNDS = 3;
    std::printf("picture form: making %d photographs and %d animals...\n", PICTURES, ANIMALS);
    const auto setup = std::chrono::steady_clock::now();
    const std::string folder =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/merge_form_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Twenty photographs of 3000 x 2000 pixels, each its own pattern.
    std::vector<std::string> originals;
    for (int k = 0; k < PICTURES; ++k) {
        CDib dib;
        if (!dib.Create(3000, 2000))
            return;
        for (int y = 0; y < dib.GetHeight(); ++y) {
            uint32_t* row = dib.GetRow(y);
            for (int x = 0; x < dib.GetWidth(); ++x)
                row[x] = 0xff000000u | uint32_t((x * (k + 1)) & 0xff) << 16 | uint32_t((y + 7 * k) & 0xff) << 8 |
                         uint32_t(((x ^ y) + 13 * k) & 0xff);
        }
        originals.push_back(folder + "/photo" + std::to_string(k) + ".jpg");
        CString error;
        if (!SavePictureFile(originals.back().c_str(), EPictureFormat::Jpeg, dib, &error)) {
            std::printf("cannot write %s: %s\n", originals.back().c_str(), (LPCTSTR)error);
            return;
        }
    }
    CAnimalTestDoc doc;
    std::vector<SAnimal> animals(static_cast<size_t>(ANIMALS));
    for (int i = 0; i < ANIMALS; ++i) {
        animals[size_t(i)].name.Format("Animal %d", i);
        animals[size_t(i)].sex = i % 2 ? sex_female : sex_male;
    }
    const std::vector<int> entries = AddAnimals(doc, animals);
    std::vector<int> records;
    {
        CRegDocBatch batch(&doc);
        for (int r = 0; r < PICTURE_RECORDS; ++r) {
            const int entry = entries[size_t(r * (ANIMALS / PICTURE_RECORDS))];
            const std::string own = folder + "/animal" + std::to_string(entry) + ".jpg";
            std::filesystem::create_hard_link(originals[size_t(r % PICTURES)], own);
            CEnt* e = doc.Animals().BeginEditEnt(entry);
            e->SetTextFieldVal(a_strpath_picture1, own.c_str());
            doc.Animals().StoreEditedEnt(e);
            records.push_back(entry);
        }
        batch.End(1, 0, 0);
    }
    RegisterPictureBoxKind();
    CDocForm form;
    {
        auto box = std::make_unique<CPictureBox>();
        box->m_data.m_width = StandardBoxAmount(75);
        box->m_data.m_height = StandardBoxAmount(50);
        form.AddBox(std::move(box));
    }
    CBoxDrawRequest req;
    req.pDC = &dc;
    req.clip = RECT{0, 0, 8 * PPI, 11 * PPI};
    req.flags = 0x9;
    std::printf("  made in %.1f s\n", benchfigures::Ms(setup) / 1000);
    const double before = ResidentMB();
    double peak = before;
    std::vector<double> rates;
    for (int round = 0; round < ROUNDS; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int entry : records) {
            form.BindRecord(&doc.Animals(), DWORD(entry));
            if (!form.Layout(&doc.Animals(), &dc, 8 * PPI, 11 * PPI, FALSE)) {
                std::printf("picture form layout failed\n");
                return;
            }
            req.target = form.GetBox(0)->m_rect;
            form.GetBox(0)->DrawBox(req);
            peak = std::max(peak, ResidentMB());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rates.push_back(seconds > 0 ? PICTURE_RECORDS / seconds : 0);
        doc.Animals().TrimResidentEnts(FALSE);
        std::printf("  round %d: %.1f records per second\n", round + 1, rates.back());
    }
    const double after = ResidentMB();
    const double limitMB = double(WatermarkMemoryLimit(GetPhysicalMemoryMB())) / 1048576.0;
    const double rate = benchfigures::Median(rates);
    std::printf("picture form, a 3000 x 2000 JPEG per animal, %d of %d animals at %d ppi (median of %d rounds)\n",
                PICTURE_RECORDS, ANIMALS, PPI, ROUNDS);
    std::printf("  records drawn           %8.1f per second   goal >= 5, no peer  %s\n", rate,
                benchfigures::GoalMark(rate >= 5));
    std::printf("  memory                  %8.1f MB before, %.1f MB at most, %.1f MB after: %.1f MB taken (picture "
                "limit %.0f MB)\n",
                before, peak, after, peak - before, limitMB);
    std::filesystem::remove_all(folder);
}

}  // namespace

int main()
{
    // Each line as it is printed, also into a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    benchfigures::PrintLoadAverage("at the start");
    std::printf("%s\n", benchfigures::BuildText());
    const auto setup = std::chrono::steady_clock::now();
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
    std::printf("merge form: %d animals made in %.1f s\n", ANIMALS, benchfigures::Ms(setup) / 1000);
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(PPI, PPI);
    CBitmap bitmap;
    bitmap.CreateBitmap(8 * PPI, 11 * PPI, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);

    constexpr int ROUNDS = 3;
    CGizmoBox box;
    BuildBox(box, false);
    MillisecondsPerRecord(box, *reg, dc);  // warm the caches
    std::vector<double> forward, chained;
    for (int round = 0; round < ROUNDS; ++round) {
        BuildBox(box, false);
        forward.push_back(MillisecondsPerRecord(box, *reg, dc));
        BuildBox(box, true);
        chained.push_back(MillisecondsPerRecord(box, *reg, dc));
        std::printf("  round %d: %.3f ms per record quoting the one before, %.3f quoting the next\n", round + 1,
                    forward.back(), chained.back());
    }
    const double f = benchfigures::Median(forward), n = benchfigures::Median(chained);
    std::printf("merge form, %d custom items, %d of %d animals at %d ppi (medians of %d rounds)\n", ITEMS, RECORDS,
                ANIMALS, PPI, ROUNDS);
    std::printf("  quoting the one before  %8.3f ms per record (forward order)\n", f);
    std::printf("  quoting the next        %8.3f ms per record   goal <= 20, no peer  %s\n", n,
                benchfigures::GoalMark(n <= 20));
    std::printf("  ratio                   %8.2f (the cost of the passes)\n", f > 0 ? n / f : 0.0);

    BenchPictureForm(dc);
    dc.SelectObject(old);
    benchfigures::PrintLoadAverage("at the end");
    return 0;
}
