// The contact register's cattery names over 20,000 contacts and 200,000 animals: the look-up
// after a change (the map built again) and later ones, each beside a plain hash map of the same
// names; the search behind the breeder offer of a new cattery name beside a scan of the animals'
// names; the duplicate cattery check; and the eight "Counts" columns of every contact. Each figure
// is the median of five runs.
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/InconsistencyReport.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/ContactRegTransientState.h"

#include "bench/BenchFigures.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
constexpr int kContacts = 20000;
constexpr int kAnimals = 200000;
constexpr int kRuns = 5;
using benchfigures::Clock;
using benchfigures::MedianMs;
using benchfigures::Ms;

class CContactsBenchDoc : public CRegDoc {
public:
    CContactsBenchDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
};

CString CatteryName(int i)
{
    CString s;
    s.Format("Cattery%05d", i);
    return s;
}

// No other program does this work over these records, so there is no peer: the figure is set
// beside its absolute goal; a plain figure printed after it is the same answer found the plain
// way, for scale.
void Report(const char* what, double ms, double plainMs, double goalMs)
{
    std::printf("%-44s %10.3f ms  goal <= %g ms, no peer  %s", what, ms, goalMs, benchfigures::GoalMark(ms <= goalMs));
    if (plainMs > 0)
        std::printf("   (found the plain way: %.3f ms, for scale)", plainMs);
    std::printf("\n");
}
}  // namespace

