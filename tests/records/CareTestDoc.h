// A breeding database for the tests of the care kinds (appointments, vaccinations, vet
// records): every register at its place, register 0 holding the tests' own kind in place of
// the contacts, the animals in register 1, the care kinds the test names in theirs and empty
// kinds elsewhere. Its clock is the test's; local time is UTC for the test's life.
#pragma once

#include "platform/base/Settings.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/records/EmptyKindConfig.h"
#include "tests/support/TestKind.h"

#include <cstdlib>
#include <ctime>
#include <map>

// Seconds since 1970 of a UTC date and time.
inline long long UtcSeconds(int year, int month, int day, int hour = 0, int minute = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<long long>(timegm(&t));
}

class CCareTestDoc : public CRegDoc {
public:
    // The kinds by register number (the contacts' and the animals' too, in place of theirs); the
    // others hold the empty kind.
    explicit CCareTestDoc(const std::map<int, CEntConfig*>& kinds)
    {
        setenv("TZ", "UTC", 1);
        tzset();
        for (int r = 0; r <= breg_showings; ++r) {
            CEntConfig* pConfig = &GetEmptyKindConfig();
            if (auto it = kinds.find(r); it != kinds.end())
                pConfig = it->second;
            else if (r == breg_contacts)
                pConfig = &GetTestKindConfig();
            else if (r == breg_animals)
                pConfig = &GetAnimalEntConfig();
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
    long long GetClockNow() const override { return s_now; }
    int GetActiveRegNo() const override { return m_nActiveReg; }
    void UpdateAllViews(LPARAM) override { ++m_nViewUpdates; }

    CReg& Reg(int r) const { return *GetReg(r); }

    // A contact (the tests' kind) and an animal, each added in a batch of its own.
    int AddContact(const CString& name)
    {
        CRegDocBatch batch(this, changes_bulk);
        CEnt* p = Reg(breg_contacts).NewEnt();
        p->SetTextFieldVal(TK_NAME, name);
        Reg(breg_contacts).AddNewEnt(p);
        const int n = p->GetEntryNo();  // the batch's follow-ups may replace p
        batch.Commit();
        return n;
    }
    int AddAnimal(const CString& name, int usualVet = ENTRY_NONE)
    {
        CRegDocBatch batch(this, changes_bulk);
        CEnt* p = Reg(breg_animals).NewEnt();
        p->SetTextFieldVal(a_str_name, name);
        if (usualVet != ENTRY_NONE)
            p->SetRefFieldVal(a_refcontact_usualvet, usualVet);
        Reg(breg_animals).AddNewEnt(p);
        const int n = p->GetEntryNo();  // the batch's follow-ups may replace p
        batch.Commit();
        return n;
    }

    static inline long long s_now = 0;
    int m_nActiveReg = -1;
    int m_nViewUpdates = 0;
};
