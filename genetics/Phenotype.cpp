// Phenotypes, carried traits, lethality and assumed alleles from a section's rules.
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"

#include <algorithm>

namespace {
// "goto" rules are refused in cycles at load; the bound keeps hand-made sets safe too.
constexpr int MAX_GOTO_DEPTH = 64;

// A rule without a condition holds for every genotype.
bool RuleHolds(const CGeneRule& rule, const CAllelePairList& genotype, const CGenome& section)
{
    return !rule.condition || rule.condition->Test(genotype, section);
}

// Drops the word "NUL" from a rule's text: "NUL Tabby" becomes "Tabby", and a text of nothing but
// "NUL" becomes empty.
CString RuleEntry(const CString& text)
{
    CStringArray words;
    SplitString(text, words, ' ', 0, 0, '(', ')');
    CStringArray kept;
    for (int i = 0; i < words.GetSize(); ++i)
        if (words[i] != "NUL")
            kept.Add(words[i]);
    return kept.GetSize() ? JoinStrings(kept, " ") : CString();
}
}  // namespace

// The first goto rule that holds decides, so rule order matters. Null tells the caller to apply
// this section's own rules; that happens when no goto holds, the section has no owner, or the
// depth limit is reached.
const CGenome* CGenome::FindGotoTarget(const CAllelePairList& genotype, int depth) const
{
    if (depth >= MAX_GOTO_DEPTH || !m_owner)
        return nullptr;
    for (const CGeneRule& rule : m_rules)
        if (rule.kind == RULE_GOTO && RuleHolds(rule, genotype, *this))
            return m_owner->FindGenomeByName(rule.text);
    return nullptr;
}

void CGenome::GetPhenotypeWords(const CAllelePairList& genotype, CStringArray& words, CString* sectionNameOut) const
{
    GetPhenotypeWordsDepth(genotype, words, sectionNameOut, 0);
}

void CGenome::GetPhenotypeWordsDepth(const CAllelePairList& genotype, CStringArray& words, CString* sectionNameOut,
                                     int depth) const
{
    // The goto is tested before any other rule and on the full genotype, and the target then
    // replaces this section entirely: none of the words here are added.
    if (const CGenome* target = FindGotoTarget(genotype, depth)) {
        target->GetPhenotypeWordsDepth(genotype, words, sectionNameOut, depth + 1);
        return;
    }
    // Masks rules remove genes from this copy, so a mask affects only the rules that come after
    // it; a say rule placed earlier still sees the masked gene. The caller's genotype is
    // untouched.
    CAllelePairList working(genotype);
    for (const CGeneRule& rule : m_rules) {
        // Once no pairs are left even an unconditional say rule adds nothing, so an empty genotype
        // gets no words.
        if (working.IsEmpty())
            break;
        if (rule.kind == RULE_SAY) {
            if (RuleHolds(rule, working, *this))
                words.Add(RuleEntry(rule.text));
        } else if (rule.kind == RULE_MASKS && RuleHolds(rule, working, *this)) {
            CStringArray genes;
            SplitString(rule.text, genes, ' ', 0, 0, '(', ')');
            // Index 0 means the name is not a gene of this section; such names are passed over.
            for (int i = 0; i < genes.GetSize(); ++i)
                if (const int g = FindGeneIndex(genes[i]))
                    working.RemoveGene(g);
        }
    }
    // Set only in the section where the gotos end, so the caller learns whose rules supplied the
    // words.
    if (sectionNameOut)
        *sectionNameOut = m_name;
}

void CGenome::GetCarriedTraits(const CAllelePairList& genotype, CStringArray& traits) const
{
    GetCarriedTraitsDepth(genotype, traits, 0);
}

