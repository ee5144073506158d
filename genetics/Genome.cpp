// The gene configuration model: sections, genes, symbols, descriptions, lookups.
#include "genetics/Genome.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "genetics/GeneticsRecords.h"
#include "genetics/GenotypeCondition.h"
#include "genetics/GenotypeSelect.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CGenome, CObject)

namespace {
// Indexed by ERule, so the order must follow the enum. The blank at 0 stands for RULE_NONE.
const char* const kRuleWords[] = {"",        "lethal", "means",   "say", "assumed", "assumediffemale", "assumedifmale",
                                  "carries", "masks",  "implies", "goto"};

struct FieldName {
    const char* name;
    EField field;
};
// Several spellings may share one field, as with "Colour" and "Color"; a new alias needs only
// another row.
const FieldName kFieldNames[] = {
    {"Type", a_str_breeddb_full},
    {"AbbrevType", a_str_breeddb_short},
    {"Variety", a_str_breeddb_var},
    {"Breed", a_str_breeddb_group},
    {"CoatPattern", a_str_breeddb_coatpattern},
    {"Pattern", a_str_breeddb_coatpattern},
    {"CoatColour", a_str_breeddb_coatcolour},
    {"Colour", a_str_breeddb_coatcolour},
    {"Color", a_str_breeddb_coatcolour},
    {"EyeColour", a_str_breeddb_eyecolour},
    {"EyeColor", a_str_breeddb_eyecolour},
    {"EarType", a_str_breeddb_eartype},
    {"TailType", a_str_breeddb_tailtype},
    {"FurType", a_str_breeddb_furtype},
};

// The getters that return a reference hand this out for a bad index, so it has to outlive their
// calls.
const CString kEmpty;
}  // namespace

CString GetGeneRuleWord(int kind)
{
    if (kind < 1 || kind > RULE_GOTO)
        return CString();
    return kRuleWords[kind];
}

// Ignores case. The search starts at 1 so that an empty word does not match the blank entry; null,
// empty and unknown words all give 0.
int GetGeneRuleFromWord(LPCTSTR word)
{
    if (!word)
        return 0;
    for (int k = 1; k <= RULE_GOTO; ++k)
        if (CString(word).CompareNoCase(kRuleWords[k]) == 0)
            return k;
    return 0;
}

// Trims the name and ignores case; a null name is treated as blank, which matches no row.
EField GetGeneCategoryField(LPCTSTR name)
{
    CString n(name ? name : "");
    n.Trim();
    for (const FieldName& f : kFieldNames)
        if (n.CompareNoCase(f.name) == 0)
            return f.field;
    return invalid;
}

// This numbering is not the order of GetStandardGenotypeFields: coat colour is 3 here but fifth
// there, so a category cannot index that list.
EField GetGenotypeCategoryField(int category)
{
    switch (category) {
    case 2:
        return a_str_breeddb_breedgenotype;
    case 3:
        return a_str_breeddb_coatcolourgenotype;
    case 4:
        return a_str_breeddb_coatpatterngenotype;
    case 5:
        return a_str_breeddb_eyecolourgenotype;
    case 6:
        return a_str_breeddb_othergenotype;
    case 7:
        return a_str_breeddb_diseasegenotype;
    default:
        return invalid;
    }
}

// Only ASCII letters, digits and underscore pass. This keeps "-", "!" and "?" out of the symbol
// table, where LookupSymbol gives them special meanings.
BOOL IsValidGeneSymbol(LPCTSTR name)
{
    if (!name || !*name)
        return FALSE;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return FALSE;
    }
    return TRUE;
}

CString FormatGeneConfigLineRef(int lineNumber)
{
    CString s;
    if (lineNumber < 0)
        s.Format("line %d (gene configuration extension file)", -lineNumber);
    else
        s.Format("line %d", lineNumber);
    return s;
}

