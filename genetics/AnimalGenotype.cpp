/*
 * Turns an animal's recorded genotype text into parsed pairs, derives phenotype and assumed-allele
 * texts from them, and checks the record against its parents and its other fields.
 * DetermineGenotype does the groundwork: it finds the gene section for the entry, parses the text
 * against it and can add assumed alleles. The two text getters and the parent check build on it,
 * while the field check passes the raw text straight to the section. All of them depend on the
 * current gene configuration. Messages written by the checks here start with E for an error or W
 * for a warning.
 */
#include "genetics/AnimalGenotype.h"

#include "foundation/Terms.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"

#include <algorithm>

// All outputs are cleared before the first test, so a failed call leaves the section pointers null
// and the reason in error. After a parse error, genotype may still hold the pairs read before the
// bad token; use it only when TRUE is returned.
BOOL DetermineGenotype(const CGeneticsRecords& records, int entry, int sex, CString& genotypeText,
                       CString* canonicalText, CAllelePairList& genotype, const CGenome** sectionOut,
                       const CGenome** genesOut, CAllelePairList* assumedOut, CString& error, CStringArray* warnings,
                       UINT options)
{
    if (warnings)
        warnings->RemoveAll();
    genotypeText.Empty();
    if (canonicalText)
        canonicalText->Empty();
    genotype.RemoveAll();
    if (sectionOut)
        *sectionOut = nullptr;
    if (genesOut)
        *genesOut = nullptr;
    if (assumedOut)
        assumedOut->RemoveAll();
    error.Empty();
    if (sex != SEX_FEMALE && sex != SEX_MALE) {
        error = ExpandTerms("cannot determine ~genotype~ when the sex is not known");
        return FALSE;
    }
    const CString role = ExpandTerms(sex == SEX_MALE ? "~father~" : "~mother~");
    const CString text = records.GetGenotypeText(entry);
    // With DG_ALLOWEMPTY an empty text goes on with an empty pair list, which lets assumed alleles
    // be requested for an animal without a recorded genotype.
    if (text.IsEmpty() && !(options & DG_ALLOWEMPTY)) {
        error = ExpandTerms("cannot determine ~genotype~");
        if (options & DG_NAMEPARENT)
            error += " of " + role;
        return FALSE;
    }
    const CGenomeSet* set = GetCurrentGeneConfiguration();
    const CGenome* section = set ? set->FindGenomeFor(records, entry) : nullptr;
    if (!section) {
        error = "unable to determine gene rules";
        if (options & DG_NAMEPARENT)
            error += " for " + role;
        error += ExpandTerms(". You may need to set up other fields e.g. ~Breed~ fields in order for the correct "
                             "genetic rules to be located.");
        return FALSE;
    }
    const CGenome* genes = section->ResolveGenesSection();
    if (!text.IsEmpty()) {
        // ParseLenient is the only flag passed on, so polygene ranges and the any-allele sign are
        // not enabled for recorded genotypes.
        const CString e =
            genotype.Parse(text, *section, sex, (options & DG_LENIENT) ? ParseLenient : 0, nullptr, warnings);
        if (!e.IsEmpty()) {
            if (options & DG_NAMEPARENT)
                error.Format("error in %s %s '%s' - %s", role, ExpandTerms("~genotype~"), text, e);
            else
                error.Format("error in %s '%s' - %s", ExpandTerms("~genotype~"), text, e);
            return FALSE;
        }
    }
    // This runs after parsing, because Parse empties the list first, and before the canonical text
    // is made, so that text reflects whatever is added here. genotypeText stays as recorded.
    if (options & DG_ADDASSUMED)
        section->AddAssumedAlleles(genotype, sex, assumedOut);
    genotypeText = text;
    if (canonicalText && genes)
        *canonicalText = genotype.ToText(*genes, 0);
    if (sectionOut)
        *sectionOut = section;
    if (genesOut)
        *genesOut = genes;
    return TRUE;
}

// With quiet set, every failure gives an empty text instead of its reason.
CString GetAnimalPhenotypeText(const CGeneticsRecords& records, int entry, int mode, BOOL quiet,
                               CString* assumedTextOut)
{
    if (assumedTextOut)
        assumedTextOut->Empty();
    CString reason = GetGeneticsUnavailableText();
    if (!reason.IsEmpty())
        return quiet ? CString() : reason;
    const int sex = records.GetSex(entry);
    if (sex != SEX_FEMALE && sex != SEX_MALE)
        return quiet ? CString() : CString("unavailable - sex not specified");
    CString text, error;
    CAllelePairList genotype, assumed;
    const CGenome* genes = nullptr;
    if (!DetermineGenotype(records, entry, sex, text, nullptr, genotype, nullptr, &genes, &assumed, error, nullptr,
                           DG_ADDASSUMED | DG_ALLOWEMPTY))
        return quiet ? CString() : error;
    // The assumed text is filled before mode is checked, so a call with a mode outside 1..3 still
    // delivers it while returning an empty phenotype. Valid modes 1..3 are passed on as 0..2.
    if (assumedTextOut)
        *assumedTextOut = assumed.ToText(*genes, 0);
    if (mode < 1 || mode > 3)
        return CString();
    return genes->GetPhenotypeText(genotype, mode - 1, nullptr);
}

// Unavailable genetics gives an empty text here, but an unknown sex or a failed determination
// returns its message in place of a genotype.
CString GetAnimalAssumedGenotypeText(const CGeneticsRecords& records, int entry, BOOL displayAssumed)
{
    if (!GetGeneticsUnavailableText().IsEmpty() || !displayAssumed)
        return CString();
    const int sex = records.GetSex(entry);
    if (sex != SEX_FEMALE && sex != SEX_MALE)
        return "unavailable - sex not specified";
    CString text, error;
    CAllelePairList genotype, assumed;
    const CGenome* genes = nullptr;
    if (!DetermineGenotype(records, entry, sex, text, nullptr, genotype, nullptr, &genes, &assumed, error, nullptr,
                           DG_ADDASSUMED | DG_ALLOWEMPTY))
        return error;
    return assumed.ToText(*genes, 0);
}

