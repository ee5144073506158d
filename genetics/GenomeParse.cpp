// The section language: one section's lines read phase by phase into its tables.
//
// CGenomeParser runs the phases in order, each taking the lines it handles out of the list:
//   1 ReadBase (baseon)   2 RequireBaseOfRulesSection   3 ReadUseFor   4 ReadSexSystem
//   5 ReadGenes   6 SetAlleleSeparatorFlags   7 ReadLinks (link)   8 ReadSexLinkage (X-link,
//   Y-link)   9 ReadDescriptions (describe)   10 ExpandCodesInLeftLines (@-codes in words)
//   11 ReadRules   12 ReadSelectionElements (selectgenotype)   13 RefuseUnknownLines
//   (testmating passes, anything else is an error)   14 linkage patterns (GenomeLinkage.cpp)
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"
#include "genetics/GenotypeSelect.h"

#include <cmath>

namespace {
// One line of the section on its way through the phases. A phase that recognises the line sets
// done before it checks the arguments, and later phases skip it. The number is kept only for error
// messages.
struct SectionLine {
    CStringArray words;
    int number = 0;
    bool done = false;
};

struct GeneKeyword {
    const char* word;
    EField category;
};
// The words are in lower case because the lookup lowers its input first. Spelling variants share a
// category, and the "polygene" forms are derived from these entries, so a new entry gets its
// polygenic form without further code.
const GeneKeyword kGeneKeywords[] = {
    {"gene", a_str_breeddb_othergenotype},
    {"coatcolourgene", a_str_breeddb_coatcolourgenotype},
    {"coatcolorgene", a_str_breeddb_coatcolourgenotype},
    {"colourgene", a_str_breeddb_coatcolourgenotype},
    {"colorgene", a_str_breeddb_coatcolourgenotype},
    {"coatpatterngene", a_str_breeddb_coatpatterngenotype},
    {"patterngene", a_str_breeddb_coatpatterngenotype},
    {"eyecolourgene", a_str_breeddb_eyecolourgenotype},
    {"eyecolorgene", a_str_breeddb_eyecolourgenotype},
    {"defectgene", a_str_breeddb_diseasegenotype},
    {"diseasegene", a_str_breeddb_diseasegenotype},
    {"breedgene", a_str_breeddb_breedgenotype},
};

// A gene keyword: "xxxgene" or "xxxpolygene" of the table.
bool IsGeneKeyword(const CString& word, EField& category, BOOL& polygenic)
{
    CString w = ToLowerText(word);
    polygenic = FALSE;
    // "eyecolourpolygene" becomes "eyecolourgene" and plain "polygene" becomes "gene". The flag is
    // set before the table is searched, so it has a meaning only when the result is true.
    if (w.GetLength() >= 8 && w.Right(8) == "polygene") {
        w = w.Left(w.GetLength() - 8) + "gene";
        polygenic = TRUE;
    }
    for (const GeneKeyword& k : kGeneKeywords) {
        if (w == k.word) {
            category = k.category;
            return true;
        }
    }
    return false;
}

CString LineError(int number, const CString& message)
{
    return FormatGeneConfigLineRef(number) + ", " + message;
}

// Joins the words from index first to the end. An index past the last word gives an empty text,
// which lets callers ask for an argument that may be absent.
CString JoinWords(const CStringArray& words, int first)
{
    if (first >= words.GetSize())
        return CString();
    return JoinStrings(words, " ", first);
}
}  // namespace

// --- Gene definitions ---------------------------------------------------------------------------

