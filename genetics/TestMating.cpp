/*
 * Turns each parent's typed genotype into a phenotype, then predicts the litter of the two. Update
 * fills one parent's slot in the arrays, indexed by sex, and Predict reads both slots. Predict
 * does not test genotypeValid itself, so both parents must have been through Update and CanPredict
 * must hold before it is called.
 */
#include "genetics/TestMating.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"

CString CTestMating::Update(int sex, const CString& typed, const CGenome* rules, BOOL displayAssumed)
{
    phenotypeText[sex].Empty();
    assumedText[sex].Empty();
    enteredText[sex] = typed;
    TrimString(enteredText[sex]);
    const CGenome* genes = rules ? rules->ResolveGenesSection() : nullptr;
    // Without genes nothing can be parsed. The earlier parsedGenotype stays in place, but the
    // FALSE flag keeps CanPredict from accepting it.
    if (!rules || !genes) {
        genotypeValid[sex] = FALSE;
        return CString();
    }
    parsedGenotype[sex].RemoveAll();
    CString error;
    // Empty text skips the parser, so error stays empty and the parent counts as valid with no
    // pairs entered.
    if (!enteredText[sex].IsEmpty())
        error = parsedGenotype[sex].Parse(enteredText[sex], *genes, sex, 0);
    genotypeValid[sex] = error.IsEmpty();
    CString display;
    if (!error.IsEmpty()) {
        display.Format("** Error: %s **", error.GetString());
        phenotypeText[sex] = display;
        return display;
    }
    CAllelePairList assumed;
    // Runs before the phenotype is asked for, so pairs it adds to parsedGenotype count there and
    // later in Predict; assumed receives them separately for display.
    rules->AddAssumedAlleles(parsedGenotype[sex], sex, &assumed);
    assumedText[sex] = assumed.ToText(*genes, 0);
    // The chosen rule set gives the phenotype; a "goto" rule may hand it to another section,
    // which is then named.
    CString name;
    phenotypeText[sex] = rules->GetPhenotypeText(parsedGenotype[sex], 1, &name);
    if (phenotypeText[sex].IsEmpty())
        phenotypeText[sex] = "unknown";
    else if (name != rules->GetName())
        phenotypeText[sex] += " (" + name + ")";
    display.Format("Computed ~phenotype~:\r\n%s", phenotypeText[sex].GetString());
    if (displayAssumed && !assumedText[sex].IsEmpty())
        display += "\r\n\r\nAssumed ~genotype~:\r\n" + assumedText[sex];
    return ExpandTerms(display);
}

CString CTestMating::Predict(const CGenomeSet& set, const CGenome& rules) const
{
    CString text, line;
    line.Format("Maternal genotype specified: %s\n", enteredText[0].GetString());
    text += line;
    line.Format("Maternal phenotype:          %s\n", phenotypeText[0].GetString());
    text += line;
    line.Format("Paternal genotype specified: %s\n", enteredText[1].GetString());
    text += line;
    line.Format("Paternal phenotype:          %s\n", phenotypeText[1].GetString());
    text += line;
    if (set.CountRulesSections() > 1) {
        line.Format("Rules section: %s\n", rules.GetName().GetString());
        text += line;
    }
    const CGenome* genes = rules.ResolveGenesSection();
    CPotentialLitter litter;
    // A missing genes section is turned into an error text, so it takes the same path as a failed
    // prediction.
    const CString error =
        genes ? genes->PredictMating(litter, parsedGenotype[0], parsedGenotype[1]) : CString("no genes section");
    if (!error.IsEmpty()) {
        line.Format("\nError: %s\n", error.GetString());
        text += line;
    } else {
        CStringArray lines;
        litter.GetGenotypeLines(lines);
        line.Format("\n%d potential ", static_cast<int>(lines.GetSize()));
        text += line + ExpandTerms("~genotypes~:\n") + JoinStrings(lines, "\n") + "\n";
        // The order must match the row numbers passed to GetPhenotypeLines, since row picks both
        // heading and lines.
        const char* const headings[3] = {"~phenotypes~:\n", "~phenotypeswithcarriedtraits~:\n", "~carriedtraits~:\n"};
        for (int row = 0; row < 3; ++row) {
            litter.GetPhenotypeLines(row, lines);
            line.Format("\n%d potential ", static_cast<int>(lines.GetSize()));
            text += line + ExpandTerms(headings[row]);
            for (int i = 0; i < lines.GetSize(); ++i)
                text += " " + lines[i] + "\n";
        }
    }
    // Everything above is built with bare LF, so one conversion at the end is enough.
    return ConvertLFToCRLF(text);
}
