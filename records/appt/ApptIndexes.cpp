// The appointment register's field order, columns and standard indexes (the user's orderings
// and the hidden ones the idle step walks), and the related-record subsets: the appointments
// of the same animal or of the same contact.
#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/appt/ApptEnt.h"

using namespace kindindex;

namespace {
// The appointment's own fields; kFieldOrderEnd follows.
const int s_fieldOrder[] = {ap_date_appt,
                            ap_tod_appt,
                            ap_str_description,
                            ap_date_reminder,
                            ap_tod_reminder,
                            ap_date_autodelete,
                            ap_tod_autodelete,
                            ap_refanimal_link,
                            ap_refcontact_link,
                            ap_flag_takenplace,
                            ap_int_repeatcount,
                            ap_int_repeatperiod,
                            ap_flag_done,
                            ap_flag_onlyautodeletewhendone,
                            ap_flag_onlyremindwhennotdone,
                            g_str_u1,
                            g_str_u2,
                            g_str_u3,
                            g_str_u4,
                            g_str_u5,
                            0};

// Adds one yes/no condition to the search. The condition is allocated here and handed over to the
// search, so callers must not delete it. Callers may add it after another condition, as the
// reminder and deletion indexes do.
void FlagIs(CEntMatchData& search, EField field, BOOL bValue)
{
    auto* p = new CBOOLFieldMatchData(field, fcond_specific);
    p->m_nValue = bValue ? 1 : 0;
    search.AddCondition(p);
    search.m_nMode = 0;
}

// A date that is set: "not equal to 2 January 1899", which a null date does not meet.
void DateIsSet(CEntMatchData& search, EField field)
{
    // IsDueAt counts a pair without a date as due. Without this condition the idle walks would
    // therefore take records that have no reminder, and delete those that have no deletion date.
    auto* p = new CDateFieldMatchData(field, fcond_specific);
    p->m_nOperator = fcmp_notequal;
    p->m_date = CDateYMD(1899, 1, 2);
    search.AddCondition(p);
    search.m_nMode = 0;
}

// The date must be the first key and the time the second: 4:30pm on 28 January then comes before
// 9:10am on 29 January. The reminder and deletion walks stop at the first entry not yet due, so
// any other order would hide due records behind later ones.
void ByDateTime(CEntCompareData& o, EField date, EField time, BOOL bAscending)
{
    o.AddKey(new CDateFieldCompareData(date, bAscending));
    o.AddKey(new CTimeOfDayFieldCompareData(time, bAscending));
}
}  // namespace