CString CGenome::ParseGeneDefinitionArguments(CGene& gene, const CString& text)
{
    // Reads one of two forms, chosen by isPolygenic: a comma list of alleles with optional
    // percentages, or name=value parameters. Both end by registering symbols through AddSymbol and
    // storing the codes in gene.symbols in the order written. The gene's index must be set
    // beforehand, because AddSymbol receives it.
    CString error;
    if (!gene.isPolygenic) {
        CStringArray parts;
        SplitString(text, parts, ',', SPLIT_TRIM, 0, '(', ')');
        std::vector<CString> names;
        std::vector<double> freqs;
        std::vector<bool> given;
        double sum = 0;
        int missing = 0;
        for (int i = 0; i < parts.GetSize(); ++i) {
            const CString& part = parts[i];
            const int colon = part.Find(':');
            double f = 0;
            bool has = false;
            CString name = part;
            if (colon >= 0) {
                name = part.Left(colon);
                CString ft = part.Mid(colon + 1);
                ft.Trim();
                // A "-" after the colon counts as no percentage given, just like an allele without
                // a colon.
                if (ft != "-") {
                    if (ft.GetLength() > 0 && ft[ft.GetLength() - 1] == '%')
                        ft = ft.Left(ft.GetLength() - 1);
                    double v = 0;
                    // The bounds leave a small tolerance around 0 and 100 for rounding in the
                    // written number.
                    if (!StrToDouble(ft, v) || v <= -5e-6 || v - 100 >= 5e-6) {
                        error.Format("invalid allele distribution '%s' - valid percentage expected", ft);
                        return error;
                    }
                    f = v / 100;
                    has = true;
                    sum += f;
                }
            }
            if (!has)
                ++missing;
            names.push_back(name);
            freqs.push_back(f);
            given.push_back(has);
        }
        if (sum - 1 >= 5e-6)
            return "combined allele distribution exceeds 100";
        // Alleles without a percentage share the remainder equally. "B:60,b" gives b 0.4;
        // "B,b:30,c" gives B and c 0.35 each; with no percentages at all, two alleles get 0.5
        // each.
        if (missing > 0) {
            for (size_t i = 0; i < names.size(); ++i)
                if (!given[i])
                    freqs[i] = (1 - sum) / missing;
        } else if (std::fabs(sum - 1) >= 5e-6) {
            // With all percentages given, the sum must be 1 within 5e-6. Three times 33.3333 adds
            // up to 0.999999 and passes, while three times 33.33 adds up to 0.9999 and is refused.
            return "combined allele distribution should equal 100";
        }
        if (names.size() < 2)
            return "insufficient alleles given";
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j)
                if (names[i] == names[j])
                    return "duplicate alleles seen";
        for (const CString& n : names)
            if (!IsValidGeneSymbol(n))
                return "invalid allele name(s)";
        // Symbols are added only after the whole list has passed the checks above, so a duplicate
        // or invalid name registers none of them.
        for (size_t i = 0; i < names.size(); ++i) {
            const int code = AddSymbol(names[i], gene.index, freqs[i], error);
            if (code < 0)
                return error;
            gene.symbols.push_back(code);
        }
        return CString();
    }

    CStringArray parts;
    SplitStringAtChars(text, parts, " ;", 0, 0, '(', ')');
    if (parts.GetSize() == 0)
        return "no parameters given";
    // Parameters that the line leaves out keep these values: no decimals, a step of 1 and a
    // default value of 0.
    gene.places = 0;
    gene.step = 1.0;
    gene.defaultValue = 0;
    gene.defaultOverridden = FALSE;
    gene.overrideValue = 0;
    CStringArray rangeNames;
    for (int i = 0; i < parts.GetSize(); ++i) {
        const CString& part = parts[i];
        const int eq = part.Find('=');
        CString name = eq >= 0 ? part.Left(eq) : part, value = eq >= 0 ? part.Mid(eq + 1) : CString();
        name.Trim();
        value.Trim();
        // A parameter that cannot be read is refused rather than left out silently.
        if (eq < 0 || name.IsEmpty() || value.IsEmpty()) {
            error.Format("parameter '%s' should be given as name=value", part);
            return error;
        }
        if (name.CompareNoCase("places") == 0) {
            int places = 0;
            if (!StrToInt(value, places) || places < 0) {
                error.Format("invalid number '%s' for the '%s' parameter", value, name);
                return error;
            }
            // More than 10 decimals are cut to 10 rather than refused. The step follows from the
            // places, so places=2 gives 0.01.
            gene.places = places > 10 ? 10 : places;
            gene.step = 1.0 / std::pow(10.0, gene.places);
        } else if (name.CompareNoCase("default") == 0) {
            if (!StrToDouble(value, gene.defaultValue)) {
                error.Format("invalid number '%s' for the '%s' parameter", value, name);
                return error;
            }
        } else if (name.CompareNoCase("ranges") == 0) {
            CStringArray r;
            SplitString(value, r, ',', SPLIT_TRIM, 0, '(', ')');
            if (r.GetSize() == 0)
                return "insufficient data given for the ranges parameter";
            // The list is a starting value followed by pairs of range name and upper limit, hence
            // an odd count. "0,small,10,large,20" gives the boundaries 0, 10, 20 and the names
            // small and large.
            if (r.GetSize() % 2 == 0)
                return "an odd number of argument for the ranges parameter are expected";
            double start = 0;
            if (!StrToDouble(r[0], start)) {
                error.Format("syntax error in starting value '%s' for ranges parameter", r[0]);
                return error;
            }
            gene.boundaries.push_back(start);
            for (int k = 1; k + 1 < r.GetSize(); k += 2) {
                rangeNames.Add(r[k]);
                double upper = 0;
                if (!StrToDouble(r[k + 1], upper)) {
                    error.Format("syntax error in value '%s' for ranges parameter", r[k + 1]);
                    return error;
                }
                // Each upper limit must lie above the limit before it, so equal limits are refused
                // as well. Written as a negated comparison, the test also refuses a value that is
                // not a number.
                if (!(upper > gene.boundaries.back()))
                    return "ranges contain overlapping values";
                gene.boundaries.push_back(upper);
            }
        } else {
            error.Format("unrecognised parameter '%s'", name);
            return error;
        }
    }
    for (int i = 0; i < rangeNames.GetSize(); ++i)
        for (int j = i + 1; j < rangeNames.GetSize(); ++j)
            if (rangeNames[i] == rangeNames[j])
                return "duplicate range symbols seen";
    for (int i = 0; i < rangeNames.GetSize(); ++i)
        if (!IsValidGeneSymbol(rangeNames[i]))
            return "invalid range symbols(s)";
    // Range names become symbols like alleles do, but with frequency 0. Their order matches the
    // boundaries: the first symbol spans the first and second boundary, the next one the second
    // and third.
    for (int i = 0; i < rangeNames.GetSize(); ++i) {
        const int code = AddSymbol(rangeNames[i], gene.index, 0, error);
        if (code < 0)
            return error;
        gene.symbols.push_back(code);
    }
    return CString();
}

// --- Copying the base ---------------------------------------------------------------------------

