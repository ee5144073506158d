/*
 * Works out allele chances and expected polygene values by walking up a pedigree, and prints them
 * as a report. The walk takes a recorded allele or polygene value where there is one, otherwise
 * asks the parents with one generation less, and ends at the background frequency or the polygene
 * default. GetAlleleChances gives separate chances for the maternal and paternal slot, which
 * CombineAlleleChances joins into the probability asked for. Both the single-value function and
 * the report first settle on one genes section for the animals involved, then use a calculator
 * whose caches assume that records and section stay unchanged.
 */
#include "genetics/GeneProbability.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "fields/EntryNo.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"

#include <algorithm>
#include <vector>

namespace {
// Packs the inputs into 64 bits: 21 for the entry, 2 for the sex, 7 for the generations, 18 for
// the gene and 16 for the allele. Keys are distinct only while the entry is below 2097152, the
// gene below 262144 and the allele below 65536. The callers here pass -1 to 63 generations; -1 is
// masked to 127 and so stays apart from the others.
unsigned long long MemoKey(int entry, int sex, int generationsLeft, int gene, int allele)
{
    return (static_cast<unsigned long long>(entry & 0x1FFFFF) << 43) |
           (static_cast<unsigned long long>(sex & 3) << 41) |
           (static_cast<unsigned long long>(generationsLeft & 0x7F) << 34) |
           (static_cast<unsigned long long>(gene & 0x3FFFF) << 16) | static_cast<unsigned long long>(allele & 0xFFFF);
}

int ClampGenerations(int generations)
{
    return std::clamp(generations, 0, MAX_PROBABILITY_GENERATIONS);
}
}  // namespace

// Only references are kept, so the records and the section must outlive the calculator.
CGeneProbabilityCalculator::CGeneProbabilityCalculator(const CGeneticsRecords& records, const CGenome& section)
    : m_records(records), m_section(section)
{}

// Parses on the first request for an entry and sex. The null of a missing or unreadable genotype
// is stored too, so it is not tried again. The calculator owns the list, and the pointer stays
// good for the calculator's lifetime even when later calls add genotypes, which the recursive walk
// relies on.
const CAllelePairList* CGeneProbabilityCalculator::GetGenotype(int entry, int sex)
{
    if (!IsEntryNo(entry))
        return nullptr;
    // Four keys per entry leave room for sex 0 to 3: entry 5 with sex 1 gives 21.
    const long long key = static_cast<long long>(entry) * 4 + sex;
    auto it = m_genotypes.find(key);
    if (it != m_genotypes.end())
        return it->second.get();
    std::unique_ptr<CAllelePairList> list;
    const CString text = m_records.GetGenotypeText(entry);
    if (!text.IsEmpty()) {
        list = std::make_unique<CAllelePairList>();
        if (!list->Parse(text, m_section, sex, 0).IsEmpty())
            list.reset();
    }
    // Taken before the move below empties list.
    const CAllelePairList* result = list.get();
    m_genotypes.emplace(key, std::move(list));
    return result;
}

