// Polygene statistics of one family's relatives: count, mean, variance, deviation,
// coefficient of variation, standard error and the counts per named range.
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"

#include <cmath>

namespace {}  // namespace

// Returns either the finished report or a single error message in the same string. The work runs
// in stages: settle on one set of genes for all animals, choose the polygenes, read every value
// into a table, then report gene by gene from that table. An empty entry list ends with the
// message that no rules can be identified.
CString RunPolygenicFamilialAnalysis(const CGeneticsRecords& records, const std::vector<int>& entries, int category,
                                     LPCTSTR names)
{
    // Must come before the configuration is dereferenced below; a non-empty text ends the
    // analysis.
    CString text = GetGeneticsUnavailableText();
    if (!text.IsEmpty())
        return text;
    const CString noun = ExpandTerms("~animals~");
    const CGenomeSet& set = *GetCurrentGeneConfiguration();
    const CGenome* genome = nullptr;
    for (int entry : entries) {
        const CGenome* s = set.FindGenomeFor(records, entry);
        // Animals are compared by the section that supplies their genes, not by their own section,
        // so different sections are accepted together when they resolve to the same one. Gene
        // indexes are then valid for all animals.
        const CGenome* genes = s ? s->ResolveGenesSection() : nullptr;
        if (!genes) {
            text.Format("unable to determine genetic rules for '%s'", records.GetEntName(entry));
            return text;
        }
        if (!genome) {
            genome = genes;
        } else if (genes != genome) {
            text.Format("the same genetic rules must be used for all %s; e.g. '%s' and '%s' use different rules", noun,
                        records.GetEntName(entries[0]), records.GetEntName(entry));
            return text;
        }
    }
    if (!genome)
        return "cannot identify genetic rules for this analysis";

    std::vector<int> polygenes;
    // Category 1 takes every polygenic gene and 2 to 7 those of the matching category field; names
    // is read only for other values. A bad name stops the whole analysis, while a category just
    // leaves out genes that are not polygenic.
    if (category >= 1 && category <= 7) {
        // Gene indexes start at 1, as 0 is the "not found" answer of FindGeneIndex.
        for (int g = 1; g <= genome->GetGeneCount(); ++g) {
            const CGene& gene = *genome->GetGene(g);
            if (gene.isPolygenic && (category == 1 || gene.category == GetGenotypeCategoryField(category)))
                polygenes.push_back(g);
        }
    } else {
        CStringArray words;
        SplitString(names, words, ' ', 0, 0, '(', ')');
        for (int i = 0; i < words.GetSize(); ++i) {
            const int g = genome->FindGeneIndex(words[i]);
            if (!g) {
                text.Format("unknown gene '%s'", words[i]);
                return text;
            }
            if (!genome->GetGene(g)->isPolygenic) {
                text.Format("gene '%s' is not polygenic", words[i]);
                return text;
            }
            polygenes.push_back(g);
        }
    }
    if (polygenes.empty())
        return "no applicable genes found";

    const size_t count = polygenes.size();
    // One row per animal and one column per chosen gene, stored flat: with 3 genes, animal 2 and
    // gene 1 are at 2 * 3 + 1 = 7. The parallel flags tell a real value of 0 from no value.
    std::vector<double> values(entries.size() * count, 0.0);
    std::vector<bool> present(entries.size() * count, false);
    for (size_t a = 0; a < entries.size(); ++a) {
        const CString genotypeText = records.GetGenotypeText(entries[a]);
        if (genotypeText.IsEmpty())
            continue;
        CAllelePairList genotype;
        // Parse returns an error text, so non-empty means failure. Such an animal supplies no
        // values but still counts in the sample size used for the percentage.
        if (!genotype.Parse(genotypeText, *genome, records.GetSex(entries[a]), 0).IsEmpty())
            continue;
        for (size_t k = 0; k < count; ++k) {
            const CAllelePair* pair = genotype.FindPair(polygenes[k]);
            if (pair && pair->IsPolygene()) {
                values[a * count + k] = pair->GetMidValue();
                present[a * count + k] = true;
            }
        }
    }

    text.Empty();
    CString line;
    for (size_t k = 0; k < count; ++k) {
        const CGene& gene = *genome->GetGene(polygenes[k]);
        text += "Polygene: " + genome->GetGeneName(polygenes[k]) + "\n";
        const int m = static_cast<int>(gene.symbols.size());
        // Named ranges need one more boundary than there are symbols; otherwise the range analysis
        // is left out and only the statistics are given.
        const bool hasRanges = m > 0 && gene.boundaries.size() == gene.symbols.size() + 1;
        const double tol = DecimalTolerance(gene.places);
        // Slot 0 counts values below the minimum, 1 to m the named ranges, and m + 1 those above
        // the maximum; three ranges need five counters.
        std::vector<unsigned> counters(static_cast<size_t>(m) + 2, 0);
        int n = 0;
        double sum = 0;
        for (size_t a = 0; a < entries.size(); ++a) {
            if (!present[a * count + k])
                continue;
            const double x = values[a * count + k];
            ++n;
            sum += x;
            if (!hasRanges)
                continue;
            double lastLow, lastHigh;
            gene.GetSymbolRange(gene.symbols.back(), lastLow, lastHigh);
            size_t slot;
            // A value less than the tolerance outside the limits still counts as inside, so
            // rounding to the gene's decimal places does not push it out.
            if (gene.boundaries[0] - x >= tol) {
                slot = 0;
            } else if (x - lastHigh >= tol) {
                slot = static_cast<size_t>(m) + 1;
            } else {
                // The last range is the default, and the loop tests only those before it. The
                // first match wins, so a value on the high end of one range goes there even if the
                // next range starts at the same number.
                slot = static_cast<size_t>(m);
                for (int r = 0; r + 1 < m; ++r) {
                    double low, high;
                    gene.GetSymbolRange(gene.symbols[static_cast<size_t>(r)], low, high);
                    if (!(low - x >= tol) && !(x - high >= tol)) {
                        slot = static_cast<size_t>(r) + 1;
                        break;
                    }
                }
            }
            ++counters[slot];
        }
        if (n == 0) {
            text += " - no samples, analysis not possible\n\n";
            continue;
        }
        // The variance below divides by n - 1, which would be zero for one sample.
        if (n == 1) {
            text += " - only 1 sample, analysis not possible\n\n";
            continue;
        }
        const double mean = sum / n;
        double squares = 0;
        for (size_t a = 0; a < entries.size(); ++a)
            if (present[a * count + k])
                squares += (values[a * count + k] - mean) * (values[a * count + k] - mean);
        // For the values 1, 2 and 3 the mean is 2 and the squares sum to 2, so variance and
        // deviation are 1, the coefficient of variation is 50% and the standard error is 1 /
        // sqrt(3), about 0.58.
        const double variance = squares / (n - 1);
        const double sd = std::sqrt(variance);
        // A mean this close to zero would make the quotient meaningless or divide by zero, so 0 is
        // reported.
        const double cv = std::fabs(mean) > 5e-8 ? sd / mean : 0;
        const double se = sd / std::sqrt(static_cast<double>(n));
        // The percentage is of all entries passed in, not just those with a value: 3 values among
        // 4 animals give 75%.
        line.Format("- %d %s with this gene specified, %s%% of sample\n", n, noun,
                    DoubleToStr(100.0 * n / static_cast<double>(entries.size()), -2));
        text += line;
        line.Format("- mean %s\n- variance %s\n- standard deviation %s\n- coefficient of variation %s%%\n"
                    "- standard error %s\n",
                    DoubleToStr(mean, -2), DoubleToStr(variance, -2), DoubleToStr(sd, -2), DoubleToStr(cv * 100, -2),
                    DoubleToStr(se, -2));
        text += line;
        if (hasRanges) {
            text += "- range analysis:";
            for (size_t c = 0; c < counters.size(); ++c) {
                // The two outer counters are printed only when something fell in them; named
                // ranges are printed even at 0.
                const bool edge = c == 0 || c == counters.size() - 1;
                if (edge && counters[c] == 0)
                    continue;
                // Slot c belongs to symbol c - 1 because slot 0 is taken by the values below the
                // minimum.
                const CString label =
                    c == 0 ? CString("< minimum")
                           : (c == counters.size() - 1 ? CString("> maximum")
                                                       : genome->GetSymbolText(gene.symbols[c - 1], TRUE));
                line.Format(" %u %s;", counters[c], label);
                text += line;
            }
            text += "\n";
        }
        text += "\n";
    }
    text += ToUpperText(noun) + " CONTRIBUTING TO THIS ANALYSIS:\n";
    for (int entry : entries)
        text += " - " + records.GetEntName(entry) + "\n";
    text += "\n";
    return text;
}