void CGenome::CopyFromBase(const CGenome& base)
{
    // Fills this section with the base's content, keeping gene indices and symbol codes unchanged
    // so that references between the copied tables still hold. The 'usefor' conditions are not
    // taken over, and neither are the chromosome patterns, which are built again at the end of the
    // parse.
    m_sexSystem = base.m_sexSystem;
    // Slot 0 stays as a placeholder: genes are numbered from 1, and index 0 means no gene.
    m_genes.resize(1);
    for (size_t i = 1; i < base.m_genes.size(); ++i) {
        // Each gene is a new object, because later lines may set links and sex linkage on it and
        // the base must not change with them.
        auto g = std::make_unique<CGene>();
        g->CopyFrom(*base.m_genes[i]);
        m_genes.push_back(std::move(g));
    }
    m_geneNames = base.m_geneNames;
    m_geneDescriptions = base.m_geneDescriptions;
    m_needsAlleleSeparator = base.m_needsAlleleSeparator;
    m_symbolNames = base.m_symbolNames;
    m_symbolDescriptions = base.m_symbolDescriptions;
    m_symbolDefaultFrequency = base.m_symbolDefaultFrequency;
    m_symbolFrequencyOverridden = base.m_symbolFrequencyOverridden;
    m_symbolOverrideFrequency = base.m_symbolOverrideFrequency;
    m_symbolGene = base.m_symbolGene;
    m_symbolIndex = base.m_symbolIndex;
    m_genotypeDescriptionPairs = base.m_genotypeDescriptionPairs;
    m_genotypeDescriptionTexts = base.m_genotypeDescriptionTexts;
    m_genotypeDescriptionSexes = base.m_genotypeDescriptionSexes;
    m_selectionElements.clear();
    // The elements are owned through pointers, so each one is cloned and the clone is owned by
    // this section.
    for (const auto& e : base.m_selectionElements)
        m_selectionElements.emplace_back(static_cast<CGenotypeSelectBaseElt*>(e->Clone()));
    // Inherited rules are appended before any rule of this section, since the base is copied in
    // the first phase. Kinds outside this span are left behind.
    for (const CGeneRule& r : base.m_rules) {
        if (r.kind < RULE_LETHAL || r.kind > RULE_IMPLIES)
            continue;
        CGeneRule copy;
        copy.kind = r.kind;
        copy.condition = CopyGenotypeCondition(r.condition.get());
        if (r.alleles)
            copy.alleles = std::make_unique<CAllelePairList>(*r.alleles);
        copy.text = r.text;
        copy.field = r.field;
        // The number still points to the line of the base where the rule was written.
        copy.lineNumber = r.lineNumber;
        m_rules.push_back(std::move(copy));
    }
}

// --- The phases ---------------------------------------------------------------------------------

namespace {
// Replaces "@g name@", "@a name@", "@r name@" and "@t pair@" codes by descriptions. The
// search goes on after an inserted description, which is never read for codes again.
CString ExpandDescriptionCodes(const CGenome& section, const CString& word)
{
    // Copies the word piece by piece. In "is @gE@!" the text "is " is copied, the letter after the
    // first @ is g, the name up to the next @ is E, and the gene's description takes the place of
    // the whole code.
    CString out;
    int pos = 0;
    const int n = word.GetLength();
    while (pos < n) {
        const int at = word.Find('@', pos);
        if (at < 0) {
            out += word.Mid(pos);
            break;
        }
        out += word.Mid(pos, at - pos);
        // The search for the closing @ begins after the letter. Without one no complete code can
        // follow, so the rest is copied as it stands.
        const int close = at + 2 < n ? word.Find('@', at + 2) : -1;
        if (close < 0) {
            out += word.Mid(at);
            break;
        }
        const char letter = word[at + 1];
        const CString name = word.Mid(at + 2, close - at - 2);
        CString description;
        bool found = false;
        if (!name.IsEmpty()) {
            CString e;
            if (letter == 'g') {
                const int g = section.FindGeneIndex(name);
                if (g) {
                    description = section.GetGeneDescription(g);
                    found = true;
                }
            } else if (letter == 'a' || letter == 'r') {
                const int code = section.LookupSymbol(name, 0, e);
                if (code >= 0) {
                    description = section.GetSymbolDescription(code);
                    found = true;
                }
            } else if (letter == 't') {
                CAllelePair pair;
                int sex = SEX_UNKNOWN;
                if (ParseAllelePairToken(pair, name, section, SEX_UNKNOWN, 0, &sex, nullptr).IsEmpty()) {
                    int dsex = SEX_UNKNOWN;
                    // A genotype without a description text leaves its code in the word. A known
                    // gene or symbol whose description is empty makes its code vanish instead.
                    found = section.FindGenotypeDescription(pair, description, dsex) && !description.IsEmpty();
                }
            }
        }
        if (found) {
            out += description;
            pos = close + 1;
        } else {
            // Only the @ itself is copied and the search resumes right after it, because the
            // supposed closing @ may open a real code. In "a@b@gE@" the first @ stays as text and
            // "@gE@" is still replaced.
            out += '@';
            pos = at + 1;
        }
    }
    return out;
}
}  // namespace

