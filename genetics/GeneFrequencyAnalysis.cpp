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
constexpr int GROUPS = 3;  // 0 females, 1 males, 2 both sexes

CString Percent4(double fraction)
{
    return DoubleToStr(fraction * 100, -4) + "%";
}

// A pair's alleles in the gene's allele order, the unknown allele after the real ones and the
// absent one last, so that a pair written in either order counts under one class.
void OrderByGene(const CGene& gene, int& a, int& b)
{
    auto rank = [&](int code) {
        if (code == AlleleAbsent)
            return 0x20000;
        if (code == AlleleUnknown)
            return 0x10000;
        const auto it = std::find(gene.symbols.begin(), gene.symbols.end(), code);
        return it == gene.symbols.end() ? 0x8000 : static_cast<int>(it - gene.symbols.begin());
    };
    if (rank(a) > rank(b))
        std::swap(a, b);
}

struct Counts {
    std::map<long long, int> classes;  // key: first * 65536 + second
    std::vector<std::pair<int, int>> classPairs;
    std::vector<unsigned> classCount;  // class * 3 + group
    std::vector<unsigned> geneSeen;    // gene * 3 + group
    std::vector<unsigned> unknownSeen;
    std::vector<unsigned> alleleSeen;  // symbol * 3 + group
    unsigned withGenotype[GROUPS] = {0, 0, 0};

    void AddClass(int a, int b)
    {
        const long long key = static_cast<long long>(a) * 65536 + b;
        if (classes.count(key))
            return;
        classes[key] = static_cast<int>(classPairs.size());
        classPairs.emplace_back(a, b);
        classCount.resize(classPairs.size() * GROUPS, 0);
    }
    int FindClass(int a, int b) const
    {
        auto it = classes.find(static_cast<long long>(a) * 65536 + b);
        return it == classes.end() ? -1 : it->second;
    }
};
}  // namespace

