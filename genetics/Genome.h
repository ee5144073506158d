// The gene configuration: a set of sections, each a genes section (sex system, genes and
// polygenes with their alleles, linkage, rules) or a rules section resting on another.
// Genes are numbered from 1 and symbols (alleles and range symbols) from 1 across a section;
// entry 0 of every such table is a dummy. A section based on another starts as a copy of it,
// so numbers agree along a "baseon" chain.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "database/FieldIds.h"

#include "genetics/AllelePairList.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CGenome;
class CGenomeSet;
class CGeneticsRecords;
class CAllelePairListQueryNode;
class CGenotypeSelectBaseElt;
class CPotentialLitter;

enum ERule : int {
    RULE_NONE = 0,
    RULE_LETHAL = 1,
    RULE_MEANS = 2,
    RULE_SAY = 3,
    RULE_ASSUMED = 4,
    RULE_ASSUMEDIFFEMALE = 5,
    RULE_ASSUMEDIFMALE = 6,
    RULE_CARRIES = 7,
    RULE_MASKS = 8,
    RULE_IMPLIES = 9,
    RULE_GOTO = 10,
};

CString GetGeneRuleWord(int kind);
int GetGeneRuleFromWord(LPCTSTR word);
// The record field named in "usefor" lines and "implies" rules; 0 when unknown.
EField GetGeneCategoryField(LPCTSTR name);
BOOL IsValidGeneSymbol(LPCTSTR name);
// The genotype field of a gene category as the analyses number them: 2 breed, 3 coat colour,
// 4 coat pattern, 5 eye colour, 6 other genotype, 7 disease; invalid for any other (1 is
// every gene).
EField GetGenotypeCategoryField(int category);

class CGene : public CObject {
public:
    void Reset() { *this = CGene(); }
    void CopyFrom(const CGene& gene) { *this = gene; }
    BOOL IsLinked() const { return linkedGene != 0; }
    BOOL IsPolygenic() const { return isPolygenic; }
    void SetSexLinkage(int value) { sexLinkage = value; }
    double GetDefaultValue() const { return defaultOverridden ? overrideValue : defaultValue; }
    // The alleles with their background frequencies, or a polygene's default.
    CString FormatBackgroundDistribution(const CGenome& section) const;
    // The values a range symbol stands for; 0 and 0 for a code that is not one of them.
    void GetSymbolRange(int code, double& low, double& high) const;

    EField category = a_str_breeddb_othergenotype;
    int index = 0;
    std::vector<int> symbols;
    int linkedGene = 0;
    double crossover[2] = {0, 0};
    int sexLinkage = 0;  // 0 autosomal, 1 shared sex chromosome, 2 unshared
    BOOL isLinkTarget = FALSE;
    BOOL isPolygenic = FALSE;
    int places = 0;
    double step = 1.0;
    double defaultValue = 0;
    BOOL defaultOverridden = FALSE;
    double overrideValue = 0;
    std::vector<double> boundaries;
};

class CGenomeMatchConditions : public CObject {
public:
    BOOL Matches(const CGeneticsRecords& records, int entry) const;

    std::vector<EField> fields;
    CStringArray patterns;
};

// One recombination pattern of a linkage chain; a negative gene number takes its allele from
// the other chromosome of the pair than the chain's first gene.
class CChromoPerm : public CObject {
public:
    std::vector<int> genes;
    double probability = 1.0;
};

struct CGeneRule {
    ERule kind = RULE_NONE;
    std::unique_ptr<CAllelePairListQueryNode> condition;  // null: always
    std::unique_ptr<CAllelePairList> alleles;             // assumed rules only
    CString text;
    EField field = invalid;  // implies rules only
    int lineNumber = 0;      // of the rule's line
};

class CGenome : public CObject {
    DECLARE_DYNAMIC(CGenome)
public:
    CGenome(CGenomeSet* owner, const CString& name, BOOL isGenes);
    ~CGenome() override;
    CGenome(const CGenome&) = delete;
    CGenome& operator=(const CGenome&) = delete;

    void Reset();

