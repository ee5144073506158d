// Records ranked by the probability, from their ancestors, that an animal (or the offspring
// of a mating) carries an allele, or by a polygene's expected value.
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneProbability.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"

#include <algorithm>

// Values the entries of the scope one by one, sorts them and lists them under a heading. An allele
// name, when given, decides what is ranked; without one it is the polygene. An empty text means
// that a progress step ended the run, since a run without matches still returns the heading.
CString RunGeneProbabilityAnalysis(const CGeneticsRecords& animals, const CGeneProbabilityScope& scope,
                                   int sexRestriction, int mode, LPCTSTR polygeneName, LPCTSTR alleleName,
                                   int generations, int order)
{
    CString text = GetGeneticsUnavailableText();
    if (!text.IsEmpty())
        return text;
    const bool allele = alleleName && *alleleName;
    // index is the position in the scope's lists. Skipped animals and the sort would otherwise
    // lose the link between a value and its name.
    struct Item {
        double value;
        size_t index;
    };
    std::vector<Item> items;
    // Worked-out ancestors are shared by every record of the run.
    std::map<const CGenome*, std::unique_ptr<CGeneProbabilityCalculator>> calculators;
    CGeneticsProgress progress(static_cast<int>(scope.entries.size()), "Analysing...");
    for (size_t i = 0; i < scope.entries.size(); ++i) {
        if (progress.Step())
            return CString();
        const int entry = scope.entries[i];
        double value;
        // Animals are taken with their recorded sex and parents. Otherwise an entry stands for a
        // pair found at the same index in mothers and fathers, and sexRestriction becomes the sex
        // of the offspring, with 2 giving the mean of both.
        if (scope.animals) {
            const int sex = animals.GetSex(entry);
            // A restriction to 0 or 1 also drops animals whose sex is not set; other values let
            // every animal through.
            if ((sexRestriction == 0 || sexRestriction == 1) && sex != sexRestriction)
                continue;
            value = GeneInheritanceProbability(animals, sex, entry, animals.GetMother(entry), animals.GetFather(entry),
                                               generations, polygeneName, alleleName, mode, &calculators);
        } else {
            // A list shorter than the entries counts as an unknown parent.
            const int mother = i < scope.mothers.size() ? scope.mothers[i] : ENTRY_NONE;
            const int father = i < scope.fathers.size() ? scope.fathers[i] : ENTRY_NONE;
            value = GeneInheritanceProbability(animals, sexRestriction, ENTRY_NONE, mother, father, generations,
                                               polygeneName, alleleName, mode, &calculators);
        }
        items.push_back({value, i});
    }
    // Order 0 puts the highest value first, any other the lowest. The sort is not stable, so equal
    // values may come in any order.
    std::sort(items.begin(), items.end(),
              [order](const Item& a, const Item& b) { return order ? a.value < b.value : a.value > b.value; });
    text = "~GeneProbabilityAnalysis~\n\n";
    CString line;
    if (!allele) {
        line.Format("~Polygene~ '%s'\n", polygeneName ? polygeneName : "");
    } else {
        const char* view = mode == 1 ? "~present~" : (mode == 2 ? "~homozygous~" : (mode == 3 ? "~heterozygous~" : ""));
        line.Format("~Allele~ '%s' %s\n", alleleName, view);
    }
    text += line;
    // Counts the items, so animals dropped by the sex restriction are not included.
    text += FormatQuantity(static_cast<long long>(items.size()), scope.singular, scope.plural) + ", " +
            (order ? "~ascendingorder~" : "~descendingorder~") + "\n\n";
    progress.SetText("Generating Results...");
    // Each item takes two steps, one to build its line and one to append it: 5 items make 10.
    progress.SetRange(static_cast<int>(items.size()) * 2);
    std::vector<CString> lines;
    lines.reserve(items.size());
    // Starts with the heading already in text, so that the sum covers the whole result.
    size_t length = static_cast<size_t>(text.GetLength());
    for (const Item& item : items) {
        if (progress.Step())
            return CString();
        CString value;
        if (allele) {
            value = DoubleToStr(item.value * 100, -2) + "%";
        } else {
            value = DoubleToStr(item.value, 0);
            // Padding to seven characters starts the names in the same column, unless a value is
            // longer than that.
            while (value.GetLength() < 7)
                value += ' ';
        }
        // Falls back to the name in the records when the scope brings none for this position.
        const CString name =
            item.index < scope.names.size() ? scope.names[item.index] : animals.GetEntName(scope.entries[item.index]);
        lines.push_back(value + " " + name + "\n");
        length += static_cast<size_t>(lines.back().GetLength());
    }
    // The text grows once to its whole length before the lines go in.
    text.Preallocate(static_cast<int>(length));
    for (const CString& l : lines) {
        if (progress.Step())
            return CString();
        text += l;
    }
    return ExpandTerms(text);
}
