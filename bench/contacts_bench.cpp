// The contact register's cattery names over 20,000 contacts and 200,000 animals: the look-up
// after a change (the map built again) and later ones, each beside a plain hash map of the same
// names; the search behind the breeder offer of a new cattery name beside a scan of the animals'
// names; the duplicate cattery check; and the eight "Counts" columns of every contact.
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

#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
constexpr int kContacts = 20000;
constexpr int kAnimals = 200000;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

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

void Report(const char* what, double ms, double plainMs, double goalMs)
{
    if (plainMs > 0)
        std::printf("%-44s %10.3f ms  plain %9.3f ms  ratio %7.1f  goal <= %g ms  %s\n", what, ms, plainMs,
                    ms / plainMs, goalMs, ms <= goalMs ? "ok" : "OVER");
    else
        std::printf("%-44s %10.3f ms  goal <= %g ms  %s\n", what, ms, goalMs, ms <= goalMs ? "ok" : "OVER");
}
}  // namespace

int main()
{
    CContactsBenchDoc doc;
    CReg& contacts = *doc.GetReg(breg_contacts);
    CReg& animals = *doc.GetReg(breg_animals);
    auto start = std::chrono::steady_clock::now();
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
    start = std::chrono::steady_clock::now();
    std::unordered_map<std::string, int> plain;
    for (int i = 0; i < kContacts; ++i)
        plain[names[size_t(i)]] = i;
    const double plainBuild = Ms(start);

    // After a change the map is built at the first look-up.
    state.OnEntStored(0);
    start = std::chrono::steady_clock::now();
    const int found = state.FindContactByCatteryName("cattery12345");
    const double firstLookup = Ms(start);
    Report("look-up after a change (map built)", firstLookup, plainBuild, 50);

    constexpr int kLookups = 100000;
    int hits = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i)
        hits += state.FindContactByCatteryName(CatteryName((i * 13) % kContacts)) != ENTRY_NONE;
    const double perLookup = Ms(start) / kLookups;
    int plainHits = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i) {
        CString key = CatteryName((i * 13) % kContacts);
        key.MakeUpper();
        plainHits += plain.count(std::string(key.GetString())) != 0;
    }
    const double plainPerLookup = Ms(start) / kLookups;
    Report("later look-up", perLookup, plainPerLookup, 0.1);

    // The search behind the breeder offer of a new cattery name, asked and answered No.
    int failures = (found == ENTRY_NONE || hits != plainHits) ? 1 : 0;
    CContactRegTransientState::SetOfferQuestion([](const CString&, BOOL) { return int(IDNO); });
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* e = animals.NewEnt();
        e->SetTextFieldVal(a_str_name, "Newcattery Rex");
        animals.AddNewEnt(e);
        batch.Commit();
    }
    start = std::chrono::steady_clock::now();
    {
        CRegDocBatch batch(&doc, changes_interactive);
        CEnt* e = contacts.NewEnt();
        e->SetTextFieldVal(c_str_surname, "Newcomer");
        e->SetTextFieldVal(c_str_prefixes, "Newcattery");
        contacts.AddNewEnt(e);
        batch.Commit();
    }
    const double offer = Ms(start);
    start = std::chrono::steady_clock::now();
    int scanned = 0;
    CEntIterator it = CEntIterator::All(&animals);
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
        CEntFieldValPtr value;
        animals.GetEntFieldVal(value, n, a_str_name);
        const CString name = value.GetText("");
        scanned += name.GetLength() > 11 && name.Left(11).CompareNoCase("Newcattery ") == 0;
    }
    const double scan = Ms(start);
    Report("save of a new cattery name (offer search)", offer, scan, 50);
    failures += scanned != 1;

    // The duplicate cattery check: every hundredth contact shares a name.
    CInconsistencyReport report(&doc);
    start = std::chrono::steady_clock::now();
    state.DetectInconsistencies(nullptr, CContactRegTransientState::checkDuplicateCatteries, &report);
    Report("duplicate cattery check", Ms(start), 0, 1000);
    failures += report.GetSize() != kContacts / 100;

    // The "Counts" layout's columns for every contact.
    static const char* const kCounts[] = {"OwnedCount",
                                          "BredCount",
                                          "PurchasedFromCount",
                                          "SoldToCount",
                                          "VetRecordCount",
                                          "VaccinationRecordCount",
                                          "AccountingRecordCount",
                                          "AppointmentRecordCount"};
    start = std::chrono::steady_clock::now();
    long long total = 0;
    CEntIterator all = CEntIterator::All(&contacts);
    for (int n = all.First(); n != ENTRY_NONE; n = all.Next()) {
        CEnt* pEnt = contacts.GetEnt(n);
        for (const char* count : kCounts)
            total += pEnt->GetAttribute(count, CStringArray()).GetLength();
        if (n % 1000 == 999)
            contacts.TrimResidentEnts(FALSE);
    }
    Report("\"Counts\" columns of every contact", Ms(start), 0, 1000);
    failures += total == 0;
    CContactRegTransientState::SetOfferQuestion(nullptr);
    std::printf("found %d, hits %d/%d, scanned %d, duplicates %d, count text %lld\n", found, hits, plainHits, scanned,
                int(report.GetSize()), total);
    std::printf("%s\n", failures ? "CHECKS FAILED" : "checks ok");
    return failures ? 1 : 0;
}