    // --- Section ------------------------------------------------------------------------
    CGenomeSet* GetOwner() const { return m_owner; }
    const CString& GetName() const { return m_name; }
    BOOL IsGenesSection() const { return m_isGenes; }
    const CString& GetBaseName() const { return m_baseName; }
    BOOL MatchesRecord(const CGeneticsRecords& records, int entry) const;
    const CGenome* ResolveGenesSection() const;
    const CGenome* GetBaseSection() const;
    int GetSexSystem() const { return m_sexSystem; }  // 1 XY, 0 ZW

    // --- Genes ---------------------------------------------------------------------------
    int FindGeneIndex(LPCTSTR name) const;
    const CGene* FindGene(LPCTSTR name) const;
    const CGene* GetGene(int index) const;
    CGene* GetGene(int index);
    int GetGeneCount() const { return static_cast<int>(m_genes.size()) - 1; }
    const CString& GetGeneName(int index) const;
    const CString& GetGeneDescription(int index) const;
    BOOL NeedsAlleleSeparator(int gene) const;

    // --- Symbols -------------------------------------------------------------------------
    // code, or a negative value with the error in error.
    int LookupSymbol(LPCTSTR name, UINT lookupFlags, CString& error) const;
    CString GetSymbolText(int code, BOOL unknownAsQuery) const;
    int AddSymbol(LPCTSTR name, int gene, double frequency, CString& error);
    int GetSymbolCount() const { return static_cast<int>(m_symbolNames.size()) - 1; }
    double GetAlleleFrequency(int code) const;
    const CGene* GetGeneOfSymbol(int code) const;
    int GetSymbolGene(int code) const;
    CString GetSymbolDescription(int code) const;
    int CheckRangeSymbol(int code, CString& error) const;
    void SetAlleleFrequencyOverride(int code, BOOL overridden, double frequency);

    // --- Descriptions and assumed pairs --------------------------------------------------
    BOOL FindAssumedAllelePair(int gene, int sex, CAllelePair& pair) const;
    BOOL FindGenotypeDescription(const CAllelePair& pair, CString& text, int& sex) const;
    static CString GetSharedSexChromosomeName() { return "X"; }
    static CString GetUnsharedSexChromosomeName() { return "Y"; }

    // --- Sex system ------------------------------------------------------------------------
    BOOL IsHeterogametic(int sex) const;
    BOOL IsHomogametic(int sex) const;
    int GetHomogameticSex() const { return m_sexSystem == 1 ? SEX_FEMALE : SEX_MALE; }
    int GetHeterogameticSex() const { return m_sexSystem == 1 ? SEX_MALE : SEX_FEMALE; }
    BOOL HasAlleleSlot(int gene, int sex, int slot) const;
    CString CheckAllele(int code, int sex, int slot, int& gene) const;

    // --- Rules -----------------------------------------------------------------------------
    int GetRuleCount() const { return static_cast<int>(m_rules.size()); }
    const CGeneRule& GetRule(int i) const { return m_rules[static_cast<size_t>(i)]; }
    BOOL FindNamedCondition(LPCTSTR name, const CAllelePairListQueryNode*& condition) const;
    void GetPhenotypeWords(const CAllelePairList& genotype, CStringArray& words, CString* sectionNameOut) const;
    void GetCarriedTraits(const CAllelePairList& genotype, CStringArray& traits) const;
    // mode 0 phenotype, 1 phenotype with carried traits, 2 carried traits only.
    CString GetPhenotypeText(const CAllelePairList& genotype, int mode, CString* sectionNameOut) const;
    BOOL IsLethal(const CAllelePairList& genotype) const;
    int ApplyAssumedAlleles(CAllelePairList& genotype, int sex, BOOL remove, CAllelePairList* changed,
                            const std::vector<int>* geneFilter) const;
    int AddAssumedAlleles(CAllelePairList& genotype, int sex, CAllelePairList* changed = nullptr,
                          const std::vector<int>* geneFilter = nullptr) const
    {
        return ApplyAssumedAlleles(genotype, sex, FALSE, changed, geneFilter);
    }
    int RemoveAssumedAlleles(CAllelePairList& genotype, int sex, CAllelePairList* changed = nullptr,
                             const std::vector<int>* geneFilter = nullptr) const
    {
        return ApplyAssumedAlleles(genotype, sex, TRUE, changed, geneFilter);
    }