// Splits at the first blank inside the brackets, so "[genes Long Name]" gives the kind "genes" and
// the name "Long Name". On failure name, if given, is left empty, while isGenes keeps whatever the
// caller put there.
int ParseGeneSectionHeader(const CString& line, CString* name, BOOL* isGenes)
{
    if (name)
        name->Empty();
    if (line.GetLength() <= 2 || line[0] != '[' || line[line.GetLength() - 1] != ']')
        return 0;
    CString inner = line.Mid(1, line.GetLength() - 2);
    inner.Trim();
    const int blank = inner.Find(' ');
    if (blank < 0)
        return 0;
    CString kind = inner.Left(blank), rest = inner.Mid(blank + 1);
    kind.Trim();
    rest.Trim();
    const BOOL genes = kind.CompareNoCase("genes") == 0;
    if ((!genes && kind.CompareNoCase("rules") != 0) || rest.IsEmpty())
        return 0;
    if (name)
        *name = rest;
    if (isGenes)
        *isGenes = genes;
    return 1;
}

// Copies ordinary characters and treats each run of line ends as a unit: "a\nb\n\nc" becomes "a
// b\nc", and three line ends in a row become two.
CString FormatParagraphText(const CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        if (text[i] != '\n') {
            out += text[i++];
            continue;
        }
        int run = 0;
        while (i < n && text[i] == '\n') {
            ++run;
            ++i;
        }
        if (run == 1)
            out += ' ';
        else
            out += CString('\n', run - 1);
    }
    return out;
}

// --- CGene --------------------------------------------------------------------------------

CString CGene::FormatBackgroundDistribution(const CGenome& section) const
{
    // A polygene has range symbols rather than alleles with frequencies, so its default value,
    // overridden or not, is the whole text.
    if (isPolygenic)
        return DoubleToStr(GetDefaultValue(), 0);
    CString text;
    for (size_t i = 0; i < symbols.size(); ++i) {
        // Frequencies are stored as fractions, hence the factor 100. Padding to seven characters
        // lines up the items that follow.
        CString percent = DoubleToStr(section.GetAlleleFrequency(symbols[i]) * 100, -2) + "%";
        while (percent.GetLength() < 7)
            percent += ' ';
        CString item;
        item.Format("%s=%s", section.GetSymbolText(symbols[i], TRUE), percent);
        if (i)
            text += ' ';
        text += item;
    }
    return text;
}

// Symbol i runs from boundary i to boundary i + 1. All but the last symbol give up one step at the
// top, so that neighbours do not share a value: boundaries 0, 10, 20 with step 1 give 0 to 9 and
// 10 to 20.
void CGene::GetSymbolRange(int code, double& low, double& high) const
{
    low = high = 0;
    for (size_t i = 0; i < symbols.size(); ++i) {
        // The second test also skips a symbol that has no upper boundary, which leaves both
        // results at 0.
        if (symbols[i] != code || i + 1 >= boundaries.size())
            continue;
        low = boundaries[i];
        high = boundaries[i + 1];
        if (i + 1 < symbols.size())
            high -= step;
        return;
    }
}

// --- CGenomeMatchConditions ------------------------------------------------------------------

