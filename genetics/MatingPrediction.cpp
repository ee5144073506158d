// Mating prediction. The groups of genes that are inherited together (the sex chromosome pair,
// each autosomal linkage chain) are independent, so each group's outcomes are enumerated and
// merged on their own and the litter is their product. A group whose four parental alleles
// agree collapses to one outcome, and the size of the product is known before it is built:
// a mating that would list too many genotypes gets a message instead of a hang.
#include "genetics/MatingPrediction.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "fields/EntryNo.h"

#include "genetics/AnimalGenotype.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

CString FormatPercent(double fraction, int decimals)
{
    CString text = DoubleToStr(fraction * 100, -decimals) + "%";
    while (text.GetLength() < 7)
        text += ' ';
    return text;
}

// A sex other than male or female, such as SEX_UNKNOWN for a line that stands for both, leaves the
// text as it is. PredictMating later strips these same suffixes to join male and female entries.
CString AppendSexSuffix(const CString& text, int sex)
{
    if (sex == SEX_MALE)
        return text + GetMaleSexSuffix();
    if (sex == SEX_FEMALE)
        return text + GetFemaleSexSuffix();
    return text;
}

// --- Offspring -------------------------------------------------------------------------------

CString CPotentialOffspringGenotype::GetCarriedTraits() const
{
    return carriedTraits.IsEmpty() ? ExpandTerms("~None~") : carriedTraits;
}

CAllelePairList CPotentialOffspringGenotype::GetMergedGenotype() const
{
    CAllelePairList merged(alleles);
    merged.Merge(polygenes);
    merged.Sort();
    return merged;
}

CString CPotentialOffspringGenotype::GetGenotypeText(const std::vector<int>& defaultableGenes) const
{
    CAllelePairList merged = GetMergedGenotype();
    // Taken before the assumed alleles are removed, so that an empty text can be told apart below:
    // the default text when there were pairs and all went without saying, the unknown text when
    // there were none.
    const bool any = !merged.IsEmpty();
    if (phenotypeSection)
        phenotypeSection->RemoveAssumedAlleles(merged, sex, nullptr, &defaultableGenes);
    CString text = section ? merged.ToText(*section, 0) : CString();
    if (text.IsEmpty())
        text = ExpandTerms(any ? "[~Default~]" : "~Unknown~ ~genotype~");
    return text;
}

// --- Litter ------------------------------------------------------------------------------------

void CPotentialLitter::Clear()
{
    genotypes.clear();
    for (auto& row : phenotypes)
        row.clear();
    section = nullptr;
    sectionsDiffer = FALSE;
}

