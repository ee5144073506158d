// Reading one token of a genotype: an allele pair checked against the individual's sex and
// the gene's sex linkage, or a polygene value, range or range symbol.
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "genetics/AllelePairList.h"
#include "genetics/Genome.h"

namespace {
constexpr UINT LOOKUP_ANY = 1;      // "-" is AlleleAny
constexpr UINT LOOKUP_SPECIAL = 6;  // "!" absent, "?" and "-" unknown

const char* SexWord(int sex)
{
    // Any value but SEX_FEMALE reads as male, so callers make sure that the sex is known first.
    return sex == SEX_FEMALE ? "female" : "male";
}

const char* SexPlural(int sex)
{
    return sex == SEX_FEMALE ? "females" : "males";
}

const char* SlotWord(int slot)
{
    return slot == 0 ? "maternal" : "paternal";
}

// The position the heterogametic sex carries for a sex-linked gene.
int HeterogameticSlot(const CGenome& section, int linkage)
{
    // With sex system 1 the male is heterogametic: linkage 1 sits in slot 0, from the mother, and
    // linkage 2 in slot 1, from the father. In the other system the female is heterogametic and
    // both slots swap.
    const bool xy = section.GetSexSystem() == 1;
    if (linkage == 1)
        return xy ? 0 : 1;
    return xy ? 1 : 0;
}
}  // namespace

BOOL CGenome::IsHeterogametic(int sex) const
{
    // An unknown sex is neither heterogametic nor homogametic, so a FALSE here does not mean that
    // IsHomogametic is TRUE.
    return m_sexSystem == 1 ? sex == SEX_MALE : sex == SEX_FEMALE;
}

BOOL CGenome::IsHomogametic(int sex) const
{
    return m_sexSystem == 1 ? sex == SEX_FEMALE : sex == SEX_MALE;
}

BOOL CGenome::HasAlleleSlot(int gene, int sex, int slot) const
{
    const CGene* g = GetGene(gene);
    // Without a known gene, sex linkage or sex there is nothing to rule a slot out, so both count
    // as present.
    if (!g || g->sexLinkage == 0 || (sex != SEX_FEMALE && sex != SEX_MALE))
        return TRUE;
    // In sex system 1 a male has only slot 0 for a gene of linkage 1 and only slot 1 for linkage
    // 2, while a female has both slots for linkage 1 and none for linkage 2.
    if (g->sexLinkage == 1)
        return IsHomogametic(sex) || slot == HeterogameticSlot(*this, 1);
    return IsHeterogametic(sex) && slot == HeterogameticSlot(*this, 2);
}

CString CGenome::CheckAllele(int code, int sex, int slot, int& gene) const
{
    // Stays 0 on every error return and is set only after all checks have passed, so callers can
    // read 0 as "no gene known".
    gene = 0;
    const CGene* g = GetGeneOfSymbol(code);
    if (!g)
        return "invalid allele";
    if (g->isPolygenic)
        return "allele name is the same as a polygenic range symbol";
    CString error;
    // With an unknown sex the slot rules are left out; the parsers then work out from the pair
    // which sex it implies.
    if (sex == SEX_FEMALE || sex == SEX_MALE) {
        if (g->sexLinkage == 1 && IsHeterogametic(sex) && slot != HeterogameticSlot(*this, 1)) {
            error.Format("allele '%s' cannot be %s in the heterogametic sex", GetSymbolText(code, TRUE),
                         SlotWord(slot));
            return error;
        }
        if (g->sexLinkage == 2) {
            if (IsHomogametic(sex)) {
                error.Format("allele '%s' cannot be present in the homogametic sex", GetSymbolText(code, TRUE));
                return error;
            }
            const int required = HeterogameticSlot(*this, 2);
            if (slot != required) {
                error.Format("allele '%s' can only be %s", GetSymbolText(code, TRUE), SlotWord(required));
                return error;
            }
        }
    }
    gene = g->index;
    return error;
}

