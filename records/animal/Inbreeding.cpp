// The animal register's inbreeding services: the result cache, the questions other code asks
// (an animal, a pair, ancestors into tags, loops) and the texts of results.
#include "records/animal/Inbreeding.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/RegMap.h"
#include "registers/Reg.h"

#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/InbreedingEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

// Folds by shift and xor: 10 generations, subject 5, dam 3 and sire 2 give 0xA0005, then 0xA00053,
// then 0xA000532. The method is left out, so keys that differ only in it share a hash and are told
// apart by operator==.
unsigned int CICKey::Hash() const
{
    unsigned int h = static_cast<unsigned int>(m_nGenerations) << 16;
    h ^= static_cast<unsigned int>(m_nSubject);
    h <<= 4;
    h ^= static_cast<unsigned int>(m_nDam);
    h <<= 4;
    h ^= static_cast<unsigned int>(m_nSire);
    return h;
}

CString FormatInbreedingPercent(double value)
{
    // The precision counts decimals of the percentage, not of the fraction: 0.125 is turned into
    // 12.5 first.
    return DoubleToStr(value * 100.0, animalpref::InbreedingPrecision()) + "%";
}

CString CICData::FormatCoefficient() const
{
    CString text;
    // The order matters because a result can carry two errors: the engine marks too many ancestors
    // before it searches those it found for a loop. The loop is then the one shown.
    if (m_nCircularityEnd > 0)
        text.Format("!G%d-%d", m_nCircularityStart, m_nCircularityEnd);
    else if (m_bTooManyAncestors)
        text = "!E";
    else if (m_bCancelled)
        text = "!C";
    else
        text = FormatInbreedingPercent(m_dCoefficient) + (m_bRelaxedFallback ? " (relaxed)" : "");
    return text;
}

namespace {
// What "!E" means, for the generation counts that showed it ("16, 24 and 32").
CString TooManyAncestorsNote(const std::vector<int>& generations)
{
    CString counts;
    for (size_t i = 0; i < generations.size(); ++i) {
        // The last count is joined by "and", those between by commas; a single count gets no
        // separator.
        if (i > 0)
            counts += i + 1 == generations.size() ? " and " : ", ";
        CString n;
        n.Format("%d", generations[i]);
        counts += n;
    }
    CString text;
    // The terms are expanded in the pattern before the counts are put in, so the %s must pass
    // through ExpandTerms unchanged.
    text.Format(ExpandTerms("!E: too many ancestors. Over %s generations this ~animal~ has more unique ancestors than "
                            "the inbreeding calculation's working buffer holds; a larger working buffer (Preferences, "
                            "Inbreeding) or fewer generations give the figures."),
                counts.GetString());
    return text;
}
}  // namespace

CString CICData::GetClosingText() const
{
    // A loop outranks the note on too many ancestors here too. With neither error the loop text
    // was never filled, so a good or a stopped result gives an empty block.
    if (m_nCircularityEnd > 0 || !m_bTooManyAncestors)
        return m_strCircularity;
    return TooManyAncestorsNote({m_nGenerationsUsed});
}

// ---- The state's services ----------------------------------------------------------------------

void CAnimalRegTransientState::ComputeInbreeding(const CICKey& key, CICData& result, int nMode, CRegMap* pTags)
{
    // The engine is made at the first question and then kept, so its working arrays are reused.
    // They hold one computation at a time.
    if (!m_pEngine)
        m_pEngine = std::make_unique<CInbreedingEngine>();
    // Ancestors are read from the committed linkage; only the subject's own parents come from the
    // key. The precision is more than a matter of display: the engine picks fixed point or double
    // arithmetic by it.
    m_pEngine->Compute(m_committed, m_pReg, animalpref::InbreedingPrecision(), animalpref::InbreedingBufferMegs(), key,
                       result, nMode, pTags);
}

void CAnimalRegTransientState::GetInbreeding(int nSubject, int nDam, int nSire, int nGenerations, int nOptimisation,
                                             CICData& result)
{
    // Cleared before the batch check, so a caller never keeps figures from an earlier question.
    // The empty result has no error and reads as a coefficient of 0, so callers that print must
    // test for a batch themselves.
    result = CICData();
    if (IsInBatch())
        return;
    // The parents are part of the key, so an animal given another dam or sire is not answered from
    // the entry made with the former ones.
    CICKey key;
    key.m_nSubject = nSubject;
    key.m_nDam = nDam;
    key.m_nSire = nSire;
    key.m_nGenerations = nGenerations;
    key.m_nOptimisation = nOptimisation;
    const auto it = m_cache.find(key);
    if (it != m_cache.end()) {
        result = it->second;
        return;
    }
    // A loop or too many ancestors does count as an answer and is cached like a figure.
    ComputeInbreeding(key, result, icmode_coefficient, nullptr);
    // A computation the user stopped is no answer: it is asked again next time.
    if (!result.m_bCancelled)
        m_cache.emplace(key, result);
}

