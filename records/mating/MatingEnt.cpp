// The mating record's own rules: its gestation and ready periods, its computed texts, its
// litter and the litter tokens, and its stored layouts of older versions.
#include "records/mating/MatingEnt.h"

#include "foundation/CurrencyText.h"
#include "foundation/DateYMD.h"
#include "foundation/NumberText.h"

#include "database/EntCompareData.h"
#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"

#include "records/FieldCodeListings.h"
#include "records/KindEntCopy.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/Inbreeding.h"
#include "records/mating/MatingRegTransientState.h"

#include <algorithm>
#include <array>
#include <map>

IMPLEMENT_DYNCREATE(CMatingEnt, CEnt)

namespace {
// Days may be given as any whole number; beyond this a date would leave the calendar.
constexpr int kMaxDays = 100000;

// A field that is not set gives the empty date, which callers test with IsEmpty before they
// calculate or print.
CDateYMD DateOf(CEnt& ent, EField field)
{
    CDateYMD date;
    if (!ent.IsFieldEmpty(field))
        ent.GetDateFieldVal(field, date.m_year, date.m_month, date.m_day);
    return date;
}

CString OutputDate(const CDateYMD& date)
{
    return date.Format(GetDateFormatPreference("OutputDateFormat"));
}

// A text field read as a whole number (blanks before, anything after a blank); FALSE when it
// is not set or holds none.
BOOL WholeNumberOf(CEnt& ent, EField field, int& value)
{
    return !ent.IsFieldEmpty(field) && StrToInt(ent.GetTextFieldVal(field), value);
}

// Null when the record is in no register, the register has no document, or the document has too
// few registers to hold the animals; the count is tested before the register is fetched.
CReg* AnimalRegister(CReg* pOwn)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
}

// The litter last built, kept while neither register changes: a form with thirty litter
// tokens searches once.
struct SLitterKey {
    // The parents and the birth date are part of the key, so editing them on the mating gives a
    // different key although only the animal register's change counter is compared. The register
    // pointer serves for comparison alone.
    const CReg* m_pAnimals = nullptr;
    int m_nAnimalChanges = -1;
    int m_nFather = ENTRY_NONE;
    int m_nMother = ENTRY_NONE;
    int m_nBorn = 0;
    BOOL m_bRegistration = FALSE;
    bool operator==(const SLitterKey&) const = default;
};
// Holds one litter for the whole program: asking for another mating, or for the same one with the
// other registration choice, replaces it.
struct SLitterCache {
    SLitterKey m_key;
    std::vector<int> m_entries;
    bool m_bValid = false;
};
SLitterCache& LitterCache()
{
    static SLitterCache cache;
    return cache;
}
}  // namespace

CMatingEnt::CMatingEnt()
{
    SetConfig(&GetMatingEntConfig());
}

CMatingEnt* CMatingEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

// A copy starts with this mark FALSE, whatever the original held.
void CMatingEnt::ResetAfterCopy()
{
    GetFieldValForEdit(m_flag_hasaddedstudfeeandcostsacctent);
    SetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent, FALSE);
}

// ---- Periods and computed texts --------------------------------------------------------------

int CMatingEnt::GetGestationDays()
{
    // -1 stands for "not known". A mother's own 0 is kept and does not fall back to the
    // preference; the date texts then treat it as no gestation and stay empty.
    int days = -1;
    CReg* pAnimals = AnimalRegister(m_pReg);
    const int mother = GetRefOrDefault(m_refanimal_mother, ENTRY_NONE);
    if (pAnimals && mother != ENTRY_NONE && pAnimals->IsEntAllocated(mother)) {
        CEnt* pMother = pAnimals->GetEnt(mother);
        // Set back on failure, so that nothing a failed read left in the variable can pass for an
        // answer.
        if (!pMother || !WholeNumberOf(*pMother, a_str_breeddb_gestation, days))
            days = -1;
    }
    if (days < 0)
        days = animalpref::GetInt("DefaultDaysGestation", 68);
    // Only the upper end is limited here, which keeps AddDays within the calendar.
    return std::min(days, kMaxDays);
}