BOOL CGenomeMatchConditions::Matches(const CGeneticsRecords& records, int entry) const
{
    // All fields must match, so the first failure ends the test. A field without a value fails
    // whatever its pattern, even "*"; an empty set of conditions matches every record.
    for (size_t i = 0; i < fields.size(); ++i) {
        CString value;
        if (!records.GetFieldText(entry, fields[i], value))
            return FALSE;
        CString pattern = patterns[static_cast<int>(i)];
        // The stars are stripped one at a time, the leading one first. A lone "*" therefore counts
        // as a leading star with nothing after it, and matches any value that is present.
        const bool endsWith = pattern.GetLength() > 0 && pattern[0] == '*';
        if (endsWith)
            pattern = pattern.Mid(1);
        const bool beginsWith = pattern.GetLength() > 0 && pattern[pattern.GetLength() - 1] == '*';
        if (beginsWith)
            pattern = pattern.Left(pattern.GetLength() - 1);
        const CString v = ToLowerText(value), p = ToLowerText(pattern);
        bool ok;
        // "*abc*" looks for abc anywhere, "*abc" at the end, "abc*" at the start, and "abc" must
        // be the whole value. Both sides were lowered above, so case does not count.
        if (endsWith && beginsWith)
            ok = v.Find(p) >= 0;
        else if (endsWith)
            ok = v.GetLength() >= p.GetLength() && v.Right(p.GetLength()) == p;
        else if (beginsWith)
            ok = v.Left(p.GetLength()) == p;
        else
            ok = v == p;
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

// --- CGenome -----------------------------------------------------------------------------------

CGenome::CGenome(CGenomeSet* owner, const CString& name, BOOL isGenes)
    : m_owner(owner), m_isGenes(isGenes), m_name(name)
{
    // Puts the dummy entry 0 into the tables, without which the gene and symbol counts of a new
    // section would come out as -1.
    Reset();
}

CGenome::~CGenome() = default;

// Tables indexed by gene or symbol restart with their dummy slot, the others empty. The base name
// is left alone; Reset clears that as well.
void CGenome::ResetTables()
{
    m_matchConditions.clear();
    m_useForAll = FALSE;
    m_sexSystem = 1;
    m_genes.clear();
    // A unique_ptr cannot be copied, so this dummy is pushed instead of assigned like the others.
    m_genes.push_back(nullptr);
    m_geneNames.assign(1, CString());
    m_needsAlleleSeparator.assign(1, FALSE);
    m_geneDescriptions.assign(1, CString());
    m_symbolNames.assign(1, CString());
    m_symbolDescriptions.assign(1, CString());
    m_symbolDefaultFrequency.assign(1, 0.0);
    m_symbolFrequencyOverridden.assign(1, FALSE);
    m_symbolOverrideFrequency.assign(1, 0.0);
    m_symbolGene.assign(1, 0);
    m_symbolIndex.clear();
    m_genotypeDescriptionPairs.clear();
    m_genotypeDescriptionTexts.clear();
    m_genotypeDescriptionSexes.clear();
    m_rules.clear();
    m_namedConditions.clear();
    // Has to go back to 0 together with m_rules: the index stores positions in that vector, and
    // FindNamedCondition asserts that it never runs past its end.
    m_namedConditionsIndexed = 0;
    m_chromosomePatterns[0].clear();
    m_chromosomePatterns[1].clear();
    m_chainCount = 0;
    m_selectionElements.clear();
}

void CGenome::Reset()
{
    m_baseName.Empty();
    ResetTables();
}

// One matching set of conditions is enough, although within a set every field must match. A
// section with neither conditions nor the use-for-all flag matches no record.
BOOL CGenome::MatchesRecord(const CGeneticsRecords& records, int entry) const
{
    if (m_useForAll)
        return TRUE;
    for (const auto& c : m_matchConditions)
        if (c->Matches(records, entry))
            return TRUE;
    return FALSE;
}

// The base is looked up by name on each call instead of being held as a pointer. Null means no
// base name, no owning set, or no section of that name.
const CGenome* CGenome::GetBaseSection() const
{
    if (m_baseName.IsEmpty() || !m_owner)
        return nullptr;
    return m_owner->FindGenomeByName(m_baseName);
}

const CGenome* CGenome::ResolveGenesSection() const
{
    // The loader lets a section rest only on an earlier one, so the chain ends; the count
    // bound keeps a hand-made set from looping.
    const CGenome* s = this;
    for (int guard = 0; s && !s->m_isGenes && guard < 10000; ++guard)
        s = s->GetBaseSection();
    // The loop may also stop at its bound or at a missing base, so the kind is tested again; a
    // genes section returns itself.
    return s && s->m_isGenes ? s : nullptr;
}

// Starts past the dummy, which leaves 0 free to mean "not found". Unlike section names, gene names
// are compared with case.
int CGenome::FindGeneIndex(LPCTSTR name) const
{
    if (!name || !*name)
        return 0;
    for (size_t i = 1; i < m_geneNames.size(); ++i)
        if (m_geneNames[i] == name)
            return static_cast<int>(i);
    return 0;
}

const CGene* CGenome::FindGene(LPCTSTR name) const
{
    const int i = FindGeneIndex(name);
    return i ? m_genes[static_cast<size_t>(i)].get() : nullptr;
}

// Index 0 passes the range check but yields the dummy's null pointer, so callers get null for "no
// gene" without a special case.
const CGene* CGenome::GetGene(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_genes.size()))
        return nullptr;
    return m_genes[static_cast<size_t>(index)].get();
}

