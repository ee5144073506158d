// Allele and genotype frequencies over chosen animals, for both sexes together, males and
// females, beside the frequencies of a Hardy-Weinberg equilibrium.
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {
// Every counter array keeps this many adjacent slots per item, and a sex code serves directly as
// the slot number.
constexpr int GROUPS = 3;  // 0 females, 1 males, 2 both sexes

CString Percent4(double fraction)
{
    return DoubleToStr(fraction * 100, -4) + "%";
}

// A pair's alleles in the gene's allele order, the unknown allele after the real ones and the
// absent one last, so that a pair written in either order counts under one class.
void OrderByGene(const CGene& gene, int& a, int& b)
{
    // Alleles the gene lists rank by position, so with symbols {7, 3} the pair (3, 7) has ranks 1
    // and 0 and is swapped to (7, 3). A code the gene does not list ranks after those it does, but
    // before the unknown and absent alleles.
    auto rank = [&](int code) {
        if (code == AlleleAbsent)
            return 0x20000;
        if (code == AlleleUnknown)
            return 0x10000;
        const auto it = std::find(gene.symbols.begin(), gene.symbols.end(), code);
        return it == gene.symbols.end() ? 0x8000 : static_cast<int>(it - gene.symbols.begin());
    };
    // Equal ranks are left alone, so two different codes that the gene does not list keep the
    // order they came in.
    if (rank(a) > rank(b))
        std::swap(a, b);
}

// Tallies filled by CountGenotypes and read by CFrequencyText. A genotype class is a small index
// given out by AddClass; genes and symbols use their own numbers as the index. The gene and allele
// arrays must be sized before counting starts, since the increments check no bounds.
struct Counts {
    // The pair (2, 5) has key 2 * 65536 + 5 = 131077. The order matters: (5, 2) is a different
    // key, so callers put pairs in gene order first.
    std::map<long long, int> classes;  // key: first * 65536 + second
    std::vector<std::pair<int, int>> classPairs;
    std::vector<unsigned> classCount;  // class * 3 + group
    std::vector<unsigned> geneSeen;    // gene * 3 + group
    std::vector<unsigned> unknownSeen;
    std::vector<unsigned> alleleSeen;  // symbol * 3 + group
    unsigned withGenotype[GROUPS] = {0, 0, 0};

    // The three groups of one item lie side by side: item 4 in group 2 is at 4 * 3 + 2 = 14.
    static size_t At(int n, int group) { return static_cast<size_t>(n) * GROUPS + static_cast<size_t>(group); }
    void AddClass(int a, int b)
    {
        const long long key = static_cast<long long>(a) * 65536 + b;
        // A repeated pair keeps its first index, so genes that share alleles, or a gene listed
        // twice, do not split a class.
        if (classes.count(key))
            return;
        // The index is taken before the pair is appended, so it equals the pair's position in
        // classPairs. The resize then adds three zero counters and leaves earlier ones as they
        // were.
        classes[key] = static_cast<int>(classPairs.size());
        classPairs.emplace_back(a, b);
        classCount.resize(classPairs.size() * GROUPS, 0);
    }
    // Gives -1 when the pair has no class, which also happens when its alleles are not in gene
    // order.
    int FindClass(int a, int b) const
    {
        auto it = classes.find(static_cast<long long>(a) * 65536 + b);
        return it == classes.end() ? -1 : it->second;
    }
};

// The genes analysed: those of the list, or else of the category, that are not polygenic, in
// the order of their names.
std::vector<int> ChooseGenes(const CGenome& genome, int category, const std::vector<int>& geneList)
{
    std::vector<int> genes;
    // A non-empty list overrides the category altogether. Numbers without a gene are dropped; a
    // gene listed twice stays twice and gets two sections in the text, though its counts are not
    // doubled.
    if (!geneList.empty()) {
        for (int g : geneList)
            if (genome.GetGene(g) && !genome.GetGene(g)->isPolygenic)
                genes.push_back(g);
    } else {
        // Genes are numbered from 1. Category 1 takes the genes of every category.
        for (int g = 1; g <= genome.GetGeneCount(); ++g) {
            const CGene& gene = *genome.GetGene(g);
            if (!gene.isPolygenic && (category == 1 || gene.category == GetGenotypeCategoryField(category)))
                genes.push_back(g);
        }
    }
    std::vector<std::pair<CString, int>> ordered;
    for (int g : genes) {
        CString key;
        // The number after the name makes each gene's key distinct, so genes of the same name
        // still sort in a fixed order. It compares as text: "#10" comes before "#2".
        key.Format("%s#%d", genome.GetGeneName(g), g);
        ordered.emplace_back(key, g);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return strcmp(a.first, b.first) < 0; });
    genes.clear();
    for (const auto& o : ordered)
        genes.push_back(o.second);
    return genes;
}

