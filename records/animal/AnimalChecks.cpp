// The animal register's part of "Detect Database Inconsistencies": parent links that
// contradict the parent's sex, unknown sexes, genotypes, generation gaps, circular ancestry,
// children born before a parent, and animals with similar names.
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "database/InconsistencyReport.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "genetics/GeneConfigLoader.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"

#include <algorithm>
#include <tuple>

namespace {
// An empty text is the sign that genetics can run; a reason of whatever wording switches the
// genotype check off.
bool GeneticsAvailable()
{
    return GetGeneticsUnavailableText().IsEmpty();
}

// One limit above 0 is enough: a minimum of 0 with a maximum of 5 passes, 0 and 0 does not. This
// decides only whether the option is enabled; CheckRecords and GetCheckWeight go by the flag
// alone.
bool GenGapsSet()
{
    return animalpref::MinGenGap() > 0 || animalpref::MaxGenGap() > 0;
}

// The deepest circularity check asked for: its generations and weight; 0 for none.
void CircularityDepth(DWORD dwFlags, int& nGenerations, int& nWeight)
{
    using S = CAnimalRegTransientState;
    // The bits are tested from the deepest down and a single one is taken, so with the 8 and the
    // 32 generation bits both set the result is 32 and weight 100, not 105. Zeroing first gives
    // callers defined values when no bit is set.
    nGenerations = nWeight = 0;
    if (dwFlags & S::check_circular32)
        nGenerations = 32, nWeight = 100;
    else if (dwFlags & S::check_circular16)
        nGenerations = 16, nWeight = 20;
    else if (dwFlags & S::check_circular8)
        nGenerations = 8, nWeight = 5;
}

// Pumps the progress display before a check and steps it by the check's weight; FALSE when the
// user cancelled.
class CCheckProgress {
public:
    explicit CCheckProgress(CProgressDisplay* pProgress) : m_pProgress(pProgress) {}
    // Pumping comes before stepping, so a cancelled check is not counted as done. Without a
    // display nothing can cancel, and the call returns true.
    bool Before(int nWeight)
    {
        if (m_pProgress && m_pProgress->PumpMessages())
            return false;
        if (m_pProgress)
            m_pProgress->Advance(nWeight);
        m_nStepped += nWeight;
        return true;
    }
    // The rest of the record's budget.
    void EndRecord(int nBudget)
    {
        // Steps only what the checks left over: with a budget of 13 and 11 stepped it advances by
        // 2, with 13 stepped by nothing.
        if (m_pProgress && nBudget > m_nStepped)
            m_pProgress->Advance(nBudget - m_nStepped);
        m_nStepped = 0;
    }

private:
    CProgressDisplay* m_pProgress;
    int m_nStepped = 0;
};
}  // namespace

void CAnimalRegTransientState::GetCheckOptions(std::vector<SCheckOption>& options)
{
    struct SRow {
        const char* text;
        DWORD bit;
        // Null means the option is offered unconditionally; otherwise the function is asked on
        // each GetCheckOptions call, so the answer follows the current settings although the table
        // is static.
        bool (*condition)();
    };
    static const SRow rows[] = {
        {"~Father~/~mother~ links with inconsistent sex in ~animal~ records", check_sex_animals, nullptr},
        {"~Animals~ with unknown sex", check_unknown_sex, nullptr},
        {"~Children~ recorded as born before ~father~/~mother~", check_born_before_parent, nullptr},
        {"~Father~/~mother~ links with inconsistent sex in mating records", check_sex_matings, nullptr},
        {"~Father~/~mother~ links with inconsistent sex in trial mating records", check_sex_trialmatings, nullptr},
        {"Genotype inconsistencies in ~animal~ records", check_genotypes, GeneticsAvailable},
        {"Invalid generation gaps in ~animal~ records", check_gengaps, GenGapsSet},
        {"Ancestor circularity detection, 8 generations", check_circular8, nullptr},
        {"Ancestor circularity detection, 16 generations", check_circular16, nullptr},
        {"Ancestor circularity detection, 32 generations", check_circular32, nullptr},
        {"~Animals~ with similar names", check_similar_names, nullptr},
    };
    options.clear();
    for (const SRow& row : rows) {
        SCheckOption option;
        option.m_strText = ExpandTerms(row.text);
        option.m_dwBit = row.bit;
        option.m_bEnabled = !row.condition || row.condition();
        options.push_back(option);
    }
}