CGene* CGenome::GetGene(int index)
{
    if (index < 0 || index >= static_cast<int>(m_genes.size()))
        return nullptr;
    return m_genes[static_cast<size_t>(index)].get();
}

// The reference points into the table, so it must not be kept while genes are still being added.
const CString& CGenome::GetGeneName(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_geneNames.size()))
        return kEmpty;
    return m_geneNames[static_cast<size_t>(index)];
}

const CString& CGenome::GetGeneDescription(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_geneDescriptions.size()))
        return kEmpty;
    return m_geneDescriptions[static_cast<size_t>(index)];
}

BOOL CGenome::NeedsAlleleSeparator(int gene) const
{
    return gene > 0 && gene < static_cast<int>(m_needsAlleleSeparator.size()) &&
           m_needsAlleleSeparator[static_cast<size_t>(gene)];
}

// Flag 1 admits "-" as any allele, 2 admits "!" as absent, 4 admits "?" as unknown. With 4 but not
// 1, "-" also means unknown; with both, it means any. Other names must match a defined symbol,
// case included.
int CGenome::LookupSymbol(LPCTSTR name, UINT lookupFlags, CString& error) const
{
    error.Empty();
    if (!name || !*name) {
        error = "empty allele or range symbol name";
        return -1;
    }
    if ((lookupFlags & 1) && strcmp(name, "-") == 0)
        return AlleleAny;
    if ((lookupFlags & 2) && strcmp(name, "!") == 0)
        return AlleleAbsent;
    if ((lookupFlags & 4) && (strcmp(name, "?") == 0 || (!(lookupFlags & 1) && strcmp(name, "-") == 0)))
        return AlleleUnknown;
    const auto it = m_symbolIndex.find(name);
    if (it != m_symbolIndex.end())
        return it->second;
    error.Format("unknown allele or range symbol '%s'", name);
    return -1;
}

// The special codes are handled before the table's range check. With unknownAsQuery off, unknown
// and any both read "-", so that text alone does not tell them apart.
CString CGenome::GetSymbolText(int code, BOOL unknownAsQuery) const
{
    if (code == AlleleAbsent)
        return "!";
    if (code == AlleleUnknown)
        return unknownAsQuery ? "?" : "-";
    if (code == AlleleAny)
        return "-";
    if (code < 0 || code >= static_cast<int>(m_symbolNames.size()))
        return CString();
    return m_symbolNames[static_cast<size_t>(code)];
}

// Returns the new symbol's code, or -1 with the reason in error and the tables unchanged. It
// records the gene's number but does not add the code to that gene's own symbols list, which is
// left to the caller.
int CGenome::AddSymbol(LPCTSTR name, int gene, double frequency, CString& error)
{
    error.Empty();
    if (!name || !*name) {
        error = "empty allele or range symbol name";
        return -1;
    }
    if (!IsValidGeneSymbol(name)) {
        error.Format("'%s' is not a valid name for an allele or range symbol", name);
        return -1;
    }
    CString e;
    // Flags 0 turn the special spellings off, so only defined names count. Failure is the wanted
    // outcome here, so its message goes into a throwaway string.
    if (LookupSymbol(name, 0, e) >= 0) {
        error.Format("allele or range symbol '%s' already defined", name);
        return -1;
    }
    // Because of the dummy, the table's size is the code the new symbol would get; ALLELE_MAX_REAL
    // itself can still be given out.
    if (m_symbolNames.size() > static_cast<size_t>(ALLELE_MAX_REAL)) {
        error = "too many alleles and range symbols";
        return -1;
    }
    // These tables run parallel, with the code as their common index, so each must grow by one
    // entry here.
    m_symbolNames.push_back(name);
    m_symbolDescriptions.push_back(CString());
    m_symbolGene.push_back(gene);
    m_symbolDefaultFrequency.push_back(frequency);
    m_symbolFrequencyOverridden.push_back(FALSE);
    m_symbolOverrideFrequency.push_back(0.0);
    const int code = static_cast<int>(m_symbolNames.size()) - 1;
    m_symbolIndex.emplace(name, code);
    return code;
}