// The genotype classes of the genes: each pair of a gene's alleles in the gene's order, each
// allele with the unknown one, and for a sex-linked gene each allele alone.
void AddGenotypeClasses(const CGenome& genome, const std::vector<int>& genes, Counts& counts)
{
    for (int g : genes) {
        const CGene& gene = *genome.GetGene(g);
        // Starting e at d yields each unordered pair once, homozygotes included. Two alleles A and
        // B give AA, AB, A with unknown, BB and B with unknown: five classes, or seven when the
        // gene is sex-linked. The unknown or absent allele is always second, as OrderByGene places
        // it.
        for (size_t d = 0; d < gene.symbols.size(); ++d) {
            for (size_t e = d; e < gene.symbols.size(); ++e)
                counts.AddClass(gene.symbols[d], gene.symbols[e]);
            counts.AddClass(gene.symbols[d], AlleleUnknown);
        }
        if (gene.sexLinkage != 0)
            for (int a : gene.symbols)
                counts.AddClass(a, AlleleAbsent);
    }
}

// Counts the genes, alleles and genotype classes of the records' genotypes, in their sex's
// group and in both sexes'; false when the user cancelled.
bool CountGenotypes(const CGenome& genome, const CGeneticsRecords& records, const std::vector<int>& scope,
                    int sexRestriction, BOOL includeAssumed, const std::vector<int>& genes, Counts& counts,
                    CGeneticsProgress& progress)
{
    // Entries without a genotype add nothing to the counts, but still advance the progress. A
    // cancel leaves the counts partly filled, and the caller then discards them.
    for (int entry : scope) {
        if (progress.Step())
            return false;
        CAllelePairList genotype;
        int sex = SEX_UNKNOWN;
        if (genome.GetRecordGenotype(records, entry, sexRestriction, includeAssumed, genotype, &sex)) {
            // Each animal is counted twice, under its own sex and under both, so group 2 is the
            // sum of the other two. The sex indexes the arrays, so it must be 0 or 1 once a
            // genotype has been returned.
            const int groups[2] = {sex, 2};
            for (int group : groups)
                ++counts.withGenotype[group];
            for (int i = 0; i < genotype.GetCount(); ++i) {
                const CAllelePair& pair = genotype[i];
                // The gene list is tested before anything is counted, so genes outside the
                // analysis leave no trace in the totals.
                if (pair.IsPolygene() || std::find(genes.begin(), genes.end(), pair.gene) == genes.end())
                    continue;
                for (int group : groups)
                    ++counts.geneSeen[Counts::At(pair.gene, group)];
                // Alleles are counted per place in the pair, not per animal: a homozygote adds two
                // to its allele. The limit on the symbol number keeps the index inside alleleSeen.
                for (int code : pair.allele) {
                    for (int group : groups) {
                        if (code == AlleleUnknown)
                            ++counts.unknownSeen[Counts::At(pair.gene, group)];
                        else if (IsRealAllele(code) && code <= genome.GetSymbolCount())
                            ++counts.alleleSeen[Counts::At(code, group)];
                    }
                }
                // Copies are ordered, so the genotype's own pair is not changed.
                int a = pair.allele[0], b = pair.allele[1];
                OrderByGene(*genome.GetGene(pair.gene), a, b);
                // A pair with no class, such as two unknown alleles, is still in geneSeen. The
                // observed genotype shares of a gene can therefore add up to less than 100%.
                const int c = counts.FindClass(a, b);
                if (c >= 0)
                    for (int group : groups)
                        ++counts.classCount[Counts::At(c, group)];
            }
        }
        records.TrimResidentEnts();
    }
    return true;
}

