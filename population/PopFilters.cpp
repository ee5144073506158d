/*
 * Turns saved filter specifications into yes-or-no tests on individuals, and into phrases that
 * tell the user what is tested. Each filter is built first: the shared base parses the limits into
 * counts and reads the conditions, and Matches and Describe then work from those stored members.
 * Matches runs from cheap to costly, with flags and dates from the population first and the stored
 * record last. Records are fetched in MeetsConditions alone, which steps the caller's counter so
 * that a long run lets the document release unpacked records.
 */
#include "population/PopFilters.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

void CPopRecordFetchCounter::Step()
{
    // The count is raised before the comparison, so with a limit of 1000 the 1001st step releases
    // the records and starts again from 0. Without a document the count still wraps, but nothing
    // is released.
    if (++m_nCount > m_nLimit) {
        m_nCount = 0;
        if (m_pDoc)
            m_pDoc->UpdateRegs(FALSE);
    }
}

CString DescribePopSearch(CReg* pReg, const CEntMatchData& search)
{
    CString text;
    for (int i = 0; i < search.GetConditionCount(); ++i) {
        const CFieldMatchData& c = search.GetCondition(i);
        if (i)
            text += search.IsAnyMode() ? " or " : " and ";
        // Without a register the phrase has no field label and holds just the condition's own
        // description. Two conditions read "A or B" in any mode and "A and B" otherwise.
        CString phrase = pReg ? pReg->GetFieldLabel(c.GetField()) : CString();
        AppendWithSpace(phrase, c.Describe(pReg));
        text += phrase;
    }
    return text;
}

// Replaces the filter's whole state, so a filter can be built again. The limits are kept twice: as
// parsed, for the wording in Describe, and as counts, for the date tests. Both must come from the
// same year mode, which is stored for Describe as well.
void CPopFilterBase::Build(int flags, LPCTSTR min, LPCTSTR max, LPCTSTR conditions, bool bYearMode)
{
    m_nFlags = flags;
    m_bYearMode = bYearMode;
    m_min.Parse(min, bYearMode);
    m_max.Parse(max, bYearMode);
    m_nMin = m_min.ToCount(bYearMode);
    m_nMax = m_max.ToCount(bYearMode);
    m_conditions.RemoveAll();
    if (conditions && *conditions && !m_conditions.FromText(conditions))
        m_conditions.RemoveAll();  // a search that does not read tests nothing
}

// The flags choose the register in which the entry number is looked up; the mating flag is tested
// first, and an individual with neither mating flag is looked up among the animals. An individual
// whose register or record is not found fails the conditions.
bool CPopFilterBase::MeetsConditions(CPopRecordFetchCounter& counter, const CPop& pop, const CPop::CIndi& indi) const
{
    const EPopKind kind = (indi.m_nFlags & CPop::IndiMating)        ? popMating
                          : (indi.m_nFlags & CPop::IndiTrialMating) ? popTrialMating
                                                                    : popAnimal;
    CReg* pReg = pop.GetReg(kind);
    // Stepped before the fetch, because a step may make the document release its records; the
    // record fetched next is then still in place while it is matched.
    counter.Step();
    CEnt* pEnt = pReg ? pReg->GetEnt(indi.m_nEntry) : nullptr;
    return pEnt && m_conditions.Matches(*pEnt, nullptr);
}

