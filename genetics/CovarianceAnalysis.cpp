// Covariance between relatives (with a heritability estimate) and between two traits.
//
// The relatives analysis never holds all raw pairs in memory: they go to a temporary file,
// are sorted and deduplicated in chunks of ENTRY_PAIR_CHUNK into a second file, and only the
// deduplicated set is read back. A pair on file is 8 bytes: the smaller entry number, then
// the larger, each a little-endian 32-bit number.
#include "platform/base/Exceptions.h"
#include "platform/base/Folders.h"

#include "foundation/NumberText.h"
#include "foundation/TempFile.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"

#include <algorithm>
#include <cmath>

// The display can be null; each member then does nothing, so the analyses run the same with or
// without one.
CGeneticsProgress::CGeneticsProgress(int range, LPCTSTR text) : m_display(NewProgressDisplay())
{
    if (!m_display)
        return;
    m_display->Start(nullptr, 0, nullptr, 94);
    m_display->SetRange(0, range);
    m_display->SetMessage(text);
}

// Called once per unit of work. TRUE means the user wants to stop, as the gathering and trait
// loops take it; without a display the answer is FALSE.
BOOL CGeneticsProgress::Step()
{
    if (!m_display)
        return FALSE;
    m_display->Advance(1);
    return m_display->PumpMessages();
}

void CGeneticsProgress::SetRange(int range)
{
    if (m_display)
        m_display->SetRange(0, range);
}

void CGeneticsProgress::SetText(LPCTSTR text)
{
    if (m_display)
        m_display->SetMessage(text);
}

