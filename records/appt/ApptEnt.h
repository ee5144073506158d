// The appointment/task record: something to happen at a date and, optionally, a time, with an
// animal and a contact it concerns, a reminder before it, repeats after it and an automatic
// deletion some time after it has taken place. Every value is a field of the base record.
//
// Map: ApptEnt.cpp (values, saving rules, stored layouts, row colour), ApptEntConfig.cpp (the
// schema), ApptIndexes.cpp (standard indexes and related subsets), ApptIdle.cpp (reminders,
// repeats and automatic deletion in idle time, marking complete), ApptFormTexts.cpp (Record
// Details layouts and the sample letter).
#pragma once

#include "foundation/TimeOfDay.h"

#include "database/Ent.h"
#include "database/FieldIds.h"

#include <functional>

// The layout version the kind writes; versions above 0 carry the third header byte.
constexpr int APPT_LAYOUT_VERSION = 2;
// A repeat count from which the appointment repeats for ever.
constexpr int APPT_REPEAT_FOREVER = 999;
// The lock mask of the record window: what a follow-up's presets fix.
enum EApptLock : DWORD {
    apptlock_animal = 1,
    apptlock_contact = 2,
    apptlock_date = 4,
};

// What one idle step read: the index entries each of its three walks looked at. A step reads the
// entries it handles and, where it stops, the first one not yet due (the benchmark counts them).
struct SApptStepReads {
    int m_nReminders = 0;
    int m_nTimes = 0;
    int m_nDeletions = 0;
    int Total() const { return m_nReminders + m_nTimes + m_nDeletions; }
};

// "Now" as the appointment kind compares with it: a date and a minute of the day.
struct SApptNow {
    CDateYMD m_today;
    int m_nMinute = 0;
};
// The local date and minute of a clock value (seconds since 1970).
SApptNow ApptNowFromClock(long long seconds);

class CApptEnt : public CEnt {
    DECLARE_DYNCREATE(CApptEnt)

public:
    CApptEnt() = default;
    ~CApptEnt() override = default;

    CApptEnt* Clone() const;

    // ---- Values -----------------------------------------------------------------------------
    // The date+time of a date field and its time field; a null time stays TIME_OF_DAY_NONE.
    // FALSE (value untouched) when the date is not set.
    BOOL GetDateTime(EField dateField, EField timeField, CDateAndTime& value);
    // The time of day of the field; TIME_OF_DAY_NONE when null or out of range.
    int GetTimeOrNone(EField timeField);
    // Whether the pair's moment has come at now. A pair without a date or without a valid time
    // has no moment to wait for: it counts as due.
    BOOL IsDueAt(EField dateField, EField timeField, const SApptNow& now);
    // The repeat interval in words: "not set", "1 day", "36 hours", "90 minutes".
    static CString DescribeRepeatPeriod(int nMinutes);
    // Whether the record's own date+time has come at the moment given; TakenPlace follows it.
    // Without a date or a time it stays as it was (a new record: not taken place, so that the
    // idle step, which counts it as due, marks it and repeats it).
    void UpdateTakenPlace(const SApptNow& now);

    // ---- Base record operations ---------------------------------------------------------------
    void BeforeInsert() override;
    void BeforeUpdate() override;
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
    CString GetSummaryTemplate() override;
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    // The sample letter for the "Letter" template's style "Sample"; empty for "Blank".
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
    void GetListRowColour(CReg* pReg, int nEntry, COLORREF& crText) override;
    int OnIdle(CReg* pReg, int nPhase) override;
    void CreateStandardIndexes(CReg* pReg) override;

    // The related-record subsets.
    enum ESubset : int { subset_animal = 0, subset_contact = 1 };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;

    // ---- Idle step (ApptIdle.cpp) -----------------------------------------------------------------
    // One step over the register at the moment given: at most one reminder, one appointment
    // time and one automatic deletion; TRUE when it changed something. pReads, when given,
    // receives what the step read.
    static BOOL RunIdleStep(CReg& reg, const SApptNow& now, SApptStepReads* pReads = nullptr);
    // The next occurrence of a repeating appointment whose occurrence at base has passed: the
    // first one after now, counted off the repeat count (APPT_REPEAT_FOREVER never ends).
    // nSteps receives how many periods on; FALSE when the count ran out before it (the idle
    // step then copies the series' last occurrence, which has passed too).
    static BOOL NextOccurrence(const CDateAndTime& base, int nPeriod, int nCount, const SApptNow& now,
                               long long& nSteps);
    // Marks the record complete in a batch of its own; FALSE when it could not be edited.
    static BOOL MarkAsDone(CReg& reg, int nEntry);

    // Asks the user about a due reminder: TRUE with the new reminder's date+time, FALSE for no
    // further reminder. Installed by the window share; without one the reminder is cleared.
    using ReminderPrompt = std::function<BOOL(CApptEnt& appt, CDateAndTime& newReminder)>;
    static ReminderPrompt& Reminder();

    // The "now" of the register's document clock.
    static SApptNow GetNow(const CReg& reg);

    // Set on an edited copy whose next store must leave TakenPlace as it is: the idle step's
    // change of a reminder is not the appointment's time passing (which repeats it).
    BOOL m_bKeepTakenPlace = FALSE;
};

// The appointment schema, filled on first use.
CEntConfig& GetApptEntConfig();
// Adds the kind's sample records to a new database's register.
class CNamedStringMap;
class CPvDoc;
void AddApptSampleRecords(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);