// Works in three passes: find the genes whose assumed pairs may be left out, join offspring whose
// text comes out equal, then format the sums. Joining has to follow the first pass, since leaving
// genes out can make two genotypes read the same. A cleared litter has no section and gives no
// lines.
void CPotentialLitter::MakeGenotypeLines(CStringArray& lines, bool withPhenotype) const
{
    lines.RemoveAll();
    if (!section)
        return;
    // Genes whose pair is the same in every offspring, and genes whose every pair equals the
    // assumed pair for the offspring's sex: their assumed pairs go without saying.
    std::vector<int> defaultable;
    std::vector<CAllelePairList> merged;
    merged.reserve(genotypes.size());
    for (const auto& g : genotypes)
        merged.push_back(g->GetMergedGenotype());
    for (int gene = 1; gene <= section->GetGeneCount(); ++gene) {
        bool same = !genotypes.empty();
        CAllelePair first;
        bool haveFirst = false;
        bool assumedEverywhere = !genotypes.empty();
        for (size_t gi = 0; gi < genotypes.size(); ++gi) {
            const auto& g = genotypes[gi];
            const CAllelePair* p = merged[gi].FindPair(gene);
            if (!p) {
                same = false;
            } else if (!haveFirst) {
                first = *p;
                haveFirst = true;
            } else if (!p->IsEqual(first)) {
                same = false;
            }
            const CGenome* rules = g->phenotypeSection ? g->phenotypeSection : section;
            CAllelePair assumed;
            // The assumption for the offspring's own sex comes first, and the one for unknown sex
            // only fills in. With neither, the gene cannot count as assumed.
            if (!rules->FindAssumedAllelePair(gene, g->sex, assumed) &&
                !rules->FindAssumedAllelePair(gene, SEX_UNKNOWN, assumed)) {
                assumedEverywhere = false;
            } else if (const CAllelePair* a = g->alleles.FindPair(gene); a && !a->IsEqual(assumed)) {
                // Only a recorded pair that differs speaks against the assumption; an offspring
                // without the gene leaves the flag as it is.
                assumedEverywhere = false;
            }
        }
        if (same || assumedEverywhere)
            defaultable.push_back(gene);
    }
    struct Line {
        CString entry;
        CString sectionName;
        double probability;
        int sex;
    };
    std::vector<Line> out;
    std::unordered_map<std::string, size_t> byText;
    const CGenomeSet* set = section->GetOwner();
    const bool nameSections = set && set->CountRulesSections() > 1;
    for (const auto& g : genotypes) {
        CString entry = g->GetGenotypeText(defaultable);
        if (withPhenotype) {
            entry += " - ";
            if (g->phenotypeWithCarried.IsEmpty()) {
                entry += ExpandTerms("~Unknown~ ~phenotype~");
            } else {
                entry += g->phenotypeWithCarried;
                if (nameSections)
                    entry += " (" + g->phenotypeSectionName + ")";
            }
        }
        // The section name is part of the key, so equal texts from different sections stay
        // separate lines. The newline keeps the two parts from running together.
        const std::string key = std::string(entry.View()) + '\n' + std::string(g->phenotypeSectionName.View());
        const auto it = byText.find(key);
        if (it != byText.end()) {
            Line& l = out[it->second];
            // Two offspring of 0.125 with the same text give one line of 0.25. If one is male and
            // the other female, the line loses its sex and with it the suffix.
            l.probability += g->probability;
            if (l.sex != g->sex)
                l.sex = SEX_UNKNOWN;
        } else {
            // out.size() is the index the new line is about to get, so this has to come before the
            // push_back.
            byText.emplace(key, out.size());
            out.push_back({entry, g->phenotypeSectionName, g->probability, g->sex});
        }
    }
    for (const Line& l : out) {
        CString line = FormatPercent(l.probability, 2) + " " + l.entry;
        if (sectionsDiffer)
            line += " [" + l.sectionName + "]";
        lines.Add(AppendSexSuffix(line, l.sex));
    }
}

void CPotentialLitter::GetGenotypeLines(CStringArray& lines) const
{
    MakeGenotypeLines(lines, true);
}

void CPotentialLitter::GetBareGenotypeLines(CStringArray& lines) const
{
    MakeGenotypeLines(lines, false);
}

void CPotentialLitter::GetPhenotypeLines(int row, CStringArray& lines) const
{
    lines.RemoveAll();
    // Rows are numbered as PredictMating fills them: 0 the phenotype, 1 the phenotype with carried
    // traits, 2 the carried traits alone. Another number gives an empty list.
    if (row < 0 || row > 2)
        return;
    for (const auto& p : phenotypes[row])
        lines.Add(FormatPercent(p->probability, 2) + " " + p->text);
}

CString CPotentialLitter::GetResultText(int kind, int separator) const
{
    CStringArray lines;
    switch (kind) {
    case 1:
        GetGenotypeLines(lines);
        break;
    case 3:
        GetPhenotypeLines(1, lines);
        break;
    case 4:
        GetBareGenotypeLines(lines);
        break;
    case 5:
        GetPhenotypeLines(2, lines);
        break;
    // A kind without a case of its own, such as 2, gives the plain phenotypes.
    default:
        GetPhenotypeLines(0, lines);
        break;
    }
    return JoinStrings(lines, separator == 1 ? "\n" : (separator == 3 ? "; " : ", "));
}

// --- Prediction --------------------------------------------------------------------------------------