CString CGenome::AnalyseGeneFrequencies(const CGeneticsRecords& records, const std::vector<int>& scope,
                                        int sexRestriction, BOOL includeAssumed, int category,
                                        const std::vector<int>& geneList) const
{
    CString text = GetGeneticsUnavailableText();
    if (!text.IsEmpty())
        return text;
    std::vector<int> genes;
    if (!geneList.empty()) {
        for (int g : geneList)
            if (GetGene(g) && !GetGene(g)->isPolygenic)
                genes.push_back(g);
    } else {
        for (int g = 1; g <= GetGeneCount(); ++g) {
            const CGene& gene = *GetGene(g);
            if (!gene.isPolygenic && (category == 1 || gene.category == GetGenotypeCategoryField(category)))
                genes.push_back(g);
        }
    }
    if (genes.empty())
        return "No genes available in selected category";
    std::vector<std::pair<CString, int>> ordered;
    for (int g : genes) {
        CString key;
        key.Format("%s#%d", GetGeneName(g), g);
        ordered.emplace_back(key, g);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return strcmp(a.first, b.first) < 0; });
    genes.clear();
    for (const auto& o : ordered)
        genes.push_back(o.second);

    Counts counts;
    for (int g : genes) {
        const CGene& gene = *GetGene(g);
        for (size_t d = 0; d < gene.symbols.size(); ++d) {
            for (size_t e = d; e < gene.symbols.size(); ++e)
                counts.AddClass(gene.symbols[d], gene.symbols[e]);
            counts.AddClass(gene.symbols[d], AlleleUnknown);
        }
        if (gene.sexLinkage != 0)
            for (int a : gene.symbols)
                counts.AddClass(a, AlleleAbsent);
    }
    if (counts.classPairs.empty())
        return "No alleles identified for analysis";
    counts.geneSeen.assign((static_cast<size_t>(GetGeneCount()) + 1) * GROUPS, 0);
    counts.unknownSeen.assign(counts.geneSeen.size(), 0);
    counts.alleleSeen.assign((static_cast<size_t>(GetSymbolCount()) + 1) * GROUPS, 0);

    CGeneticsProgress progress(static_cast<int>(scope.size()), "Analysing Data...");
    if (scope.empty())
        return "No data to analyse";
    for (int entry : scope) {
        if (progress.Step())
            return "Cancelled\n";
        CAllelePairList genotype;
        int sex = SEX_UNKNOWN;
        if (GetRecordGenotype(records, entry, sexRestriction, includeAssumed, genotype, &sex)) {
            const int groups[2] = {sex, 2};
            for (int group : groups)
                ++counts.withGenotype[group];
            for (int i = 0; i < genotype.GetCount(); ++i) {
                const CAllelePair& pair = genotype[i];
                if (pair.IsPolygene() || std::find(genes.begin(), genes.end(), pair.gene) == genes.end())
                    continue;
                for (int group : groups)
                    ++counts.geneSeen[static_cast<size_t>(pair.gene) * GROUPS + static_cast<size_t>(group)];
                for (int code : pair.allele) {
                    for (int group : groups) {
                        if (code == AlleleUnknown)
                            ++counts.unknownSeen[static_cast<size_t>(pair.gene) * GROUPS + static_cast<size_t>(group)];
                        else if (IsRealAllele(code) && code <= GetSymbolCount())
                            ++counts.alleleSeen[static_cast<size_t>(code) * GROUPS + static_cast<size_t>(group)];
                    }
                }
                int a = pair.allele[0], b = pair.allele[1];
                OrderByGene(*GetGene(pair.gene), a, b);
                const int c = counts.FindClass(a, b);
                if (c >= 0)
                    for (int group : groups)
                        ++counts.classCount[static_cast<size_t>(c) * GROUPS + static_cast<size_t>(group)];
            }
        }
        records.TrimResidentEnts();
    }

    const unsigned R = static_cast<unsigned>(scope.size()), G = counts.withGenotype[2];
    CString line;
    line.Format("%d %s in sample", R,
                sexRestriction == 0 ? "~females~" : (sexRestriction == 1 ? "~males~" : "~animals~"));
    text = line;
    if (G < R) {
        line.Format(", of which %d have ~genotypes~ (%s)", G, Percent4(static_cast<double>(G) / R));
        text += line;
    }
    text += "\n";
    if (G == 0)
        return "No data to analyse";
    if (sexRestriction == 2) {
        line.Format("%d of which are ~females~ (%s)\n%d of which are ~males~ (%s)\n", counts.withGenotype[0],
                    Percent4(static_cast<double>(counts.withGenotype[0]) / G), counts.withGenotype[1],
                    Percent4(static_cast<double>(counts.withGenotype[1]) / G));
        text += line;
    }
    for (int g : genes) {
        const CGene& gene = *GetGene(g);
        const CString& name = GetGeneName(g);
        text += "\nGENE " + name + ":\n";
        if (!GetGeneDescription(g).IsEmpty())
            text += " - " + GetGeneDescription(g);
        struct GroupText {
            int group;
            const char* heading;
            const char* noun;
        } const order[] = {{2, "~animals~ of both sexes combined", "~animals~ of either sex"},
                           {1, "~males~", "~males~"},
                           {0, "~females~", "~females~"}};
        for (const GroupText& gt : order) {
            const auto gi = static_cast<size_t>(g) * GROUPS + static_cast<size_t>(gt.group);
            const unsigned S = counts.geneSeen[gi];
            if (gt.group == 2 && S == 0) {
                line.Format("- this gene is not seen in %s\n", gt.noun);
                text += line;
                break;
            }
            line.Format("\nStatistics for %s:\n", gt.heading);
            text += line;
            if (S == 0) {
                line.Format("- this gene is not seen in %s\n", gt.noun);
                text += line;
                continue;
            }
            line.Format("- gene %s is seen in %d %s (%s of those with ~genotypes~)\n", name, S, gt.heading,
                        Percent4(static_cast<double>(S) / counts.withGenotype[gt.group]));
            text += line;
            unsigned known = 0;
            for (int a : gene.symbols)
                known += counts.alleleSeen[static_cast<size_t>(a) * GROUPS + static_cast<size_t>(gt.group)];
            const unsigned unknown = counts.unknownSeen[gi];
            if (gene.symbols.empty() || known == 0) {
                text += "- not seen\n";
                continue;
            }
            std::map<int, double> frequency;  // ignoring the unknown allele
            for (int listing = 0; listing < (unknown > 0 ? 2 : 1); ++listing) {
                const unsigned divisor = listing == 0 ? known : known + unknown;
                line.Format("- allele frequencies amongst %s", gt.heading);
                text += line;
                if (unknown > 0)
                    text += listing == 0 ? ", ignoring '?/-' - the 'unknown' allele"
                                         : ", including '?/-' - the 'unknown' allele";
                text += ":\n";
                for (int a : gene.symbols) {
                    const unsigned c =
                        counts.alleleSeen[static_cast<size_t>(a) * GROUPS + static_cast<size_t>(gt.group)];
                    const double f = static_cast<double>(c) / divisor;
                    if (listing == 0)
                        frequency[a] = f;
                    CString symbol = GetSymbolText(a, TRUE);
                    if (!GetSymbolDescription(a).IsEmpty())
                        symbol += " - " + GetSymbolDescription(a);
                    line.Format("   %s: %d/%d = %s\n", symbol, c, divisor, Percent4(f));
                    text += line;
                }
                if (listing == 1) {
                    line.Format("   ? - Don't know: %d/%d = %s\n", unknown, divisor,
                                Percent4(static_cast<double>(unknown) / divisor));
                    text += line;
                }
            }
            // One genotype line; observed or theoretical.
            auto genotypeLine = [&](int a, int b, bool theoretical) {
                CAllelePair pair;
                pair.gene = g;
                pair.allele[0] = a;
                pair.allele[1] = b;
                pair.flags = PAIR_SET;
                CString l = "   " + pair.ToText(*this, 0);
                CString description;
                int dsex = SEX_UNKNOWN;
                FindGenotypeDescription(pair, description, dsex);
                if (!description.IsEmpty())
                    l += " - " + description;
                if (dsex == 0 || dsex == 1) {
                    if (gt.group == 2)
                        l += dsex == 0 ? " (~females~)" : " (~males~)";
                    else if (dsex != gt.group)
                        return;
                }
                CString tail;
                if (!theoretical) {
                    const int c = counts.FindClass(a, b);
                    const unsigned n =
                        c < 0 ? 0 : counts.classCount[static_cast<size_t>(c) * GROUPS + static_cast<size_t>(gt.group)];
                    if (n == 0)
                        return;
                    tail.Format(": %d/%d = %s", n, S, Percent4(static_cast<double>(n) / S));
                } else {
                    const double p = frequency[a];
                    const double value = b == AlleleAbsent ? p : (a == b ? p * p : 2 * p * frequency[b]);
                    tail.Format(": %s", Percent4(value));
                }
                text += l + tail + "\n";
            };
            line.Format("- observed ~genotype~ frequencies amongst %s:\n", gt.heading);
            text += line;
            for (size_t d = 0; d < gene.symbols.size(); ++d) {
                for (size_t e = d; e < gene.symbols.size(); ++e)
                    genotypeLine(gene.symbols[d], gene.symbols[e], false);
                genotypeLine(gene.symbols[d], AlleleUnknown, false);
            }
            if (gene.sexLinkage != 0)
                for (int a : gene.symbols)
                    genotypeLine(a, AlleleAbsent, false);
            if (gt.group == 2) {
                text += "- theoretical ~genotype~ frequencies if a Hardy-Weinberg equilibrium were to exist:\n";
                for (size_t d = 0; d < gene.symbols.size(); ++d)
                    for (size_t e = d; e < gene.symbols.size(); ++e)
                        genotypeLine(gene.symbols[d], gene.symbols[e], true);
                if (gene.sexLinkage != 0)
                    for (int a : gene.symbols)
                        genotypeLine(a, AlleleAbsent, true);
            }
        }
    }
    return ExpandTerms(text);
}