// A gamete gets either of the two alleles with equal chance, so the result is the mean of the two
// slots. With the maternal allele recorded as the one asked for, an unknown father and a frequency
// of 0.2, that is (1 + 0.2) / 2 = 0.6. A sex with no slot for the gene gives 0, even for an
// unknown animal; otherwise an unknown animal gives the frequency.
double CGeneProbabilityCalculator::GetTransmissionProbability(int entry, int sex, int gene, int allele,
                                                              int generationsLeft)
{
    const bool hasMat = m_section.HasAlleleSlot(gene, sex, 0) != FALSE;
    const bool hasPat = m_section.HasAlleleSlot(gene, sex, 1) != FALSE;
    if (!hasMat && !hasPat)
        return 0;
    const double frequency = m_section.GetAlleleFrequency(allele);
    if (!IsEntryNo(entry))
        return frequency;
    // The generations left are part of the key because the same ancestor, met higher up, has to
    // stop sooner and may give another value.
    const unsigned long long key = MemoKey(entry, sex, generationsLeft, gene, allele);
    if (auto it = m_transmission.find(key); it != m_transmission.end())
        return it->second;
    const CAllelePairList* genotype = GetGenotype(entry, sex);
    const CAllelePair* pair = genotype ? genotype->FindPair(gene) : nullptr;
    double chance[2] = {0, 0};
    for (int slot = 0; slot < 2; ++slot) {
        if (!(slot == 0 ? hasMat : hasPat))
            continue;
        const int known = pair ? pair->allele[slot] : AlleleUnknown;
        // A recorded allele settles the slot as 1 or 0, and the parent on that side is not
        // consulted.
        if (IsRealAllele(known)) {
            chance[slot] = known == allele ? 1 : 0;
            continue;
        }
        // The slot number also serves as the parent's sex in the call below: 0 for the mother, 1
        // for the father.
        const int parent = slot == 0 ? m_records.GetMother(entry) : m_records.GetFather(entry);
        chance[slot] = generationsLeft > 0 && IsEntryNo(parent)
                           ? GetTransmissionProbability(parent, slot, gene, allele, generationsLeft - 1)
                           : frequency;
    }
    // With a single slot its chance is the whole answer; averaging it with the 0 of an absent slot
    // would halve it.
    const double result = hasMat && hasPat ? (chance[0] + chance[1]) / 2 : (hasMat ? chance[0] : chance[1]);
    m_transmission.emplace(key, result);
    return result;
}

// Takes the middle of the recorded value, or else the mean of what the parents are expected to
// have. A mother recorded at 30 and an unknown father with a default of 10 give 20. A recorded
// value counts even with no generations left; only going further up needs one.
double CGeneProbabilityCalculator::GetExpectedPolygeneValue(int entry, int polygene, int generationsLeft)
{
    const CGene* g = m_section.GetGene(polygene);
    const double fallback = g ? g->GetDefaultValue() : 0;
    if (!IsEntryNo(entry))
        return fallback;
    // The sex is looked up from the record and there is no allele, so both fields are 0 in the
    // key. The separate map keeps these keys from meeting those of the allele chances.
    const unsigned long long key = MemoKey(entry, 0, generationsLeft, polygene, 0);
    if (auto it = m_polygene.find(key); it != m_polygene.end())
        return it->second;
    double result = fallback;
    const int sex = m_records.GetSex(entry);
    const CAllelePairList* genotype = GetGenotype(entry, sex);
    const CAllelePair* pair = genotype ? genotype->FindPair(polygene) : nullptr;
    if (pair && pair->IsPolygene()) {
        result = pair->GetMidValue();
    } else if (generationsLeft > 0) {
        result = (GetExpectedPolygeneValue(m_records.GetMother(entry), polygene, generationsLeft - 1) +
                  GetExpectedPolygeneValue(m_records.GetFather(entry), polygene, generationsLeft - 1)) /
                 2;
    }
    m_polygene.emplace(key, result);
    return result;
}

// Fills the two chances slot by slot: 1 or 0 for an allele recorded in own, otherwise what the
// parent on that side passes on. own may be null, as it is for the offspring of a pair. A slot the
// gene lacks at this sex stays 0, which also makes the homozygous probability 0.
void CGeneProbabilityCalculator::GetAlleleChances(int sex, int, const CAllelePairList* own, int mother, int father,
                                                  int gene, int allele, int generations, double& m, double& p)
{
    const CAllelePair* pair = own ? own->FindPair(gene) : nullptr;
    const int parents[2] = {mother, father};
    double chance[2] = {0, 0};
    for (int slot = 0; slot < 2; ++slot) {
        if (!m_section.HasAlleleSlot(gene, sex, slot))
            continue;
        const int known = pair ? pair->allele[slot] : AlleleUnknown;
        // The step to the parents uses up one generation. With generations 1 the parents'
        // genotypes are read but not the grandparents'; 0 passes on -1 and has the same effect.
        if (IsRealAllele(known))
            chance[slot] = known == allele ? 1 : 0;
        else
            chance[slot] =
                GetTransmissionProbability(parents[slot], slot, gene, allele, ClampGenerations(generations) - 1);
    }
    m = chance[0];
    p = chance[1];
}