// Follows gotos as the phenotype walk does, but tests the unmasked genotype: a gene hidden by a
// masks rule can still be reported as carried.
void CGenome::GetCarriedTraitsDepth(const CAllelePairList& genotype, CStringArray& traits, int depth) const
{
    if (const CGenome* target = FindGotoTarget(genotype, depth)) {
        target->GetCarriedTraitsDepth(genotype, traits, depth + 1);
        return;
    }
    for (const CGeneRule& rule : m_rules)
        if (rule.kind == RULE_CARRIES && RuleHolds(rule, genotype, *this))
            traits.Add(RuleEntry(rule.text));
}

// Mode 0 gives the phenotype, 2 the carried traits, and other modes both. With the word "Black"
// and the traits "Blue" and "Chocolate", mode 1 gives "Black", the expanded "~carrying~", then
// "Blue + Chocolate"; without a phenotype the text starts with the expanded "~carries~".
CString CGenome::GetPhenotypeText(const CAllelePairList& genotype, int mode, CString* sectionNameOut) const
{
    CStringArray words, traits;
    // Mode 2 does not use the words, but the walk is still run when the caller wants the section
    // name, since that is where it is set.
    if (mode != 2)
        GetPhenotypeWords(genotype, words, sectionNameOut);
    else if (sectionNameOut)
        GetPhenotypeWords(genotype, words, sectionNameOut);
    if (mode != 0)
        GetCarriedTraits(genotype, traits);
    const CString phenotype = JoinStrings(words, " ");
    const CString carried = JoinStrings(traits, " + ");
    if (mode == 0)
        return phenotype;
    if (mode == 2)
        return carried;
    if (!phenotype.IsEmpty() && !carried.IsEmpty())
        return phenotype + ExpandTerms(" ~carrying~ ") + carried;
    if (!carried.IsEmpty())
        return ExpandTerms("~carries~ ") + carried;
    return phenotype;
}

// One lethal rule that holds is enough. Only this section's rules are tested; gotos are not
// followed.
BOOL CGenome::IsLethal(const CAllelePairList& genotype) const
{
    for (const CGeneRule& rule : m_rules)
        if (rule.kind == RULE_LETHAL && RuleHolds(rule, genotype, *this))
            return TRUE;
    return FALSE;
}

// Adding fills in a pair only where the genotype has none for that gene, so recorded alleles are
// never overwritten. Removing takes a pair out only if it equals the assumed one. The return value
// counts the pairs added or removed.
int CGenome::ApplyAssumedAlleles(CAllelePairList& genotype, int sex, BOOL remove, CAllelePairList* changed,
                                 const std::vector<int>* geneFilter) const
{
    if (changed)
        changed->RemoveAll();
    int count = 0;
    for (const CGeneRule& rule : m_rules) {
        // Sex 0 also gets the female rules and sex 1 the male ones; any other sex gets only the
        // rules meant for both.
        const bool applies = rule.kind == RULE_ASSUMED || (rule.kind == RULE_ASSUMEDIFFEMALE && sex == 0) ||
                             (rule.kind == RULE_ASSUMEDIFMALE && sex == 1);
        if (!applies || !rule.alleles)
            continue;
        for (int i = 0; i < rule.alleles->GetCount(); ++i) {
            const CAllelePair& pair = (*rule.alleles)[i];
            if (geneFilter && std::find(geneFilter->begin(), geneFilter->end(), pair.gene) == geneFilter->end())
                continue;
            // Looked up afresh for each pair because the genotype changes in this loop. When
            // adding, the first rule to supply a gene therefore wins and later pairs for it are
            // skipped.
            const CAllelePair* have = genotype.FindPair(pair.gene);
            if (!remove && !have) {
                genotype.Add(pair);
            } else if (remove && have && have->IsEqual(pair)) {
                genotype.RemoveGene(pair.gene);
            } else {
                continue;
            }
            if (changed)
                changed->Add(pair);
            ++count;
        }
    }
    // The base's own rules are already copied into this section ahead of its own; the base
    // is consulted once more as the chain of sections has it.
    if (const CGenome* base = GetBaseSection(); base && base != this)
        count += base->ApplyAssumedAlleles(genotype, sex, remove, nullptr, nullptr);
    return count;
}