// Sets the register's field order, default columns and default sorting, then describes its indexes
// in one table and has EnsureIndexes set them up. Does nothing without a register. The idle step
// and GetRelatedSubset depend on the hidden indexes made here.
void CApptEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    SetFieldOrder(reg, s_fieldOrder);
    SetDefaultColumns(reg, Fields({ap_date_appt, ap_tod_appt, ap_str_description}));

    // Date, then time, ascending. These keys become the register's default sorting and also go to
    // EnsureIndexes, for the rows below that give no sort function of their own.
    CEntCompareData standard;
    ByDateTime(standard, ap_date_appt, ap_tod_appt, TRUE);
    reg.m_defaultSortKeys.RemoveAll();
    reg.m_defaultSortKeys.CopyFrom(standard);

    const CRegIndexColItemArray doneLinks = Fields({ap_flag_done, ap_refanimal_link, ap_refcontact_link});
    const CRegIndexColItemArray links = Fields({ap_refanimal_link, ap_refcontact_link});
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    const CRegIndexColItemArray all =
        Concat({doneLinks,
                Fields({ap_date_appt, ap_tod_appt, ap_str_description, ap_refanimal_link, ap_refcontact_link}), named,
                Fields({ap_date_reminder, ap_tod_reminder, ap_date_autodelete, ap_tod_autodelete, ap_flag_takenplace,
                        ap_int_repeatcount, ap_int_repeatperiod, ap_flag_done, ap_flag_onlyautodeletewhendone,
                        ap_flag_onlyremindwhennotdone}),
                AllColumnsEnd()});
    const CRegIndexColItemArray user = UserDefinedFieldColumns();
    const CRegIndexColItemArray none;

    auto byAnimal = [](CEntCompareData& o) { AddAnimalNameSortKey(o, ap_refanimal_link); };
    auto byContact = [](CEntCompareData& o) { AddContactNameSortKeys(o, ap_refcontact_link); };
    // Shared by the list of future appointments and the index PassAppointmentTime walks. That
    // function reads only the first entry, and setting TakenPlace takes the record out of the
    // index, so the next one moves up. Two appointments due at once therefore take two idle steps.
    auto notTaken = [](CEntMatchData& s) { FlagIs(s, ap_flag_takenplace, FALSE); };
    // The keys are looked up as text elsewhere: RunIdleStep gives up entirely if one of its three
    // s-ap- indexes is not found, so a key must be renamed in both places. The s-ap- rows carry no
    // columns.
    const SKindIndexDef defs[] = {
        {"", "All appointments/tasks, ordered by date+time", nullptr, EveryRecord, true, doneLinks, true},
        {"allfields", "All columns", nullptr, EveryRecord, true, all, true},
        {"userfields", "User defined fields", nullptr, EveryRecord, true, user, true},
        {"futurebytime", "Future appointments/tasks, ordered by date+time", nullptr, notTaken, true, links, true},
        {"byanimal", "All appointments/tasks, ordered by ~animal~", byAnimal, EveryRecord, true, doneLinks, true},
        {"bycontact", "All appointments/tasks, ordered by contact", byContact, EveryRecord, true, doneLinks, true},
        {"donebytime", "Completed appointments/tasks, ordered by date+time", nullptr,
         [](CEntMatchData& s) { FlagIs(s, ap_flag_done, TRUE); }, true, links, true},
        {"notdonebytime", "Uncompleted appointments/tasks, ordered by date+time", nullptr,
         [](CEntMatchData& s) { FlagIs(s, ap_flag_done, FALSE); }, true, links, true},
        {"subset", "Search Results", nullptr, NoRecordUntilSearched, false, doneLinks, true, 37},
        {"s-ap-all-byappttime", "", nullptr, notTaken, false, none, false},
        {"s-ap-all-byremindertime", "",
         [](CEntCompareData& o) { ByDateTime(o, ap_date_reminder, ap_tod_reminder, TRUE); },
         [](CEntMatchData& s) {
             // Once an appointment has taken place its reminder is no longer raised. RunIdleStep
             // walks the reminders before the appointment times, so a reminder falling due
             // together with its appointment still gets its turn first.
             DateIsSet(s, ap_date_reminder);
             FlagIs(s, ap_flag_takenplace, FALSE);
         },
         false, none, false},
        {"s-ap-all-byautodeletetime", "",
         [](CEntCompareData& o) { ByDateTime(o, ap_date_autodelete, ap_tod_autodelete, TRUE); },
         [](CEntMatchData& s) {
             // A record can be deleted only after its own time has passed: with deletion set for 1
             // March and the appointment on 10 March, it stays until the 10th. This also protects
             // a repeating series, because PassAppointmentTime adds the next occurrence in the
             // same batch that sets TakenPlace.
             DateIsSet(s, ap_date_autodelete);
             FlagIs(s, ap_flag_takenplace, TRUE);
         },
         false, none, false},
        {"s-ap-all-byanimal", "", byAnimal, EveryRecord, false, none, false},
        {"s-ap-all-bycontact", "", byContact, EveryRecord, false, none, false},
        {"bycreationdate", "By date of creation", ByCreation, EveryRecord, true, doneLinks, true},
        {"byupdatedate", "By date of last update", ByUpdate, EveryRecord, true, doneLinks, true},
    };
    EnsureIndexes(reg, defs, standard);
}

// ---- Related-record subsets --------------------------------------------------------------------

BOOL CApptEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    // By subset number: the records of the same animal, of the same contact.
    static_assert(subset_animal == 0 && subset_contact == 1, "the rows are in subset order");
    // The row number is the subset number, so the order must follow ESubset. Each index named here
    // is created in CreateStandardIndexes and sorts by the same link the row selects on. Only the
    // animal row supplies a condition function of its own.
    static const SLinkSubset subsets[] = {{ap_refanimal_link, breg_animals, "s-ap-all-byanimal", &AnimalLinkCondition},
                                          {ap_refcontact_link, breg_contacts, "s-ap-all-bycontact"}};
    return GetLinkSubset(*this, subsets, nSubset, "Appointments/tasks concerning %s", search, pIndex, pTitle);
}
