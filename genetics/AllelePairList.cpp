// The genotype value type: storage, sorting, equality, text in both directions, matching.
#include "genetics/AllelePairList.h"

#include "platform/base/Assert.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "genetics/Genome.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Places outside 0..9 are clamped, not rejected: 2 gives 0.005, while 12 is treated as 9.
double DecimalTolerance(int places)
{
    if (places < 0)
        places = 0;
    if (places > 9)
        places = 9;
    return 0.5 * std::pow(10.0, -places);
}

// The bound is exclusive. With one place the tolerance is 0.05, so 12.5 equals 12.54 but not
// 12.56.
bool ApproxEqual(double a, double b, int places)
{
    return std::fabs(a - b) < DecimalTolerance(places);
}

// True when a is below b or exceeds it by less than the tolerance: with one place, 10.04 still
// counts as not above 10, but 10.06 does not.
bool ApproxNotAbove(double a, double b, int places)
{
    return a < b || a - b < DecimalTolerance(places);
}

bool ApproxNotBelow(double a, double b, int places)
{
    return a > b || b - a < DecimalTolerance(places);
}

// --- CAllelePair ---------------------------------------------------------------------------

int CAllelePair::GetPlaces() const
{
    // The places sit above the four low bits, which hold the kind flags: 0x23 is a set,
    // single-value pair with 2 places. 159 is the largest word whose shifted value is still 9, so
    // larger words are capped there.
    return flags > 159 ? 9 : static_cast<int>(flags >> PAIR_PLACES_SHIFT);
}

// The flags must match exactly, so both pairs have the same kind and the same number of places
// before this pair's places set the tolerance. Allele order counts here: Aa and aA differ unless
// both were put through OrderAlleles first.
BOOL CAllelePair::IsEqual(const CAllelePair& other) const
{
    if (gene != other.gene || allele[0] != other.allele[0] || allele[1] != other.allele[1] || flags != other.flags)
        return FALSE;
    const int places = GetPlaces();
    if (IsPolygene() && !ApproxEqual(value, other.value, places))
        return FALSE;
    if (IsRange() && !ApproxEqual(high, other.high, places))
        return FALSE;
    return TRUE;
}

// The special codes lie above ALLELE_MAX_REAL, so they end up behind real alleles: {0xFFFE, 3}
// becomes {3, 0xFFFE}. A swap gives up the maternal/paternal meaning of the two positions.
void CAllelePair::OrderAlleles()
{
    if (allele[0] > allele[1])
        std::swap(allele[0], allele[1]);
}

CString CAllelePair::ToText(const CGenome& section, UINT textFlags) const
{
    const CGene* g = section.GetGene(gene);
    if (!IsPolygene()) {
        CString parts[2];
        int n = 0;
        for (int code : allele) {
            // A skipped absent allele leaves n at 1 or 0, so the pair is written as one symbol or
            // as empty text, and the separator is used just when both alleles are written.
            if (code == AlleleAbsent && !(textFlags & TextShowAbsent))
                continue;
            parts[n++] = section.GetSymbolText(code, (textFlags & TextUnknownAsQuery) != 0);
        }
        if (n == 2)
            return parts[0] + (section.NeedsAlleleSeparator(gene) ? "," : "") + parts[1];
        return n == 1 ? parts[0] : CString();
    }
    // The places configured for the gene take precedence over those in the pair's flags, which
    // serve when the section has no such gene.
    const int d = g ? g->places : GetPlaces();
    CString prefix;
    if (!(textFlags & TextNoPolygeneName))
        prefix = section.GetGeneName(gene) + "=";
    const double tol = DecimalTolerance(d);
    if (!IsRange() || (textFlags & TextRangeMidpoint)) {
        const double v = GetMidValue();
        if (g && !(textFlags & TextNoRangeSymbols)) {
            // Symbol i covers boundaries i to i + 1, hence the second bound check. A value is
            // written as a symbol only when it lies at the middle of that interval: with
            // boundaries 10, 20, 30, the value 15 gives the first symbol, while 17 is written as a
            // number.
            for (size_t i = 0; i < g->symbols.size() && i + 1 < g->boundaries.size(); ++i) {
                const double mid = (g->boundaries[i] + g->boundaries[i + 1]) / 2;
                if (std::fabs(mid - v) < tol)
                    return section.GetSymbolText(g->symbols[i], TRUE);
            }
        }
        return prefix + DoubleToStr(v, -d);
    }
    if (g && !(textFlags & TextNoRangeSymbols)) {
        for (int code : g->symbols) {
            double low, hi;
            g->GetSymbolRange(code, low, hi);
            // Both ends must agree with the symbol's own range; a range that merely lies inside it
            // is written as numbers. The symbol is returned without the gene name prefix.
            if (std::fabs(low - value) < tol && std::fabs(hi - high) < tol)
                return section.GetSymbolText(code, TRUE);
        }
    }
    CString text;
    text.Format("%s%s-%s", prefix, DoubleToStr(value, -d), DoubleToStr(high, -d));
    return text;
}