// The override replaces the default only while its flag is set. Code 0 and codes outside the
// table, which belong to no defined symbol, give 0.
double CGenome::GetAlleleFrequency(int code) const
{
    if (code <= 0 || code >= static_cast<int>(m_symbolNames.size()))
        return 0;
    const auto i = static_cast<size_t>(code);
    return m_symbolFrequencyOverridden[i] ? m_symbolOverrideFrequency[i] : m_symbolDefaultFrequency[i];
}

// The default stays untouched, so passing FALSE for overridden brings it back.
void CGenome::SetAlleleFrequencyOverride(int code, BOOL overridden, double frequency)
{
    if (code <= 0 || code >= static_cast<int>(m_symbolNames.size()))
        return;
    m_symbolFrequencyOverridden[static_cast<size_t>(code)] = overridden;
    m_symbolOverrideFrequency[static_cast<size_t>(code)] = frequency;
}

// Does nothing for a discrete gene or a bad number; the gene's configured default is kept beside
// the override.
void CGenome::SetPolygeneDefaultOverride(int gene, BOOL overridden, double value)
{
    CGene* g = GetGene(gene);
    if (!g || !g->isPolygenic)
        return;
    g->defaultOverridden = overridden;
    g->overrideValue = value;
}

int CGenome::GetSymbolGene(int code) const
{
    if (code <= 0 || code >= static_cast<int>(m_symbolGene.size()))
        return 0;
    return m_symbolGene[static_cast<size_t>(code)];
}

// A code without a gene gives gene 0, whose entry is null, so bad codes end as null.
const CGene* CGenome::GetGeneOfSymbol(int code) const
{
    return GetGene(GetSymbolGene(code));
}

CString CGenome::GetSymbolDescription(int code) const
{
    if (code <= 0 || code >= static_cast<int>(m_symbolDescriptions.size()))
        return CString();
    return m_symbolDescriptions[static_cast<size_t>(code)];
}

// Returns the number of the polygene that owns the symbol. Since genes count from 1, 0 is free to
// signal failure, with the reason in error.
int CGenome::CheckRangeSymbol(int code, CString& error) const
{
    error.Empty();
    const CGene* g = GetGeneOfSymbol(code);
    if (!g) {
        error = "invalid range symbol";
        return 0;
    }
    if (!g->isPolygenic) {
        error = "range symbol is the same as an allele name of a discrete (non-polygenic) gene";
        return 0;
    }
    return g->index;
}

// Searches this section's rules first and then those of each base in turn, so the nearest
// assumption wins. When none is found, pair keeps its old content.
BOOL CGenome::FindAssumedAllelePair(int gene, int sex, CAllelePair& pair) const
{
    const CGenome* s = this;
    // The bound ends the walk even if base names should form a circle.
    for (int guard = 0; s && guard < 10000; ++guard) {
        for (const CGeneRule& rule : s->m_rules) {
            // With a sex other than 0 or 1, only the plain "assumed" rules apply.
            const bool applies = rule.kind == RULE_ASSUMED || (rule.kind == RULE_ASSUMEDIFFEMALE && sex == 0) ||
                                 (rule.kind == RULE_ASSUMEDIFMALE && sex == 1);
            if (!applies || !rule.alleles)
                continue;
            // A rule may cover several genes; one that lacks this gene does not end the search.
            if (const CAllelePair* p = rule.alleles->FindPair(gene)) {
                pair = *p;
                return TRUE;
            }
        }
        s = s->GetBaseSection();
    }
    return FALSE;
}