// Appends one text per option, disabled ones included, so position n among the added strings
// matches option n of GetCheckOptions. What the array already holds stays in front.
void CAnimalRegTransientState::AddCheckChoices(CStringArray& choices)
{
    std::vector<SCheckOption> options;
    GetCheckOptions(options);
    for (const SCheckOption& option : options)
        choices.Add(option.m_strText);
}

// Cost of one record in progress units; sex links, genotypes and 16-generation circularity give 1
// + 10 + 20 = 31 when genetics is available. The numbers must agree with the Before calls in
// CheckRecords and the Advance in CheckSimilarNames, or the bar drifts from the estimate.
int CAnimalRegTransientState::GetCheckWeight(DWORD dwFlags)
{
    int weight = 0;
    // One unit for whichever of the three sex checks are on, because CheckRecords handles them in
    // a single pass behind one Before(1).
    if (dwFlags & (check_sex_animals | check_sex_matings | check_sex_trialmatings))
        weight += 1;
    if ((dwFlags & check_genotypes) && GeneticsAvailable())
        weight += 10;
    if (dwFlags & check_gengaps)
        weight += 2;
    int gens = 0, circular = 0;
    CircularityDepth(dwFlags, gens, circular);
    weight += circular;
    if (dwFlags & check_born_before_parent)
        weight += 1;
    if (dwFlags & check_unknown_sex)
        weight += 1;
    if (dwFlags & check_similar_names)
        weight += 100;
    return weight;
}

int CAnimalRegTransientState::EstimateCheckWork(DWORD dwFlags)
{
    const int records = m_pReg ? m_pReg->GetEntCount() : 0;
    return CRegTransientState::EstimateCheckWork(dwFlags) + GetCheckWeight(dwFlags) * records;
}

BOOL CAnimalRegTransientState::DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags,
                                                     CInconsistencyReport* pReport)
{
    // FALSE from either pass means the user cancelled; it ends the run before the base class's
    // checks, and nothing here takes back lines already reported. Without a register or a report
    // only the base class runs.
    if (m_pReg && pReport) {
        if (!CheckRecords(pProgress, dwFlags, *pReport))
            return FALSE;
        if ((dwFlags & check_similar_names) && !CheckSimilarNames(pProgress, *pReport))
            return FALSE;
    }
    return CRegTransientState::DetectInconsistencies(pProgress, dwFlags, pReport);
}