// Orders by first and then second as unsigned numbers, which brings equal pairs side by side as
// RemoveDuplicateEntryPairs needs. A count of 0 or 1 leaves the array untouched.
void SortEntryPairs(CEntryPair* pairs, int count)
{
    if (count > 1)
        std::sort(pairs, pairs + count, [](const CEntryPair& a, const CEntryPair& b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
}

// Compacts a sorted array in place and returns the new length; entries from that length on are
// leftovers. Neighbours alone are compared, so unsorted input would keep duplicates. For (1,2),
// (1,2), (1,5) the second is skipped, the third moves to index 1 and the result is 2.
int RemoveDuplicateEntryPairs(CEntryPair* pairs, int count)
{
    if (count <= 0)
        return 0;
    int kept = 1;
    for (int i = 1; i < count; ++i)
        if (pairs[i].first != pairs[kept - 1].first || pairs[i].second != pairs[kept - 1].second)
            pairs[kept++] = pairs[i];
    return kept;
}

// Gives one number per animal for the statistics. An expression takes precedence and scores 100
// when it matches and 0 when not; otherwise the polygene's mid value is used. FALSE, with value
// unchanged, means there is no number: the index is 0, the genotype lacks the gene, or the pair is
// not a polygene's.
BOOL CGenome::GetTraitValue(const CAllelePairList& genotype, int polygene, const CAllelePairListQueryNode* expression,
                            double& value) const
{
    if (expression) {
        value = expression->Test(genotype, *this) ? 100 : 0;
        return TRUE;
    }
    const CAllelePair* pair = polygene ? genotype.FindPair(polygene) : nullptr;
    if (!pair || !pair->IsPolygene())
        return FALSE;
    value = pair->GetMidValue();
    return TRUE;
}

// Values are interleaved: sample i has its A value at 2*i and its B value at 2*i+1, counted only
// if flags[i] is set, so values must hold twice as many numbers as flags. With fewer than two
// usable samples the text is empty and the outputs stay 0; callers turn that into their own
// message.
CString CGenome::ReportPairStatistics(const std::vector<bool>& flags, const std::vector<double>& values,
                                      double* covarianceOut, double* correlationOut)
{
    if (covarianceOut)
        *covarianceOut = 0;
    if (correlationOut)
        *correlationOut = 0;
    const size_t total = flags.size();
    size_t n = 0;
    double sumA = 0, sumB = 0;
    for (size_t i = 0; i < total; ++i) {
        if (!flags[i])
            continue;
        ++n;
        sumA += values[2 * i];
        sumB += values[2 * i + 1];
    }
    if (n < 2)
        return CString();
    const double meanA = sumA / static_cast<double>(n), meanB = sumB / static_cast<double>(n);
    double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < total; ++i) {
        if (!flags[i])
            continue;
        const double da = values[2 * i] - meanA, db = values[2 * i + 1] - meanB;
        sxx += da * da;
        syy += db * db;
        sxy += da * db;
    }
    // Sample variance divides by n - 1, which the check for two samples keeps above zero. For A =
    // 1, 3 and B = 2, 6 the means are 2 and 4, sxx = 2, syy = 8 and sxy = 4, so with d = 1 the
    // covariance is 4 and r = 4 / (1.414 * 2.828) = 1.
    const double d = static_cast<double>(n - 1);
    const double varA = sxx / d, varB = syy / d, sdA = std::sqrt(varA), sdB = std::sqrt(varB), cov = sxy / d;
    double r;
    if (std::fabs(sdA) > 5e-8 && std::fabs(sdB) > 5e-8)
        r = cov / (sdA * sdB);
    else
        r = std::fabs(cov) < 5e-8 ? 1 : 0;
    CString text, line;
    line.Format("Sample size: %d/%d (%s%%)\n", static_cast<int>(n), static_cast<int>(total),
                DoubleToStr(static_cast<double>(n) / static_cast<double>(total) * 100, -2));
    text += line;
    const struct {
        const char* label;
        double value;
    } rows[] = {{"Mean A", meanA},   {"Variance A", varA},          {"Standard Deviation A", sdA},
                {"Mean B", meanB},   {"Variance B", varB},          {"Standard Deviation B", sdB},
                {"Covariance", cov}, {"Correlation coefficient", r}};
    for (const auto& row : rows) {
        line.Format("%s: %s\n", row.label, DoubleToStr(row.value, 0));
        text += line;
    }
    if (covarianceOut)
        *covarianceOut = cov;
    if (correlationOut)
        *correlationOut = r;
    return text;
}

namespace {
// Kind 0 asks for the entry's children; other kinds go to the sibling search, which gets the
// parents but not the entry, so the entry itself can be among the results.
void GatherRelatives(const CGeneticsRecords& records, int entry, int kind, std::vector<int>& out)
{
    out.clear();
    if (kind == 0)
        records.CollectChildren(out, entry);
    else
        records.CollectSiblings(out, records.GetFather(entry), records.GetMother(entry), kind);
}

// Splits the numbers by shifting, so the file layout does not depend on the machine's byte order:
// 258 becomes 2, 1, 0, 0. An empty batch writes nothing.
void WritePairs(CFile& file, const CEntryPair* pairs, int count)
{
    std::vector<BYTE> bytes(static_cast<size_t>(count) * 8);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            bytes[static_cast<size_t>(i) * 8 + static_cast<size_t>(k)] = static_cast<BYTE>(pairs[i].first >> (8 * k));
            bytes[static_cast<size_t>(i) * 8 + 4 + static_cast<size_t>(k)] =
                static_cast<BYTE>(pairs[i].second >> (8 * k));
        }
    if (count)
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Decodes only after the whole batch has been read, so on a short read pairs is left as it was.
bool ReadPairs(CFile& file, CEntryPair* pairs, int count)
{
    std::vector<BYTE> bytes(static_cast<size_t>(count) * 8);
    if (count && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        return false;
    for (int i = 0; i < count; ++i) {
        DWORD a = 0, b = 0;
        for (int k = 0; k < 4; ++k) {
            // Widened before shifting, because a BYTE promoted to int would reach the sign bit at
            // a shift of 24.
            a |= static_cast<DWORD>(bytes[static_cast<size_t>(i) * 8 + static_cast<size_t>(k)]) << (8 * k);
            b |= static_cast<DWORD>(bytes[static_cast<size_t>(i) * 8 + 4 + static_cast<size_t>(k)]) << (8 * k);
        }
        pairs[i] = {a, b};
    }
    return true;
}

CString FileErrorText(const char* format, const CString& path)
{
    CString s;
    s.Format(format, "", path);
    return s + "\n";
}
}  // namespace

// Each pair of relatives is one sample, however often the scope reaches it. A and B are the
// smaller and the larger record number, not roles such as parent and child. A polygene index of 0
// without an expression yields no values and ends as insufficient samples.
CString CGenome::AnalyseCovarianceBetweenRelatives(const CGeneticsRecords& records, const std::vector<int>& scope,
                                                   int sexRestriction, BOOL includeAssumed, int relationKind,
                                                   LPCTSTR polygeneName,
                                                   const CAllelePairListQueryNode* expression) const
{
    CString text = GetGeneticsUnavailableText();
    if (!text.IsEmpty())
        return text;
    const int polygene = FindGeneIndex(polygeneName);
    CGeneticsProgress progress(static_cast<int>(scope.size()), "Identifying Relatives...");
    std::unique_ptr<CTempFile> raw, sorted;
    CString path;
    try {
        raw = std::make_unique<CTempFile>("pairs");
        sorted = std::make_unique<CTempFile>("pairs");
    } catch (const CException&) {
        return FileErrorText("Failed to open %sfile %sfor write access", GetTempFolder() + " ");
    }
    long long written = 0;
    try {
        path = raw->GetFilePath();
        std::vector<int> relatives;
        for (int entry : scope) {
            if (progress.Step())
                return "Cancelled\n";
            GatherRelatives(records, entry, relationKind, relatives);
            std::vector<CEntryPair> pairs;
            for (int r : relatives) {
                if (r == entry)
                    continue;
                // Smaller number first, so that a pair found from both sides is stored alike:
                // entry 7 with relative 3 and entry 3 with relative 7 both give (3,7), and one of
                // them can be dropped later.
                pairs.push_back({static_cast<DWORD>(std::min(entry, r)), static_cast<DWORD>(std::max(entry, r))});
            }
            WritePairs(raw->GetFile(), pairs.data(), static_cast<int>(pairs.size()));
            written += static_cast<long long>(pairs.size());
            records.TrimResidentEnts();
        }
    } catch (const CException&) {
        return FileErrorText("Failed to write to %sfile %s", path);
    }
    // Counts raw pairs, so two copies of one pair still pass here; the statistics later turn down
    // a single unique pair.
    if (written <= 1)
        return "Insufficient samples\n";
    progress.SetText("Sorting...");
    long long total = 0;
    try {
        raw->GetFile().SeekToBegin();
        path = sorted->GetFilePath();
        std::vector<CEntryPair> chunk(ENTRY_PAIR_CHUNK);
        for (long long left = written; left > 0;) {
            // The last chunk may be short. Duplicates vanish only within a chunk: (3,7) in the
            // first and again in the second survives twice until the final sort over the whole
            // set.
            const int n = static_cast<int>(std::min<long long>(left, ENTRY_PAIR_CHUNK));
            if (!ReadPairs(raw->GetFile(), chunk.data(), n))
                return FileErrorText("Failed to read from %sfile %s", raw->GetFilePath());
            SortEntryPairs(chunk.data(), n);
            const int kept = RemoveDuplicateEntryPairs(chunk.data(), n);
            WritePairs(sorted->GetFile(), chunk.data(), kept);
            total += kept;
            left -= n;
        }
        raw->Delete();
    } catch (const CException&) {
        return FileErrorText("Failed to write to %sfile %s", path);
    }
    std::vector<CEntryPair> all;
    try {
        all.resize(static_cast<size_t>(total));
        sorted->GetFile().SeekToBegin();
        if (!ReadPairs(sorted->GetFile(), all.data(), static_cast<int>(total)))
            return FileErrorText("Failed to read from %sfile %s", sorted->GetFilePath());
    } catch (const std::bad_alloc&) {
        CString s;
        s.Format("Insufficient memory (%lld)\n", total * 8);
        return s;
    } catch (const CException&) {
        return FileErrorText("Failed to read from %sfile %s", sorted->GetFilePath());
    }
    sorted->Delete();
    // Chunks are each sorted but not against one another, so the joined set is sorted again to
    // bring duplicates from different chunks together.
    SortEntryPairs(all.data(), static_cast<int>(total));
    const int unique = RemoveDuplicateEntryPairs(all.data(), static_cast<int>(total));

    std::vector<bool> flags(static_cast<size_t>(unique), false);
    std::vector<double> values(static_cast<size_t>(unique) * 2, 0.0);
    progress.SetRange(unique + 1);
    progress.SetText("Preparing Data...");
    for (int i = 0; i < unique; ++i) {
        progress.Step();  // this phase runs to its end
        CAllelePairList a, b;
        double va = 0, vb = 0;
        // The chain stops at the first failure, so the second animal's genotype is worked out only
        // if the first gave a value. A pair with either value missing stays unflagged: it counts
        // in the total of the sample size but not in the statistics.
        if (GetRecordGenotype(records, static_cast<int>(all[static_cast<size_t>(i)].first), sexRestriction,
                              includeAssumed, a, nullptr) &&
            GetTraitValue(a, polygene, expression, va) &&
            GetRecordGenotype(records, static_cast<int>(all[static_cast<size_t>(i)].second), sexRestriction,
                              includeAssumed, b, nullptr) &&
            GetTraitValue(b, polygene, expression, vb)) {
            flags[static_cast<size_t>(i)] = true;
            values[2 * static_cast<size_t>(i)] = va;
            values[2 * static_cast<size_t>(i) + 1] = vb;
        }
        records.TrimResidentEnts();
    }
    progress.SetText("Analysing...");
    progress.Step();
    double r = 0;
    text = ReportPairStatistics(flags, values, nullptr, &r);
    if (text.IsEmpty())
        return "Insufficient samples to compute covariance\n";
    const char* format = nullptr;
    double factor = 0;
    // The factor turns the correlation into the estimate: relatives expected to share half their
    // genes call for 2, a quarter for 4. With r = 0.15, kind 0 gives h2 = 0.3 and kind 3 gives
    // 0.6. Kinds not listed print the statistics alone. The estimate is not limited to 0..1.
    switch (relationKind) {
    case 0:
        format = "Narrow-sense heritability estimate h2=%s\n";
        factor = 2;
        break;
    case 1:
        format = "Broad-sense heritability estimate H2=%s\n";
        factor = 2;
        break;
    case 3:
    case 4:
    case 5:
        format = "Narrow-sense heritability estimate h2=%s\n";
        factor = 4;
        break;
    default:
        break;
    }
    if (format) {
        CString line;
        line.Format(format, DoubleToStr(factor * r, 0));
        text += line;
    }
    return text;
}

// Here one animal is one sample, with trait 1 as A and trait 2 as B, both from the same genotype.
// Memory is bounded by the scope, so no temporary files are needed. Cancelling drops the work done
// so far.
CString CGenome::AnalyseCovarianceBetweenTraits(const CGeneticsRecords& records, const std::vector<int>& scope,
                                                int sexRestriction, BOOL includeAssumed, LPCTSTR polygeneName1,
                                                const CAllelePairListQueryNode* expression1, LPCTSTR polygeneName2,
                                                const CAllelePairListQueryNode* expression2) const
{
    CString text = GetGeneticsUnavailableText();
    if (!text.IsEmpty())
        return text;
    std::vector<bool> flags(scope.size(), false);
    std::vector<double> values(scope.size() * 2, 0.0);
    const int polygene1 = FindGeneIndex(polygeneName1), polygene2 = FindGeneIndex(polygeneName2);
    CGeneticsProgress progress(static_cast<int>(scope.size()) + 1, "Preparing Data...");
    for (size_t i = 0; i < scope.size(); ++i) {
        if (progress.Step())
            return "Cancelled\n";
        CAllelePairList genotype;
        double v1 = 0, v2 = 0;
        if (GetRecordGenotype(records, scope[i], sexRestriction, includeAssumed, genotype, nullptr) &&
            GetTraitValue(genotype, polygene1, expression1, v1) &&
            GetTraitValue(genotype, polygene2, expression2, v2)) {
            flags[i] = true;
            values[2 * i] = v1;
            values[2 * i + 1] = v2;
        }
        records.TrimResidentEnts();
    }
    progress.SetText("Analysing...");
    progress.Step();
    text = ReportPairStatistics(flags, values, nullptr, nullptr);
    return text.IsEmpty() ? CString("Insufficient samples to compute covariance\n") : text;
}
