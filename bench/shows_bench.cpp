// The show register at the size of a large breeder's records: 200,000 animals and 100,000 show
// records in 2,000 shows of 10 classes each. It times the data entry tool's own work as it opens
// (every show once, one pass over the records, and the first show's classes), finding one show's
// classes through "s-s-all-byshowname" (a scan of every record printed for scale), the show consistency check
// and the name lists the first change batch builds; each the median of repeated runs, with the
// machine's load.
#include "database/EntMatchData.h"
#include "database/InconsistencyReport.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/showing/ShowingRegTransientState.h"
#include "records/showing/ShowingShows.h"
#include "records/showing/ShowingTool.h"

#include "tests/records/showing/ShowingTestDoc.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

constexpr int kRuns = 3;  // each figure is the median of this many runs

constexpr int kAnimals = 200000;
constexpr int kShows = 2000;
constexpr int kClasses = 10;
constexpr int kEntriesPerClass = 5;  // 2,000 x 10 x 5 = 100,000 show records
}  // namespace

int main()
{
    BenchPrintBuild("shows_bench");
    BenchPrintLoad("shows_bench", "at the start");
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

    // Opening the tool: every show once, as its first window lists them, with the classes of
    // the show it selects.
    std::vector<double> opening;
    std::vector<CShowInfo> list;
    for (int r = 0; r < kRuns; ++r) {
        start = std::chrono::steady_clock::now();
        list = showtool::GatherShows(shows);
        if (!list.empty())
            showtool::GatherClasses(shows, list.front());
        opening.push_back(Millis(start));
        shows.TrimResidentEnts(FALSE);
    }
    std::printf("shows_bench: no other program does this work over these records, so there is no peer: each "
                "figure is set beside its absolute goal\n");
    const double openingMs = BenchMedian(opening);
    std::printf("shows_bench: opening the tool: %zu shows and the first one's classes, median %.0f ms (goal <= 300 "
                "ms) %s\n",
                list.size(), openingMs, benchfigures::GoalMark(openingMs <= 300));

    // One show's classes as the tool finds them through "s-s-all-byshowname", and by a scan of
    // every record.
    const CShowInfo& one = list[list.size() / 2];
    std::vector<double> ranged;
    std::vector<CClassInfo> classes;
    for (int r = 0; r < 20; ++r) {
        start = std::chrono::steady_clock::now();
        classes = showtool::GatherClasses(shows, one);
        ranged.push_back(Millis(start));
    }
    CEntMatchData search;
    search.m_nMode = 0;
    one.AddMatchData(search);
    CRegIndex* pIndex = shows.FindIndex("s-s-all-byshowname");
    std::vector<double> scans;
    int matched = 0;
    for (int r = 0; r < kRuns; ++r) {
        start = std::chrono::steady_clock::now();
        matched = 0;
        for (int i = 0; i < pIndex->GetCount(); ++i)
            matched += shows.GetEnt(pIndex->GetEntryAt(i))->Matches(search) ? 1 : 0;
        scans.push_back(Millis(start));
        shows.TrimResidentEnts(FALSE);
    }
    const double classesMs = BenchMedian(ranged), scanMs = BenchMedian(scans);
    std::printf("shows_bench: a show's %zu classes median %.3f ms through the index (goal <= 20 ms) %s; a scan of "
                "every record finds them in %.1f ms (%d records; for scale, not a peer)\n",
                classes.size(), classesMs, benchfigures::GoalMark(classesMs <= 20), scanMs, matched);

    // The consistency check.
    auto* pState = static_cast<CShowingRegTransientState*>(shows.GetTransientState());
    std::vector<double> checks;
    int lines = 0;
    for (int r = 0; r < kRuns; ++r) {
        CInconsistencyReport report(&doc);
        start = std::chrono::steady_clock::now();
        pState->DetectInconsistencies(nullptr, CShowingRegTransientState::checkShows, &report);
        checks.push_back(Millis(start));
        lines = int(report.GetSize());
    }
    const double checkMs = BenchMedian(checks);
    std::printf("shows_bench: consistency check median %.0f ms (goal <= 2000 ms) %s, %d lines\n", checkMs,
                benchfigures::GoalMark(checkMs <= 2000), lines);

    // The name lists the first change batch of a register builds.
    std::vector<double> lists;
    CStringArray names, classNames;
    for (int r = 0; r < kRuns; ++r) {
        CShowingRegTransientState fresh;
        fresh.SetReg(&shows);
        start = std::chrono::steady_clock::now();
        fresh.OnBeginEntChanges(0);
        fresh.GetShowNames(names);
        fresh.GetClassNames(classNames);
        lists.push_back(Millis(start));
        shows.TrimResidentEnts(FALSE);
    }
    const double listsMs = BenchMedian(lists);
    std::printf("shows_bench: name lists median %.0f ms (goal <= 300 ms) %s, %d show and %d class names\n", listsMs,
                benchfigures::GoalMark(listsMs <= 300), int(names.GetSize()), int(classNames.GetSize()));
    BenchPrintLoad("shows_bench", "at the end");
    return 0;
}