BOOL CAnimalRegTransientState::CheckRecords(CProgressDisplay* pProgress, DWORD dwFlags, CInconsistencyReport& report)
{
    CReg& reg = *m_pReg;
    CRegDoc* pDoc = reg.GetDoc();
    const int regNo = reg.GetRegNo();
    // Similar names are stepped by their own pass, so their 100 has to come off here; otherwise
    // EndRecord would advance it a second time for each record.
    const int budget = GetCheckWeight(dwFlags) - ((dwFlags & check_similar_names) ? 100 : 0);
    int circularGens = 0, circularWeight = 0;
    CircularityDepth(dwFlags, circularGens, circularWeight);
    const bool bGenetics = (dwFlags & check_genotypes) && GeneticsAvailable();
    CCheckProgress progress(pProgress);
    // The line is passed as an argument to "%s" because it contains record names: a percent sign
    // in a name would be read as a format specifier if the line itself were the format.
    auto add = [&](bool bError, const CString& line) {
        if (bError)
            report.AddError("%s", line.GetString());
        else
            AddWarningF(report, "%s", line.GetString());
    };

    // The link slots whose records may not name an animal of this sex as that parent: the
    // linking kinds by their registers.
    struct SSlot {
        DWORD bit;
        int reg;
        ERef mother;
        ERef father;
    };
    const SSlot slots[] = {
        {check_sex_animals, regNo, ref_a_mother, ref_a_father},
        {check_sex_matings, breg_matings, ref_m_mother, ref_m_father},
        {check_sex_trialmatings, breg_trialmatings, ref_tm_mother, ref_tm_father},
    };

    int done = 0;
    for (int e = reg.m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1), ++done) {
        // Trimming every 100 entries keeps loaded records from piling up during the walk. Entries
        // skipped with continue count too, as done is stepped in the loop header.
        if (done > 0 && done % 100 == 0)
            reg.TrimResidentEnts(FALSE);
        // Later checks fetch pEnt from the register again instead of holding it across calls that
        // read other records. Name and sex are kept as local copies for the messages.
        auto* pEnt = dynamic_cast<CAnimalEnt*>(reg.GetEnt(e));
        if (!pEnt)
            continue;
        const CString N = reg.GetEntName(e);
        const int sex = pEnt->GetSex();
        CString line;

        // Parent links against the sex.
        if (dwFlags & (check_sex_animals | check_sex_matings | check_sex_trialmatings)) {
            if (!progress.Before(1))
                return FALSE;
            const CString D = sex == sex_unknown ? CString("is of unknown sex")
                                                 : "is " + ExpandTerms(sex == sex_male ? "~male~" : "~female~");
            for (const SSlot& slot : slots) {
                if (!(dwFlags & slot.bit))
                    continue;
                CReg* pLinking = slot.reg == regNo                        ? &reg
                                 : pDoc && slot.reg < pDoc->GetRegCount() ? pDoc->GetReg(slot.reg)
                                                                          : nullptr;
                std::vector<ERef> refs;
                // A male may not be named as mother, so only the mother slot is looked up, and for
                // a female only the father slot. An unknown sex passes both tests, so a link in
                // either slot is reported.
                if (sex != sex_female)
                    refs.push_back(slot.mother);
                if (sex != sex_male)
                    refs.push_back(slot.father);
                for (ERef ref : refs) {
                    CDWordArray linking;
                    pEnt = dynamic_cast<CAnimalEnt*>(reg.GetEnt(e));
                    pEnt->GetLinkedEntsOfReg(ref, linking);
                    if (linking.IsEmpty() || !pLinking || !pLinking->GetConfig())
                        continue;
                    CString kind = ExpandTerms(pLinking->GetConfig()->m_strSingularName);
                    kind.MakeLower();
                    const CString as = pLinking->GetConfig()->GetExpandedName(ref);
                    for (INT_PTR i = 0; i < linking.GetSize(); ++i) {
                        const int other = static_cast<int>(linking[i]);
                        line.Format("'%s' %s, but %s '%s' refers to it as %s", N.GetString(), D.GetString(),
                                    kind.GetString(), pLinking->GetEntName(other).GetString(), as.GetString());
                        add(true, line);
                        // Both ends are marked, as the fault may lie in the animal's sex or in the
                        // other record's link. A male named as mother by three records yields
                        // three lines.
                        report.MarkEnt(regNo, e);
                        report.MarkEnt(pLinking->GetRegNo(), other);
                    }
                }
            }
        }

        // Genotypes against the gene rules and the parents.
        if (bGenetics) {
            if (!progress.Before(10))
                return FALSE;
            CStringArray lines;
            pEnt = dynamic_cast<CAnimalEnt*>(reg.GetEnt(e));
            pEnt->VerifyGenotypeAgainstFields(lines);
            bool bErrors = false;
            // The first character of each line is its severity, "E" for an error and anything else
            // for a warning; Mid(1) cuts it off before the text is shown.
            for (INT_PTR i = 0; i < lines.GetSize(); ++i)
                bErrors = bErrors || lines[i].Left(1) == "E";
            // The comparison with the parents is made only when the animal's own fields show no
            // error; warnings do not hold it back.
            if (!bErrors)
                pEnt->VerifyGenotypeAgainstParents(lines);
            if (!lines.IsEmpty())
                report.MarkEnt(regNo, e);
            for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
                line.Format("'%s' %s", N.GetString(), lines[i].Mid(1).GetString());
                add(lines[i].Left(1) == "E", line);
            }
        }

        // Generation gaps.
        if (dwFlags & check_gengaps) {
            if (!progress.Before(2))
                return FALSE;
            CStringArray lines;
            pEnt = dynamic_cast<CAnimalEnt*>(reg.GetEnt(e));
            pEnt->CheckGenerationGaps(lines);
            if (!lines.IsEmpty())
                report.MarkEnt(regNo, e);
            for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
                line.Format("'%s' %s", N.GetString(), lines[i].GetString());
                add(true, line);
            }
        }

        // Circular ancestry.
        if (circularGens > 0) {
            if (!progress.Before(circularWeight))
                return FALSE;
            // A loop search the user stopped found nothing either way: the check stops with it
            // rather than report the animal as free of loops.
            BOOL bCancelled = FALSE;
            const CString text = GetCircularityText(e, circularGens, &bCancelled);
            if (bCancelled)
                return FALSE;
            if (!text.IsEmpty()) {
                report.MarkEnt(regNo, e);
                line.Format("'%s' %s", N.GetString(), text.GetString());
                add(true, line);
            }
        }

        // Born on or before a parent.
        if (dwFlags & check_born_before_parent) {
            if (!progress.Before(1))
                return FALSE;
            pEnt = dynamic_cast<CAnimalEnt*>(reg.GetEnt(e));
            int y = 0, m = 0, d = 0;
            // The defaults leave the year at 0 when no birth date is stored, and the loop below
            // takes year 0 as nothing to compare.
            pEnt->GetDateOrDefault(a_date_birth, y, m, d, 0, 0, 0);
            const int father = pEnt->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
            const int mother = pEnt->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
            struct SParent {
                int entry;
                const char* word;
            };
            for (const SParent& parent : {SParent{father, "~father~"}, SParent{mother, "~mother~"}}) {
                if (y == 0 || !reg.IsEntAllocated(parent.entry))
                    continue;
                CEntFieldValPtr born;
                reg.GetEntFieldVal(born, parent.entry, a_date_birth);
                if (!born.IsSet())
                    continue;
                int py = 0, pm = 0, pd = 0;
                born.GetDate(py, pm, pd, 0, 0, 0);
                // Tuples compare year, then month, then day. For a child of (2020, 5, 3) a parent
                // of (2020, 5, 2) passes, while one of (2020, 5, 3) or later is reported.
                if (std::make_tuple(py, pm, pd) < std::make_tuple(y, m, d))
                    continue;
                report.MarkEnt(regNo, e);
                line.Format("'%s' born before %s '%s'", N.GetString(), ExpandTerms(parent.word).GetString(),
                            reg.GetEntName(parent.entry).GetString());
                add(true, line);
            }
        }

        // Unknown sex.
        if (dwFlags & check_unknown_sex) {
            if (!progress.Before(1))
                return FALSE;
            if (sex == sex_unknown) {
                report.MarkEnt(regNo, e);
                line.Format("'%s' sex unknown", N.GetString());
                add(true, line);
            }
        }
        progress.EndRecord(budget);
    }
    reg.TrimResidentEnts(FALSE);
    return TRUE;
}