// The state of one section's parse: its lines, each taken out by the phase that handles it,
// and the section being filled. Each phase returns the error that ends the parse, or nothing.
class CGenomeParser {
public:
    // Splits each line at blanks, with quotes holding a text together. Lines without words are
    // dropped here, which lets the phases read the first word without a check. A line that has no
    // entry in lineNumbers gets number 0.
    CGenomeParser(CGenome& section, const CStringArray& lineTexts, const CArray<int, int>& lineNumbers)
        : m_section(section)
    {
        for (int i = 0; i < lineTexts.GetSize(); ++i) {
            SectionLine l;
            SplitString(lineTexts[i], l.words, ' ', 0, 0, '"', '"');
            l.number = i < lineNumbers.GetSize() ? lineNumbers[i] : 0;
            if (l.words.GetSize() > 0)
                m_lines.push_back(l);
        }
    }

    CString Parse();

private:
    CString ReadBase();
    CString RequireBaseOfRulesSection();
    CString ReadUseFor();
    CString ReadSexSystem();
    CString ReadGenes();
    CString SetAlleleSeparatorFlags();
    CString ReadLinks();
    CString ReadSexLinkage();
    CString ReadDescriptions();
    CString ExpandCodesInLeftLines();
    CString ReadRules();
    // The argument comes by value because some kinds rewrite it before storing it.
    CString ReadRuleArgument(const SectionLine& l, int kind, const CString& word, CString argument, CGeneRule& rule);
    CString ReadSelectionElements();
    CString RefuseUnknownLines();

    static CString Keyword(const SectionLine& l) { return ToLowerText(l.words[0]); }
    // The keyword itself is not counted, so the arguments are words 1 to Args.
    static int Args(const SectionLine& l) { return static_cast<int>(l.words.GetSize()) - 1; }

    // The section is filled in place and not owned, so it must outlive the parser.
    CGenome& m_section;
    // Kept in the order of the input. Lines are never removed, only marked done, so each phase
    // scans the whole list and meets its own lines in the order written.
    std::vector<SectionLine> m_lines;
    // Set when a 'baseon' line is accepted for reading. It serves to refuse a second one and, in
    // the next phase, to let a rules section pass.
    bool m_haveBase = false;
};

// The phases in the order the language needs: a base first, then what genes and rules refer
// to before the lines that refer to it.
CString CGenomeParser::Parse()
{
    using Phase = CString (CGenomeParser::*)();
    // Moving an entry changes the language. Separator flags need the symbols of all genes, the
    // linkage check needs both links and sex linkage, @-codes need the descriptions, and rules
    // must see their words with the codes already replaced. The refusal of leftover lines has to
    // stay last.
    static constexpr Phase kPhases[] = {
        &CGenomeParser::ReadBase,           &CGenomeParser::RequireBaseOfRulesSection,
        &CGenomeParser::ReadUseFor,         &CGenomeParser::ReadSexSystem,
        &CGenomeParser::ReadGenes,          &CGenomeParser::SetAlleleSeparatorFlags,
        &CGenomeParser::ReadLinks,          &CGenomeParser::ReadSexLinkage,
        &CGenomeParser::ReadDescriptions,   &CGenomeParser::ExpandCodesInLeftLines,
        &CGenomeParser::ReadRules,          &CGenomeParser::ReadSelectionElements,
        &CGenomeParser::RefuseUnknownLines,
    };
    // The first error stops the parse, and the section keeps what the phases have filled up to
    // then.
    for (Phase phase : kPhases) {
        CString error = (this->*phase)();
        if (!error.IsEmpty())
            return error;
    }
    // Patterns come last because they depend on the final links and sex linkage, including those
    // set on genes copied from the base.
    return m_section.BuildChromosomePatterns();
}

// 1. baseon
CString CGenomeParser::ReadBase()
{
    CString error;
    for (SectionLine& l : m_lines) {
        if (l.done || Keyword(l) != "baseon")
            continue;
        l.done = true;
        if (m_haveBase)
            return LineError(l.number, "multiple 'baseon's not permitted");
        if (Args(l) != 1)
            return LineError(l.number, "'baseon' statement requires 1 argument");
        m_haveBase = true;
        m_section.m_baseName = l.words[1];
        // A section without an owner has nowhere to look up names, so its base counts as unknown.
        // Naming itself as base is refused in the same way.
        const CGenome* base = m_section.m_owner ? m_section.m_owner->FindGenomeByName(m_section.m_baseName) : nullptr;
        if (!base || base == &m_section) {
            error.Format("baseon '%s' not known", l.words[1]);
            return LineError(l.number, error);
        }
        // A genes section can build only on another genes section, while a rules section may build
        // on either sort.
        if (m_section.m_isGenes && !base->m_isGenes)
            return LineError(l.number, "genes section cannot be based on a rules section");
        // The tables are copied as they stand at this moment, so the base must have been parsed
        // before the sections that name it.
        m_section.CopyFromBase(*base);
    }
    return CString();
}

// 2. a rules section needs a base
CString CGenomeParser::RequireBaseOfRulesSection()
{
    CString error;
    if (!m_section.m_isGenes && !m_haveBase)
        error.Format("rules section '%s' has no base set defined", m_section.m_name);
    return error;
}