namespace {
// One outcome of one group: the offspring's alleles of the group's genes (two per gene, in
// the order of the group's gene list) and, for the sex group, the offspring's sex.
struct Outcome {
    // For the gene at position k of Group::genes, entry 2k came from the mother and 2k + 1 from
    // the father.
    std::vector<int> alleles;
    int sex = SEX_UNKNOWN;
    double probability = 0;
};

struct Group {
    // Must be complete before the first outcome is added, since its order is the layout of every
    // Outcome::alleles in the group. Holds positive gene numbers, without the signs of the
    // patterns.
    std::vector<int> genes;
    std::vector<Outcome> outcomes;
};

// Enumerates the outcomes of one group at a time from a table of both parents' alleles. Each
// builder fills the gene list, runs through the parental homologues and patterns, lets Pass write
// each parent's share and Add join equal outcomes. It keeps a reference to the section, which must
// outlive it.
class CPredictor {
public:
    CPredictor(const CGenome& section, const CAllelePairList& mother, const CAllelePairList& father)
        : m_section(section), m_n(section.GetGeneCount())
    {
        // Parent 0 is the mother and 1 the father, and the same number serves as the sex in
        // HasAlleleSlot. Slots the parent has start as AlleleUnknown and the others as
        // AlleleAbsent, so an unrecorded gene is passed on as unknown. Genes are numbered from 1,
        // hence the extra entry.
        for (int p = 0; p < 2; ++p) {
            const CAllelePairList& genotype = p == 0 ? mother : father;
            for (int slot = 0; slot < 2; ++slot) {
                m_parent[p][slot].assign(static_cast<size_t>(m_n) + 1, AlleleAbsent);
                for (int g = 1; g <= m_n; ++g)
                    if (!section.GetGene(g)->isPolygenic && section.HasAlleleSlot(g, p, slot))
                        m_parent[p][slot][static_cast<size_t>(g)] = AlleleUnknown;
            }
            for (int i = 0; i < genotype.GetCount(); ++i) {
                const CAllelePair& pair = genotype[i];
                const CGene* g = section.GetGene(pair.gene);
                if (!g || g->isPolygenic || pair.IsPolygene())
                    continue;
                m_parent[p][0][static_cast<size_t>(pair.gene)] = pair.allele[0];
                m_parent[p][1][static_cast<size_t>(pair.gene)] = pair.allele[1];
            }
        }
    }

    int Parent(int parent, int homologue, int gene) const
    {
        return m_parent[parent][homologue][static_cast<size_t>(gene)];
    }