namespace {
// joined: the two alleles were written together ("A-"), where "-" is an unknown allele even
// when wildcards are allowed.
CString ParseTwoParts(CAllelePair& pairOut, const CString& token, const CString& matPart, const CString& patPart,
                      const CGenome& section, int sex, UINT flags, int& implied, CStringArray* messages, bool joined)
{
    const bool lenient = (flags & ParseLenient) != 0;
    // The wildcard reading of "-" needs both the caller's flag and a pair written with a comma.
    const UINT lookup = LOOKUP_SPECIAL | ((flags & ParseAnyAllele) && !joined ? LOOKUP_ANY : 0);
    CString error;
    int codes[2];
    const CString parts[2] = {matPart, patPart};
    for (int slot = 0; slot < 2; ++slot) {
        codes[slot] = section.LookupSymbol(parts[slot], lookup, error);
        // A name that cannot be looked up ends the parse even in lenient mode; leniency covers
        // only the faults that CheckAllele finds.
        if (codes[slot] < 0)
            return error;
    }
    int genes[2] = {0, 0};
    for (int slot = 0; slot < 2; ++slot) {
        // Absent, unknown and wildcard codes belong to no gene, so their entry in genes stays 0
        // and the other allele has to identify the gene.
        if (!IsRealAllele(codes[slot]))
            continue;
        CString e = section.CheckAllele(codes[slot], sex, slot, genes[slot]);
        if (e.IsEmpty())
            continue;
        CString m;
        m.Format("%s allele %s - %s", SlotWord(slot), parts[slot], e);
        if (!lenient)
            return m;
        if (messages)
            messages->Add(m);
        // Lenient parsing drops the faulty allele and carries on as if it had been written as
        // absent. For a male in sex system 1 and a gene of linkage 1, "A,B" logs the paternal B
        // and keeps A with an absent partner.
        codes[slot] = AlleleAbsent;
        genes[slot] = 0;
    }
    if (genes[0] && genes[1] && genes[0] != genes[1])
        return "alleles not from same gene";
    // Reached for pairs such as "?,?", and also when lenient parsing has dropped the only real
    // alleles.
    if (!genes[0] && !genes[1])
        return "cannot identify gene";
    const int gene = genes[0] ? genes[0] : genes[1];
    const CGene* g = section.GetGene(gene);
    const bool knownHomogametic = (sex == SEX_FEMALE || sex == SEX_MALE) && section.IsHomogametic(sex);
    if (codes[0] == AlleleAbsent || codes[1] == AlleleAbsent) {
        // At most one side can be absent at this point, since at least one real allele has named
        // the gene; the other side is therefore the one present.
        const int missing = codes[0] == AlleleAbsent ? 0 : 1;
        const CString& present = parts[1 - missing];
        if (g->isPolygenic) {
            error.Format("%s allele is a polygenic range symbol", SlotWord(1 - missing));
            return error;
        }
        if (g->sexLinkage == 0) {
            error.Format("%s allele missing, yet %s allele %s is not sex linked", SlotWord(missing),
                         SlotWord(1 - missing), present);
            return error;
        }
        if (g->sexLinkage == 2) {
            // The slot of the single allele tells the sex: one in the paternal slot came down the
            // male line and implies a male, one in the maternal slot a female.
            if (sex == SEX_UNKNOWN)
                implied = missing == 0 ? SEX_MALE : SEX_FEMALE;
            else if (knownHomogametic) {
                error.Format("%s allele missing, yet the %s allele %s is known to be sex linked to the unshared sex "
                             "chromosome, yet this individual is known to be %s and %s should have 2 alleles for "
                             "this gene",
                             SlotWord(missing), SlotWord(1 - missing), present, SexWord(sex), SexPlural(sex));
                return error;
            }
        }
    } else {
        // Two alleles that are not absent settle the sex for a linked gene, even when one of them
        // is unknown. A heterogametic individual with "A,?" of linkage 1 is therefore refused
        // below, while "A,!" takes the branch above.
        if (g->sexLinkage == 1)
            implied = section.GetHomogameticSex();
        else if (g->sexLinkage == 2)
            implied = section.GetHeterogameticSex();
        if (implied != SEX_UNKNOWN && sex != SEX_UNKNOWN && implied != sex) {
            error.Format("'%s' cannot be associated with the %s sex", token, SexWord(sex));
            return error;
        }
    }
    // The output is written only here, after all checks, so a failed parse leaves the caller's
    // pair as it was.
    pairOut = CAllelePair();
    pairOut.gene = gene;
    pairOut.allele[0] = codes[0];
    pairOut.allele[1] = codes[1];
    pairOut.flags = PAIR_SET;
    return CString();
}
}  // namespace