// 0 stands for no period: a field that is unset, not a number or below 1 gives it.
int CMatingEnt::GetReadyDays()
{
    int days = 0;
    if (!WholeNumberOf(*this, m_str_readywhen, days) || days < 1)
        return 0;
    return std::min(days, kMaxDays);
}

CString CMatingEnt::GetMatingDatesText()
{
    const CDateYMD start = DateOf(*this, m_date_start);
    const CDateYMD end = DateOf(*this, m_date_end);
    CString text = start.IsEmpty() ? CString() : OutputDate(start);
    // An end equal to the start is not repeated, so a mating of one day shows a single date.
    if (!end.IsEmpty() && !(end == start))
        text += " to " + OutputDate(end);
    return text;
}

CString CMatingEnt::GetExpectedDateOfBirthText()
{
    CDateYMD date = DateOf(*this, m_date_start);
    const int gestation = GetGestationDays();
    if (date.IsEmpty() || gestation <= 0)
        return CString();
    // A start on 1 March with 63 days gives 3 May.
    date.AddDays(gestation);
    return OutputDate(date);
}

CString CMatingEnt::GetReadyWhenDateText()
{
    // The actual birth date wins; only without one is the expected date worked out from the start.
    // With a start on 1 March, 63 days of gestation and 56 days until ready, the base becomes 3
    // May and the result 28 June.
    CDateYMD base = DateOf(*this, m_date_birth);
    if (base.IsEmpty()) {
        base = DateOf(*this, m_date_start);
        const int gestation = GetGestationDays();
        if (base.IsEmpty() || gestation <= 0)
            return CString();
        base.AddDays(gestation);
    }
    // The record's own period comes first, then the preference. GetReadyDays has limited its own
    // result already, so the preference needs its limit here.
    int period = GetReadyDays();
    if (period <= 0)
        period = std::min(animalpref::GetInt("DefaultDaysReadyWhen", 0), kMaxDays);
    if (period <= 0)
        return CString();
    base.AddDays(period);
    return OutputDate(base);
}

// Uses the record's own period only. The preference that GetReadyWhenDateText falls back to plays
// no part, so that date can be filled in while the record has no period.
CString CMatingEnt::GetReadyWhenPeriodText()
{
    return FormatDaysAsWeeksAndDays(GetReadyDays());
}

CString CMatingEnt::GetTotalChargeText()
{
    // The set flags tell an amount of zero from no amount: a fee entered as zero still prints a
    // total, while no fee and no costs give an empty text.
    DWORD fee = 0, feeSet = 0, costs = 0, costsSet = 0;
    if (!IsFieldEmpty(m_currency_fee))
        GetCurrencyFieldVal(m_currency_fee, fee, feeSet);
    if (!IsFieldEmpty(m_currency_costs))
        GetCurrencyFieldVal(m_currency_costs, costs, costsSet);
    if (!feeSet && !costsSet)
        return CString();
    DWORD total = feeSet ? fee : 0;
    // The currency addition is used only when both amounts are set; costs alone are taken as they
    // stand.
    if (costsSet)
        total = feeSet ? AddCurrencyAmounts(total, costs) : costs;
    return FormatCurrencyAmount(CCurrencyAmount(total, 1), currencyOutput);
}

// ---- The litter -------------------------------------------------------------------------------