    // Outcomes of the sex chromosome pair (chains 0 and 1).
    CString BuildSexGroup(Group& group) const
    {
        const auto& mp = m_section.GetChromosomePatterns(0);
        const auto& fp = m_section.GetChromosomePatterns(1);
        for (int c = 0; c < 2; ++c)
            for (int g : mp[static_cast<size_t>(c)][0].genes)
                group.genes.push_back(std::abs(g));
        const bool xy = m_section.GetSexSystem() == 1;
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                // The homogametic parent passes chain 0 from either homologue. With sex system 1
                // the father's homologue 0 is chain 0 and his homologue 1 is chain 1; otherwise
                // the mother's homologue 0 is chain 1 and her homologue 1 is chain 0. Two of the
                // four cases give equal chains and so the homogametic sex, the other two the
                // heterogametic sex.
                const int motherChain = xy ? 0 : (j == 0 ? 1 : 0);
                const int fatherChain = xy ? (k == 0 ? 0 : 1) : 0;
                const int sex =
                    motherChain == fatherChain ? m_section.GetHomogameticSex() : m_section.GetHeterogameticSex();
                const auto& mList = mp[static_cast<size_t>(motherChain)];
                const auto& fList = fp[static_cast<size_t>(fatherChain)];
                // Checked before the loops, and in double so that multiplying two large counts
                // cannot overflow.
                if (static_cast<double>(mList.size()) * static_cast<double>(fList.size()) > MAX_PREDICTED_GENOTYPES)
                    return TooMany();
                for (const CChromoPerm& pm : mList) {
                    for (const CChromoPerm& pf : fList) {
                        Outcome o;
                        o.sex = sex;
                        o.probability = pm.probability * pf.probability * 0.25;
                        // Genes of a chain the offspring did not get keep this starting value:
                        // unknown where its sex has the slot, absent where it has not.
                        for (int g : group.genes)
                            for (int slot = 0; slot < 2; ++slot)
                                o.alleles.push_back(m_section.HasAlleleSlot(g, sex, slot) ? AlleleUnknown
                                                                                          : AlleleAbsent);
                        // A minus sign moves a gene to the parent's other homologue, which makes
                        // sense only when both are the same kind of chromosome. For the
                        // heterogametic parent the sign is ignored.
                        Pass(group, o, pm, 0, j, m_section.IsHomogametic(SEX_FEMALE));
                        Pass(group, o, pf, 1, k, m_section.IsHomogametic(SEX_MALE));
                        Add(group, std::move(o));
                    }
                }
            }
        }
        return CString();
    }

    CString BuildAutosomalGroup(Group& group, int chain) const
    {
        const auto& mList = m_section.GetChromosomePatterns(0)[static_cast<size_t>(chain)];
        const auto& fList = m_section.GetChromosomePatterns(1)[static_cast<size_t>(chain)];
        for (int g : mList[0].genes)
            group.genes.push_back(std::abs(g));
        // The 4 is for the two homologues of each parent, as every pair of patterns is run once
        // for each of the four combinations.
        if (4.0 * static_cast<double>(mList.size()) * static_cast<double>(fList.size()) > MAX_PREDICTED_GENOTYPES)
            return TooMany();
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                for (const CChromoPerm& pm : mList) {
                    for (const CChromoPerm& pf : fList) {
                        Outcome o;
                        // Each parent passes either homologue with probability one half, hence
                        // 0.25 for the two. Pattern probabilities of 0.9 and 0.1 give the outcome
                        // 0.0225.
                        o.probability = pm.probability * pf.probability * 0.25;
                        o.alleles.assign(group.genes.size() * 2, AlleleUnknown);
                        Pass(group, o, pm, 0, j, true);
                        Pass(group, o, pf, 1, k, true);
                        Add(group, std::move(o));
                    }
                }
            }
        }
        return CString();
    }

    static CString TooMany()
    {
        CString s;
        s.Format("this mating has too many possible ~genotypes~ to list (more than %lld); record more of the "
                 "parents' alleles, or fewer genes, to predict it",
                 MAX_PREDICTED_GENOTYPES);
        return ExpandTerms(s);
    }

private:
    // The parent's alleles along its pattern go to the offspring's slot of that parent.
    void Pass(const Group& group, Outcome& o, const CChromoPerm& pattern, int parent, int homologue,
              bool recombines) const
    {
        // Signs are relative to the starting homologue, not to the gene before. For entries 3, -5,
        // -7 and homologue 0 of a recombining parent, gene 3 comes from homologue 0 and genes 5
        // and 7 from homologue 1; starting at homologue 1 gives the mirror image.
        for (int e : pattern.genes) {
            const int gene = std::abs(e);
            const int h = (e < 0 && recombines) ? 1 - homologue : homologue;
            // The position is used as found, so every pattern of a chain must list only genes that
            // the builder took from the mother's first pattern.
            const auto at = std::find(group.genes.begin(), group.genes.end(), gene) - group.genes.begin();
            o.alleles[static_cast<size_t>(at) * 2 + static_cast<size_t>(parent)] = Parent(parent, h, gene);
        }
    }

    // Joining outcomes as they arrive keeps the later product small. For one gene with a single
    // pattern, a mother A/a and a father A/A turn four outcomes of 0.25 into two of 0.5. Two A/a
    // parents keep four, since A from the mother and a from the father differs from the reverse.
    static void Add(Group& group, Outcome&& o)
    {
        for (Outcome& have : group.outcomes) {
            if (have.sex == o.sex && have.alleles == o.alleles) {
                have.probability += o.probability;
                return;
            }
        }
        group.outcomes.push_back(std::move(o));
    }

    const CGenome& m_section;
    int m_n;
    std::vector<int> m_parent[2][2];  // [parent][homologue][gene]
};

// Mixes the entries in order, with unsigned wraparound. A collision costs only time, as the map
// still compares whole keys.
struct KeyHash {
    size_t operator()(const std::vector<int>& v) const
    {
        size_t h = 1469598103934665603ull;
        for (int x : v)
            h = (h ^ static_cast<size_t>(x)) * 1099511628211ull;
        return h;
    }
};
}  // namespace

