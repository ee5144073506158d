// The show register at the size of a large breeder's records: 200,000 animals and 100,000 show
// records in 2,000 shows of 10 classes each. It times listing the shows as the data entry tool
// opens (one pass over "s-s-all-byshowname"), finding one show's classes through that index's
// range beside a scan of every record, the show consistency check and the name lists the first
// change batch builds.
#include "database/EntMatchData.h"
#include "database/InconsistencyReport.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/showing/ShowingRegTransientState.h"
#include "records/showing/ShowingShows.h"

#include "tests/records/showing/ShowingTestDoc.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

namespace {
double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

constexpr int kAnimals = 200000;
constexpr int kShows = 2000;
constexpr int kClasses = 10;
constexpr int kEntriesPerClass = 5;  // 2,000 x 10 x 5 = 100,000 show records
}  // namespace

int main()
{
    CShowingTestDoc doc;
    CReg& animals = doc.Animals();
    CReg& shows = doc.Shows();
    auto start = std::chrono::steady_clock::now();
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CString name;
        for (int i = 0; i < kAnimals; ++i) {
            CEnt* p = animals.NewEnt();
            name.Format("Animal %06d", i);
            p->SetTextFieldVal(a_str_name, name);
            p->SetBOOLFieldVal(a_flag_male, i % 2);
            animals.AddNewEnt(p);
        }
        batch.Commit();
    }
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CString show, cls;
        int n = 0;
        for (int s = 0; s < kShows; ++s) {
            show.Format("Show %04d", s % 500);  // 500 names held 4 years each
            for (int c = 0; c < kClasses; ++c) {
                cls.Format("Class %02d", c);
                for (int e = 0; e < kEntriesPerClass; ++e, ++n) {
                    CEnt* p = shows.NewEnt();
                    p->SetTextFieldVal(s_str_showname, show);
                    p->SetDateFieldVal(s_date_show, 2020 + s / 500, 1 + s % 12, 1 + s % 28);
                    p->SetTextFieldVal(s_str_classname, cls);
                    p->SetRefFieldVal(s_refanimal_animal, (n * 7919) % kAnimals);
                    if (c % 3 != 2)
                        p->SetBOOLFieldVal(s_flag_male, c % 3);
                    shows.AddNewEnt(p);
                }
            }
        }
        batch.Commit();
    }
    std::printf("shows_bench: %d animals and %d show records added in %.0f ms\n", kAnimals, shows.GetEntCount(),
                Millis(start));

    // Opening the tool: the shows, one per run of equal shows in the index.
    CRegIndex* pIndex = shows.FindIndex("s-s-all-byshowname");
    start = std::chrono::steady_clock::now();
    std::vector<CShowInfo> list;
    for (int i = 0; i < pIndex->GetCount(); ++i) {
        CShowInfo info;
        info.ReadFromEnt(shows, pIndex->GetEntryAt(i));
        if (list.empty() || !list.back().IsSameShow(info))
            list.push_back(info);
    }
    std::printf("shows_bench: listing %zu shows %.0f ms (goal <= 300 ms)\n", list.size(), Millis(start));

    // One show's classes through the index's range, and by a scan of every record.
    const CShowInfo& one = list[list.size() / 2];
    CEntMatchData search;
    search.m_nMode = 0;
    one.AddMatchData(search);
    constexpr int kRounds = 20;
    start = std::chrono::steady_clock::now();
    std::set<CString> classes;
    for (int r = 0; r < kRounds; ++r) {
        classes.clear();
        int first = 0, last = -1;
        pIndex->GetMatchRange(search, first, last);
        for (int i = first; i <= last; ++i) {
            CEnt* p = shows.GetEnt(pIndex->GetEntryAt(i));
            CClassInfo cls;
            if (p->Matches(search) && cls.ReadFromEnt(*p))
                classes.insert(cls.GetText());
        }
    }
    const double ranged = Millis(start) / kRounds;
    start = std::chrono::steady_clock::now();
    int matched = 0;
    for (int i = 0; i < pIndex->GetCount(); ++i)
        matched += shows.GetEnt(pIndex->GetEntryAt(i))->Matches(search) ? 1 : 0;
    const double scan = Millis(start);
    std::printf("shows_bench: a show's %zu classes %.3f ms through the index (goal <= 20 ms); a scan of every "
                "record %.1f ms (%d records); ratio 1 : %.0f\n",
                classes.size(), ranged, scan, matched, ranged > 0 ? scan / ranged : 0.0);

    // The consistency check.
    auto* pState = static_cast<CShowingRegTransientState*>(shows.GetTransientState());
    CInconsistencyReport report(&doc);
    start = std::chrono::steady_clock::now();
    pState->DetectInconsistencies(nullptr, CShowingRegTransientState::checkShows, &report);
    std::printf("shows_bench: consistency check %.0f ms (goal <= 2000 ms), %d lines\n", Millis(start),
                int(report.GetSize()));

    // The name lists the first change batch of a register builds.
    CShowingRegTransientState fresh;
    fresh.SetReg(&shows);
    start = std::chrono::steady_clock::now();
    fresh.OnBeginEntChanges(0);
    CStringArray names, classNames;
    fresh.GetShowNames(names);
    fresh.GetClassNames(classNames);
    std::printf("shows_bench: name lists %.0f ms (goal <= 300 ms), %d show and %d class names\n", Millis(start),
                int(names.GetSize()), int(classNames.GetSize()));
    // The machine is shared: the figures move with its load.
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = 0;
        std::fclose(f);
    }
    std::printf("shows_bench: machine load %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}