    // Every offspring genotype of the mating with its probability (MatingPrediction.cpp);
    // the error text, empty on success.
    CString PredictMating(CPotentialLitter& litter, const CAllelePairList& mother, const CAllelePairList& father) const;

    // --- Record fields (GenotypeFields.cpp) ----------------------------------------------------
    // The record's genotype when the record uses this (genes) section, has a genotype and a
    // known sex (equal to sexFilter unless that is 2) and the text parses.
    BOOL GetRecordGenotype(const CGeneticsRecords& records, int entry, int sexFilter, BOOL addAssumed,
                           CAllelePairList& genotype, int* sexOut) const;
    // Writes the genotype into the record's genotype fields, each pair into its gene's field.
    void GenotypeToFieldTexts(const CAllelePairList& genotype, CGeneticsRecords& records, int entry, int sex) const;
    // Checks the record's descriptive fields against what the "implies" rules say; problem
    // lines start with "E".
    void CheckGenotypeFields(const CString& genotypeText, const CGeneticsRecords& records, int entry, int sex,
                             CStringArray& problems, CStringArray* confirmed) const;

    // --- Analyses (CovarianceAnalysis.cpp, GeneFrequencyAnalysis.cpp) -------------------------------
    // Each returns its report text, failures included. scope: the chosen records in order.
    CString AnalyseCovarianceBetweenRelatives(const CGeneticsRecords& records, const std::vector<int>& scope,
                                              int sexRestriction, BOOL includeAssumed, int relationKind,
                                              LPCTSTR polygeneName, const CAllelePairListQueryNode* expression) const;
    CString AnalyseCovarianceBetweenTraits(const CGeneticsRecords& records, const std::vector<int>& scope,
                                           int sexRestriction, BOOL includeAssumed, LPCTSTR polygeneName1,
                                           const CAllelePairListQueryNode* expression1, LPCTSTR polygeneName2,
                                           const CAllelePairListQueryNode* expression2) const;
    // flags: one per sample, set when both values are present; values: A at 2i, B at 2i + 1.
    static CString ReportPairStatistics(const std::vector<bool>& flags, const std::vector<double>& values,
                                        double* covariance, double* correlation);
    BOOL GetTraitValue(const CAllelePairList& genotype, int polygene, const CAllelePairListQueryNode* expression,
                       double& value) const;
    CString AnalyseGeneFrequencies(const CGeneticsRecords& records, const std::vector<int>& scope, int sexRestriction,
                                   BOOL includeAssumed, int category, const std::vector<int>& genes) const;

    // --- Linkage ----------------------------------------------------------------------------
    int GetChainCount() const { return m_chainCount; }
    const std::vector<std::vector<CChromoPerm>>& GetChromosomePatterns(int list) const
    {
        return m_chromosomePatterns[list];
    }

    // --- Selection elements -------------------------------------------------------------------
    int GetSelectionElementCount() const { return static_cast<int>(m_selectionElements.size()); }
    CGenotypeSelectBaseElt* GetSelectionElement(int i) const
    {
        return m_selectionElements[static_cast<size_t>(i)].get();
    }

    // --- Parsing (GenomeParse.cpp, GenomeLinkage.cpp) ------------------------------------------
    CString ParseSection(const CStringArray& lines, const CArray<int, int>& lineNumbers);
    CString ParseGeneDefinitionArguments(CGene& gene, const CString& text);
    void SetPolygeneDefaultOverride(int gene, BOOL overridden, double value);

private:
    friend class CGenomeParser;