// Returns an error text, or an empty string with the litter filled. An error leaves the litter
// with its section set but no genotypes. Lethal combinations go before the probabilities are
// rescaled, and phenotypes are worked out only for the joined genotypes that remain.
CString CGenome::PredictMating(CPotentialLitter& litter, const CAllelePairList& mother,
                               const CAllelePairList& father) const
{
    litter.Clear();
    litter.section = this;
    const CPredictor predictor(*this, mother, father);

    // Expected polygenes: the mean of the parents' values, for polygenes both have.
    CAllelePairList polygenes;
    for (int i = 0; i < father.GetCount(); ++i) {
        const CAllelePair& fp = father[i];
        const CGene* g = GetGene(fp.gene);
        const CAllelePair* mp = mother.FindPair(fp.gene);
        if (!g || !g->isPolygenic || !fp.IsPolygene() || !mp || !mp->IsPolygene())
            continue;
        CAllelePair pair;
        pair.gene = fp.gene;
        pair.flags = static_cast<UINT>(g->places) * 16 + (PAIR_SET | PAIR_POLYVALUE);
        // Each offspring gets this same expected value: parents with middle values 4 and 8 give 6.
        pair.value = (fp.GetMidValue() + mp->GetMidValue()) / 2;
        polygenes.Add(pair);
    }
    polygenes.Sort();

    // Chains 0 and 1 share group 0 and chain c from 2 on goes to group c - 1, so five chains make
    // four groups. The minimum of 1 is there because the sex group is built in any case.
    std::vector<Group> groups(static_cast<size_t>(std::max(1, m_chainCount - 1)));
    CString error = predictor.BuildSexGroup(groups[0]);
    for (int c = 2; error.IsEmpty() && c < m_chainCount; ++c)
        error = predictor.BuildAutosomalGroup(groups[static_cast<size_t>(c - 1)], c);
    if (!error.IsEmpty())
        return error;
    // Groups with 8, 4 and 10 outcomes make 320 combinations. Counting in double keeps a product
    // over many groups from wrapping to a small number that would pass the check.
    double combinations = 1;
    for (const Group& g : groups)
        combinations *= static_cast<double>(g.outcomes.size());
    if (combinations > static_cast<double>(MAX_PREDICTED_GENOTYPES))
        return CPredictor::TooMany();

    // The product of the groups' outcomes: each combination is a distinct (sex, genotype).
    struct Offspring {
        std::vector<int> key;  // gene, maternal, paternal ... after ordering
        CAllelePairList alleles;
        int sex;
        double probability;
    };
    std::vector<Offspring> kept;
    std::vector<size_t> index(groups.size(), 0);
    const int n = GetGeneCount();
    std::vector<int> a0(static_cast<size_t>(n) + 1), a1(static_cast<size_t>(n) + 1);
    for (bool more = !groups.empty(); more;) {
        double probability = 1;
        int sex = SEX_UNKNOWN;
        std::fill(a0.begin(), a0.end(), AlleleAbsent);
        std::fill(a1.begin(), a1.end(), AlleleAbsent);
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            const Outcome& o = groups[gi].outcomes[index[gi]];
            probability *= o.probability;
            if (gi == 0)
                sex = o.sex;
            for (size_t k = 0; k < groups[gi].genes.size(); ++k) {
                a0[static_cast<size_t>(groups[gi].genes[k])] = o.alleles[2 * k];
                a1[static_cast<size_t>(groups[gi].genes[k])] = o.alleles[2 * k + 1];
            }
        }
        CAllelePairList list;
        for (int g = 1; g <= n; ++g) {
            if (GetGene(g)->isPolygenic)
                continue;
            const auto gs = static_cast<size_t>(g);
            // One real allele is enough to list the gene, so a pair can hold a known allele beside
            // one that is not.
            if (!IsRealAllele(a0[gs]) && !IsRealAllele(a1[gs]))
                continue;
            CAllelePair pair;
            pair.gene = g;
            pair.allele[0] = a0[gs];
            pair.allele[1] = a1[gs];
            pair.flags = PAIR_SET;
            list.Add(pair);
        }
        // Dropped combinations are missing from the total below, so the others are scaled up to
        // fill their share. The lethal test sees the pairs before any reordering.
        if (!IsLethal(list) && probability > GENETICS_MIN_PROBABILITY) {
            // Alleles of pairs whose order carries no meaning go smallest first.
            Offspring off;
            off.sex = sex;
            off.probability = probability;
            for (int i = 0; i < list.GetCount(); ++i) {
                CAllelePair& pair = list.GetAt(i);
                const CGene* g = GetGene(pair.gene);
                // For linked genes the slot tells which alleles lie together on one chromosome,
                // and for sex-linked ones which chromosome holds the allele. Swapping such a pair
                // alone would describe another genotype.
                const bool ordered = g->sexLinkage == 2 || (g->sexLinkage == 1 && IsHeterogametic(sex)) ||
                                     g->linkedGene != 0 || g->isLinkTarget;
                if (!ordered)
                    pair.OrderAlleles();
                // The key is built after ordering, so a/A and A/a give the same key where order
                // has no meaning.
                off.key.push_back(pair.gene);
                off.key.push_back(pair.allele[0]);
                off.key.push_back(pair.allele[1]);
            }
            off.alleles = list;
            kept.push_back(std::move(off));
        }
        more = false;
        // Counts like an odometer with the last group fastest: groups of 2 and 3 outcomes run
        // through (0,0), (0,1), (0,2), (1,0), (1,1), (1,2). A group that wraps carries to the one
        // before it; when all have wrapped, more stays false and the loop ends.
        for (size_t gi = groups.size(); gi-- > 0;) {
            if (++index[gi] < groups[gi].outcomes.size()) {
                more = true;
                break;
            }
            index[gi] = 0;
        }
    }

    // Equal genotypes of either sex become one.
    std::unordered_map<std::vector<int>, size_t, KeyHash> byKey;
    double total = 0;
    for (Offspring& off : kept) {
        auto it = byKey.find(off.key);
        if (it != byKey.end()) {
            CPotentialOffspringGenotype& have = *litter.genotypes[it->second];
            have.probability += off.probability;
            // The key leaves the sex out, so a male and a female with equal alleles meet here.
            // Once unknown, the sex stays unknown.
            if (have.sex != off.sex)
                have.sex = SEX_UNKNOWN;
        } else {
            auto g = std::make_unique<CPotentialOffspringGenotype>();
            g->probability = off.probability;
            g->sex = off.sex;
            g->alleles = off.alleles;
            g->polygenes = polygenes;
            g->section = this;
            byKey.emplace(off.key, litter.genotypes.size());
            litter.genotypes.push_back(std::move(g));
        }
        total += off.probability;
    }
    // Scales the probabilities to a sum of 1. If A/a parents lose a lethal A/A of 0.25, the total
    // is 0.75, so A/a rises from 0.5 to 0.667 and a/a from 0.25 to 0.333. When nothing was kept,
    // the total is 0 and the division is skipped.
    if (total > GENETICS_MIN_PROBABILITY)
        for (auto& g : litter.genotypes)
            g->probability /= total;

    CString firstSectionName;
    for (auto& g : litter.genotypes) {
        const CAllelePairList merged = g->GetMergedGenotype();
        CString name;
        g->phenotype = GetPhenotypeText(merged, 0, &name);
        g->phenotypeSectionName = name;
        g->phenotypeSection = GetOwner() ? GetOwner()->FindGenomeByName(name) : this;
        g->phenotypeWithCarried = GetPhenotypeText(merged, 1, nullptr);
        g->carriedTraits = GetPhenotypeText(merged, 2, nullptr);
        // Empty names are passed over, so sectionsDiffer needs two different names. It makes
        // MakeGenotypeLines add the section in brackets to each line.
        if (!name.IsEmpty()) {
            if (firstSectionName.IsEmpty())
                firstSectionName = name;
            else if (firstSectionName != name)
                litter.sectionsDiffer = TRUE;
        }
    }

    for (int row = 0; row < 3; ++row) {
        auto& entries = litter.phenotypes[row];
        for (const auto& g : litter.genotypes) {
            const CString base = row == 0 ? g->phenotype : (row == 1 ? g->phenotypeWithCarried : g->GetCarriedTraits());
            const CString text = AppendSexSuffix(base, g->sex);
            auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->text == text; });
            if (it != entries.end()) {
                (*it)->probability += g->probability;
            } else {
                auto e = std::make_unique<CPotentialOffspringPhenotype>();
                e->text = text;
                e->probability = g->probability;
                entries.push_back(std::move(e));
            }
        }
        // Entries that differ only by a sex suffix become one entry without it.
        auto strip = [](CString t) {
            const CString& m = GetMaleSexSuffix();
            const CString& f = GetFemaleSexSuffix();
            if (t.GetLength() >= m.GetLength() && t.Right(m.GetLength()) == m)
                t = t.Left(t.GetLength() - m.GetLength());
            if (t.GetLength() >= f.GetLength() && t.Right(f.GetLength()) == f)
                t = t.Left(t.GetLength() - f.GetLength());
            return t;
        };
        for (size_t i = 0; i < entries.size(); ++i) {
            // "Black" with the male suffix at 0.25 and with the female suffix at 0.25 become
            // "Black" at 0.5, while an entry without such a partner keeps its suffix. k moves on
            // only when nothing is erased, since erasing brings the next entry to k.
            for (size_t k = i + 1; k < entries.size();) {
                const CString a = strip(entries[i]->text), b = strip(entries[k]->text);
                if (a == b) {
                    entries[i]->text = a;
                    entries[i]->probability += entries[k]->probability;
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
                } else {
                    ++k;
                }
            }
        }
        // Waits until the sums are final. Being stable, it leaves equally likely entries in the
        // order their genotypes were found.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a->probability > b->probability; });
    }
    // Has to come after the last use of byKey, whose indexes are positions in the unsorted list.
    std::stable_sort(litter.genotypes.begin(), litter.genotypes.end(),
                     [](const auto& a, const auto& b) { return a->probability > b->probability; });
    return CString();
}