double CombineAlleleChances(double m, double p, int kind)
{
    switch (kind) {
    case GP_HOMOZYGOUS:
        return m * p;
    case GP_HETEROZYGOUS:
        return m + p - 2 * m * p;
    default:
        return m + p - m * p;
    }
}

namespace {
// Null when no genome is found for the animal, which callers must test before using the section.
const CGenome* GenesSectionOf(const CGenomeSet& set, const CGeneticsRecords& records, int entry)
{
    const CGenome* s = set.FindGenomeFor(records, entry);
    return s ? s->ResolveGenesSection() : nullptr;
}

// Creates the calculator for a section on first use. An existing one keeps the records it was made
// with, so a map must not be reused for other records. The reference stays valid while the map
// holds the calculator.
CGeneProbabilityCalculator&
CalculatorFor(const CGeneticsRecords& records, const CGenome& section,
              std::map<const CGenome*, std::unique_ptr<CGeneProbabilityCalculator>>& calculators)
{
    auto& slot = calculators[&section];
    if (!slot)
        slot = std::make_unique<CGeneProbabilityCalculator>(records, section);
    return *slot;
}
}  // namespace

// Whatever cannot be resolved gives 0, which a caller cannot tell from a real probability of 0. A
// given allele name takes precedence and geneName is then not read; kind has no effect on a
// polygene.
double GeneInheritanceProbability(const CGeneticsRecords& records, int sex, int individual, int mother, int father,
                                  int generations, LPCTSTR geneName, LPCTSTR alleleName, int kind,
                                  std::map<const CGenome*, std::unique_ptr<CGeneProbabilityCalculator>>* calculators)
{
    const CGenomeSet* set = GetCurrentGeneConfiguration();
    if (!set)
        return 0;
    const CGenome* sections[3] = {nullptr, nullptr, nullptr};  // mother, father, individual
    const int entries[3] = {mother, father, individual};
    const CGenome* section = nullptr;
    // The known animals must share one section, because gene and allele numbers are looked up in
    // it and used for all of them. Unknown animals are passed over, but with all three unknown
    // there is no section and the result is 0.
    for (int i = 0; i < 3; ++i) {
        if (!IsEntryNo(entries[i]))
            continue;
        sections[i] = GenesSectionOf(*set, records, entries[i]);
        if (!sections[i] || (section && section != sections[i]))
            return 0;
        if (!section)
            section = sections[i];
    }
    if (!section)
        return 0;
    int gene = 0, allele = 0;
    if (alleleName && *alleleName) {
        CString e;
        // From here on a positive allele means an allele probability and 0 a polygene value.
        // Polygene symbols are turned away here, ordinary genes without an allele name below.
        allele = section->LookupSymbol(alleleName, 0, e);
        const CGene* g = allele > 0 ? section->GetGeneOfSymbol(allele) : nullptr;
        if (!g || g->isPolygenic)
            return 0;
        gene = g->index;
    } else {
        gene = section->FindGeneIndex(geneName);
        if (!gene || !section->GetGene(gene)->isPolygenic)
            return 0;
    }
    // The recursion passes a definite sex, so it goes one level deep. Results of 0.6 for a female
    // and 0.2 for a male give 0.4.
    if (sex != SEX_FEMALE && sex != SEX_MALE)
        return (GeneInheritanceProbability(records, SEX_FEMALE, individual, mother, father, generations, geneName,
                                           alleleName, kind, calculators) +
                GeneInheritanceProbability(records, SEX_MALE, individual, mother, father, generations, geneName,
                                           alleleName, kind, calculators)) /
               2;
    // Without a map from the caller, the worked-out ancestors last for this call only.
    std::map<const CGenome*, std::unique_ptr<CGeneProbabilityCalculator>> local;
    CGeneProbabilityCalculator& calc = CalculatorFor(records, *section, calculators ? *calculators : local);
    const CAllelePairList* own = IsEntryNo(individual) ? calc.GetGenotype(individual, sex) : nullptr;
    generations = ClampGenerations(generations);
    if (!allele) {
        // The animal's own recorded value comes before an estimate from its parents.
        if (const CAllelePair* pair = own ? own->FindPair(gene) : nullptr; pair && pair->IsPolygene())
            return pair->GetMidValue();
        return (calc.GetExpectedPolygeneValue(mother, gene, generations - 1) +
                calc.GetExpectedPolygeneValue(father, gene, generations - 1)) /
               2;
    }
    double m = 0, p = 0;
    calc.GetAlleleChances(sex, individual, own, mother, father, gene, allele, generations, m, p);
    return CombineAlleleChances(m, p, kind);
}

