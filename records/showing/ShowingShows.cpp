// Shows and classes as the show records spell them (ShowingShows.h).
#include "records/showing/ShowingShows.h"

#include "foundation/CharTables.h"
#include "foundation/DateYMD.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntMatchData.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/showing/ShowingEnt.h"

namespace {
// Collation order with case ignored, and where that ties two texts that differ by more than
// case, the plain order with case ignored: so that 0 means "equal with case ignored".
int CompareNames(const CString& a, const CString& b)
{
    // The collated comparison decides the order. CompareNoCase is asked only on a tie, so two
    // names that collate alike but differ by more than case still count as different.
    const int r = CompareCollatedNoCase(a, b);
    if (r != 0)
        return r;
    return a.CompareNoCase(b);
}

// Puts the larger number first: for 2024 against 2023 it gives -1, so the 2024 show sorts ahead.
int CompareDesc(int a, int b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

CString TextOf(CEnt& ent, EField field)
{
    // A field that is not set reads as an empty text, so the comparisons and validation need only
    // one test for "not given".
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}

void DateOf(CEnt& ent, EField field, int& y, int& m, int& d)
{
    // The parts are zeroed first because an empty field leaves them untouched. Year 0 is the mark
    // for "no date" that Validate and PresetDate test.
    y = m = d = 0;
    if (!ent.IsFieldEmpty(field))
        ent.GetDateFieldVal(field, y, m, d);
}

int RefOf(CEnt& ent, EField field)
{
    return ent.GetRefOrDefault(field, ENTRY_NONE);
}

void SetText(CEnt& ent, EField field, const CString& text)
{
    // An empty text clears the field instead of being stored. WholeTextNoCase relies on the same
    // convention, as it looks for an empty text as a field that is not set.
    if (text.IsEmpty())
        ent.ClearFieldVal(field);
    else
        ent.SetTextFieldVal(field, text);
}

void SetRef(CEnt& ent, EField field, int nEntry)
{
    // Any number that IsEntryNo rejects clears the link, so writing a show or class without, say,
    // a judge also removes the judge the record had before.
    if (IsEntryNo(nEntry))
        ent.SetRefFieldVal(field, nEntry);
    else
        ent.ClearFieldVal(field);
}

CFieldMatchData* WholeTextNoCase(EField field, const CString& text)
{
    // An empty text asks for records where the field is not set, not for any value. A search for
    // class "Open" without a type therefore passes over "Open" records of type "Puppy".
    if (text.IsEmpty())
        return new CTextFieldMatchData(field, fcond_notset);
    auto* pCondition = new CTextFieldMatchData(field, fcond_specific);
    // Case is ignored here as in CompareNames. If the two differed, the lists could show one show
    // or class while the search found only part of its records.
    pCondition->m_nFlags = MT_EXACT | MT_NOCASE;
    pCondition->m_strPattern = text;
    return pCondition;
}

void PresetText(CFieldValArray& presets, EField field, const CString& text, bool bAlways = false)
{
    // With bAlways an empty text still adds a preset for the field; without it the field is left
    // out of the presets altogether.
    if (text.IsEmpty() && !bAlways)
        return;
    auto* p = new CTextFieldVal(field);
    p->SetText(text);
    presets.Add(p);
}

void PresetDate(CFieldValArray& presets, EField field, int y, int m, int d, bool bAlways = false)
{
    // The year alone decides whether there is a date. With year 0 and bAlways the value is added
    // but never given a date, so the field is preset as empty.
    if (y == 0 && !bAlways)
        return;
    auto* p = new CDateFieldVal(field);
    if (y != 0)
        p->SetValue(CDateYMD(y, m, d));
    presets.Add(p);
}

void PresetLink(CFieldValArray& presets, EField field, int nEntry)
{
    if (!IsEntryNo(nEntry))
        return;
    auto* p = new CRefFieldVal(field);
    p->SetEntryNo(nEntry);
    presets.Add(p);
}

CEnt* EntAt(CReg& reg, int nEntry)
{
    // The tests run left to right: the number must be an entry number before the register is asked
    // whether it is allocated, and only then is the record fetched.
    return IsEntryNo(nEntry) && reg.IsEntAllocated(nEntry) ? reg.GetEnt(nEntry) : nullptr;
}
}  // namespace

// ---- Shows ------------------------------------------------------------------------------------

bool CShowInfo::IsEqual(const CShowInfo& o) const
{
    // Stricter than Compare: "Spring Show" and "SPRING SHOW" on one date are the same show but are
    // not equal here. A member added to the class needs its place here as well as in ReadFromEnt,
    // WriteToEnt and AddPresetFieldVals.
    return m_strName == o.m_strName && m_strStatus == o.m_strStatus && m_strKind == o.m_strKind &&
           m_strLocation == o.m_strLocation && m_nYear == o.m_nYear && m_nMonth == o.m_nMonth && m_nDay == o.m_nDay &&
           m_nClosingYear == o.m_nClosingYear && m_nClosingMonth == o.m_nClosingMonth &&
           m_nClosingDay == o.m_nClosingDay && m_nManager == o.m_nManager && m_nOrganisingBody == o.m_nOrganisingBody &&
           m_nBISJudge == o.m_nBISJudge;
}

int CShowInfo::Compare(const CShowInfo& o) const
{
    // Each later key counts only when the earlier ones tie: 1 May 2024 comes before 31 December
    // 2023 because the year already settles it. The sorted lists and their binary search depend on
    // this order, so it must agree with the conditions of AddMatchData on what is the same show.
    if (int r = CompareDesc(m_nYear, o.m_nYear))
        return r;
    if (int r = CompareDesc(m_nMonth, o.m_nMonth))
        return r;
    if (int r = CompareDesc(m_nDay, o.m_nDay))
        return r;
    return CompareNames(m_strName, o.m_strName);
}

BOOL CShowInfo::Validate(CString* pMessage) const
{
    CString message;
    // Only one message is given, the name's when both are missing. The month and day are not
    // checked.
    if (m_strName.IsEmpty())
        message = "Show name must be given.";
    else if (m_nYear == 0)
        message = "Show date must be given.";
    // The message is written on success too, as an empty text, so a caller's earlier message does
    // not linger.
    if (pMessage)
        *pMessage = message;
    return message.IsEmpty();
}

CString CShowInfo::GetDateText() const
{
    return CDateYMD(m_nYear, m_nMonth, m_nDay).Format(GetDateFormatPreference("OutputDateFormat"));
}

CString CShowInfo::GetText() const
{
    return m_strName + ", " + GetDateText();
}

CString CShowInfo::GetListText() const
{
    return m_strName + "\t" + GetDateText();
}

BOOL CShowInfo::ReadNameAndDate(CEnt& ent)
{
    // Resetting first keeps values of a previously read record from surviving in the members that
    // are not read here.
    Reset();
    m_strName = TextOf(ent, s_str_showname);
    DateOf(ent, s_date_show, m_nYear, m_nMonth, m_nDay);
    return Validate();
}

BOOL CShowInfo::ReadFromEnt(CEnt& ent)
{
    // On failure the remaining members keep their reset values, since the other fields are read
    // only for a usable show.
    if (!ReadNameAndDate(ent))
        return FALSE;
    m_strStatus = TextOf(ent, s_str_showstatus);
    m_strKind = TextOf(ent, s_str_showkind);
    m_strLocation = TextOf(ent, s_strmulti_location);
    DateOf(ent, s_date_closing, m_nClosingYear, m_nClosingMonth, m_nClosingDay);
    m_nManager = RefOf(ent, s_refcontact_manager);
    m_nOrganisingBody = RefOf(ent, s_refcontact_organisingbody);
    m_nBISJudge = RefOf(ent, s_refcontact_bisjudge);
    return TRUE;
}

BOOL CShowInfo::ReadFromEnt(CReg& reg, int nEntry)
{
    CEnt* pEnt = EntAt(reg, nEntry);
    if (!pEnt) {
        // A missing record also empties the object, so a caller that reuses one never sees the
        // last record's show.
        Reset();
        return FALSE;
    }
    return ReadFromEnt(*pEnt);
}

void CShowInfo::WriteToEnt(CEnt& ent) const
{
    // The name and date are written without a test for empty, as a show that passes Validate has
    // both. The other fields are overwritten too, and an empty member clears what the record held;
    // nothing is merged.
    ent.SetTextFieldVal(s_str_showname, m_strName);
    ent.SetDateFieldVal(s_date_show, m_nYear, m_nMonth, m_nDay);  // year 0: not set
    SetText(ent, s_str_showstatus, m_strStatus);
    SetText(ent, s_str_showkind, m_strKind);
    SetText(ent, s_strmulti_location, m_strLocation);
    ent.SetDateOrNull(s_date_closing, m_nClosingYear, m_nClosingMonth, m_nClosingDay);
    SetRef(ent, s_refcontact_manager, m_nManager);
    SetRef(ent, s_refcontact_organisingbody, m_nOrganisingBody);
    SetRef(ent, s_refcontact_bisjudge, m_nBISJudge);
}

void CShowInfo::AddMatchData(CEntMatchData& search) const
{
    // Only the name and date are searched for, the same two that Compare uses. The other seven
    // fields are left out on purpose: records of one show that disagree on, say, the location must
    // still be found so that an update can bring them into line.
    search.AddCondition(WholeTextNoCase(s_str_showname, m_strName));
    auto* pDate = new CDateFieldMatchData(s_date_show, fcond_specific);
    pDate->m_date = CDateYMD(m_nYear, m_nMonth, m_nDay);
    pDate->m_nOperator = fcmp_equal;
    search.AddCondition(pDate);
}

void CShowInfo::AddPresetFieldVals(CFieldValArray& presets) const
{
    PresetText(presets, s_str_showname, m_strName, true);
    PresetDate(presets, s_date_show, m_nYear, m_nMonth, m_nDay, true);
    PresetText(presets, s_str_showstatus, m_strStatus);
    PresetText(presets, s_str_showkind, m_strKind);
    PresetText(presets, s_strmulti_location, m_strLocation);
    PresetDate(presets, s_date_closing, m_nClosingYear, m_nClosingMonth, m_nClosingDay);
    PresetLink(presets, s_refcontact_manager, m_nManager);
    PresetLink(presets, s_refcontact_organisingbody, m_nOrganisingBody);
    PresetLink(presets, s_refcontact_bisjudge, m_nBISJudge);
}

// ---- Classes ----------------------------------------------------------------------------------

bool CClassInfo::IsEqual(const CClassInfo& o) const
{
    // Covers all nine members byte for byte, while Compare looks only at name, type and sex. Two
    // records of one class with different judges are thus the same class but not equal.
    return m_strName == o.m_strName && m_strNumber == o.m_strNumber && m_strNumberEntered == o.m_strNumberEntered &&
           m_strNumberShown == o.m_strNumberShown && m_strSponsor == o.m_strSponsor && m_nJudge == o.m_nJudge &&
           m_nBOBJudge == o.m_nBOBJudge && m_strType == o.m_strType && m_nSex == o.m_nSex;
}

int CClassInfo::Compare(const CClassInfo& o) const
{
    if (int r = CompareNames(m_strName, o.m_strName))
        return r;
    if (int r = CompareNames(m_strType, o.m_strType))
        return r;
    // Males, then females, then classes open to both.
    static const int rank[] = {1, 0, 2};
    // The table is indexed by the sex value: female (0) ranks 1, male (1) ranks 0, both (2) ranks
    // 2. Male against female gives 0 - 1 = -1, so males come first. The range test keeps any other
    // value from indexing outside the table and ranks it last.
    auto rankOf = [](int nSex) { return nSex >= 0 && nSex <= 2 ? rank[nSex] : 3; };
    return rankOf(m_nSex) - rankOf(o.m_nSex);
}

BOOL CClassInfo::Validate(CString* pMessage) const
{
    CString message;
    if (m_strName.IsEmpty())
        message = "Class name must be given.";
    if (pMessage)
        *pMessage = message;
    return message.IsEmpty();
}

CString CClassInfo::GetSexWord(int nSex)
{
    switch (nSex) {
    case sex_female:
        return ExpandTerms("~FemaleAnimals~");
    case sex_male:
        return ExpandTerms("~MaleAnimals~");
    // Takes sex_both and any value outside the enumeration.
    default:
        return ExpandTerms("~Both~");
    }
}

CString CClassInfo::GetText() const
{
    CString text = m_strName;
    // Without a type its separator is dropped as well: "Open" of type "Puppy" gives "Open, Puppy,
    // " and the sex word, "Open" alone gives "Open, " and the sex word.
    if (!m_strType.IsEmpty())
        text += ", " + m_strType;
    return text + ", " + GetSexWord(m_nSex);
}

BOOL CClassInfo::ReadFromEnt(CEnt& ent)
{
    Reset();
    m_strName = TextOf(ent, s_str_classname);
    if (m_strName.IsEmpty())
        return FALSE;
    m_strNumber = TextOf(ent, s_str_classnumber);
    m_strNumberEntered = TextOf(ent, s_str_numentered);
    m_strNumberShown = TextOf(ent, s_str_numshown);
    m_strSponsor = TextOf(ent, s_str_sponsor);
    m_nJudge = RefOf(ent, s_refcontact_judge);
    m_nBOBJudge = RefOf(ent, s_refcontact_bobjudge);
    m_strType = TextOf(ent, s_str_type);
    // One yes/no field holds three states: not set means both sexes, true male, false female.
    // Emptiness has to be tested first, because the flag's value alone could not tell "both" from
    // the other two. WriteToEnt, AddMatchData and AddPresetFieldVals use the same coding.
    m_nSex = ent.IsFieldEmpty(s_flag_male) ? sex_both : (ent.GetBOOLFieldVal(s_flag_male) ? sex_male : sex_female);
    return TRUE;
}

BOOL CClassInfo::ReadFromEnt(CReg& reg, int nEntry)
{
    CEnt* pEnt = EntAt(reg, nEntry);
    if (!pEnt) {
        Reset();
        return FALSE;
    }
    return ReadFromEnt(*pEnt);
}

void CClassInfo::WriteToEnt(CEnt& ent) const
{
    ent.SetTextFieldVal(s_str_classname, m_strName);
    SetText(ent, s_str_classnumber, m_strNumber);
    SetText(ent, s_str_numentered, m_strNumberEntered);
    SetText(ent, s_str_numshown, m_strNumberShown);
    SetText(ent, s_str_sponsor, m_strSponsor);
    SetRef(ent, s_refcontact_judge, m_nJudge);
    SetRef(ent, s_refcontact_bobjudge, m_nBOBJudge);
    SetText(ent, s_str_type, m_strType);
    // Clearing the flag is how "both" is stored; it also removes a sex that the record had before
    // the change.
    if (m_nSex == sex_both)
        ent.ClearFieldVal(s_flag_male);
    else
        ent.SetBOOLFieldVal(s_flag_male, m_nSex == sex_male);
}

void CClassInfo::AddMatchData(CEntMatchData& search) const
{
    search.AddCondition(WholeTextNoCase(s_str_classname, m_strName));
    search.AddCondition(WholeTextNoCase(s_str_type, m_strType));
    if (m_nSex == sex_both) {
        // A class open to both matches only records whose flag is not set. It does not take in the
        // male and female classes of the same name, which are classes of their own under Compare.
        search.AddCondition(new CBOOLFieldMatchData(s_flag_male, fcond_notset));
    } else {
        auto* pSex = new CBOOLFieldMatchData(s_flag_male, fcond_specific);
        pSex->m_nValue = m_nSex == sex_male ? 1 : 0;
        search.AddCondition(pSex);
    }
}

void CClassInfo::AddPresetFieldVals(CFieldValArray& presets) const
{
    PresetText(presets, s_str_classname, m_strName, true);
    PresetText(presets, s_str_classnumber, m_strNumber);
    PresetText(presets, s_str_numentered, m_strNumberEntered);
    PresetText(presets, s_str_numshown, m_strNumberShown);
    PresetText(presets, s_str_sponsor, m_strSponsor);
    PresetLink(presets, s_refcontact_judge, m_nJudge);
    PresetLink(presets, s_refcontact_bobjudge, m_nBOBJudge);
    PresetText(presets, s_str_type, m_strType);
    // For a class open to both nothing is preset, since a flag that is not set already means that.
    if (m_nSex != sex_both) {
        auto* p = new CBOOLFieldVal(s_flag_male);
        p->SetBOOL(m_nSex == sex_male);
        presets.Add(p);
    }
}