void CAnimalRegTransientState::GetAnimalInbreeding(int nEntry, int nGenerations, int nOptimisation, CICData& result)
{
    result = CICData();
    // A locked animal gives the empty result, not an error code.
    if (IsInBatch() || !IsEntryNo(nEntry) || IsInbreedingLocked(nEntry))
        return;
    GetInbreeding(nEntry, GetDam(nEntry), GetSire(nEntry), nGenerations, nOptimisation, result);
}

namespace {
// Runs the engine past the cache, since a cached answer would set no tags. Tags are set during the
// walk, so those set before an error stay set although -1 is returned.
int CollectIntoMap(CAnimalRegTransientState& state, int nEntry, int nDam, int nSire, int nGenerations, CRegMap& tags,
                   int nMode)
{
    CICKey key;
    key.m_nSubject = nEntry;
    // A real entry is walked from its stored parents and the ones passed in are ignored; they
    // serve only for a would-be offspring.
    key.m_nDam = IsEntryNo(nEntry) ? state.GetDam(nEntry) : nDam;
    key.m_nSire = IsEntryNo(nEntry) ? state.GetSire(nEntry) : nSire;
    key.m_nGenerations = nGenerations;
    key.m_nOptimisation = animalpref::InbreedingOptimization();
    const int before = tags.GetCount();
    CICData result;
    state.ComputeInbreeding(key, result, nMode, &tags);
    // The growth of the count is returned, so ancestors tagged beforehand are not included; 0
    // means nothing new and -1 an error.
    return result.HasError() ? -1 : tags.GetCount() - before;
}
}  // namespace

int CAnimalRegTransientState::CollectAncestorsIntoMap(int nEntry, int nDam, int nSire, int nGenerations, CRegMap& tags)
{
    return CollectIntoMap(*this, nEntry, nDam, nSire, nGenerations, tags, icmode_collect_all);
}

int CAnimalRegTransientState::CollectCommonAncestorsIntoMap(int nEntry, int nDam, int nSire, int nGenerations,
                                                            CRegMap& tags)
{
    // An ancestor is common when it is reached through both the sire and the dam. The engine stops
    // short of the coefficient in the collecting modes.
    return CollectIntoMap(*this, nEntry, nDam, nSire, nGenerations, tags, icmode_collect_common);
}

// Asks the engine directly on each call, without the cache. An empty text means either no loop or
// a stopped computation; only pbCancelled tells them apart.
CString CAnimalRegTransientState::GetCircularityText(int nEntry, int nGenerations, BOOL* pbCancelled)
{
    if (pbCancelled)
        *pbCancelled = FALSE;
    CICKey key;
    key.m_nSubject = nEntry;
    key.m_nDam = GetDam(nEntry);
    key.m_nSire = GetSire(nEntry);
    key.m_nGenerations = nGenerations;
    key.m_nOptimisation = animalpref::InbreedingOptimization();
    CICData result;
    ComputeInbreeding(key, result, icmode_circularity, nullptr);
    if (result.m_bCancelled) {
        if (pbCancelled)
            *pbCancelled = TRUE;
        return CString();
    }
    // A loop can still turn up among the ancestors that fitted, so this message is given only when
    // none did.
    if (result.m_bTooManyAncestors && result.m_nCircularityEnd == 0)
        return "Too many unique ancestors - unable to detect circularities";
    if (result.m_nCircularityEnd == 0)
        return CString();
    // The engine puts each animal of the loop on its own line; here they are joined into one.
    CString text = result.m_strCircularity;
    text.Replace('\n', ' ');
    return text;
}

// ---- Forwarders -------------------------------------------------------------------------------------

void GetAnimalInbreeding(CReg& animals, int nEntry, int nGenerations, int nOptimisation, CICData& result)
{
    result = CICData();
    if (CAnimalRegTransientState* pState = GetAnimalState(animals))
        pState->GetAnimalInbreeding(nEntry, nGenerations, nOptimisation, result);
}