// Returns silently unless the animal and both parents have a genotype text and the animal's sex is
// known. New messages are appended; the array is not cleared first.
void VerifyGenotypeAgainstParents(const CGeneticsRecords& records, int entry, CStringArray& messages,
                                  CPotentialLitter* litterOut)
{
    const int mother = records.GetMother(entry), father = records.GetFather(entry);
    const int sex = records.GetSex(entry);
    if (records.GetGenotypeText(entry).IsEmpty() || !IsEntryNo(mother) || records.GetGenotypeText(mother).IsEmpty() ||
        !IsEntryNo(father) || records.GetGenotypeText(father).IsEmpty() || (sex != SEX_FEMALE && sex != SEX_MALE))
        return;
    CString text, error;
    CAllelePairList genotype;
    const CGenome* genes = nullptr;
    if (!DetermineGenotype(records, entry, sex, text, nullptr, genotype, nullptr, &genes, nullptr, error, nullptr,
                           DG_ADDASSUMED | DG_ALLOWEMPTY)) {
        messages.Add("E" + error);
        return;
    }
    CPotentialLitter local;
    // A caller that passes litterOut gets the prediction itself, also when a later check ends in
    // an error message.
    CPotentialLitter& litter = litterOut ? *litterOut : local;
    error = PredictMatingOfRecords(records, mother, father, litter);
    if (!error.IsEmpty()) {
        messages.Add("Eunable to determine genetic makeup of offspring that could be obtained from parents - " + error);
        return;
    }
    // Allele codes are symbol numbers of one section, so pairs from different sections cannot be
    // compared. The test is on pointer identity, against the resolved genes section.
    if (litter.section != genes) {
        messages.Add(ExpandTerms("Ethe parents appear to use different genetic rules to those of this ~animal~"));
        return;
    }
    if (litter.genotypes.empty()) {
        messages.Add(ExpandTerms("Ecould not determine any possible ~genotypes~ resulting from the parents"));
        return;
    }
    bool compatible = false;
    // One matching outcome is enough. The animal is the pattern, so its unknown alleles accept any
    // real allele; genes missing from an outcome and polygenes are not held against it.
    for (const auto& g : litter.genotypes)
        if ((compatible = genotype.Matches(g->alleles, MatchParentCheck) != FALSE))
            break;
    if (!compatible) {
        messages.Add(ExpandTerms("Ethe ~genotype~ of this ~animal~ does not match any of the possible ~genotypes~ "
                                 "that can arise according to the parent ~genotypes~"));
        return;
    }
    // Hints for pairs with one allele unknown that the parents can complete only one way.
    for (int i = 0; i < genotype.GetCount(); ++i) {
        const CAllelePair& pair = genotype[i];
        if (pair.IsPolygene())
            continue;
        const bool firstUnknown = pair.allele[0] == AlleleUnknown, secondUnknown = pair.allele[1] == AlleleUnknown;
        // Equal flags mean that both alleles are unknown or neither is; a hint needs exactly one
        // known allele to start from.
        if (firstUnknown == secondUnknown)
            continue;
        const int known = firstUnknown ? pair.allele[1] : pair.allele[0];
        if (!IsRealAllele(known))
            continue;
        std::vector<int> partners;
        bool everywhere = true;
        // Collects the allele found beside the known one in each outcome. For A? with outcomes Aa
        // and aa, only Aa contributes, so the hint is Aa; with AA and Aa there are two partners
        // and no hint. An outcome lacking the gene rules the hint out altogether.
        for (const auto& g : litter.genotypes) {
            const CAllelePair* o = g->alleles.FindPair(pair.gene);
            if (!o) {
                everywhere = false;
                break;
            }
            if (o->allele[0] == known)
                partners.push_back(o->allele[1]);
            else if (o->allele[1] == known)
                partners.push_back(o->allele[0]);
        }
        if (!everywhere)
            continue;
        std::sort(partners.begin(), partners.end());
        // std::unique removes only adjacent repeats, so the sort has to come first.
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        // An empty list, meaning no outcome contains the known allele, is rejected here too, as is
        // a lone partner that is a special code.
        if (partners.size() != 1 || !IsRealAllele(partners[0]))
            continue;
        CAllelePair completed = pair;
        // The partner goes into the position that was unknown, so the known allele stays where it
        // was recorded.
        completed.allele[firstUnknown ? 0 : 1] = partners[0];
        CString line;
        line.Format("Wthe %s of the parents suggest that %s should be replaced with %s", ExpandTerms("~genotypes~"),
                    pair.ToText(*litter.section, 0), completed.ToText(*litter.section, 0));
        messages.Add(line);
    }
}

// Unlike the parent check, this clears both arrays first. The recorded text and sex go to the
// section unchecked, so an empty text or unknown sex is left for CheckGenotypeFields to handle.
void VerifyGenotypeAgainstFields(const CGeneticsRecords& records, int entry, CStringArray& problems,
                                 CStringArray* confirmed)
{
    problems.RemoveAll();
    if (confirmed)
        confirmed->RemoveAll();
    const CGenomeSet* set = GetCurrentGeneConfiguration();
    const CGenome* section = set ? set->FindGenomeFor(records, entry) : nullptr;
    if (!section) {
        problems.Add("Eunable to determine gene rules");
        return;
    }
    section->CheckGenotypeFields(records.GetGenotypeText(entry), records, entry, records.GetSex(entry), problems,
                                 confirmed);
}