// 3. usefor
CString CGenomeParser::ReadUseFor()
{
    for (SectionLine& l : m_lines) {
        if (l.done || Keyword(l) != "usefor")
            continue;
        l.done = true;
        CString text = JoinWords(l.words, 1);
        text.Trim();
        if (text.CompareNoCase("all") == 0) {
            // "all" is a flag of its own and adds no condition entry. Further 'usefor' lines are
            // still read and checked.
            m_section.m_useForAll = TRUE;
            continue;
        }
        CStringArray parts;
        SplitString(text, parts, ',', SPLIT_TRIM, 0, '(', ')');
        // Each line makes one group of conditions. In a line "f1=p1, f2=p2" the fields and
        // patterns are stored in two lists of equal length, where entry i of one belongs to entry
        // i of the other.
        auto conditions = std::make_unique<CGenomeMatchConditions>();
        bool ok = parts.GetSize() > 0;
        for (int i = 0; ok && i < parts.GetSize(); ++i) {
            const int eq = parts[i].Find('=');
            if (eq < 0) {
                ok = false;
                break;
            }
            CString field = parts[i].Left(eq), pattern = parts[i].Mid(eq + 1);
            field.Trim();
            pattern.Trim();
            const EField f = GetGeneCategoryField(field);
            // An empty pattern or a bare "*" would restrict nothing, so it is refused along with
            // an unknown field name. One bad part refuses the whole line.
            if (pattern.IsEmpty() || pattern == "*" || f == invalid) {
                ok = false;
                break;
            }
            conditions->fields.push_back(f);
            conditions->patterns.Add(pattern);
        }
        if (!ok)
            return LineError(l.number, "syntax error in 'usefor' line");
        m_section.m_matchConditions.push_back(std::move(conditions));
    }
    return CString();
}

// 4. sexsystem
CString CGenomeParser::ReadSexSystem()
{
    CString error;
    for (SectionLine& l : m_lines) {
        if (l.done || Keyword(l) != "sexsystem")
            continue;
        l.done = true;
        if (!m_section.m_isGenes)
            return LineError(l.number, "sex system may only be defined for a genes section, not a rules section");
        if (Args(l) != 1) {
            error.Format("sex system should have 1 argument, not %d", Args(l));
            return LineError(l.number, error);
        }
        // 1 stands for xy and 0 for zw.
        int value;
        if (l.words[1].CompareNoCase("xy") == 0)
            value = 1;
        else if (l.words[1].CompareNoCase("zw") == 0)
            value = 0;
        else {
            error.Format("unknown sex system '%s'", l.words[1]);
            return LineError(l.number, error);
        }
        // Genes copied from the base count here too, so a section built on a base with genes can
        // repeat its sex system but not change it.
        if (value != m_section.m_sexSystem && m_section.GetGeneCount() > 0)
            return LineError(l.number, "sex system may not be changed once genes have been defined");
        m_section.m_sexSystem = value;
    }
    return CString();
}

// 5. genes
CString CGenomeParser::ReadGenes()
{
    CString error;
    for (SectionLine& l : m_lines) {
        EField category = invalid;
        BOOL polygenic = FALSE;
        if (l.done || !IsGeneKeyword(l.words[0], category, polygenic))
            continue;
        l.done = true;
        if (!m_section.m_isGenes)
            return LineError(l.number, "genes may only be defined for a genes section, not a rules section");
        // The least a gene needs is its name and one word of definition.
        if (Args(l) < 2) {
            error.Format("gene specification should have 2 or more arguments, not %d", Args(l));
            return LineError(l.number, error);
        }
        const CString& name = l.words[1];
        if (!IsValidGeneSymbol(name)) {
            error.Format("invalid gene name '%s'", name);
            return LineError(l.number, error);
        }
        // Genes of the base are already in the table, so a section cannot define one of them again
        // under the same name.
        if (m_section.FindGeneIndex(name)) {
            error.Format("duplicate gene name '%s'", name);
            return LineError(l.number, error);
        }
        // The name, description and separator tables are indexed by gene number like m_genes, so
        // every new gene has to extend all four together.
        m_section.m_geneNames.push_back(name);
        m_section.m_geneDescriptions.push_back(CString());
        m_section.m_needsAlleleSeparator.push_back(FALSE);
        auto gene = std::make_unique<CGene>();
        gene->category = category;
        gene->isPolygenic = polygenic;
        // Taken before the gene is appended, the size is the number the gene will get: with only
        // slot 0 present, the first gene becomes 1.
        gene->index = static_cast<int>(m_section.m_genes.size());
        // The reference stays valid after the move, because only ownership of the gene passes to
        // the table while the object stays where it is.
        CGene& g = *gene;
        m_section.m_genes.push_back(std::move(gene));
        const CString e = m_section.ParseGeneDefinitionArguments(g, JoinWords(l.words, 2));
        if (!e.IsEmpty())
            return LineError(l.number, e);
    }
    return CString();
}

// 6. separator flags: a gene whose two alleles written together read as another symbol
// needs a separator between them.
CString CGenomeParser::SetAlleleSeparatorFlags()
{
    // Runs over all genes, inherited ones included, since a symbol added by this section can clash
    // with a pair of a gene from the base.
    for (size_t gi = 1; gi < m_section.m_genes.size(); ++gi) {
        const CGene& g = *m_section.m_genes[gi];
        BOOL needs = FALSE;
        CString e;
        // Tries every ordered pair, a symbol with itself included. If a gene has the symbols a and
        // t and "at" is also a symbol, the pair a, t would be misread, and the flag is set. One
        // hit is enough to end both loops.
        for (size_t a = 0; !needs && a < g.symbols.size(); ++a)
            for (size_t b = 0; !needs && b < g.symbols.size(); ++b)
                needs = m_section.LookupSymbol(m_section.GetSymbolText(g.symbols[a], TRUE) +
                                                   m_section.GetSymbolText(g.symbols[b], TRUE),
                                               0, e) >= 0;
        m_section.m_needsAlleleSeparator[gi] = needs;
    }
    return CString();
}