std::vector<int> CMatingEnt::GetLitterMates(BOOL bRegistration)
{
    // A litter needs both parents and a birth date; without any one of them the result is empty
    // and the cache is left alone.
    CReg* pAnimals = AnimalRegister(m_pReg);
    if (!pAnimals || IsFieldEmpty(m_refanimal_father) || IsFieldEmpty(m_refanimal_mother) || IsFieldEmpty(m_date_birth))
        return {};
    const SLitterKey key = {pAnimals,
                            pAnimals->GetChangeCounter(),
                            GetRefFieldVal(m_refanimal_father),
                            GetRefFieldVal(m_refanimal_mother),
                            DateOf(*this, m_date_birth).ToDayNumber(),
                            bRegistration};
    SLitterCache& cache = LitterCache();
    // Inside a batch the change counter can go back (a rollback) and then forward again to other
    // records: the litter is kept only from outside a batch.
    const BOOL bInBatch = pAnimals->GetTransientState() && pAnimals->GetTransientState()->IsInBatch();
    if (!bInBatch && cache.m_bValid && cache.m_key == key)
        return cache.m_entries;

    std::vector<int> entries;
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    // If the subset cannot be found, the list stays empty, and outside a batch that empty result
    // is cached like any other.
    if (GetRelatedSubset(bRegistration ? subset_reglitter : subset_litter, search, pIndex, nullptr) && pIndex) {
        // The starting values describe an empty range, so the loop does not run if no match range
        // is filled in.
        int first = 0, last = -1;
        pIndex->GetMatchRange(search, first, last);
        for (int pos = first; pos <= last && pos < pIndex->GetCount(); ++pos) {
            const int entry = pIndex->GetEntryAt(pos);
            CEnt* pEnt = pAnimals->GetEnt(entry);
            // The index range supplies the candidates; each is still tested against the whole
            // search before it counts.
            if (pEnt && pEnt->Matches(search))
                entries.push_back(entry);
        }
        CEntCompareData byName;
        byName.AddKey(new CTextFieldCompareData(a_str_name, TRUE));
        // Equal names are ordered by entry number, which fixes each animal's place: "LitterMate2"
        // names the same animal each time while the litter is unchanged.
        std::stable_sort(entries.begin(), entries.end(), [&](int a, int b) {
            CEnt* pA = pAnimals->GetEnt(a);
            CEnt* pB = pAnimals->GetEnt(b);
            const int c = pA->CompareFields(*pB, byName);
            return c != 0 ? c < 0 : a < b;
        });
    }
    // A litter found inside a batch is returned but not stored, the counterpart of the test before
    // the search.
    if (!bInBatch) {
        cache.m_key = key;
        cache.m_entries = entries;
        cache.m_bValid = true;
    }
    return entries;
}

int CMatingEnt::CountLitterMates(BOOL bRegistration, int nMode)
{
    const std::vector<int> entries = GetLitterMates(bRegistration);
    if (nMode == litter_all)
        return static_cast<int>(entries.size());
    // The register is not tested for null: without it GetLitterMates returns no entries and the
    // loop does not run.
    CReg* pAnimals = AnimalRegister(m_pReg);
    int count = 0;
    for (int entry : entries) {
        // An animal whose sex is not set counts in the whole litter but in neither part. Of five
        // animals with two males, two females and one unset, the counts are 5, 2 and 2. A mode
        // other than litter_all or litter_males counts the females.
        CEnt* pEnt = pAnimals->GetEnt(entry);
        if (pEnt && !pEnt->IsFieldEmpty(a_flag_male) &&
            (pEnt->GetBOOLFieldVal(a_flag_male) != FALSE) == (nMode == litter_males))
            ++count;
    }
    return count;
}

// TRUE means that the token has the form of a numbered litter mate, even when the value stays
// empty; FALSE lets GetAttribute try its other tokens.
BOOL CMatingEnt::GetLitterMateToken(const CString& token, CString& value)
{
    value.Empty();
    int prefix = 0;
    BOOL bRegistration = FALSE;
    if (token.GetLength() > 13 && token.Left(13).CompareNoCase("RegLitterMate") == 0) {
        prefix = 13;
        bRegistration = TRUE;
    } else if (token.GetLength() > 10 && token.Left(10).CompareNoCase("LitterMate") == 0) {
        prefix = 10;
    } else {
        return FALSE;
    }
    int end = prefix;
    while (end < token.GetLength() && token[end] >= '0' && token[end] <= '9')
        ++end;
    if (end == prefix)
        return FALSE;  // "LitterMateCount" and the like are computed texts
    // More digits than a litter can hold name no animal: read at most nine of them.
    long long n = 0;
    for (int i = prefix; i < end && i < prefix + 9; ++i)
        n = n * 10 + (token[i] - '0');
    // Tokens count from 1 and the list from 0: "LitterMate2" reads position 1. A number of 0 is
    // read as the first animal, like 1.
    const long long position = n > 1 ? n - 1 : 0;
    const std::vector<int> entries = GetLitterMates(bRegistration);
    // A number beyond the litter leaves the value empty but still ends in TRUE, so a form with
    // more places than animals prints blanks there.
    if (position < static_cast<long long>(entries.size())) {
        CReg* pAnimals = AnimalRegister(m_pReg);
        // "LitterMate2FatherName" leaves "FatherName" to be looked up on the animal. A bare
        // "LitterMate2" leaves nothing to look up, and its value stays empty.
        const CString rest = token.Mid(end);
        // Through the animal schema, so that the animal's own links resolve too
        // ("LitterMate2FatherName").
        if (pAnimals && pAnimals->GetConfig() && !rest.IsEmpty())
            pAnimals->GetConfig()->GetTokenValue(value, pAnimals, entries[static_cast<size_t>(position)], rest, 0);
    }
    return TRUE;
}