int main()
{
    benchfigures::PrintBuild(kRuns);
    benchfigures::PrintLoadAverage("at the start");
    CContactsBenchDoc doc;
    CReg& contacts = *doc.GetReg(breg_contacts);
    CReg& animals = *doc.GetReg(breg_animals);
    auto start = Clock::now();
    {
        CRegDocBatch batch(&doc, changes_bulk);
        for (int i = 0; i < kContacts; ++i) {
            CEnt* e = contacts.NewEnt();
            CString surname;
            surname.Format("Surname%05d", i);
            e->SetTextFieldVal(c_str_surname, surname);
            // Every hundredth contact shares its cattery name with the one before.
            e->SetTextFieldVal(c_str_prefixes, CatteryName(i % 100 == 99 ? i - 1 : i));
            contacts.AddNewEnt(e);
        }
        for (int i = 0; i < kAnimals; ++i) {
            CEnt* e = animals.NewEnt();
            CString name;
            if (i % 2)
                name.Format("%s Pip%d", CatteryName(i % kContacts).GetString(), i);
            else
                name.Format("Pip%d of %s", i, CatteryName(i % kContacts).GetString());
            e->SetTextFieldVal(a_str_name, name);
            if (i % 3 == 0)
                e->SetRefFieldVal(a_refcontact_breeder, i % kContacts);
            e->SetRefFieldVal(a_refcontact_owner, (i * 7) % kContacts);
            animals.AddNewEnt(e);
            if (i % 1000 == 999)
                animals.TrimResidentEnts(FALSE);
        }
        batch.Commit();
    }
    std::printf("built %d contacts and %d animals: %.0f ms\n", kContacts, kAnimals, Ms(start));
    auto& state = *static_cast<CContactRegTransientState*>(contacts.GetTransientState());

    // The plain hash map of the same names, built from texts already in memory.
    std::vector<std::string> names;
    for (int i = 0; i < kContacts; ++i)
        names.emplace_back(CatteryName(i % 100 == 99 ? i - 1 : i).MakeUpper().GetString());
    const double plainBuild = MedianMs(kRuns, [&](int) {
        const auto t = Clock::now();
        std::unordered_map<std::string, int> plain;
        for (int i = 0; i < kContacts; ++i)
            plain[names[size_t(i)]] = i;
        return Ms(t);
    });
    std::unordered_map<std::string, int> plain;
    for (int i = 0; i < kContacts; ++i)
        plain[names[size_t(i)]] = i;

    // After a change the map is built at the first look-up.
    int found = ENTRY_NONE;
    const double firstLookup = MedianMs(kRuns, [&](int) {
        state.OnEntStored(0);
        const auto t = Clock::now();
        found = state.FindContactByCatteryName("cattery12345");
        return Ms(t);
    });
    Report("look-up after a change (map built)", firstLookup, plainBuild, 50);

    constexpr int kLookups = 100000;
    int hits = 0;
    const double perLookup = MedianMs(kRuns, [&](int) {
        hits = 0;
        const auto t = Clock::now();
        for (int i = 0; i < kLookups; ++i)
            hits += state.FindContactByCatteryName(CatteryName((i * 13) % kContacts)) != ENTRY_NONE;
        return Ms(t) / kLookups;
    });
    int plainHits = 0;
    const double plainPerLookup = MedianMs(kRuns, [&](int) {
        plainHits = 0;
        const auto t = Clock::now();
        for (int i = 0; i < kLookups; ++i) {
            CString key = CatteryName((i * 13) % kContacts);
            key.MakeUpper();
            plainHits += plain.count(std::string(key.GetString())) != 0;
        }
        return Ms(t) / kLookups;
    });
    Report("later look-up", perLookup, plainPerLookup, 0.1);

    // The search behind the breeder offer of a new cattery name, asked and answered No: each run
    // a new animal of a new cattery, then the contact that holds its name.
    int failures = (found == ENTRY_NONE || hits != plainHits) ? 1 : 0;
    static int asked = 0;
    CContactRegTransientState::SetOfferQuestion([](const CString&, BOOL) {
        ++asked;
        return int(IDNO);
    });
    auto newCattery = [](int run) {
        CString name;
        name.Format("Newcattery%c", char('A' + run));
        return name;
    };
    const double offer = MedianMs(kRuns, [&](int run) {
        {
            CRegDocBatch batch(&doc, changes_bulk);
            CEnt* e = animals.NewEnt();
            e->SetTextFieldVal(a_str_name, newCattery(run) + " Rex");
            animals.AddNewEnt(e);
            batch.Commit();
        }
        const auto t = Clock::now();
        CRegDocBatch batch(&doc, changes_interactive);
        CEnt* e = contacts.NewEnt();
        e->SetTextFieldVal(c_str_surname, "Newcomer");
        e->SetTextFieldVal(c_str_prefixes, newCattery(run));
        contacts.AddNewEnt(e);
        batch.Commit();
        return Ms(t);
    });
    int scanned = 0;
    const double scan = MedianMs(kRuns, [&](int run) {
        const CString prefix = newCattery(run) + " ";
        const auto t = Clock::now();
        int matched = 0;
        CEntIterator it = CEntIterator::All(&animals);
        for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
            CEntFieldValPtr value;
            animals.GetEntFieldVal(value, n, a_str_name);
            const CString name = value.GetText("");
            matched +=
                name.GetLength() > prefix.GetLength() && name.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
        }
        scanned += matched;
        return Ms(t);
    });
    Report("save of a new cattery name (offer search)", offer, scan, 50);
    failures += scanned != kRuns || asked != kRuns;

    // The duplicate cattery check: every hundredth contact shares a name.
    INT_PTR duplicates = 0;
    const double check = MedianMs(kRuns, [&](int) {
        CInconsistencyReport report(&doc);
        const auto t = Clock::now();
        state.DetectInconsistencies(nullptr, CContactRegTransientState::checkDuplicateCatteries, &report);
        const double ms = Ms(t);
        duplicates = report.GetSize();
        return ms;
    });
    Report("duplicate cattery check", check, 0, 1000);
    failures += duplicates != kContacts / 100;

    // The "Counts" layout's columns for every contact.
    static const char* const kCounts[] = {"OwnedCount",
                                          "BredCount",
                                          "PurchasedFromCount",
                                          "SoldToCount",
                                          "VetRecordCount",
                                          "VaccinationRecordCount",
                                          "AccountingRecordCount",
                                          "AppointmentRecordCount"};
    long long total = 0;
    const double counts = MedianMs(kRuns, [&](int) {
        total = 0;
        const auto t = Clock::now();
        CEntIterator all = CEntIterator::All(&contacts);
        for (int n = all.First(); n != ENTRY_NONE; n = all.Next()) {
            CEnt* pEnt = contacts.GetEnt(n);
            for (const char* count : kCounts)
                total += pEnt->GetAttribute(count, CStringArray()).GetLength();
            if (n % 1000 == 999)
                contacts.TrimResidentEnts(FALSE);
        }
        return Ms(t);
    });
    Report("\"Counts\" columns of every contact", counts, 0, 1000);
    failures += total == 0;
    CContactRegTransientState::SetOfferQuestion(nullptr);
    std::printf("found %d, hits %d/%d, offers %d, scanned %d, duplicates %d, count text %lld\n", found, hits, plainHits,
                asked, scanned, int(duplicates), total);
    benchfigures::PrintLoadAverage("at the end");
    std::printf("%s\n", failures ? "CHECKS FAILED" : "checks ok");
    return failures ? 1 : 0;
}