// The first equal pair wins. On failure both outputs are still set, to empty text and SEX_UNKNOWN.
BOOL CGenome::FindGenotypeDescription(const CAllelePair& pair, CString& text, int& sex) const
{
    for (size_t i = 0; i < m_genotypeDescriptionPairs.size(); ++i) {
        if (m_genotypeDescriptionPairs[i].IsEqual(pair)) {
            text = m_genotypeDescriptionTexts[i];
            sex = m_genotypeDescriptionSexes[i];
            return TRUE;
        }
    }
    text.Empty();
    sex = SEX_UNKNOWN;
    return FALSE;
}

// Takes in the rules added since the last lookup, then searches by name. TRUE can come with a null
// condition, meaning the rule holds always, so callers must go by the return value. The condition
// remains owned by its rule.
BOOL CGenome::FindNamedCondition(LPCTSTR name, const CAllelePairListQueryNode*& condition) const
{
    condition = nullptr;
    PV_ASSERT(m_namedConditionsIndexed <= m_rules.size());
    for (; m_namedConditionsIndexed < m_rules.size(); ++m_namedConditionsIndexed) {
        const CGeneRule& rule = m_rules[m_namedConditionsIndexed];
        // emplace leaves an existing name alone, which is what makes the first rule of a name win.
        // Positions are stored because appending to m_rules may move the rules in memory.
        if (rule.kind == RULE_MEANS)
            m_namedConditions.emplace(std::string(rule.text.GetString(), size_t(rule.text.GetLength())),
                                      m_namedConditionsIndexed);
    }
    const auto found = m_namedConditions.find(name ? std::string(name) : std::string());
    if (found == m_namedConditions.end())
        return FALSE;
    condition = m_rules[found->second].condition.get();
    return TRUE;
}

// --- CGenomeSet ----------------------------------------------------------------------------------

CGenomeSet::~CGenomeSet() = default;

// Destroys the sections, so every CGenome pointer obtained from this set becomes invalid.
void CGenomeSet::Reset()
{
    m_sections.clear();
    m_description.Empty();
    m_notes.Empty();
    m_version.Empty();
}

// A bad index throws here, whereas the two searches below answer null when nothing fits. The set
// keeps ownership of the section.
CGenome* CGenomeSet::GetGenome(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_sections.size()))
        AfxThrowInvalidArgException();
    return m_sections[static_cast<size_t>(index)].get();
}

// Ignores case; if two sections share a name, the earlier one is found.
CGenome* CGenomeSet::FindGenomeByName(LPCTSTR name) const
{
    if (!name || !*name)
        return nullptr;
    for (const auto& s : m_sections)
        if (s->GetName().CompareNoCase(name) == 0)
            return s.get();
    return nullptr;
}

// Sections are tried in their stored order and the first match wins, so a use-for-all section
// hides those after it.
CGenome* CGenomeSet::FindGenomeFor(const CGeneticsRecords& records, int entry) const
{
    if (!IsEntryNo(entry))
        return nullptr;
    for (const auto& s : m_sections)
        if (s->MatchesRecord(records, entry))
            return s.get();
    return nullptr;
}

// Paragraphs are joined on each call; the stored text keeps its own line ends.
CString CGenomeSet::GetDescriptionText() const
{
    return m_description.IsEmpty() ? CString() : FormatParagraphText(m_description);
}

CString CGenomeSet::GetVersionText() const
{
    return m_version.IsEmpty() ? CString() : FormatParagraphText(m_version);
}

int CGenomeSet::CountRulesSections() const
{
    int n = 0;
    for (const auto& s : m_sections)
        if (!s->IsGenesSection())
            ++n;
    return n;
}