// ---- Base record operations ------------------------------------------------------------------

CString CMatingEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    const CString name(pszName ? pszName : "");
    // The listings and analyses of the pair come first, as the form templates build them.
    CString listing;
    if (GetFieldCodeListing(*this, name, params, listing))
        return listing;
    struct SCountToken {
        const char* m_name;
        BOOL m_bRegistration;
        int m_nMode;
    };
    static const SCountToken kCounts[] = {
        {"RegLitterMateCount", TRUE, litter_all},       {"RegLitterMateMales", TRUE, litter_males},
        {"RegLitterMateFemales", TRUE, litter_females}, {"LitterMateCount", FALSE, litter_all},
        {"LitterMateMales", FALSE, litter_males},       {"LitterMateFemales", FALSE, litter_females},
    };
    // Names are compared whole and without regard to case, so a longer token does not match a
    // count by its beginning.
    for (const SCountToken& t : kCounts)
        if (name.CompareNoCase(t.m_name) == 0) {
            CString text;
            text.Format("%d", CountLitterMates(t.m_bRegistration, t.m_nMode));
            return text;
        }
    CString value;
    if (GetLitterMateToken(name, value))
        return value;

    const int father = GetRefOrDefault(m_refanimal_father, ENTRY_NONE);
    const int mother = GetRefOrDefault(m_refanimal_mother, ENTRY_NONE);
    // The probabilities of the pair's offspring.
    if (FormatGeneProbabilitiesToken(AnimalRegister(m_pReg), name, params, sex_unknown, ENTRY_NONE, father, mother,
                                     value))
        return value;
    if (name.CompareNoCase("InbreedingCoefficient") == 0 || name.CompareNoCase("RelationshipCoefficient") == 0) {
        CReg* pAnimals = AnimalRegister(m_pReg);
        // With a parent missing the token is still recognised and gives an empty text; it does not
        // go on to the base class.
        if (!pAnimals || father == ENTRY_NONE || mother == ENTRY_NONE)
            return CString();
        // The two functions take the parents in opposite order: mother first for inbreeding,
        // father first for relationship.
        return name.CompareNoCase("InbreedingCoefficient") == 0
                   ? FormatPairInbreedingToken(*pAnimals, mother, father, params)
                   : FormatRelationshipCoefficient(*pAnimals, father, mother, params);
    }
    if (name.CompareNoCase("MatingDates") == 0)
        return GetMatingDatesText();
    if (name.CompareNoCase("ExpectedDateOfBirth") == 0)
        return GetExpectedDateOfBirthText();
    if (name.CompareNoCase("ReadyWhenDate") == 0)
        return GetReadyWhenDateText();
    if (name.CompareNoCase("ReadyWhenPeriod") == 0)
        return GetReadyWhenPeriodText();
    if (name.CompareNoCase("TotalCharge") == 0)
        return GetTotalChargeText();
    // Names not handled above go to the base class with the caller's own pointer, not the copy
    // made at the top.
    return CEnt::GetAttribute(pszName, params);
}

CRegTransientState* CMatingEnt::NewRegTransientState() const
{
    return new CMatingRegTransientState;
}