// The wording for one group: heading goes into the statistics lines, noun into the "not seen"
// lines. The ~marked~ words stay as they are until ExpandTerms runs over the finished text.
struct SGroupText {
    int group;
    const char* heading;
    const char* noun;
};

// The analysis's text from the counts: the sample, then gene by gene each group's statistics.
class CFrequencyText {
public:
    CFrequencyText(const CGenome& genome, const Counts& counts) : m_genome(genome), m_counts(counts) {}

    void AppendSample(unsigned R, int sexRestriction);
    void AppendGene(int g);
    const CString& GetText() const { return m_text; }

private:
    // False when the gene is not seen in either sex, so that no group follows.
    bool AppendGroup(int g, const SGroupText& gt);
    // The allele frequencies ignoring the unknown allele (kept for the theoretical genotypes)
    // and, with unknown alleles, including it.
    void AppendAlleleFrequencies(const CGene& gene, const SGroupText& gt, unsigned known, unsigned unknown,
                                 std::map<int, double>& frequency);
    // The observed genotypes (no frequencies) or the theoretical ones of a Hardy-Weinberg
    // equilibrium.
    void AppendGenotypes(int g, int group, unsigned S, const std::map<int, double>* pFrequency);
    // A null pFrequency selects the observed count; otherwise the line is worked out from the
    // allele frequencies.
    void AppendGenotypeLine(int g, int group, int a, int b, unsigned S, const std::map<int, double>* pFrequency);

    // Both are references, so the genome and the counts must outlive this object.
    const CGenome& m_genome;
    const Counts& m_counts;
    CString m_text;
};

void CFrequencyText::AppendSample(unsigned R, int sexRestriction)
{
    // R is the number of animals chosen and G those with a genotype. G must not be zero because
    // the shares by sex divide by it; the caller returns before this point when it is.
    const unsigned G = m_counts.withGenotype[2];
    CString line;
    line.Format("%d %s in sample", R,
                sexRestriction == 0 ? "~females~" : (sexRestriction == 1 ? "~males~" : "~animals~"));
    m_text += line;
    if (G < R) {
        line.Format(", of which %d have ~genotypes~ (%s)", G, Percent4(static_cast<double>(G) / R));
        m_text += line;
    }
    m_text += "\n";
    // The split by sex is given only when the analysis is not restricted to one sex.
    if (sexRestriction == 2) {
        line.Format("%d of which are ~females~ (%s)\n%d of which are ~males~ (%s)\n", m_counts.withGenotype[0],
                    Percent4(static_cast<double>(m_counts.withGenotype[0]) / G), m_counts.withGenotype[1],
                    Percent4(static_cast<double>(m_counts.withGenotype[1]) / G));
        m_text += line;
    }
}

void CFrequencyText::AppendGene(int g)
{
    m_text += "\nGENE " + m_genome.GetGeneName(g) + ":\n";
    if (!m_genome.GetGeneDescription(g).IsEmpty())
        m_text += " - " + m_genome.GetGeneDescription(g);
    // Both sexes come first because that group decides whether the others follow: zero there means
    // zero in each sex, and one "not seen" line is enough.
    const SGroupText order[] = {{2, "~animals~ of both sexes combined", "~animals~ of either sex"},
                                {1, "~males~", "~males~"},
                                {0, "~females~", "~females~"}};
    for (const SGroupText& gt : order)
        if (!AppendGroup(g, gt))
            break;
}