// 7. link
CString CGenomeParser::ReadLinks()
{
    CString error;
    for (SectionLine& l : m_lines) {
        if (l.done || Keyword(l) != "link")
            continue;
        l.done = true;
        // Linkage is a property of the genes, so a rules section takes it from its base and cannot
        // add to it.
        if (!m_section.m_isGenes)
            return LineError(l.number, "gene linkage may only be defined for a genes section, not a rules section");
        if (Args(l) != 3 && Args(l) != 4) {
            error.Format("linkage specification should have 3 or 4 arguments, not %d", Args(l));
            return LineError(l.number, error);
        }
        int genes[2];
        // Both genes must exist and be non-polygenic: the chain search passes over polygenic
        // genes, and a link to one would have no place in the patterns.
        for (int k = 0; k < 2; ++k) {
            genes[k] = m_section.FindGeneIndex(l.words[1 + k]);
            if (!genes[k]) {
                error.Format("unknown gene '%s'", l.words[1 + k]);
                return LineError(l.number, error);
            }
            if (m_section.GetGene(genes[k])->isPolygenic) {
                error.Format("gene '%s' is polygenic and may not be linked to other genes", l.words[1 + k]);
                return LineError(l.number, error);
            }
        }
        double pc[2];
        // Three arguments carry one percentage and four carry two, which follow the gene names as
        // words 3 and 4.
        for (int k = 0; k < Args(l) - 2; ++k) {
            const CString& w = l.words[3 + k];
            // Only digits, "." and a leading "-" make a crossover percentage.
            const bool ok = !w.IsEmpty() && FindFirstCharNotIn(w.Mid(w[0] == '-' ? 1 : 0), "0123456789.") < 0 &&
                            w.Find('.') == w.ReverseFind('.') && StrToDouble(w, pc[k]);
            // "12.5" passes, while "1e3", "5%" and "1.2.3" do not. A sign or point without digits
            // gets through the character test, so those forms are refused by name. The size is not
            // limited here: 150 is stored as 1.5 and clamped to 1 when the patterns are built.
            if (!ok || w == "-" || w == "." || w == "-.") {
                error.Format("invalid crossover probability '%s'", w);
                return LineError(l.number, error);
            }
        }
        // A single percentage serves both pattern sets.
        if (Args(l) == 3)
            pc[1] = pc[0];
        CGene* first = m_section.GetGene(genes[0]);
        // The link runs one way, from the first gene to the second, and a gene holds one outgoing
        // link. A longer chain A, B, C is therefore written as A to B and B to C. A later line
        // with the same first gene overwrites the link and both crossovers.
        first->linkedGene = genes[1];
        first->crossover[0] = pc[0] / 100;
        first->crossover[1] = pc[1] / 100;
        m_section.GetGene(genes[1])->isLinkTarget = TRUE;
    }
    return CString();
}

// 8. sex linkage, and linked genes on the same chromosome
CString CGenomeParser::ReadSexLinkage()
{
    CString error;
    // The keywords are built from the chromosome names and lowered, because Keyword returns lower
    // case.
    const CString sharedWord = ToLowerText(CGenome::GetSharedSexChromosomeName() + "-link");
    const CString unsharedWord = ToLowerText(CGenome::GetUnsharedSexChromosomeName() + "-link");
    for (SectionLine& l : m_lines) {
        const CString k = Keyword(l);
        if (l.done || (k != sharedWord && k != unsharedWord))
            continue;
        l.done = true;
        if (!m_section.m_isGenes)
            return LineError(l.number, "sex linkage may only be defined for a genes section, not a rules section");
        if (Args(l) < 1)
            return LineError(l.number, "sex linkage specification requires 1 or more gene names");
        for (int w = 1; w < l.words.GetSize(); ++w) {
            const int gi = m_section.FindGeneIndex(l.words[w]);
            if (!gi) {
                error.Format("unknown gene '%s'", l.words[w]);
                return LineError(l.number, error);
            }
            if (m_section.GetGene(gi)->isPolygenic) {
                error.Format("gene '%s' is polygenic and may not be sex linked", l.words[w]);
                return LineError(l.number, error);
            }
            // 1 marks the shared and 2 the unshared sex chromosome, the values by which the
            // pattern builder selects genes. Genes that carry 0 are treated as autosomal.
            m_section.GetGene(gi)->SetSexLinkage(k == sharedWord ? 1 : 2);
        }
    }
    // Checked once all lines are read, so the order of the sex linkage lines does not matter.
    // Without this rule a chain started on one chromosome would run on into genes of another. The
    // mismatch can arise from several lines together, so the error names the genes and no line.
    for (size_t gi = 1; gi < m_section.m_genes.size(); ++gi) {
        const CGene& g = *m_section.m_genes[gi];
        if (g.isPolygenic || !g.linkedGene)
            continue;
        const CGene* h = m_section.GetGene(g.linkedGene);
        if (h && h->sexLinkage != g.sexLinkage) {
            error.Format("genes %s and %s are linked, but have different sex linkage", m_section.m_geneNames[gi],
                         m_section.GetGeneName(g.linkedGene));
            return error;
        }
    }
    return CString();
}