namespace {
// The age tests shared by the animal, parent and influence filters.
bool AgeTests(const CPop::CIndi& p, int flags, int minFlag, int maxFlag, int nMin, int nMax, int ref)
{
    // The limits are inclusive, and date, count and reference point must be in the same unit. With
    // date 100 and a minimum of 30, reference point 130 passes and 129 fails. A date of 0 means
    // unknown and fails, but only when the limit's flag is set.
    if ((flags & minFlag) && (!p.m_nDate || p.m_nDate + nMin > ref))
        return false;
    // With date 100 and a maximum of 30, reference point 130 still passes and 131 fails.
    if ((flags & maxFlag) && (!p.m_nDate || p.m_nDate + nMax < ref))
        return false;
    return true;
}

// The animal tests of the animal filter and of a parent part, up to the conditions.
bool AnimalTests(const CPop::CIndi& p, int flags, int nMin, int nMax, int ref)
{
    if ((flags & CPopFilterSpec::AnimalActive) && !(p.m_nFlags & CPop::IndiActive))
        return false;
    if (!AgeTests(p, flags, CPopFilterSpec::AnimalMinAge, CPopFilterSpec::AnimalMaxAge, nMin, nMax, ref))
        return false;
    // A death date of 0 passes as not recorded, and a death on the reference point itself or later
    // passes too, since the animal was not yet dead before it.
    if ((flags & CPopFilterSpec::AnimalNotDead) && p.m_nDateOfDeath && p.m_nDateOfDeath < ref)
        return false;
    if ((flags & CPopFilterSpec::AnimalNotNeutered) && (p.m_nFlags & CPop::IndiNeutered))
        return false;
    return true;
}

CString Conditions(CReg* pReg, const CEntMatchData& search)
{
    // Only the fixed lead-in goes through ExpandTerms; the description of the search is appended
    // as it stands.
    return ExpandTerms("must meet these conditions: ") + DescribePopSearch(pReg, search);
}

// The animal filter's phrases, joined with ", ".
CString DescribeAnimal(CReg* pReg, int flags, const CString& min, const CString& max, const CEntMatchData& search,
                       CStringArray&& phrases)
{
    if (flags & CPopFilterSpec::AnimalActive)
        phrases.Add(CString("must be active breeding stock"));
    if (flags & CPopFilterSpec::AnimalMinAge)
        phrases.Add("must be no younger than " + min);
    if (flags & CPopFilterSpec::AnimalMaxAge)
        phrases.Add("must be no older than " + max);
    // The wording depends on what is already in the list, so the order of these tests matters:
    // alone this reads "must not be recorded as dead", after another phrase "must be active
    // breeding stock, not recorded as dead".
    if (flags & CPopFilterSpec::AnimalNotDead)
        phrases.Add(CString(phrases.GetSize() ? "not recorded as dead" : "must not be recorded as dead"));
    if (flags & CPopFilterSpec::AnimalNotNeutered)
        phrases.Add(CString(phrases.GetSize() ? "not neutered" : "must not be neutered"));
    if ((flags & CPopFilterSpec::AnimalConditions) && search.GetConditionCount())
        phrases.Add(CString(phrases.GetSize() ? "additionally they " : "") + Conditions(pReg, search));
    return JoinStrings(phrases, ", ");
}
}  // namespace

void CPopAnimalFilter::Build(const CPopFilterSpec& spec, bool bYearMode)
{
    CPopFilterBase::Build(spec.m_nFlags, spec.m_strMin, spec.m_strMax, spec.m_strConditions, bYearMode);
}

bool CPopAnimalFilter::Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int ref) const
{
    const CPop::CIndi* p = pop.GetIndi(n);
    if (!p || !p->IsAnimal())
        return false;
    // Without flags every animal passes, and no record is fetched.
    if (!m_nFlags)
        return true;
    if (!AnimalTests(*p, m_nFlags, m_nMin, m_nMax, ref))
        return false;
    // Left until last because it fetches the record. A set flag with an empty condition list
    // restricts nothing here.
    if ((m_nFlags & CPopFilterSpec::AnimalConditions) && m_conditions.GetConditionCount())
        return MeetsConditions(counter, pop, *p);
    return true;
}

CString CPopAnimalFilter::Describe(CReg* pReg) const
{
    return DescribeAnimal(pReg, m_nFlags, m_min.GetText(m_bYearMode), m_max.GetText(m_bYearMode), m_conditions,
                          CStringArray());
}

void CPopMatingFilter::Build(const CPopFilterSpec& spec, bool bYearMode)
{
    CPopFilterBase::Build(spec.m_nFlags, spec.m_strMin, spec.m_strMax, spec.m_strConditions, bYearMode);
}

bool CPopMatingFilter::Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int ref) const
{
    const CPop::CIndi* p = pop.GetIndi(n);
    if (!p || !(p->m_nFlags & CPop::IndiMating))
        return false;
    // The period runs from the mating individual's own date to the reference point, with the same
    // inclusive limits as an age; Describe words it as the time since the offspring were born.
    if (!AgeTests(*p, m_nFlags, CPopFilterSpec::MatingMinPeriod, CPopFilterSpec::MatingMaxPeriod, m_nMin, m_nMax, ref))
        return false;
    if ((m_nFlags & CPopFilterSpec::MatingConditions) && m_conditions.GetConditionCount())
        return MeetsConditions(counter, pop, *p);
    return true;
}

