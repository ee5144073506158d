// The appointment tests' database and its helpers: appointments added as the program adds
// them, at a date and time, with the fields the test gives.
#pragma once

#include "records/appt/ApptEnt.h"

#include "tests/records/CareTestDoc.h"

#include <functional>

class CApptTestDoc : public CCareTestDoc {
public:
    CApptTestDoc() : CCareTestDoc({{breg_appts, &GetApptEntConfig()}}) {}
    CReg& Appts() const { return Reg(breg_appts); }
    CApptEnt& Appt(int n) const { return *static_cast<CApptEnt*>(Appts().GetEnt(n)); }

    // An appointment at the date and time (a negative minute leaves the time null), filled
    // further by the function, added in a batch of its own.
    int AddAppt(const CString& description, int y, int m, int d, int minute,
                const std::function<void(CEnt&)>& fill = nullptr)
    {
        CRegDocBatch batch(this);
        CEnt* p = Appts().NewEnt();
        p->SetTextFieldVal(ap_str_description, description);
        p->SetDateFieldVal(ap_date_appt, y, m, d);
        if (minute >= 0)
            p->SetTimeOfDayFieldVal(ap_tod_appt, minute);
        if (fill)
            fill(*p);
        Appts().AddNewEnt(p);
        const int n = p->GetEntryNo();  // the batch's follow-ups may replace p
        batch.Commit();
        return n;
    }
    void Edit(int n, const std::function<void(CEnt&)>& change)
    {
        CRegDocBatch batch(this);
        CEnt* p = Appts().BeginEditEnt(n);
        change(*p);
        Appts().StoreEditedEnt(p);
        batch.Commit();
    }
    // The document's idle pass as the program runs it.
    void Idle() { DoIdleWork(0); }

    BOOL TakenPlace(int n) const { return Appt(n).GetBOOLOrDefault(ap_flag_takenplace, 2); }
    CString DateTimeText(int n, EField date, EField time) const
    {
        int y = 0, mo = 0, d = 0;
        Appt(n).GetDateFieldVal(date, y, mo, d);
        CString s;
        s.Format("%04d-%02d-%02d %d", y, mo, d, Appt(n).GetTimeOfDayOrDefault(time, -1));
        return s;
    }
};

inline void SetReminder(CEnt& e, int y, int m, int d, int minute)
{
    e.SetDateFieldVal(ap_date_reminder, y, m, d);
    e.SetTimeOfDayFieldVal(ap_tod_reminder, minute);
}
inline void SetAutoDelete(CEnt& e, int y, int m, int d, int minute)
{
    e.SetDateFieldVal(ap_date_autodelete, y, m, d);
    e.SetTimeOfDayFieldVal(ap_tod_autodelete, minute);
}
inline void SetRepeat(CEnt& e, int count, int period)
{
    e.SetIntFieldVal(ap_int_repeatcount, count);
    e.SetIntFieldVal(ap_int_repeatperiod, period);
}