// 9. describe
CString CGenomeParser::ReadDescriptions()
{
    CString error;
    for (SectionLine& l : m_lines) {
        if (l.done || Keyword(l) != "describe")
            continue;
        l.done = true;
        // The selector, the name and at least one word of text are required; the text is
        // everything from word 3 on.
        if (Args(l) < 3) {
            error.Format("'describe' line should have at least 4 arguments, not %d", Args(l));
            return LineError(l.number, error);
        }
        const CString text = JoinWords(l.words, 3);
        const CString selector = ToLowerText(l.words[1]);
        const CString& what = l.words[2];
        if (selector == "gene") {
            const int gi = m_section.FindGeneIndex(what);
            if (!gi) {
                error.Format("unknown gene %s", what);
                return LineError(l.number, error);
            }
            // Replaces a description taken over from the base, as the allele and range case below
            // does for its symbol.
            m_section.m_geneDescriptions[static_cast<size_t>(gi)] = text;
        } else if (selector == "allele" || selector == "range") {
            // Alleles and ranges live in the same symbol table, so both selectors do the same
            // work.
            const int code = m_section.LookupSymbol(what, 0, error);
            if (code < 0)
                return LineError(l.number, error);
            m_section.m_symbolDescriptions[static_cast<size_t>(code)] = text;
        } else if (selector == "genotype") {
            CAllelePair pair;
            int sex = SEX_UNKNOWN;
            error = ParseAllelePairToken(pair, what, m_section, SEX_UNKNOWN, 0, &sex, nullptr);
            if (!error.IsEmpty())
                return LineError(l.number, error);
            // Three lists in step, one entry each per line. Unlike the other selectors this one
            // appends, so entries copied from the base stay in front.
            m_section.m_genotypeDescriptionPairs.push_back(pair);
            m_section.m_genotypeDescriptionTexts.push_back(text);
            m_section.m_genotypeDescriptionSexes.push_back(sex);
        } else {
            error.Format("'describe' line has unknown selector '%s'", l.words[1]);
            return LineError(l.number, error);
        }
    }
    return CString();
}

// 10. description codes, in the lines not read yet
CString CGenomeParser::ExpandCodesInLeftLines()
{
    for (SectionLine& l : m_lines) {
        if (l.done)
            continue;
        // A replaced word stays one word even if the description contains blanks. The word
        // positions that the rule and selection phases rely on are therefore unchanged.
        for (int w = 0; w < l.words.GetSize(); ++w)
            if (l.words[w].Find('@') >= 0)
                l.words[w] = ExpandDescriptionCodes(m_section, l.words[w]);
    }
    return CString();
}

// 11. rules: a line with a rule word anywhere; the words before it are its condition.
CString CGenomeParser::ReadRules()
{
    CString error;
    for (SectionLine& l : m_lines) {
        if (l.done)
            continue;
        int at = -1, kind = 0;
        // The first rule word decides, and later ones belong to the argument. For the words c1 c2
        // R t1 t2 with R as rule word, at is 2, the condition is "c1 c2" and the argument is "t1
        // t2". A line with no rule word is left for the next phases.
        for (int w = 0; w < l.words.GetSize() && at < 0; ++w) {
            kind = GetGeneRuleFromWord(l.words[w]);
            if (kind)
                at = w;
        }
        if (at < 0)
            continue;
        l.done = true;
        const CString word = GetGeneRuleWord(kind);
        // Some kinds belong to one sort of section only: this one to genes sections, the two below
        // to rules sections.
        if (kind == RULE_LETHAL && !m_section.m_isGenes) {
            error.Format("'%s' rule may only be given for a genes section, not a rules section", word);
            return LineError(l.number, error);
        }
        if ((kind == RULE_SAY || kind == RULE_CARRIES) && m_section.m_isGenes) {
            error.Format("'%s' rule may only be given for a rules section, not a genes section", word);
            return LineError(l.number, error);
        }
        // The last index is inclusive, and a rule word in first place leaves no words for the
        // condition.
        const CString condition = at > 0 ? JoinStrings(l.words, " ", 0, at - 1) : CString();
        CString argument = JoinWords(l.words, at + 1);
        argument.Trim();
        CGeneRule rule;
        rule.kind = static_cast<ERule>(kind);
        rule.lineNumber = l.number;
        // "always" leaves both the condition and the allele list unset. An empty condition is an
        // error instead, so a rule without a restriction has to say so.
        if (condition.CompareNoCase("always") != 0) {
            if (condition.IsEmpty()) {
                error.Format("missing expression for '%s' line", word);
                return LineError(l.number, error);
            }
            CString e;
            // The assumed kinds take a list of allele pairs rather than a logical expression. The
            // kind fixes the sex for which the list is parsed, and unknown stands for no
            // particular sex.
            if (kind == RULE_ASSUMED || kind == RULE_ASSUMEDIFFEMALE || kind == RULE_ASSUMEDIFMALE) {
                const int sex =
                    kind == RULE_ASSUMED ? SEX_UNKNOWN : (kind == RULE_ASSUMEDIFFEMALE ? SEX_FEMALE : SEX_MALE);
                rule.alleles = std::make_unique<CAllelePairList>();
                e = rule.alleles->Parse(condition, m_section, sex, 0);
            } else {
                CGenotypeConditionContext context;
                context.section = &m_section;
                context.sex = SEX_UNKNOWN;
                context.parseFlags = ParseAnyAllele | ParseRanges;
                e = ParseGenotypeCondition(condition, context, rule.condition);
            }
            if (!e.IsEmpty()) {
                error.Format("invalid expression '%s' on '%s' line - %s", condition, word, e);
                return LineError(l.number, error);
            }
        }
        // Errors from here already carry the line number and are passed on unchanged.
        error = ReadRuleArgument(l, kind, word, argument, rule);
        if (!error.IsEmpty())
            return error;
        // The rule is stored only when its condition and argument have both been read, and rules
        // keep the order of their lines.
        m_section.m_rules.push_back(std::move(rule));
    }
    return CString();
}