    void ResetTables();
    void CopyFromBase(const CGenome& base);
    CString BuildChromosomePatterns();
    int FindLinkageChainStart(const std::vector<BOOL>& used, int sexLinkage) const;
    BOOL AppendLinkageChain(int start, std::vector<int>& order, std::vector<double>& p0, std::vector<double>& p1,
                            std::vector<BOOL>& used) const;
    BOOL BuildLinkageChain(int sexLinkage, std::vector<int>& order, std::vector<double>& p0,
                           std::vector<double>& p1) const;
    void AddChromosomePermutations(const std::vector<int>& order, int linkCount, const std::vector<double>& p0,
                                   const std::vector<double>& p1);
    void GetPhenotypeWordsDepth(const CAllelePairList& genotype, CStringArray& words, CString* sectionNameOut,
                                int depth) const;
    void GetCarriedTraitsDepth(const CAllelePairList& genotype, CStringArray& traits, int depth) const;
    const CGenome* FindGotoTarget(const CAllelePairList& genotype, int depth) const;

    CGenomeSet* m_owner;
    BOOL m_isGenes;
    CString m_name;
    CString m_baseName;

public:
    // Tables, read by the rest of the genetics code.
    std::vector<std::unique_ptr<CGenomeMatchConditions>> m_matchConditions;
    BOOL m_useForAll = FALSE;
    int m_sexSystem = 1;
    std::vector<std::unique_ptr<CGene>> m_genes;
    std::vector<CString> m_geneNames;
    std::vector<BOOL> m_needsAlleleSeparator;
    std::vector<CString> m_geneDescriptions;
    std::vector<CString> m_symbolNames;
    std::vector<CString> m_symbolDescriptions;
    std::vector<double> m_symbolDefaultFrequency;
    std::vector<BOOL> m_symbolFrequencyOverridden;
    std::vector<double> m_symbolOverrideFrequency;
    std::vector<int> m_symbolGene;
    std::unordered_map<std::string, int> m_symbolIndex;  // name to code, for parsing at speed
    std::vector<CAllelePair> m_genotypeDescriptionPairs;
    std::vector<CString> m_genotypeDescriptionTexts;
    std::vector<int> m_genotypeDescriptionSexes;
    std::vector<CGeneRule> m_rules;
    // The first "means" rule of each name, by its place in m_rules: filled up to
    // m_namedConditionsIndexed as lookups come, since rules are only ever appended while a
    // section is read.
    mutable std::unordered_map<std::string, size_t> m_namedConditions;
    mutable size_t m_namedConditionsIndexed = 0;
    std::vector<std::vector<CChromoPerm>> m_chromosomePatterns[2];
    int m_chainCount = 0;
    std::vector<std::unique_ptr<CGenotypeSelectBaseElt>> m_selectionElements;
};

class CGenomeSet : public CObject {
public:
    CGenomeSet() = default;
    ~CGenomeSet() override;
    CGenomeSet(const CGenomeSet&) = delete;
    CGenomeSet& operator=(const CGenomeSet&) = delete;

    void Reset();
    int GetGenomeCount() const { return static_cast<int>(m_sections.size()); }
    CGenome* GetGenome(int index) const;
    CGenome* FindGenomeByName(LPCTSTR name) const;
    CGenome* FindGenomeFor(const CGeneticsRecords& records, int entry) const;
    CString GetDescriptionText() const;
    CString GetVersionText() const;
    const CString& GetNotes() const { return m_notes; }
    int CountRulesSections() const;

    // Reads the configuration's lines (already numbered); the error text, empty on success.
    CString Load(const CStringArray& lines, const CArray<int, int>& lineNumbers, BOOL applyUserFile);

private:
    CString CheckGotoRules() const;
    CString ExpandNotesCodes();

    std::vector<std::unique_ptr<CGenome>> m_sections;
    CString m_description;
    CString m_notes;
    CString m_version;
};

// "line %d", or "line %d (gene configuration extension file)" for a negative number.
CString FormatGeneConfigLineRef(int lineNumber);
// Non-zero when the line is a section header "[genes Name]" or "[rules Name]".
int ParseGeneSectionHeader(const CString& line, CString* name, BOOL* isGenes);
// A single line end becomes a blank, two or more in a row one line break fewer.
CString FormatParagraphText(const CString& text);