// A token with a comma goes straight to ParseTwoParts. A token without one is looked up as a
// single allele name first, then split into two names, and a lone allele is accepted only for a
// sex-linked gene. sexOut receives the sex that the pair implies, and SEX_UNKNOWN on an error or
// when nothing is implied.
CString ParseAllelePairToken(CAllelePair& pairOut, const CString& token, const CGenome& section, int sex, UINT flags,
                             int* sexOut, CStringArray* messages)
{
    int implied = SEX_UNKNOWN;
    if (sexOut)
        *sexOut = SEX_UNKNOWN;
    CStringArray parts;
    SplitString(token, parts, ',', SPLIT_TRIM, 0, '(', ')');
    CString error;
    if (parts.GetSize() < 1 || parts.GetSize() > 2) {
        error.Format("allele pair '%s' must have 2 alleles given (possibly 1 for sex linked genes)", token);
        return error;
    }
    if (parts.GetSize() == 2) {
        error = ParseTwoParts(pairOut, token, parts[0], parts[1], section, sex, flags, implied, messages, false);
        if (error.IsEmpty() && sexOut)
            *sexOut = implied;
        return error;
    }
    const CString& part = parts[0];
    // The whole text is tried first, so an allele that is itself named "Aa" wins over the pair A
    // and a.
    const int code = section.LookupSymbol(part, 0, error);
    if (code < 0) {
        // Two allele names written together ("Aa", "A-", "?b").
        for (int n = 1; n < part.GetLength(); ++n) {
            CString e1, e2;
            const int a = section.LookupSymbol(part.Left(n), LOOKUP_SPECIAL, e1);
            const int b = section.LookupSymbol(part.Mid(n), LOOKUP_SPECIAL, e2);
            if (a < 0 || b < 0)
                continue;
            const bool aReal = IsRealAllele(a), bReal = IsRealAllele(b);
            // Two special signs name no gene, so the search stops and the error of the first
            // lookup is returned.
            if (!aReal && !bReal)
                break;
            if ((aReal && (!bReal || section.GetSymbolGene(a) == section.GetSymbolGene(b))) || (!aReal && bReal)) {
                // The first split that fits is final: its error is returned and no longer first
                // name is tried.
                CString e = ParseTwoParts(pairOut, token, part.Left(n), part.Mid(n), section, sex, flags, implied,
                                          messages, true);
                if (e.IsEmpty() && sexOut)
                    *sexOut = implied;
                return e;
            }
        }
        return error;
    }
    const CGene* g = section.GetGeneOfSymbol(code);
    if (!g)
        return "invalid allele";
    const CString alleleName = section.GetSymbolText(code, TRUE);
    if (g->isPolygenic) {
        error.Format("allele '%s' is a polygenic range symbol", alleleName);
        return error;
    }
    const CString& geneName = section.GetGeneName(g->index);
    if (g->sexLinkage == 0) {
        error.Format("only one allele '%s' for the '%s' gene present, yet this gene is not sex linked", alleleName,
                     geneName);
        return error;
    }
    if (sex == SEX_UNKNOWN) {
        // A lone allele of a linked gene fits only the sex that carries one copy, so it tells the
        // sex when that was unknown.
        implied = section.GetHeterogameticSex();
    } else if (section.IsHomogametic(sex)) {
        // Refused even in lenient mode, since this sex has no place for the gene at all and
        // doubling the allele would not help.
        if (g->sexLinkage == 2) {
            error.Format("allele '%s' for the '%s' gene present, yet this individual is known to be %s, and %s are "
                         "homogametic and cannot carry this gene",
                         alleleName, geneName, SexWord(sex), SexPlural(sex));
            return error;
        }
        error.Format("only one allele '%s' for the '%s' gene present, yet this individual is known to be %s and %s "
                     "should have 2 alleles for this gene",
                     alleleName, geneName, SexWord(sex), SexPlural(sex));
        if (!(flags & ParseLenient))
            return error;
        if (messages)
            messages->Add(error);
        // Lenient parsing takes the lone allele as carried twice: "A" is parsed again as "A,A".
        // Leniency is switched off for that second pass, so a fault in the doubled pair is
        // returned as an error.
        return ParseAllelePairToken(pairOut, part + "," + part, section, sex, flags & ~ParseLenient, sexOut, messages);
    }
    const int slot = HeterogameticSlot(section, g->sexLinkage);
    pairOut = CAllelePair();
    pairOut.gene = g->index;
    // In sex system 1 a lone allele of linkage 1 goes into slot 0 and the paternal slot 1 is
    // marked absent.
    pairOut.allele[slot] = code;
    pairOut.allele[1 - slot] = AlleleAbsent;
    pairOut.flags = PAIR_SET;
    if (sexOut)
        *sexOut = implied;
    return CString();
}