bool CFrequencyText::AppendGroup(int g, const SGroupText& gt)
{
    const CGene& gene = *m_genome.GetGene(g);
    const size_t gi = Counts::At(g, gt.group);
    const unsigned S = m_counts.geneSeen[gi];
    CString line;
    if (gt.group == 2 && S == 0) {
        line.Format("- this gene is not seen in %s\n", gt.noun);
        m_text += line;
        return false;
    }
    line.Format("\nStatistics for %s:\n", gt.heading);
    m_text += line;
    // Reached only for a single sex. Returning true lets the remaining sex still be reported.
    if (S == 0) {
        line.Format("- this gene is not seen in %s\n", gt.noun);
        m_text += line;
        return true;
    }
    // The share is of animals with a genotype in the same group. S is above zero here, so that
    // divisor is too.
    line.Format("- gene %s is seen in %d %s (%s of those with ~genotypes~)\n", m_genome.GetGeneName(g), S, gt.heading,
                Percent4(static_cast<double>(S) / m_counts.withGenotype[gt.group]));
    m_text += line;
    // Sums allele places rather than animals, so it can exceed S.
    unsigned known = 0;
    for (int a : gene.symbols)
        known += m_counts.alleleSeen[Counts::At(a, gt.group)];
    const unsigned unknown = m_counts.unknownSeen[gi];
    // When only unknown alleles were recorded, known is zero and would be the divisor of the first
    // listing, so the group ends here.
    if (gene.symbols.empty() || known == 0) {
        m_text += "- not seen\n";
        return true;
    }
    std::map<int, double> frequency;  // ignoring the unknown allele
    AppendAlleleFrequencies(gene, gt, known, unknown, frequency);
    line.Format("- observed ~genotype~ frequencies amongst %s:\n", gt.heading);
    m_text += line;
    AppendGenotypes(g, gt.group, S, nullptr);
    // The theoretical frequencies are given for the combined group only, from its own allele
    // frequencies.
    if (gt.group == 2) {
        m_text += "- theoretical ~genotype~ frequencies if a Hardy-Weinberg equilibrium were to exist:\n";
        AppendGenotypes(g, gt.group, S, &frequency);
    }
    return true;
}

void CFrequencyText::AppendAlleleFrequencies(const CGene& gene, const SGroupText& gt, unsigned known, unsigned unknown,
                                             std::map<int, double>& frequency)
{
    CString line;
    // The second listing appears only when there are unknown alleles. For an allele seen 6 times
    // among 8 known and 2 unknown, the first gives 6/8 = 0.75 and the second 6/10 = 0.6.
    for (int listing = 0; listing < (unknown > 0 ? 2 : 1); ++listing) {
        const unsigned divisor = listing == 0 ? known : known + unknown;
        line.Format("- allele frequencies amongst %s", gt.heading);
        m_text += line;
        if (unknown > 0)
            m_text +=
                listing == 0 ? ", ignoring '?/-' - the 'unknown' allele" : ", including '?/-' - the 'unknown' allele";
        m_text += ":\n";
        for (int a : gene.symbols) {
            const unsigned c = m_counts.alleleSeen[Counts::At(a, gt.group)];
            const double f = static_cast<double>(c) / divisor;
            // Only the first listing is kept, so the stored frequencies add up to 1 over the
            // gene's alleles.
            if (listing == 0)
                frequency[a] = f;
            CString symbol = m_genome.GetSymbolText(a, TRUE);
            if (!m_genome.GetSymbolDescription(a).IsEmpty())
                symbol += " - " + m_genome.GetSymbolDescription(a);
            line.Format("   %s: %d/%d = %s\n", symbol, c, divisor, Percent4(f));
            m_text += line;
        }
        if (listing == 1) {
            line.Format("   ? - Don't know: %d/%d = %s\n", unknown, divisor,
                        Percent4(static_cast<double>(unknown) / divisor));
            m_text += line;
        }
    }
}

void CFrequencyText::AppendGenotypes(int g, int group, unsigned S, const std::map<int, double>* pFrequency)
{
    const CGene& gene = *m_genome.GetGene(g);
    // Walks the pairs in the same order as AddGenotypeClasses, so each observed line finds its
    // class. The two must be changed together.
    for (size_t d = 0; d < gene.symbols.size(); ++d) {
        for (size_t e = d; e < gene.symbols.size(); ++e)
            AppendGenotypeLine(g, group, gene.symbols[d], gene.symbols[e], S, pFrequency);
        // Pairs with the unknown allele have no theoretical line, since the frequencies passed in
        // leave that allele out.
        if (!pFrequency)
            AppendGenotypeLine(g, group, gene.symbols[d], AlleleUnknown, S, pFrequency);
    }
    if (gene.sexLinkage != 0)
        for (int a : gene.symbols)
            AppendGenotypeLine(g, group, a, AlleleAbsent, S, pFrequency);
}