BOOL CAnimalRegTransientState::CheckSimilarNames(CProgressDisplay* pProgress, CInconsistencyReport& report)
{
    CReg& reg = *m_pReg;
    const int regNo = reg.GetRegNo();
    const double threshold = animalpref::SimilarityThreshold() / 100.0;
    // Number of pairs still worth collecting: the report's free lines plus one. With 10 lines free
    // it starts at 11, with a full report at 1, since the max keeps the difference from going
    // negative.
    int allowance = std::max(0, int(CInconsistencyReport::nMaxLines) - static_cast<int>(report.GetSize())) + 1;
    struct SPair {
        int lo, hi, percent;
        // The percentage is left out of both comparisons, and lo and hi hold the smaller and the
        // larger entry number, so 7 against 3 is the same pair as 3 against 7.
        bool operator<(const SPair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const SPair& o) const { return lo == o.lo && hi == o.hi; }
    };
    std::vector<SPair> sorted, pending;
    // Two buffers, because pA must stay usable through the whole inner loop while the signatures
    // for b are fetched one after the other.
    CCharPairSignature bufferA, bufferB;
    for (int a = reg.m_allocMap.FindNextEnt(0); a < ENTRY_NONE; a = reg.m_allocMap.FindNextEnt(a + 1)) {
        // Cancelling here leaves no similar-name lines behind, as they are written only after the
        // whole search.
        if (pProgress && pProgress->PumpMessages())
            return FALSE;
        // The step is taken even when the allowance is spent or the animal has no signature, so
        // this pass adds up to its estimated 100 per record.
        if (pProgress)
            pProgress->Advance(100);
        const CCharPairSignature* pA = allowance > 0 ? GetNameSignature(a, bufferA) : nullptr;
        if (!pA)
            continue;
        // Starts from the first entry for each a, so a pair such as 3 and 7 can turn up twice, at
        // a = 3 and at a = 7; the lookup below drops the second.
        for (int b = reg.m_allocMap.FindNextEnt(0); b < ENTRY_NONE && allowance > 0;
             b = reg.m_allocMap.FindNextEnt(b + 1)) {
            if (b == a)
                continue;
            const CCharPairSignature* pB = GetNameSignature(b, bufferB);
            if (!pB)
                continue;
            const double s = SignatureSimilarity(*pA, *pB);
            // A similarity equal to the threshold does not count: a setting of 80 becomes 0.8, and
            // a pair must score above that.
            if (s <= threshold)
                continue;
            const SPair pair{std::min(a, b), std::max(a, b), static_cast<int>(s * 100)};
            // The binary search needs sorted to stay in order, and sorting after each find would
            // be costly. New pairs therefore wait in pending, which is searched linearly, and are
            // merged once it holds more than 100.
            if (pending.size() > 100) {
                sorted.insert(sorted.end(), pending.begin(), pending.end());
                pending.clear();
                std::sort(sorted.begin(), sorted.end());
            }
            if (std::binary_search(sorted.begin(), sorted.end(), pair) ||
                std::find(pending.begin(), pending.end(), pair) != pending.end())
                continue;
            pending.push_back(pair);
            --allowance;
        }
    }
    sorted.insert(sorted.end(), pending.begin(), pending.end());
    struct SNamed {
        SPair pair;
        CString lo, hi;
    };
    std::vector<SNamed> named;
    for (const SPair& pair : sorted) {
        CEntFieldValPtr lo, hi;
        reg.GetEntFieldVal(lo, pair.lo, a_str_name);
        reg.GetEntFieldVal(hi, pair.hi, a_str_name);
        named.push_back({pair, lo.GetText(""), hi.GetText("")});
    }
    // Highest percentage first, ties by the name of lo and then of hi, both ignoring case.
    std::sort(named.begin(), named.end(), [](const SNamed& x, const SNamed& y) {
        if (x.pair.percent != y.pair.percent)
            return x.pair.percent > y.pair.percent;
        if (const int c = x.lo.CompareNoCase(y.lo))
            return c < 0;
        return x.hi.CompareNoCase(y.hi) < 0;
    });
    for (const SNamed& n : named) {
        report.MarkEnt(regNo, n.pair.lo);
        report.MarkEnt(regNo, n.pair.hi);
        CString line;
        line.Format("'%s' is similar to '%s' (%d%%)", reg.GetEntName(n.pair.lo).GetString(),
                    reg.GetEntName(n.pair.hi).GetString(), n.pair.percent);
        AddWarningF(report, "%s", line.GetString());
    }
    return TRUE;
}
