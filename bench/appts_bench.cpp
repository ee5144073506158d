// The appointment kind's idle step over a large register: 100,000 appointments of which three
// have fallen due (each with a due reminder). A step does at most one reminder, one appointment
// time and one deletion, walking each hidden index only to its first entry not yet due; the
// figure beside it is a scan of every record, which the step must never need. Also the test that
// enables "Appointments/Tasks Concerning The Same Animal" on a record.
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/appt/ApptEnt.h"

#include "tests/records/CareTestDoc.h"

#include <chrono>
#include <cstdio>

namespace {
double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

constexpr int kRecords = 100000;
constexpr int kDue = 3;
}  // namespace

int main()
{
    CCareTestDoc doc({{breg_appts, &GetApptEntConfig()}});
    CReg& appts = doc.Reg(breg_appts);
    const int rex = doc.AddAnimal("Rex");
    const int bella = doc.AddAnimal("Bella");

    // Entered before any of them was due.
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 8, 0);
    auto start = std::chrono::steady_clock::now();
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (int i = 0; i < kRecords; ++i) {
            CEnt* p = appts.NewEnt();
            p->SetTextFieldVal(ap_str_description, "Check");
            if (i < kDue) {
                p->SetDateFieldVal(ap_date_appt, 2026, 5, 10);
                p->SetTimeOfDayFieldVal(ap_tod_appt, 9 * 60 + i);
                p->SetDateFieldVal(ap_date_reminder, 2026, 5, 10);
                p->SetTimeOfDayFieldVal(ap_tod_reminder, 8 * 60 + 30 + i);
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
            p->SetRefFieldVal(ap_refanimal_link, i == 1 || i == kRecords / 2 ? rex : bella);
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
    CCareTestDoc::s_now = UtcSeconds(2026, 5, 10, 12, 0);
    const SApptNow now = CApptEnt::GetNow(appts);
    double slowest = 0, total = 0;
    int steps = 0;
    for (; steps < 2 * kDue + 1; ++steps) {
        start = std::chrono::steady_clock::now();
        const BOOL bChanged = CApptEnt::RunIdleStep(appts, now);
        const double ms = Millis(start);
        slowest = std::max(slowest, ms);
        total += ms;
        if (!bChanged)
            break;
    }
    const int pending = appts.FindIndex("s-ap-all-byappttime")->GetCount();
    std::printf("appts_bench: %d idle steps raised %d reminders and passed %d appointments; slowest step %.3f ms "
                "(goal <= 5 ms), all %.3f ms\n",
                steps, reminders, kRecords - pending, slowest, total);

    // The step with nothing due: each walk reads its first entry and stops.
    start = std::chrono::steady_clock::now();
    constexpr int kQuiet = 1000;
    for (int i = 0; i < kQuiet; ++i)
        CApptEnt::RunIdleStep(appts, now);
    const double quiet = Millis(start) / kQuiet;

    // What a step would cost if it looked at every record.
    start = std::chrono::steady_clock::now();
    int due = 0;
    for (int n = 0; n < kRecords + 2; ++n) {
        if (!appts.IsEntAllocated(n))
            continue;
        auto* p = static_cast<CApptEnt*>(appts.GetEnt(n));
        CDateAndTime when;
        if (p->GetDateTime(ap_date_appt, ap_tod_appt, when) && IsDateTimeDueAt(when, now.m_today, now.m_nMinute))
            ++due;
    }
    const double scan = Millis(start);
    std::printf("appts_bench: quiet idle step %.4f ms; a scan of every record %.1f ms (%d due); ratio 1 : %.0f\n",
                quiet, scan, due, quiet > 0 ? scan / quiet : 0.0);

    // The enable test of the related subset: two of the animal's appointments among all.
    CEnt& first = *appts.GetEnt(1);
    start = std::chrono::steady_clock::now();
    constexpr int kTests = 100;
    int enabled = 0;
    for (int i = 0; i < kTests; ++i)
        enabled += CReg::HasRelatedSubset(first, CApptEnt::subset_animal) ? 1 : 0;
    std::printf("appts_bench: subset enable test %.3f ms each (goal <= 1 ms), enabled %d of %d\n",
                Millis(start) / kTests, enabled, kTests);
    CApptEnt::Reminder() = nullptr;
    return 0;
}