// A genotype's line: observed (of S), or theoretical from the allele frequencies. A genotype
// of one sex is marked in the group of both and left out of the other sex's.
void CFrequencyText::AppendGenotypeLine(int g, int group, int a, int b, unsigned S,
                                        const std::map<int, double>* pFrequency)
{
    // The pair is built only to get its text and description from the genome; the counts are
    // looked up by a and b.
    CAllelePair pair;
    pair.gene = g;
    pair.allele[0] = a;
    pair.allele[1] = b;
    pair.flags = PAIR_SET;
    CString l = "   " + pair.ToText(m_genome, 0);
    CString description;
    int dsex = SEX_UNKNOWN;
    m_genome.FindGenotypeDescription(pair, description, dsex);
    if (!description.IsEmpty())
        l += " - " + description;
    // A description tied to one sex decides this. The line is still held in l, so returning here
    // adds nothing to the text.
    if (dsex == 0 || dsex == 1) {
        if (group == 2)
            l += dsex == 0 ? " (~females~)" : " (~males~)";
        else if (dsex != group)
            return;
    }
    CString tail;
    if (!pFrequency) {
        // Genotypes nobody has are left out of the observed list, while the theoretical list
        // prints them even at zero.
        const int c = m_counts.FindClass(a, b);
        const unsigned n = c < 0 ? 0 : m_counts.classCount[Counts::At(c, group)];
        if (n == 0)
            return;
        tail.Format(": %d/%d = %s", n, S, Percent4(static_cast<double>(n) / S));
    } else {
        auto frequency = [&](int allele) {
            const auto it = pFrequency->find(allele);
            return it == pFrequency->end() ? 0.0 : it->second;
        };
        const double p = frequency(a);
        // With p = 0.75 and q = 0.25 the pairs give 0.5625, 2 * 0.75 * 0.25 = 0.375 and 0.0625,
        // which add up to 1. The factor 2 covers the two ways of inheriting a mixed pair. An
        // allele standing alone takes its plain frequency.
        const double value = b == AlleleAbsent ? p : (a == b ? p * p : 2 * p * frequency(b));
        tail.Format(": %s", Percent4(value));
    }
    m_text += l + tail + "\n";
}

}  // namespace

// Returns either the finished analysis or a short message in its place; the caller gets both as
// plain text.
CString CGenome::AnalyseGeneFrequencies(const CGeneticsRecords& records, const std::vector<int>& scope,
                                        int sexRestriction, BOOL includeAssumed, int category,
                                        const std::vector<int>& geneList) const
{
    const CString unavailable = GetGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    const std::vector<int> genes = ChooseGenes(*this, category, geneList);
    if (genes.empty())
        return "No genes available in selected category";
    Counts counts;
    AddGenotypeClasses(*this, genes, counts);
    if (counts.classPairs.empty())
        return "No alleles identified for analysis";
    // One more than the number of genes and symbols, as both are indexed by their numbers from 1.
    // The class counters need no sizing here because AddClass grows them.
    counts.geneSeen.assign((static_cast<size_t>(GetGeneCount()) + 1) * GROUPS, 0);
    counts.unknownSeen.assign(counts.geneSeen.size(), 0);
    counts.alleleSeen.assign((static_cast<size_t>(GetSymbolCount()) + 1) * GROUPS, 0);
    CGeneticsProgress progress(static_cast<int>(scope.size()), "Analysing Data...");
    if (scope.empty())
        return "No data to analyse";
    if (!CountGenotypes(*this, records, scope, sexRestriction, includeAssumed, genes, counts, progress))
        return "Cancelled\n";
    // Also guards the divisions by the number of animals with genotypes in AppendSample.
    if (counts.withGenotype[2] == 0)
        return "No data to analyse";
    CFrequencyText text(*this, counts);
    text.AppendSample(static_cast<unsigned>(scope.size()), sexRestriction);
    for (int g : genes)
        text.AppendGene(g);
    // Terms are expanded once over the whole text, after all the pieces have been joined.
    return ExpandTerms(text.GetText());
}