// Accepts a range symbol, "name=value" or "name=low-high". The pair is reset at once and its gene
// and flags are filled in before the numbers are read, so after an error its content must not be
// used.
CString ParsePolygeneToken(CAllelePair& pairOut, const CString& token, const CGenome& section, BOOL rangesAllowed)
{
    CString error;
    pairOut = CAllelePair();
    const int code = token.IsEmpty() ? -1 : section.LookupSymbol(token, 0, error);
    if (code >= 0) {
        CString e;
        const int gene = section.CheckRangeSymbol(code, e);
        if (gene <= 0) {
            error.Format("%s - %s", token, e);
            return error;
        }
        const CGene* g = section.GetGene(gene);
        pairOut.gene = gene;
        // The number of decimal places is kept from bit 4 upwards: 2 places give 2 * 16 + 3 = 35.
        pairOut.flags = static_cast<UINT>(g->places) * 16 + 3;
        if (rangesAllowed) {
            g->GetSymbolRange(code, pairOut.value, pairOut.high);
            pairOut.flags = (pairOut.flags & ~PAIR_POLYVALUE) | PAIR_POLYRANGE;
        } else {
            // Symbol i covers the span from boundary i to boundary i + 1. Where only a single
            // value is allowed, its middle stands for the symbol: with boundaries 0, 10 and 20 the
            // second symbol gives 15.
            for (size_t i = 0; i < g->symbols.size() && i + 1 < g->boundaries.size(); ++i)
                if (g->symbols[i] == code)
                    pairOut.value = (g->boundaries[i] + g->boundaries[i + 1]) / 2;
        }
        return CString();
    }
    const int eq = token.Find('=');
    if (token.IsEmpty() || eq < 0)
        return "cannot determine polygene value";
    CString name = token.Left(eq), value = token.Mid(eq + 1);
    name.Trim();
    value.Trim();
    if (name.IsEmpty())
        return "missing polygene name";
    if (value.IsEmpty())
        return "missing polygene value/range";
    const int gene = section.FindGeneIndex(name);
    // Index 0 means that no gene was found, as it does for the gene numbers of allele pairs.
    if (gene == 0) {
        error.Format("unknown polygene '%s'", name);
        return error;
    }
    const CGene* g = section.GetGene(gene);
    if (!g->isPolygenic) {
        error.Format("gene '%s' is not a polygene", name);
        return error;
    }
    pairOut.gene = gene;
    pairOut.flags = static_cast<UINT>(g->places) * 16 + 3;
    // The search starts at the second character, so a leading minus stays a sign: "-5" is a single
    // value, and "-5--3" splits into -5 and -3.
    const int dash = value.Find('-', 1);
    if (dash > 0) {
        if (!rangesAllowed) {
            error.Format("value '%s' for polygene '%s' is a range but has been used where a range is not permitted",
                         value, name);
            return error;
        }
        CString lowText = value.Left(dash), highText = value.Mid(dash + 1);
        // Both bounds are held here until they have been read and compared, so a bad range never
        // puts half of its values into the pair.
        double low = 0, high = 0;
        if (!StrToDouble(lowText, low)) {
            error.Format("invalid lower bound '%s' in range for polygene '%s'", lowText, name);
            return error;
        }
        if (!StrToDouble(highText, high)) {
            error.Format("invalid upper bound '%s' in range for polygene '%s'", highText, name);
            return error;
        }
        if (!ApproxNotAbove(low, high, g->places)) {
            error.Format(
                "lower bound '%s' is not less than upper bound '%s' for polygene '%s' (to %d decimal place(s))",
                lowText, highText, name, g->places);
            return error;
        }
        // The flags were set up as for a single value; this turns the pair into a range and keeps
        // the stored decimal places.
        pairOut.flags = (pairOut.flags & ~PAIR_POLYVALUE) | PAIR_POLYRANGE;
        pairOut.value = low;
        pairOut.high = high;
        return CString();
    }
    if (!StrToDouble(value, pairOut.value)) {
        error.Format("invalid value '%s' for polygene '%s'", value, name);
        return error;
    }
    return CString();
}