void GetMatingInbreeding(CReg& animals, int nDam, int nSire, int nGenerations, int nOptimisation, CICData& result)
{
    result = CICData();
    // No lock is asked about here; the engine passes over locked ancestors as it walks.
    if (CAnimalRegTransientState* pState = GetAnimalState(animals))
        pState->GetInbreeding(ENTRY_NONE, nDam, nSire, nGenerations, nOptimisation, result);
}

CString GetCircularityText(CReg& animals, int nEntry, int nGenerations)
{
    CAnimalRegTransientState* pState = GetAnimalState(animals);
    return pState ? pState->GetCircularityText(nEntry, nGenerations) : CString();
}

// ---- Texts of forms and list columns ---------------------------------------------------------------

namespace {
// A whole number argument, or the default when it is missing or not a number.
int IntParam(const CStringArray& params, int index, int nDefault)
{
    int value = 0;
    if (index >= params.GetSize())
        return nDefault;
    CString text = params[index];
    text.Trim();
    return ParseIntValue(text, value) ? value : nDefault;
}

struct STokenArgs {
    int m_nItem = 0;
    int m_nGenerations = 10;
    int m_nOptimisation = 3;
    // The closing text (item 9) of a form that shows several generation counts: the others, after
    // the method, whose "!E" it explains as well.
    std::vector<int> m_otherGenerations;
};

constexpr int kMaxTokenGenerationCounts = 8;  // a form's columns of one measure

STokenArgs ReadTokenArgs(const CStringArray& params)
{
    STokenArgs a;
    // An item out of range is moved to the nearest end: 20 is read as 14 and -3 as 0.
    a.m_nItem = std::clamp(IntParam(params, 0, 0), 0, 14);
    // INT_MIN stands for a missing argument, so that a written 0 is still a number: it is raised
    // to 2, while a missing one takes the preference.
    const int gens = IntParam(params, 1, INT_MIN);
    a.m_nGenerations = gens == INT_MIN ? animalpref::InbreedingGens() : std::clamp(gens, 2, 60);
    const int method = IntParam(params, 2, 0);
    a.m_nOptimisation = method >= 1 && method <= 4 ? method : animalpref::InbreedingOptimization();
    // Reads arguments 3 to 10 at most. One that is not a number is skipped but still uses up its
    // place.
    for (INT_PTR i = 3; a.m_nItem == 9 && i < params.GetSize() && i < 3 + kMaxTokenGenerationCounts; ++i)
        if (const int other = IntParam(params, int(i), INT_MIN); other != INT_MIN)
            a.m_otherGenerations.push_back(std::clamp(other, 2, 60));
    return a;
}

// 1 - (1 - F)^(1/g): the rate of inbreeding per generation over the generations used, which is
// also the share of heterozygosity lost in each generation; nil where F is nil.
double RatePerGeneration(const CICData& r)
{
    // An empty result has 0 generations used, which would divide by zero, and a negative base
    // would make pow give NaN. With F 0.25 over 2 generations the rate is 1 - sqrt(0.75), about
    // 0.134.
    const int g = std::max(1, r.m_nGenerationsUsed);
    return 1 - std::pow(std::max(0.0, 1 - r.m_dCoefficient), 1.0 / g);
}

CString ItemText(const CICData& r, int item)
{
    // An error code takes the place of every figure except item 9, whose text explains that code.
    if (item != 9 && r.HasError())
        return r.FormatCoefficient();
    CString text;
    switch (item) {
    case 0:
        return r.FormatCoefficient();
    case 1:
        return FormatCountText(0, r.m_nGenerationsFound);
    case 2:
        return FormatCountText(0, r.m_nFullGenerations);
    case 3:
        return FormatCountText(0, r.m_nTheoreticalMax);
    case 4:
        return FormatCountText(0, r.m_nAncestorsFound);
    case 5:
        return FormatCountText(0, r.m_nUniqueAncestors);
    case 6:
        return FormatCountText(0, r.m_nCommonAncestors);
    case 7:
        return FormatCountText(0, r.m_nRepeatOccurrences);
    case 8:
        // Hundredths are cut off, not rounded: 1239 ms gives "1.23s".
        text.Format("%d.%02ds", r.m_nElapsedMs / 1000, (r.m_nElapsedMs % 1000) / 10);
        return text;
    case 9:
        return r.GetClosingText();
    case 10:
    case 11:
        return FormatInbreedingPercent(RatePerGeneration(r));
    case 12:
        return FormatCountText(0, r.m_nGenerationsUsed);
    case 14:
        return FormatInbreedingPercent(r.m_dCompleteness);
    // Item 13 does not arrive here from TokenText, which works it out itself and asks for items 11
    // and 12.
    default:
        return CString();
    }
}

// Item 13 looks for the generation count whose rate per generation is highest; item 9 with other
// generation counts names every count that had too many ancestors.
template <class Compute> CString TokenText(const STokenArgs& a, Compute compute)
{
    CICData r;
    if (a.m_nItem == 9 && !a.m_otherGenerations.empty()) {
        // The form's main count goes first: a loop found there is the whole closing text, and the
        // other counts are not computed.
        compute(a.m_nGenerations, r);
        if (r.m_nCircularityEnd > 0)
            return r.GetClosingText();
        std::vector<int> excess;
        for (int g : a.m_otherGenerations) {
            CICData other;
            compute(g, other);
            if (other.IsTooManyAncestors() && other.m_nCircularityEnd <= 0)
                excess.push_back(other.m_nGenerationsUsed);
        }
        if (r.IsTooManyAncestors())
            excess.push_back(r.m_nGenerationsUsed);
        // Counts are listed as applied, after clamping, so they can coincide: 24 and 32 under a
        // strict method both ran as 16. Sorting brings equal ones together, as unique drops only
        // neighbours.
        std::sort(excess.begin(), excess.end());
        excess.erase(std::unique(excess.begin(), excess.end()), excess.end());
        return excess.empty() ? r.GetClosingText() : TooManyAncestorsNote(excess);
    }
    if (a.m_nItem != 13) {
        compute(a.m_nGenerations, r);
        return ItemText(r, a.m_nItem);
    }
    CICData best;
    // Below any real rate, so the first count is taken even when its rate is 0.
    double bestRate = -1;
    for (int g = 2; g <= a.m_nGenerations; ++g) {
        compute(g, r);
        // One failing count ends the search with its code, even if smaller counts gave figures.
        if (r.HasError())
            return r.FormatCoefficient();
        const double rate = RatePerGeneration(r);
        // Only a higher rate replaces the best, so on a tie the fewest generations are shown.
        if (rate > bestRate) {
            bestRate = rate;
            best = r;
        }
    }
    return ItemText(best, 11) + " (" + ItemText(best, 12) + ")";
}
}  // namespace