// --- The report -----------------------------------------------------------------------------------

namespace {
struct ReportEntry {
    int gene;
    int allele;  // 0 for a polygene
};

CString PadRight(CString text, int width)
{
    while (text.GetLength() < width)
        text += ' ';
    return text;
}
}  // namespace

// Finds the genes section, collects the entries to report, splits them into parts by sex and
// writes the text. Errors come back as text in place of the report, and the first one found ends
// the work.
CString FormatGeneInheritanceProbabilities(const CGeneticsRecords& records, int sex, int individual, int mother,
                                           int father, int generations, LPCTSTR genes, LPCTSTR alleleNames,
                                           int geneKinds, int views)
{
    CString error = GetGeneticsUnavailableText();
    if (!error.IsEmpty())
        return error;
    // Relies on the check above: the configuration is dereferenced without a null test.
    const CGenomeSet& set = *GetCurrentGeneConfiguration();
    const CGenome* section = nullptr;
    struct Who {
        int entry;
        const char* role;
    } const who[3] = {{individual, nullptr}, {mother, "~mother~"}, {father, "~father~"}};
    // Follows the order of who: 0 individual, 1 mother, 2 father. GeneInheritanceProbability puts
    // the individual last instead.
    const CGenome* found[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        if (!IsEntryNo(who[i].entry))
            continue;
        found[i] = GenesSectionOf(set, records, who[i].entry);
        if (!found[i]) {
            const CString name = records.GetEntName(who[i].entry);
            error.Format("unable to determine gene rules for %s, %s", who[i].role ? ExpandTerms(who[i].role) : name,
                         name);
            return error;
        }
    }
    if (found[1] && found[2] && found[1] != found[2]) {
        error.Format("%s and %s use different gene rules", ExpandTerms("~mother~"), ExpandTerms("~father~"));
        return error;
    }
    // A known parent decides the section; the individual's own is used only when both parents are
    // unknown.
    section = found[1] ? found[1] : (found[2] ? found[2] : found[0]);
    if (!section) {
        if (!IsEntryNo(individual)) {
            error.Format("unable to determine gene rules as neither %s nor %s is known", ExpandTerms("~mother~"),
                         ExpandTerms("~father~"));
            return error;
        }
        return "unable to determine gene rules";
    }
    if (found[0] && found[0] != section) {
        error.Format("%s and %s use different gene rules", ExpandTerms("~mother~"), ExpandTerms("~father~"));
        return error;
    }

    // The genes and alleles to report.
    std::vector<ReportEntry> entries;
    if (geneKinds == 0) {
        CStringArray names;
        SplitString(alleleNames, names, ' ', 0, 0, '(', ')');
        for (int i = 0; i < names.GetSize(); ++i) {
            const int code = section->LookupSymbol(names[i], 0, error);
            if (code < 0)
                return error;
            const CGene* g = section->GetGeneOfSymbol(code);
            if (!g || g->isPolygenic) {
                error.Format("allele %s is a polygenic range symbol", names[i]);
                return error;
            }
            entries.push_back({g->index, code});
        }
    } else {
        std::vector<int> selected;
        int category = 0;
        CString genesText(genes ? genes : "");
        genesText.Trim();
        // Only a single digit from 1 to 7 is read as a category, so 3 selects one while 03 is
        // looked up as a gene name.
        if (StrToInt(genesText, category) && category >= 1 && category <= 7 && genesText.GetLength() == 1) {
            // Gene indexes start at 1, which leaves 0 for FindGeneIndex to mean an unknown name.
            for (int g = 1; g <= section->GetGeneCount(); ++g)
                if (category == 1 || section->GetGene(g)->category == GetGenotypeCategoryField(category))
                    selected.push_back(g);
        } else {
            CStringArray names;
            SplitString(genesText, names, ' ', 0, 0, '(', ')');
            for (int i = 0; i < names.GetSize(); ++i) {
                const int g = section->FindGeneIndex(names[i]);
                if (!g) {
                    error.Format("unknown gene '%s'", names[i]);
                    return error;
                }
                selected.push_back(g);
            }
        }
        // An ordinary gene yields one entry per allele symbol, a polygene a single entry with
        // allele 0. Kinds 3 and 4 pass both tests and keep everything. A gene named twice is
        // entered twice.
        for (int g : selected) {
            const CGene& gene = *section->GetGene(g);
            if ((gene.isPolygenic && geneKinds == 1) || (!gene.isPolygenic && geneKinds == 2))
                continue;
            if (gene.isPolygenic)
                entries.push_back({g, 0});
            else
                for (int code : gene.symbols)
                    entries.push_back({g, code});
        }
    }
    if (entries.empty())
        return "no applicable genes found";

    std::map<const CGenome*, std::unique_ptr<CGeneProbabilityCalculator>> calculators;
    // One calculator can serve the female and male parts because its genotypes and allele chances
    // are stored by sex.
    CGeneProbabilityCalculator& calc = CalculatorFor(records, *section, calculators);
    generations = ClampGenerations(generations);

    struct Part {
        int sex;
        int content;  // 0 everything, 1 polygenes and autosomal genes, 2 sex-linked genes
        const char* heading;
    };
    std::vector<Part> parts;
    bool anySexLinked = false;
    // Polygenes, with allele 0, do not count here: they are reported once for both sexes.
    for (const ReportEntry& e : entries)
        anySexLinked = anySexLinked || (e.allele && section->GetGene(e.gene)->sexLinkage != 0);
    // A definite sex needs one part without a heading. So does a selection without sex-linked
    // alleles, where the female stands for both sexes. Otherwise the shared genes are printed once
    // and the sex-linked ones once for each sex.
    if (sex == SEX_FEMALE || sex == SEX_MALE)
        parts.push_back({sex, 0, nullptr});
    else if (!anySexLinked)
        parts.push_back({SEX_FEMALE, 0, nullptr});
    else {
        parts.push_back({SEX_FEMALE, 1, "~all~ ~children~:\n"});
        parts.push_back({SEX_FEMALE, 2, "~female~ ~children~:\n"});
        parts.push_back({SEX_MALE, 2, "~male~ ~children~:\n"});
    }
    CString text;
    // Kept across the parts, so a gene's symbols and frequencies are printed with its first allele
    // and not again. In the male part a sex-linked gene therefore shows only its probabilities.
    std::vector<int> headed;
    for (const Part& part : parts) {
        const CString indent = part.heading ? "  " : "";
        // Expanded before upper-casing, so that the final wording is raised and not the term
        // between the tildes, which has to be looked up.
        if (part.heading)
            text += ToUpperText(ExpandTerms(part.heading));
        const CAllelePairList* own = IsEntryNo(individual) ? calc.GetGenotype(individual, part.sex) : nullptr;
        for (const ReportEntry& e : entries) {
            const CGene& gene = *section->GetGene(e.gene);
            const bool sexLinked = !gene.isPolygenic && gene.sexLinkage != 0;
            if ((part.content == 1 && sexLinked) || (part.content == 2 && !sexLinked))
                continue;
            const CString& name = section->GetGeneName(e.gene);
            const CString& description = section->GetGeneDescription(e.gene);
            CString line;
            if (!e.allele) {
                line.Format("\n%s~Polygene~ %s - ", indent, name);
                text += line;
                if (!description.IsEmpty()) {
                    line.Format("%s - ", description);
                    text += line;
                }
                line.Format(" (~default~ %s):\n", DoubleToStr(gene.GetDefaultValue(), 0));
                text += line;
                double estimate;
                const CAllelePair* pair = own ? own->FindPair(e.gene) : nullptr;
                // The same rule as in GeneInheritanceProbability; change both together or the
                // report and the analysis will disagree.
                if (pair && pair->IsPolygene())
                    estimate = pair->GetMidValue();
                else
                    estimate = (calc.GetExpectedPolygeneValue(mother, e.gene, generations - 1) +
                                calc.GetExpectedPolygeneValue(father, e.gene, generations - 1)) /
                               2;
                line.Format("%s%s ~estimate~ ~of~ %s\n", indent, PadRight(DoubleToStr(estimate, 0), 7), name);
                text += line;
                continue;
            }
            if (std::find(headed.begin(), headed.end(), e.gene) == headed.end()) {
                headed.push_back(e.gene);
                line.Format("\n%s~Gene~ %s", indent, name);
                text += line;
                if (!description.IsEmpty())
                    text += " - " + description;
                text += "\n" + indent + "(";
                for (size_t k = 0; k < gene.symbols.size(); ++k) {
                    if (k)
                        text += ", ";
                    text += section->GetSymbolText(gene.symbols[k], TRUE);
                    const CString d = section->GetSymbolDescription(gene.symbols[k]);
                    if (!d.IsEmpty())
                        text += "- " + d;
                }
                line.Format(")\n%s~Assumed~ ~background~ ~allele~ ~frequencies~:", indent);
                text += line + " " + gene.FormatBackgroundDistribution(*section) + "\n";
            }
            double m = 0, p = 0;
            // This one pair of chances serves all the views printed below.
            calc.GetAlleleChances(part.sex, individual, own, mother, father, e.gene, e.allele, generations, m, p);
            const double frequency = section->GetAlleleFrequency(e.allele);
            const CString alleleName = section->GetSymbolText(e.allele, TRUE);
            const char* formats[3] = {"%s%s ~probability~ ~of~ %s ~present~\n",
                                      "%s%s ~probability~ ~of~ %s ~homozygous~\n",
                                      "%s%s ~probability~ ~of~ %s ~heterozygous~\n"};
            // views 1 to 3 are compared with the GP_ values and kind - 1 picks the format, so
            // those constants must stay 1, 2 and 3 in this order.
            for (int kind = GP_PRESENT; kind <= GP_HETEROZYGOUS; ++kind) {
                if (views != 4 && views != kind)
                    continue;
                const double value = CombineAlleleChances(m, p, kind);
                // A line is dropped only when both the result and the background frequency are
                // negligible. An allele that is common enough in the background is still listed at
                // 0, which shows that the genotypes rule it out.
                if (std::abs(value) <= GENETICS_MIN_PROBABILITY && std::abs(frequency) <= GENETICS_MIN_PROBABILITY)
                    continue;
                line.Format(formats[kind - 1], indent, FormatPercent(value, 2), alleleName);
                text += line;
            }
        }
    }
    return ExpandTerms(text);
}