// --- Records ----------------------------------------------------------------------------------------

CString PredictMatingOfRecords(const CGeneticsRecords& records, int motherEntry, int fatherEntry,
                               CPotentialLitter& litter)
{
    // Cleared before the checks, so that an early error return leaves no results of a former
    // mating.
    litter.Clear();
    CString error = GetGeneticsUnavailableText();
    if (!error.IsEmpty())
        return error;
    if (!IsEntryNo(motherEntry))
        return ExpandTerms("~mother~ not defined");
    if (!IsEntryNo(fatherEntry))
        return ExpandTerms("~father~ not defined");
    CAllelePairList genotypes[2];
    const CGenome* genes[2] = {nullptr, nullptr};
    const int entries[2] = {motherEntry, fatherEntry};
    for (int p = 0; p < 2; ++p) {
        CString text;
        const CGenome* section = nullptr;
        if (!DetermineGenotype(records, entries[p], p, text, nullptr, genotypes[p], &section, &genes[p], nullptr, error,
                               nullptr, DG_NAMEPARENT | DG_ADDASSUMED | DG_ALLOWEMPTY))
            return error;
    }
    // Compares the objects themselves: PredictMating looks up the gene numbers of both lists in
    // the one section it runs on, so lists from two sections cannot be mixed.
    if (genes[0] != genes[1])
        return ExpandTerms("~mother~ and ~father~ use different genetic rules");
    return genes[0]->PredictMating(litter, genotypes[0], genotypes[1]);
}

// Error and result share the returned string, an error having "unavailable - " in front. A caller
// that must tell them apart can use PredictMatingOfRecords, which returns the error on its own.
CString PredictMatingText(const CGeneticsRecords& records, int motherEntry, int fatherEntry, int kind, int separator)
{
    CPotentialLitter litter;
    const CString error = PredictMatingOfRecords(records, motherEntry, fatherEntry, litter);
    if (!error.IsEmpty())
        return "unavailable - " + error;
    return litter.GetResultText(kind, separator);
}