CString CPopMatingFilter::Describe(CReg* pReg) const
{
    CStringArray phrases;
    if (m_nFlags & CPopFilterSpec::MatingMinPeriod)
        phrases.Add("offspring must be born at least " + m_min.GetText(m_bYearMode) + " ago");
    if (m_nFlags & CPopFilterSpec::MatingMaxPeriod)
        phrases.Add("offspring must be born no more than " + m_max.GetText(m_bYearMode) + " ago");
    if ((m_nFlags & CPopFilterSpec::MatingConditions) && m_conditions.GetConditionCount())
        phrases.Add(CString(phrases.GetSize() ? "also they" : "records") + " " + Conditions(pReg, m_conditions));
    return JoinStrings(phrases, ", ");
}

void CPopTrialMatingFilter::Build(const CPopTrialMatingFilterSpec& spec)
{
    // This filter has no period limits: its Matches leaves the reference point unnamed and does
    // not read the two counts, so the limits and the year mode passed here have no effect on the
    // result.
    CPopFilterBase::Build(spec.m_nFlags, "", "", spec.m_strConditions, false);
}

bool CPopTrialMatingFilter::Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int) const
{
    const CPop::CIndi* p = pop.GetIndi(n);
    if (!p || !(p->m_nFlags & CPop::IndiTrialMating))
        return false;
    if ((m_nFlags & CPopTrialMatingFilterSpec::TrialMatingConditions) && m_conditions.GetConditionCount())
        return MeetsConditions(counter, pop, *p);
    return true;
}

CString CPopTrialMatingFilter::Describe(CReg* pReg) const
{
    if ((m_nFlags & CPopTrialMatingFilterSpec::TrialMatingConditions) && m_conditions.GetConditionCount())
        return "records " + Conditions(pReg, m_conditions);
    return CString();
}

void CPopParentFilterPart::Build(const CPopFilterSpec& spec, bool bYearMode)
{
    CPopFilterBase::Build(spec.m_nFlags, spec.m_strMin, spec.m_strMax, spec.m_strConditions, bYearMode);
}

// Unlike the animal filter, this accepts individuals that are not animals, and with no flags set
// it accepts whatever the population finds under the number. A non-animal must still pass the tag,
// activity, age, death and neutering tests that are switched on, but skips the conditions. For an
// animal the record is fetched even when the condition list is empty, so one without a record
// fails.
bool CPopParentFilterPart::Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int ref) const
{
    const CPop::CIndi* p = pop.GetIndi(n);
    if (!p)
        return false;
    if (!m_nFlags)
        return true;
    if ((m_nFlags & CPopFilterSpec::ParentTagged) && !(p->m_nFlags & CPop::IndiTagged))
        return false;
    if (!AnimalTests(*p, m_nFlags, m_nMin, m_nMax, ref))
        return false;
    // The conditions are tested on animals only, even when there are none.
    if ((m_nFlags & CPopFilterSpec::AnimalConditions) && p->IsAnimal())
        return MeetsConditions(counter, pop, *p);
    return true;
}

CString CPopParentFilterPart::Describe(CReg* pReg) const
{
    // Each item takes its "be" form only at the head of the sentence.
    CStringArray items;
    // Chooses the wording by whether the list is still empty: active and tag matched together give
    // "be active breeding stock, tag matched", while tag matched alone gives "be tag matched".
    // DescribePopParentSide puts "must" in front.
    auto add = [&](LPCTSTR first, LPCTSTR after, const CString& tail = CString()) {
        items.Add(CString(items.GetSize() ? after : first) + tail);
    };
    if (m_nFlags & CPopFilterSpec::AnimalActive)
        add("be active breeding stock", "active breeding stock");
    if (m_nFlags & CPopFilterSpec::ParentTagged)
        add("be tag matched", "tag matched");
    if (m_nFlags & CPopFilterSpec::AnimalMinAge)
        add("be no younger than ", "no younger than ", m_min.GetText(m_bYearMode));
    if (m_nFlags & CPopFilterSpec::AnimalMaxAge)
        add("be no older than ", "no older than ", m_max.GetText(m_bYearMode));
    if (m_nFlags & CPopFilterSpec::AnimalNotDead)
        add("not be recorded as dead", "not recorded as dead");
    if (m_nFlags & CPopFilterSpec::AnimalNotNeutered)
        add("not be neutered", "not neutered");
    // An empty condition list is mentioned too, since Matches still looks up an animal's record
    // when this flag is set.
    if (m_nFlags & CPopFilterSpec::AnimalConditions) {
        const CString search =
            m_conditions.GetConditionCount() ? DescribePopSearch(pReg, m_conditions) : "(no specific conditions set)";
        add("match: ", "match: ", search);
    }
    return JoinStrings(items, ", ");
}

