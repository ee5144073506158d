// The appointment kind's idle step over a large register: 100,000 appointments, of which three
// fall due in each of five rounds (each with a due reminder and a deletion time just after it). A
// step does at most one reminder, one appointment time and one deletion, walking each hidden index
// only to its first entry not yet due: the figures are the step's time (median and slowest), the
// index entries it read against the records it handled, and a scan of every record for scale (no
// peer: the step must never need it). Also the test that enables "Appointments/Tasks Concerning The
// Same Animal" on a record. Medians of repeated runs; the machine's load is printed with them.
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/appt/ApptEnt.h"

#include "tests/records/CareTestDoc.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

constexpr int kRecords = 100000;
constexpr int kRounds = 5;
constexpr int kDue = 3;  // due in each round

// Round r's appointments are due from 10:00 + r hours; its reminders half an hour before.
int RoundMinute(int round)
{
    return 10 * 60 + round * 60;
}
}  // namespace

int main()
{
    BenchPrintBuild("appts_bench");
    BenchPrintLoad("appts_bench", "at the start");
    CCareTestDoc doc({{breg_appts, &GetApptEntConfig()}});
    CReg& appts = doc.Reg(breg_appts);
    const int rex = doc.AddAnimal("Rex");
    const int bella = doc.AddAnimal("Bella");

    // Entered before any of them was due.
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 8, 0);
    auto start = Clock::now();
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (int i = 0; i < kRecords; ++i) {
            CEnt* p = appts.NewEnt();
            p->SetTextFieldVal(ap_str_description, "Check");
            if (i < kRounds * kDue) {
                const int minute = RoundMinute(i / kDue) + i % kDue;
                p->SetDateFieldVal(ap_date_appt, 2026, 5, 10);
                p->SetTimeOfDayFieldVal(ap_tod_appt, minute);
                p->SetDateFieldVal(ap_date_reminder, 2026, 5, 10);
                p->SetTimeOfDayFieldVal(ap_tod_reminder, minute - 30);
                p->SetDateFieldVal(ap_date_autodelete, 2026, 5, 10);
                p->SetTimeOfDayFieldVal(ap_tod_autodelete, minute + 1);
            } else {
                CDateYMD day(2026, 6, 1);
                day.AddDays(i % 3000);
                p->SetDateFieldVal(ap_date_appt, day.m_year, day.m_month, day.m_day);
                p->SetTimeOfDayFieldVal(ap_tod_appt, (i * 7) % 1440);
                if (i % 2) {
                    day.AddDays(-1);
                    p->SetDateFieldVal(ap_date_reminder, day.m_year, day.m_month, day.m_day);
                    p->SetTimeOfDayFieldVal(ap_tod_reminder, 600);
                }
            }
            p->SetRefFieldVal(ap_refanimal_link, i == kRounds * kDue || i == kRecords / 2 ? rex : bella);
            appts.AddNewEnt(p);
        }
        batch.Commit();
    }
    std::printf("appts_bench: %d appointments added in %.0f ms\n", kRecords, Millis(start));

    // Every reminder is answered "Don't remind me again" at once.
    int reminders = 0;
    CApptEnt::Reminder() = [&](CApptEnt&, CDateAndTime&) {
        ++reminders;
        return FALSE;
    };
    std::vector<double> busy, quietSteps;
    int handled = 0, read = 0, quietRead = 0, mostRead = 0;
    const int before = appts.GetEntCount();
    for (int round = 0; round < kRounds; ++round) {
        // Twenty minutes into the round's hour: its three are due, the next round's are not.
        const int minute = RoundMinute(round) + 20;
        CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, minute / 60, minute % 60);
        const SApptNow now = CApptEnt::GetNow(appts);
        for (;;) {
            SApptStepReads reads;
            start = Clock::now();
            const BOOL bChanged = CApptEnt::RunIdleStep(appts, now, &reads);
            const double ms = Millis(start);
            if (!bChanged) {
                quietSteps.push_back(ms);
                quietRead += reads.Total();
                break;
            }
            busy.push_back(ms);
            read += reads.Total();
            mostRead = std::max(mostRead, reads.Total());
            handled += 3;  // a reminder, an appointment time and a deletion
        }
    }
    const int deleted = before - appts.GetEntCount();
    const double slowest = busy.empty() ? 0.0 : *std::max_element(busy.begin(), busy.end());
    std::printf("appts_bench: no other program does this work over these records, so there is no peer: each figure "
                "is set beside its absolute goal\n");
    std::printf("appts_bench: %d busy idle steps raised %d reminders and deleted %d appointments; step median %.3f ms, "
                "slowest %.3f ms (goal <= 5 ms) %s\n",
                int(busy.size()), reminders, deleted, BenchMedian(busy), slowest, benchfigures::GoalMark(slowest <= 5));
    std::printf("appts_bench: the busy steps read %d index entries for %d records handled (at most %d a step); "
                "the %d quiet steps after them %d (one per walk that holds entries)\n",
                read, handled, mostRead, int(quietSteps.size()), quietRead);

    // The step with nothing due: each walk reads its first entry and stops.
    std::vector<double> quiet;
    const SApptNow now = CApptEnt::GetNow(appts);
    constexpr int kQuiet = 1000;
    for (int r = 0; r < 5; ++r) {
        start = Clock::now();
        for (int i = 0; i < kQuiet; ++i)
            CApptEnt::RunIdleStep(appts, now);
        quiet.push_back(Millis(start) / kQuiet);
    }

    // What a step would cost if it looked at every record.
    std::vector<double> scans;
    int due = 0;
    for (int r = 0; r < 3; ++r) {
        start = Clock::now();
        due = 0;
        for (int n = 0; n < kRecords + 2; ++n) {
            if (!appts.IsEntAllocated(n))
                continue;
            auto* p = static_cast<CApptEnt*>(appts.GetEnt(n));
            CDateAndTime when;
            if (p->GetDateTime(ap_date_appt, ap_tod_appt, when) && IsDateTimeDueAt(when, now.m_today, now.m_nMinute))
                ++due;
        }
        scans.push_back(Millis(start));
        appts.TrimResidentEnts(FALSE);
    }
    const double scan = BenchMedian(scans), quietStep = BenchMedian(quiet), busyStep = BenchMedian(busy);
    std::printf("appts_bench: quiet idle step median %.4f ms (goal <= 5 ms, as every step) %s; busy step median %.3f "
                "ms; a scan of every record finds what is due in %.1f ms (%d due; for scale, not a peer)\n",
                quietStep, benchfigures::GoalMark(quietStep <= 5), busyStep, scan, due);

    // The enable test of the related subset: two of the animal's appointments among all.
    CEnt& first = *appts.GetEnt(kRounds * kDue);
    constexpr int kTests = 100;
    std::vector<double> tests;
    int enabled = 0;
    for (int i = 0; i < kTests; ++i) {
        start = Clock::now();
        enabled += CReg::HasRelatedSubset(first, CApptEnt::subset_animal) ? 1 : 0;
        tests.push_back(Millis(start));
    }
    const double testMs = BenchMedian(tests);
    std::printf("appts_bench: subset enable test median %.4f ms (goal <= 1 ms) %s, enabled %d of %d\n", testMs,
                benchfigures::GoalMark(testMs <= 1), enabled, kTests);
    CApptEnt::Reminder() = nullptr;
    BenchPrintLoad("appts_bench", "at the end");
    return 0;
}