CString CMatingEnt::GetSummaryTemplate()
{
    // <ExpectedDateOfBirth> is one of the computed texts that GetAttribute answers, so the due
    // date in the summary follows the mother's gestation period.
    return "    ~Father~: <FatherFullTitledName>\n    ~Mother~: <MotherFullTitledName>\n"
           "    ~StartDate~: <StartDate>\n    ~DueDate~: <ExpectedDateOfBirth>\n";
}

// ---- Stored layouts of older versions ----------------------------------------------------------

namespace {
// Per value kind, the field list of versions 1, 2 and 3.
using CVersionLists = std::array<CFieldArray, 3>;

CFieldArray Fields(std::initializer_list<int> fields)
{
    CFieldArray out;
    for (int f : fields)
        out.Add(static_cast<EField>(f));
    return out;
}
// Works on a copy, so the list of the earlier version is not altered.
CFieldArray Join(const CFieldArray& a, std::initializer_list<int> more)
{
    CFieldArray out;
    out.Copy(a);
    out.Append(Fields(more));
    return out;
}
// Each version is the one before it with its new fields at the end. For pk_int that makes none in
// version 1, five in version 2 and seven in version 3.
CVersionLists Lists(const CFieldArray& v1, std::initializer_list<int> v2More, std::initializer_list<int> v3More)
{
    CVersionLists lists;
    lists[0].Copy(v1);
    lists[1] = Join(v1, v2More);
    lists[2] = Join(lists[1], v3More);
    return lists;
}

const CVersionLists& OlderLists(EPackedValueKind kind)
{
    // Built once, on the first call. These lists describe records already stored, so a field added
    // to the current record does not belong in them, and the order within a list must stay.
    static const std::map<int, CVersionLists> lists = [] {
        std::map<int, CVersionLists> m;
        m[pk_bool] = Lists(Fields({m_flag_hasaddedstudfeeandcostsacctent}),
                           {g_flag_u1, g_flag_u2, g_flag_u3, g_flag_u4, g_flag_u5}, {});
        m[pk_text] =
            Lists(Fields({g_str_u1, g_str_u2, g_str_u3, g_strmulti_notes, m_str_tag, m_str_costsreason, m_str_numlive,
                          m_str_numstillborn, m_str_numdiedinnesting, m_strmulti_mothersdiet, m_str_readywhen}),
                  {g_str_u4, g_str_u5}, {});
        m[pk_date] = Lists(Fields({m_date_start, m_date_end, m_date_birth}),
                           {g_date_u1, g_date_u2, g_date_u3, g_date_u4, g_date_u5}, {});
        // No version has time fields, yet the kind needs its empty entry, because lists.at throws
        // for a kind that is missing from the map.
        m[pk_time] = Lists(CFieldArray(), {}, {});
        m[pk_currency] = Lists(Fields({m_currency_fee, m_currency_costs}),
                               {g_currency_u1, g_currency_u2, g_currency_u3, g_currency_u4, g_currency_u5}, {});
        m[pk_ref] = Lists(Fields({m_refanimal_father, m_refanimal_mother}), {}, {});
        m[pk_int] = Lists(CFieldArray(), {g_int_u1, g_int_u2, g_int_u3, g_int_u4, g_int_u5},
                          {m_int_survivingmales, m_int_survivingfemales});
        return m;
    }();
    return lists.at(kind);
}
}  // namespace

void CMatingEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    // Cleared first, so a version or kind that is not covered gives an empty list and not the
    // caller's old contents.
    fields.RemoveAll();
    if (kind == pk_ref) {
        // The links have been the same since the first layout, also in layout 0.
        if (version <= 3)
            fields.Copy(OlderLists(pk_ref)[0]);
        return;
    }
    // Version 0 gets past this point for no kind; only the links above answer for it. The bounds
    // on the kind also keep unknown values away from lists.at.
    if (version < 1 || version > 3 || kind < pk_bool || kind >= pk_count)
        return;
    // Versions count from 1 and the array from 0: version 3 reads element 2.
    fields.Copy(OlderLists(kind)[version - 1]);
}