// --- CAllelePairList storage ----------------------------------------------------------------

CAllelePairList::CAllelePairList(const CAllelePairList& other) : CObject()
{
    *this = other;
}

// The heap block must be in place before the copy, because Data() picks the inline or heap array
// by m_heap. The new capacity is exactly the count, so the next Add to a copied list of 17 pairs
// reallocates, to 21.
CAllelePairList& CAllelePairList::operator=(const CAllelePairList& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    if (other.m_count > INLINE_PAIRS) {
        m_heap = new CAllelePair[static_cast<size_t>(other.m_count)];
        m_capacity = other.m_count;
    }
    std::copy(other.Data(), other.Data() + other.m_count, Data());
    m_count = other.m_count;
    m_bNeedsSort = other.m_bNeedsSort;
    return *this;
}

CAllelePairList::~CAllelePairList()
{
    delete[] m_heap;
}

// Clearing m_heap makes Data() fall back to the inline array, so the list can be refilled at once.
// The inline pairs keep their old contents; m_count alone says which are valid.
void CAllelePairList::RemoveAll()
{
    delete[] m_heap;
    m_heap = nullptr;
    m_capacity = 0;
    m_count = 0;
    m_bNeedsSort = FALSE;
}

const CAllelePair& CAllelePairList::GetAt(int i) const
{
    PV_ASSERT(i >= 0 && i < m_count);
    return Data()[i];
}

// Changing the gene through this reference does not set m_bNeedsSort, so a later Sort may return
// without reordering.
CAllelePair& CAllelePairList::GetAt(int i)
{
    PV_ASSERT(i >= 0 && i < m_count);
    return Data()[i];
}

// The 17th pair moves the list to a heap array of 20, the 21st to one of 24. A move invalidates
// pointers and references to pairs, including those returned by FindPair and GetAt.
void CAllelePairList::Reserve(int count)
{
    if (count <= INLINE_PAIRS || (m_heap && count <= m_capacity))
        return;
    int capacity = m_heap ? m_capacity : 20;  // first heap array 20 pairs, then 4 more at a time
    while (capacity < count)
        capacity += 4;
    auto* block = new CAllelePair[static_cast<size_t>(capacity)];
    std::copy(Data(), Data() + m_count, block);
    delete[] m_heap;
    m_heap = block;
    m_capacity = capacity;
}

// The flag is set for any list of two or more, even if the new pair already belongs at the end;
// Sort clears it.
void CAllelePairList::Add(const CAllelePair& pair)
{
    Reserve(m_count + 1);
    Data()[m_count++] = pair;
    m_bNeedsSort = m_count > 1;
}

// The remaining pairs keep their order, so a sorted list stays sorted. Dropping from 17 pairs to
// 16 moves them back into the inline array; this must happen before the heap block is freed, and
// it invalidates pointers to pairs.
void CAllelePairList::RemoveAt(int i)
{
    PV_ASSERT(i >= 0 && i < m_count);
    CAllelePair* d = Data();
    std::copy(d + i + 1, d + m_count, d + i);
    --m_count;
    if (m_heap && m_count <= INLINE_PAIRS) {
        std::copy(m_heap, m_heap + m_count, m_inline);
        delete[] m_heap;
        m_heap = nullptr;
        m_capacity = 0;
    }
}