// The words after a rule word: the text, genes or field and text its kind takes.
CString CGenomeParser::ReadRuleArgument(const SectionLine& l, int kind, const CString& word, CString argument,
                                        CGeneRule& rule)
{
    CString error;
    switch (kind) {
    case RULE_SAY:
    case RULE_CARRIES:
        // Terms are expanded before the shared test below, so a text that expands to nothing is
        // refused like a missing one.
        argument = ExpandTerms(argument);
        [[fallthrough]];
    case RULE_MEANS:
    case RULE_GOTO:
        if (argument.IsEmpty()) {
            error.Format("'%s' rule requires text argument", word);
            return LineError(l.number, error);
        }
        rule.text = argument;
        break;
    case RULE_MASKS: {
        CStringArray genes;
        SplitString(argument, genes, ' ', 0, 0, '(', ')');
        bool ok = genes.GetSize() > 0;
        // Every name must be a known gene, and the first unknown one ends the loop. The names are
        // stored as text, not as gene numbers.
        for (int g = 0; ok && g < genes.GetSize(); ++g)
            ok = m_section.FindGeneIndex(genes[g]) != 0;
        if (!ok) {
            error.Format("'%s' rule requires names of one or more valid genes", word);
            return LineError(l.number, error);
        }
        rule.text = argument;
        break;
    }
    case RULE_IMPLIES: {
        // The first blank separates the field from its text: "field dark brown" yields the text
        // "dark brown". The argument was trimmed by the caller, so a blank is always followed by
        // some text or more blanks inside it.
        const int blank = argument.Find(' ');
        if (blank < 0) {
            error.Format("'%s' rule requires field name", word);
            return LineError(l.number, error);
        }
        const CString fieldName = argument.Left(blank);
        const EField field = GetGeneCategoryField(fieldName);
        if (field == invalid) {
            error.Format("'%s' rule - unknown field '%s'", word, fieldName);
            return LineError(l.number, error);
        }
        CString text = argument.Mid(blank + 1);
        text.Trim();
        if (text.IsEmpty()) {
            error.Format("'%s' rule requires text argument", word);
            return LineError(l.number, error);
        }
        rule.text = text;
        rule.field = field;
        break;
    }
    // The remaining kinds store neither text nor field, so words after them are not read.
    default:
        break;
    }
    return CString();
}

// 12. selectgenotype
CString CGenomeParser::ReadSelectionElements()
{
    CString error;
    for (SectionLine& l : m_lines) {
        if (l.done || Keyword(l) != "selectgenotype")
            continue;
        l.done = true;
        if (l.words.GetSize() < 2)
            return LineError(l.number, "insufficient arguments for 'selectgenotype' line");
        // The word after the keyword selects the element type, and a null result means that no
        // such type exists.
        std::unique_ptr<CGenotypeSelectBaseElt> element = NewGenotypeSelectElement(l.words[1]);
        if (!element) {
            error.Format("unknown element type '%s' for 'selectgenotype' line", l.words[1]);
            return LineError(l.number, error);
        }
        CStringArray words;
        // The element gets its own list without keyword and type. Words still in that list after
        // Parse are reported as unknown options, so an element has to take out what it uses.
        for (int w = 2; w < l.words.GetSize(); ++w)
            words.Add(l.words[w]);
        CString e = element->Parse(m_section, words);
        if (e.IsEmpty()) {
            // Only control based elements collect flag letters. Unknown letters are reported
            // before leftover words, and an error from Parse itself takes precedence over both.
            const auto* control = dynamic_cast<const CGenotypeSelectControlBasedElt*>(element.get());
            if (control && !control->unknownFlagLetters.IsEmpty())
                e.Format("unknown flag characters: '%s'", control->unknownFlagLetters);
            else if (words.GetSize() > 0)
                e.Format("unknown option(s): '%s'", words[0]);
        }
        if (!e.IsEmpty()) {
            error.Format("error in 'selectgenotype' line: %s", e);
            return LineError(l.number, error);
        }
        // Ownership passes to the section only after a clean read, behind the elements cloned from
        // the base.
        m_section.m_selectionElements.push_back(std::move(element));
    }
    return CString();
}

// 13. what is left: "testmating" lines pass, anything else is an unknown control line.
CString CGenomeParser::RefuseUnknownLines()
{
    // Stops at the first line that no phase has marked done, so a misspelt keyword shows up here
    // rather than being dropped without notice.
    for (const SectionLine& l : m_lines) {
        if (l.done || Keyword(l) == "testmating")
            continue;
        return LineError(l.number, "unknown control line");
    }
    return CString();
}

// The parser exists only for this call and writes straight into this section. An empty result
// means success. The line numbers run parallel to the texts and are used for messages and stored
// with the rules.
CString CGenome::ParseSection(const CStringArray& lineTexts, const CArray<int, int>& lineNumbers)
{
    return CGenomeParser(*this, lineTexts, lineNumbers).Parse();
}