CString DescribePopParentSide(const CPopParentFilterPart& side, CReg* pReg, LPCTSTR plural, const CString& text)
{
    const CString items = side.Describe(pReg);
    // Returning the text unchanged keeps the caller's sentences intact, without a stray blank or a
    // "must" with nothing after it.
    if (items.IsEmpty())
        return text;
    return text + (text.IsEmpty() ? "" : " ") + plural + " must " + items + ".";
}

void CPopParentFilter::Build(const CPopParentFilterSpec& spec, bool bYearMode)
{
    m_sire.Build(spec.m_sire, bYearMode);
    m_dam.Build(spec.m_dam, bYearMode);
}

CString CPopParentFilter::Describe(CReg* pReg, bool bSires, bool bDams) const
{
    CString text;
    if (bSires)
        text = DescribePopParentSide(m_sire, pReg, ExpandTerms("~Fathers~"), text);
    // The sires' text is passed in and extended, so both sides give two sentences parted by one
    // blank; with the dams alone the text is still empty and no blank leads.
    if (bDams)
        text = DescribePopParentSide(m_dam, pReg, ExpandTerms("~Mothers~"), text);
    return text;
}

void CPopInfluenceFilter::Build(const CPopInfluenceFilterSpec& spec, bool bYearMode)
{
    CPopFilterBase::Build(spec.m_nFlags, spec.m_strMin, spec.m_strMax, spec.m_strConditions, bYearMode);
    m_strIndex = spec.m_strIndex;
}

// Asks for an animal before looking at any flag, then tests the tag, the age and last the
// conditions. The index is not consulted here; it matters only to Describe.
bool CPopInfluenceFilter::Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int ref) const
{
    const CPop::CIndi* p = pop.GetIndi(n);
    if (!p || !p->IsAnimal())
        return false;
    if ((m_nFlags & CPopInfluenceFilterSpec::InfluenceTagged) && !(p->m_nFlags & CPop::IndiTagged))
        return false;
    if (!AgeTests(*p, m_nFlags, CPopInfluenceFilterSpec::InfluenceMinAge, CPopInfluenceFilterSpec::InfluenceMaxAge,
                  m_nMin, m_nMax, ref))
        return false;
    if ((m_nFlags & CPopInfluenceFilterSpec::InfluenceConditions) && m_conditions.GetConditionCount())
        return MeetsConditions(counter, pop, *p);
    return true;
}

CString CPopInfluenceFilter::Describe(CReg* pReg) const
{
    // Without an index the description is empty, even when flags are set.
    if (m_strIndex.IsEmpty())
        return CString();
    CStringArray phrases;
    if (m_nFlags & CPopInfluenceFilterSpec::InfluenceTagged)
        phrases.Add(CString("must be tagged"));
    if (m_nFlags & CPopInfluenceFilterSpec::InfluenceMinAge)
        phrases.Add("must be no younger than " + m_min.GetText(m_bYearMode));
    if (m_nFlags & CPopInfluenceFilterSpec::InfluenceMaxAge)
        phrases.Add("must be no older than " + m_max.GetText(m_bYearMode));
    if ((m_nFlags & CPopInfluenceFilterSpec::InfluenceConditions) && m_conditions.GetConditionCount())
        phrases.Add("additionally they " + Conditions(pReg, m_conditions));
    return JoinStrings(phrases, ", ");
}
