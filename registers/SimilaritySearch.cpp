/*
 * Finds records whose field text resembles a search text by comparing character-pair signatures,
 * then orders and prints them. The scan fills a result with entry numbers and scores, the ordering
 * step rearranges that same result in place, and the report prints the matches in whatever order
 * it finds them. A best-first report therefore needs the ordering between the scan and the report.
 * The later steps read names and field texts from the register again, because a match holds only
 * its entry number and score. The search parameters can be packed into a five-part string and read
 * back.
 */
#include "registers/SimilaritySearch.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/TextUtil.h"

#include "database/ArchiveWithProgress.h"
#include "database/EntConfig.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/RegTransientState.h"
#include "registers/UnreliableEnts.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// Scopes larger than this show a progress display.
constexpr int kProgressAbove = 1000;

CString FieldText(CReg& reg, int nEntry, EField field)
{
    CEntFieldValPtr value;
    reg.GetEntFieldVal(value, nEntry, field);
    return value.GetText("");
}

}  // namespace

// ---- Parameters ----------------------------------------------------------------------------

void CSimilaritySearchParams::Reset()
{
    m_field = invalid;
    m_strText.Empty();
    m_threshold = CDecimal::Constant(80);
    m_bIgnoreExact = 1;
}

BOOL CSimilaritySearchParams::LoadFromString(const CString& text)
{
    // Everything is parsed into locals and reaches the members only after the last part has
    // passed, so a bad string cannot leave a mixture of old and new values behind.
    CStringArray parts;
    int field = 0;
    int flag = 0;
    CString decoded;
    CDecimal threshold(CDecimal::PERCENT_PLACES);
    // The order of the tests matters: the size is known to be 5 before parts 1 to 4 are indexed,
    // and && stops at the first failure. Field numbers outside 1 to 480 are refused, so parameters
    // saved with no field chosen (0) come back as the defaults.
    const BOOL bOk = UnpackStringArray(text, parts) && parts.GetSize() >= 1 && parts[0] == "a" &&
                     parts.GetSize() == 5 && StrToInt(parts[1], field) && field >= 1 && field <= 480 &&
                     HexDecodeString(parts[2], decoded) && !parts[3].IsEmpty() && threshold.LoadFromString(parts[3]) &&
                     StrToBool3(parts[4], flag);
    if (!bOk) {
        Reset();
        return FALSE;
    }
    m_field = static_cast<EField>(field);
    m_strText = decoded;
    m_threshold = threshold;
    m_bIgnoreExact = flag;
    return TRUE;
}

CString CSimilaritySearchParams::SaveToString() const
{
    CStringArray parts;
    // LoadFromString insists on this "a" and reads the parts after it by position, so a change to
    // the order or number of parts has to be made in both methods.
    parts.Add("a");
    parts.Add(IntToStr(static_cast<int>(m_field)));
    parts.Add(HexEncodeString(m_strText));
    parts.Add(m_threshold.SaveToString());
    parts.Add(Bool3ToStr(m_bIgnoreExact));
    return PackStringArray(parts);
}

// ---- Scan ----------------------------------------------------------------------------------

void ScanForSimilarRecords(CReg& reg, CEntIterator scope, const CSimilaritySearchParams& params,
                           CProgressDisplay* pProgress, CSimilaritySearchResult& result)
{
    // Drops what an earlier run left, so an early return below means no matches and not cancelled.
    result = CSimilaritySearchResult();
    CCharPairSignature wanted;
    if (!MakeCharPairSignature(wanted, params.m_strText) || !wanted.m_bNotEmpty)
        return;
    const double threshold = params.m_threshold.ToDouble() / 100.0;
    const int count = scope.GetCount();
    std::unique_ptr<CProgressDisplay> own;
    // With 1000 records or fewer even a display passed by the caller is set aside, and the null
    // pointer turns off the progress calls in the loop. A display created here belongs to own and
    // lives until the function returns.
    if (count > kProgressAbove) {
        if (!pProgress) {
            own = NewProgressDisplay();
            pProgress = own.get();
        }
        if (pProgress) {
            pProgress->Start(nullptr, 0, "Similarity Search", CArchiveWithProgressDlg::styleProgress);
            pProgress->SetRange(0, count);
            pProgress->SetMessage("Searching...");
        }
    } else {
        pProgress = nullptr;
    }

    CRegTransientState* pState = reg.GetTransientState();
    CCharPairSignature buffer;
    for (int e = scope.First(); e != ENTRY_NONE; e = scope.Next()) {
        const CString text = FieldText(reg, e, params.m_field);
        // Any non-zero flag value leaves out texts equal to the search text; such records still
        // advance the progress display below.
        if (!(params.m_bIgnoreExact && text == params.m_strText)) {
            const CCharPairSignature* pSig = pState ? pState->GetCachedSignature(e, params.m_field, buffer) : nullptr;
            if (!pSig) {
                // The buffer is reused from record to record and was also passed to the cache
                // call, so it is blanked before a new signature is made in it.
                buffer = CCharPairSignature();
                MakeCharPairSignature(buffer, text);
                pSig = &buffer;
            }
            if (pSig->m_bNotEmpty) {
                const double s = SignatureSimilarity(wanted, *pSig);
                // Strictly above the threshold: at 80 % a similarity of exactly 0.8 is not a
                // match.
                if (s > threshold) {
                    // The cap is tested only when a further match is in hand, so exactly 1000
                    // matches leave m_bMore FALSE and the 1001st sets it.
                    if (static_cast<int>(result.m_matches.size()) >= CSimilaritySearchResult::nMaxMatches) {
                        result.m_bMore = TRUE;
                        break;
                    }
                    // The ratio of two bit counts: a whole percentage such as 29 % must not
                    // come out as 28.99999 and lose a point when truncated.
                    const int score = std::clamp(static_cast<int>(s * 100.0 + 1e-9), 0, 100);
                    result.m_matches.push_back({e, static_cast<BYTE>(score)});
                }
            }
        }
        if (pProgress) {
            pProgress->Advance(1);
            // A non-zero return is taken as the user's wish to stop; the matches found so far stay
            // in the result.
            if (pProgress->PumpMessages()) {
                result.m_bCancelled = TRUE;
                break;
            }
        }
    }
}