CString FormatInbreedingToken(CReg& animals, int nEntry, const CStringArray& params)
{
    CAnimalRegTransientState* pState = GetAnimalState(animals);
    // Without this check the empty result of a batch would be printed as a coefficient of zero.
    if (!pState || pState->IsInBatch())
        return CString();
    const STokenArgs a = ReadTokenArgs(params);
    // TokenText chooses the generation counts and this call supplies the animal and method, so
    // animals and pairs share the same item logic.
    return TokenText(a, [&](int g, CICData& r) { pState->GetAnimalInbreeding(nEntry, g, a.m_nOptimisation, r); });
}

CString FormatPairInbreedingToken(CReg& animals, int nDam, int nSire, const CStringArray& params)
{
    CAnimalRegTransientState* pState = GetAnimalState(animals);
    if (!pState || pState->IsInBatch())
        return CString();
    const STokenArgs a = ReadTokenArgs(params);
    return TokenText(
        a, [&](int g, CICData& r) { pState->GetInbreeding(ENTRY_NONE, nDam, nSire, g, a.m_nOptimisation, r); });
}

CString FormatRelationshipCoefficient(CReg& animals, int nFirst, int nSecond, const CStringArray& params)
{
    CAnimalRegTransientState* pState = GetAnimalState(animals);
    if (!pState || pState->IsInBatch() || !IsEntryNo(nFirst) || !IsEntryNo(nSecond))
        return CString();
    const STokenArgs a = ReadTokenArgs(params);
    CICData fa, fb, fo;
    pState->GetAnimalInbreeding(nFirst, a.m_nGenerations, a.m_nOptimisation, fa);
    pState->GetAnimalInbreeding(nSecond, a.m_nGenerations, a.m_nOptimisation, fb);
    // The two animals stand in as dam and sire of a would-be offspring, whatever their sexes.
    pState->GetInbreeding(ENTRY_NONE, nFirst, nSecond, a.m_nGenerations, a.m_nOptimisation, fo);
    if (fa.HasError() || fb.HasError() || fo.HasError())
        return CString();
    // Wright's relationship: twice the offspring's F over the root of (1 + F) of both animals.
    // Full siblings of unrelated parents that are not inbred have an offspring F of 0.25, which
    // gives 0.5, or 50%.
    return FormatInbreedingPercent(2 * fo.m_dCoefficient /
                                   std::sqrt((1 + fa.m_dCoefficient) * (1 + fb.m_dCoefficient)));
}