BOOL CAllelePairList::RemoveGene(int gene)
{
    for (int i = 0; i < m_count; ++i) {
        if (Data()[i].gene == gene) {
            RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

const CAllelePair* CAllelePairList::FindPair(int gene) const
{
    for (int i = 0; i < m_count; ++i)
        if (Data()[i].gene == gene)
            return &Data()[i];
    return nullptr;
}

// Replacing pairs are appended, so they lose the position of the pair they displace. If the other
// list holds a gene twice, its later pair replaces the earlier one.
void CAllelePairList::Merge(const CAllelePairList& other)
{
    const CAllelePairList copy(other);  // other may be this list
    for (int i = 0; i < copy.m_count; ++i) {
        RemoveGene(copy.Data()[i].gene);
        Add(copy.Data()[i]);
    }
}

// Sorts by gene alone, and std::sort is not stable, so the order among pairs of the same gene is
// unspecified.
void CAllelePairList::Sort()
{
    if (!m_bNeedsSort)
        return;
    std::sort(Data(), Data() + m_count, [](const CAllelePair& a, const CAllelePair& b) { return a.gene < b.gene; });
    m_bNeedsSort = FALSE;
}

// Sorted copies line up the genes by index while both const lists keep their own order, so the
// order in which pairs were added does not matter.
BOOL CAllelePairList::IsEqual(const CAllelePairList& other) const
{
    if (m_count != other.m_count)
        return FALSE;
    CAllelePairList a(*this), b(other);
    a.Sort();
    b.Sort();
    for (int i = 0; i < m_count; ++i)
        if (!a.Data()[i].IsEqual(b.Data()[i]))
            return FALSE;
    return TRUE;
}

// --- Text ----------------------------------------------------------------------------------

CString CAllelePairList::Parse(LPCTSTR text, const CGenome& section, int sex, UINT parseFlags, int* sexOut,
                               CStringArray* messages)
{
    RemoveAll();
    if (messages)
        messages->RemoveAll();
    if (sexOut)
        *sexOut = SEX_UNKNOWN;
    CStringArray tokens;
    SplitStringAtChars(text, tokens, " ;\t", 0, 0, '(', ')');
    if (tokens.GetSize() == 0)
        return "allele pair list empty";
    int curSex = sex;
    // ParseRanges is withheld from the allele reader and handed to the polygene reader as its own
    // argument.
    const UINT tokenFlags = parseFlags & (ParseAnyAllele | ParseLenient);
    for (int i = 0; i < tokens.GetSize(); ++i) {
        CAllelePair pair;
        int implied = SEX_UNKNOWN;
        CStringArray tokenMessages;
        CString error = ParseAllelePairToken(pair, tokens[i], section, curSex, tokenFlags, &implied,
                                             (parseFlags & ParseLenient) ? &tokenMessages : nullptr);
        if (error.IsEmpty()) {
            // The sex implied by one allele pair becomes the input for the next token, so token
            // order matters. Polygene tokens leave it unchanged.
            curSex = implied;
        } else {
            CAllelePair poly;
            // Each token is tried as an allele pair first. If both readers fail, the allele
            // reader's error is returned, and the pairs read before this token stay in the list.
            if (!ParsePolygeneToken(poly, tokens[i], section, (parseFlags & ParseRanges) != 0).IsEmpty())
                return error;
            pair = poly;
            tokenMessages.RemoveAll();
        }
        if (messages)
            for (int m = 0; m < tokenMessages.GetSize(); ++m)
                if (FindStringInArray(*messages, tokenMessages[m], TRUE) < 0)
                    messages->Add(tokenMessages[m]);
        Add(pair);
    }
    Sort();
    // Sorting has made equal genes neighbours. After a removal the index stays put, so the next
    // neighbour is compared with the same pair and three pairs of one gene shrink to one.
    for (int i = 0; i + 1 < m_count;) {
        if (Data()[i].gene != Data()[i + 1].gene) {
            ++i;
            continue;
        }
        if (!(parseFlags & ParseLenient))
            return "alleles/traits multiply defined";
        if (messages) {
            CString m;
            m.Format("Alleles for gene '%s' are multiply defined", section.GetGeneName(Data()[i].gene));
            if (FindStringInArray(*messages, m, TRUE) < 0)
                messages->Add(m);
        }
        RemoveAt(i + 1);
    }
    if (sexOut)
        *sexOut = curSex;
    return CString();
}

CString CAllelePairList::ToText(const CGenome& section, UINT textFlags) const
{
    CAllelePairList sorted(*this);
    sorted.Sort();
    CString text;
    for (int i = 0; i < sorted.m_count; ++i) {
        if (i)
            text += " ";
        text += sorted.Data()[i].ToText(section, textFlags);
    }
    return text;
}

// --- Matching --------------------------------------------------------------------------------

namespace {
// Identical codes match without any flag, so unknown matches unknown. The two unknown flags accept
// only real alleles on the other side, not an absent one, while MatchAnyAllele accepts that too.
bool AlleleMatches(int p, int c, UINT flags)
{
    if (p == c)
        return true;
    if ((flags & MatchPatternUnknownIsAny) && p == AlleleUnknown && IsRealAllele(c))
        return true;
    if ((flags & MatchCandidateUnknownIsAny) && c == AlleleUnknown && IsRealAllele(p))
        return true;
    return (flags & MatchAnyAllele) && (p == AlleleAny || c == AlleleAny);
}

// The pattern's places set the tolerance for both sides. A single value matches a range when it
// lies within its ends, widened by the tolerance.
bool PolygeneMatches(const CAllelePair& q, const CAllelePair& c, UINT flags)
{
    const int d = q.GetPlaces();
    if (flags & MatchPolygeneMidpoints)
        return ApproxEqual(c.GetMidValue(), q.GetMidValue(), d);
    if (q.IsRange() && !c.IsRange())
        return ApproxNotAbove(q.value, c.value, d) && ApproxNotAbove(c.value, q.high, d);
    // Two ranges match when they overlap, that is, when either one's low end lies in the other:
    // 10-20 and 15-30 pass by the first test, 12-14 against 10-20 by the second.
    if (q.IsRange() && c.IsRange())
        return (ApproxNotBelow(c.value, q.value, d) && ApproxNotAbove(c.value, q.high, d)) ||
               (ApproxNotBelow(q.value, c.value, d) && ApproxNotAbove(q.value, c.high, d));
    if (c.IsRange())
        return ApproxNotAbove(c.value, q.value, d) && ApproxNotAbove(q.value, c.high, d);
    return ApproxEqual(q.value, c.value, d);
}
}  // namespace

// The test is one-sided: genes that only the candidate has are ignored, and an empty pattern
// matches every candidate.
BOOL CAllelePairList::Matches(const CAllelePairList& candidate, UINT flags) const
{
    for (int i = 0; i < m_count; ++i) {
        const CAllelePair& q = Data()[i];
        const CAllelePair* c = candidate.FindPair(q.gene);
        if (!c) {
            if (flags & MatchMissingGeneOk)
                continue;
            return FALSE;
        }
        // One polygene side is enough to enter this branch, so a polygene pair against an allele
        // pair fails unless polygenes are ignored.
        if (q.IsPolygene() || c->IsPolygene()) {
            if (flags & MatchIgnorePolygenes)
                continue;
            if (!q.IsPolygene() || !c->IsPolygene() || !PolygeneMatches(q, *c, flags))
                return FALSE;
            continue;
        }
        // Alleles are compared in both orders, yet each candidate allele is used once per order:
        // Aa matches aA by the crossed test, but AA does not match Aa.
        const bool straight =
            AlleleMatches(q.allele[0], c->allele[0], flags) && AlleleMatches(q.allele[1], c->allele[1], flags);
        const bool crossed =
            AlleleMatches(q.allele[0], c->allele[1], flags) && AlleleMatches(q.allele[1], c->allele[0], flags);
        if (!straight && !crossed)
            return FALSE;
    }
    return TRUE;
}
