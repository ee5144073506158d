// Genotypes: one allele pair per gene or polygene, read and written as short texts (Aa,
// c,c, weight=12.5) and always interpreted against one section of the gene configuration.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CGenome;

// Special allele codes; real alleles are symbol numbers of the section, at most ALLELE_MAX_REAL.
constexpr int AlleleAbsent = 0xFFFD;   // "!": no allele in this position
constexpr int AlleleUnknown = 0xFFFE;  // "?": present but not known
constexpr int AlleleAny = 0xFFFF;      // "-" in conditions: any allele
constexpr int ALLELE_MAX_REAL = 0xFFFC;
inline bool IsRealAllele(int code)
{
    return code >= 1 && code <= ALLELE_MAX_REAL;
}

// Sex codes of all genetics code, the same values as the animal record's sex field.
enum EGeneSex : int { SEX_FEMALE = 0, SEX_MALE = 1, SEX_UNKNOWN = 2 };

constexpr UINT ParseAnyAllele = 1;  // "-" is read as AlleleAny
constexpr UINT ParseRanges = 2;     // polygene ranges are accepted
constexpr UINT ParseLenient = 4;    // pairs that break a rule are repaired or dropped, with a message

constexpr UINT TextRangeMidpoint = 1;
constexpr UINT TextNoPolygeneName = 2;
constexpr UINT TextNoRangeSymbols = 4;
constexpr UINT TextShowAbsent = 8;
constexpr UINT TextUnknownAsQuery = 16;

constexpr UINT MatchPatternUnknownIsAny = 1;    // an unknown allele of the pattern matches any real allele
constexpr UINT MatchCandidateUnknownIsAny = 2;  // an unknown allele of the candidate matches any real allele
constexpr UINT MatchAnyAllele = 4;              // AlleleAny on either side matches anything
constexpr UINT MatchPolygeneMidpoints = 8;      // polygene pairs compared by their midpoints
constexpr UINT MatchMissingGeneOk = 0x10000;    // a gene the candidate lacks does not fail the test
constexpr UINT MatchIgnorePolygenes = 0x20000;  // polygene pairs of the pattern are not tested
constexpr UINT MatchLeaf = MatchAnyAllele;      // what condition leaves use
constexpr UINT MatchParentCheck = 0x30001;      // checking an animal against its possible genotypes

constexpr UINT PAIR_SET = 1;        // set on every pair that parsing or prediction creates
constexpr UINT PAIR_POLYVALUE = 2;  // polygene pair holding one value
constexpr UINT PAIR_POLYRANGE = 4;  // polygene pair holding a range
constexpr UINT PAIR_PLACES_SHIFT = 4;

// Polygene comparisons at the tolerance of d decimal places: 0.5 x 10^-d, d within 0..9.
double DecimalTolerance(int places);
bool ApproxEqual(double a, double b, int places);
bool ApproxNotAbove(double a, double b, int places);
bool ApproxNotBelow(double a, double b, int places);

struct CAllelePair {
    int gene = 0;
    int allele[2] = {0, 0};  // [0] maternal, [1] paternal
    UINT flags = 0;
    double value = 0;  // polygene value, or the low end of a range
    double high = 0;   // the high end of a range

    bool IsPolygene() const { return (flags & (PAIR_POLYVALUE | PAIR_POLYRANGE)) != 0; }
    bool IsRange() const { return (flags & PAIR_POLYRANGE) != 0; }
    // Decimal places held in the flags (9 at most for comparisons).
    int GetPlaces() const;
    double GetMidValue() const { return IsRange() ? (value + high) / 2 : value; }
    BOOL IsEqual(const CAllelePair& other) const;
    CString ToText(const CGenome& section, UINT textFlags) const;
    // Both alleles in ascending code order.
    void OrderAlleles();
};

class CAllelePairList : public CObject {
public:
    static constexpr int INLINE_PAIRS = 16;

    CAllelePairList() = default;
    CAllelePairList(const CAllelePairList& other);
    CAllelePairList& operator=(const CAllelePairList& other);
    ~CAllelePairList() override;

    void RemoveAll();
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    const CAllelePair& GetAt(int i) const;
    CAllelePair& GetAt(int i);
    const CAllelePair& operator[](int i) const { return GetAt(i); }
    void Add(const CAllelePair& pair);
    void RemoveAt(int i);
    // Removes the first pair of the gene; whether one was removed.
    BOOL RemoveGene(int gene);
    // The first pair of the gene, or null.
    const CAllelePair* FindPair(int gene) const;
    // The other list's pairs replace this list's pairs of the same genes.
    void Merge(const CAllelePairList& other);
    void Sort();
    BOOL IsEqual(const CAllelePairList& other) const;
    bool IsOnHeap() const { return m_heap != nullptr; }

    // Reads a genotype text; returns the error text, empty on success. sexOut receives the
    // sex that the pairs imply (2 when none); messages collect what lenient parsing repaired.
    CString Parse(LPCTSTR text, const CGenome& section, int sex, UINT parseFlags, int* sexOut = nullptr,
                  CStringArray* messages = nullptr);
    CString ToText(const CGenome& section, UINT textFlags) const;
    // This list as a pattern tested against the candidate (EAlleleMatchFlags).
    BOOL Matches(const CAllelePairList& candidate, UINT matchFlags) const;

private:
    CAllelePair* Data() { return m_heap ? m_heap : m_inline; }
    const CAllelePair* Data() const { return m_heap ? m_heap : m_inline; }
    void Reserve(int count);

    BOOL m_bNeedsSort = FALSE;
    int m_count = 0;
    CAllelePair m_inline[INLINE_PAIRS];
    CAllelePair* m_heap = nullptr;
    int m_capacity = 0;  // of the heap array
};

// Allele and polygene token readers (one token of a genotype text).
CString ParseAllelePairToken(CAllelePair& pairOut, const CString& token, const CGenome& section, int sex, UINT flags,
                             int* sexOut, CStringArray* messages);
CString ParsePolygeneToken(CAllelePair& pairOut, const CString& token, const CGenome& section, BOOL rangesAllowed);