// ---- Order and report ----------------------------------------------------------------------

void OrderSimilarityMatches(CReg& reg, CSimilaritySearchResult& result)
{
    // The text that settles equal scores is built once per match, before sorting, so the
    // comparisons never go back to the register.
    const CFieldArray& unique = reg.GetConfig()->m_unique;
    std::vector<CString> texts;
    texts.reserve(result.m_matches.size());
    for (const SSimilarityMatch& m : result.m_matches) {
        if (unique.GetSize() == 0) {
            texts.push_back(reg.GetEntName(m.m_nEntry));
            continue;
        }
        CString joined;
        for (INT_PTR i = 0; i < unique.GetSize(); ++i) {
            if (i > 0)
                joined += ",";
            joined += FieldText(reg, m.m_nEntry, unique[i]);
        }
        texts.push_back(joined);
    }
    // Indexes are sorted instead of the matches, so that matches and sort texts can be laid out
    // from one order and stay parallel. Scores 70, 90, 70 with texts "b", "x", "a" give the order
    // 1, 2, 0.
    std::vector<size_t> order(result.m_matches.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (result.m_matches[a].m_nScore != result.m_matches[b].m_nScore)
            return result.m_matches[a].m_nScore > result.m_matches[b].m_nScore;
        // Matches with the same score and the same text ignoring case have no fixed order among
        // themselves, as std::sort is not stable.
        return texts[a].CompareNoCase(texts[b]) < 0;
    });
    std::vector<SSimilarityMatch> matches;
    matches.reserve(order.size());
    result.m_sortTexts.clear();
    for (size_t i : order) {
        matches.push_back(result.m_matches[i]);
        result.m_sortTexts.push_back(texts[i]);
    }
    result.m_matches.swap(matches);
}

namespace {
CString FormatSimilarityLines(CReg& reg, EField field, const CSimilaritySearchResult& result)
{
    CString report;
    const int count = static_cast<int>(result.m_matches.size());
    if (count == 1) {
        report = "1 match found:";
    } else if (result.m_bMore) {
        // The scan sets m_bMore only at its cap, so the count named twice here is nMaxMatches.
        const CString kept = FormatCountText(FCT_GROUPED, count);
        report.Format("More than %s matches were found (only showing the first %s):", LPCTSTR(kept), LPCTSTR(kept));
    } else {
        report.Format("%s matches found:", LPCTSTR(FormatCountText(FCT_GROUPED, count)));
    }
    // Depends on the field alone, so it is settled once for all lines; a field among the unique
    // ones gets no text after the name.
    const BOOL bWithText = !reg.GetConfig()->m_unique.Contains(field);
    for (const SSimilarityMatch& m : result.m_matches) {
        CString line;
        line.Format("%d%% - %s", int(m.m_nScore), LPCTSTR(reg.GetEntName(m.m_nEntry)));
        if (bWithText)
            line += ": " + FieldText(reg, m.m_nEntry, field);
        report += "\n" + line;
    }
    return report;
}
}  // namespace

CString FormatSimilarityReport(CReg& reg, EField field, const CSimilaritySearchResult& result)
{
    // A match read from a damaged part of the database is named in the report's warning.
    return MakeWarnedText(reg.GetDoc(), [&] { return FormatSimilarityLines(reg, field, result); });
}
