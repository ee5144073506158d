/*
 * Answers the listing codes of a record by turning a code name and its parameters into plain text.
 * AnswerListingCode refuses names that are not listing codes, then works out from the record's
 * register which animals the listing is about, and AnswerPairCodes offers the name to one template
 * after another until one parses it. Finished text passes through ListingLineEnds before it is
 * handed back. The codes are answered through the handler slot only once InstallFieldCodeListings
 * has run; the Register functions separately add each kind's templates to its configuration.
 */
#include "forms/FieldCodeListings.h"

#include "foundation/BracketExpr.h"
#include "foundation/DateYMD.h"
#include "foundation/StringUtil.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/FieldValHost.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "forms/AssociatedAnimalsTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/PolygenicTemplates.h"
#include "records/FieldCodeListings.h"
#include "records/RegisterNumbers.h"
#include "typeset/Typesetter.h"

#include <algorithm>

CString ExpandListingMarkup(CReg& reg, int nEntry, const CString& markup)
{
    // Escaping has to happen during this substitution: once a value stands in the text, the two
    // steps below cannot tell it from the listing's own markup.
    const CString tokens = reg.ExpandFieldTokens(nEntry, markup, nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP);
    return CTypesetter::StripCodes(ExpandBracketExpressions(tokens));
}

CString FormatListingDate(const CDateYMD& date)
{
    if (date.IsEmpty())
        return CString();
    const CDateYMD today = CDateYMD::Today();
    return date.Format(GetDateFormatPreference("OutputDateFormat"), &today);
}

// Takes two passes, since no cell can be padded before every row has been measured. With "Rex" and
// "Bella" in a column the width is 5 + 2 = 7, so "Rex" gets 4 spaces and "Bella" 2.
CString BuildListingTable(const std::vector<std::vector<CString>>& rows)
{
    std::vector<int> widths;
    for (const auto& row : rows) {
        // Rows may differ in length. The widths grow to the longest row, so the second pass finds
        // a width for every cell, and a short row simply ends early.
        if (widths.size() < row.size())
            widths.resize(row.size(), 0);
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Utf8CharCount(row[c].GetString(), row[c].GetLength()) + 2);
    }
    CString out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            out += row[c];
            // Counted in characters, because a UTF-8 letter of two bytes would otherwise shift the
            // columns after it by one.
            const int pad = widths[c] - Utf8CharCount(row[c].GetString(), row[c].GetLength());
            if (pad > 0)
                out += CString(' ', pad);
        }
        out += "\n";
    }
    return out;
}

CString ListingLineEnds(const CString& text)
{
    return ConvertLFToCRLF(text);
}

// ---- The record kinds' listing codes -------------------------------------------------------------

namespace {

// The parents a listing starts from, as entry numbers in the animals register; ENTRY_NONE stands
// for one that is not recorded.
struct SPair {
    int father = ENTRY_NONE;
    int mother = ENTRY_NONE;
};

// Stops at the first template that accepts the name and parameters. FALSE means that none did.
BOOL AnswerPairCodes(CEnt& ent, CReg& animals, const SPair& pair, const CDateYMD& date, BOOL bAnimal,
                     const CString& name, const CStringArray& params, CString& text)
{
    CDescendentsFormTemplate descendants;
    if (descendants.ParseKind(name, params)) {
        // For an animal the pair holds its own parents, so listing by the pair would bring in its
        // siblings; the entry number is used instead.
        if (bAnimal)
            descendants.GetDescendantsTextForAnimal(text, animals, ent.GetEntryNo());
        else
            descendants.CollectDescendants(text, animals, pair.father, pair.mother, date);
        return TRUE;
    }
    CBreedingsFormTemplate breedings;
    if (breedings.ParseKind(name, params)) {
        if (bAnimal)
            breedings.GetBreedingsTextForAnimal(text, animals, ent.GetEntryNo());
        else
            breedings.GetBreedingsText(text, animals, pair.father, pair.mother);
        return TRUE;
    }
    CRegDoc* pDoc = animals.GetDoc();
    CExpectedOffspringTag expected;
    // Expected offspring are answered for a mating or trial mating only. For an animal the name
    // goes on to the analysis below, which does use the animal's parents.
    if (!bAnimal && pDoc && expected.Parse(name, params)) {
        expected.Expand(text, *pDoc, pair.father, pair.mother);
        return TRUE;
    }
    CPolygenicFamilialAnalysisTag polygenic;
    if (pDoc && polygenic.Parse(name, params)) {
        polygenic.Expand(text, *pDoc, pair.father, pair.mother);
        return TRUE;
    }
    return FALSE;
}

// Every code a listing answers; any other name is left to the kind at once, so that the
// kinds' other attributes pay nothing for the listings.
bool IsListingCode(const CString& name)
{
    // A code that is not in this list is never answered, even if a template could parse it, so a
    // new listing needs its name here as well.
    static const char* const kCodes[] = {
        "Descendants",
        "DescendantsAnalysis",
        "ReversePedigree",
        "ReversePedigreeCompact",
        "ReversePedigreeDeduplicated",
        "ReversePedigreeCompactDeduplicated",
        "Breedings",
        "ExpectedOffspring",
        "PolygenicFamilialAnalysis",
        "SoldTo",
        "BoughtFrom",
        "OwnedBy",
        "BredBy",
    };
    for (const char* code : kCodes)
        if (name.CompareNoCase(code) == 0)
            return true;
    return false;
}

BOOL AnswerListingCode(CEnt& ent, const CString& name, const CStringArray& params, CString& text)
{
    if (!IsListingCode(name))
        return FALSE;
    CReg* pReg = ent.GetReg();
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    if (!pDoc)
        return FALSE;
    const int regNo = pReg->GetRegNo();
    // Contacts have no parents to look up, so they are finished before the animals register is
    // needed.
    if (regNo == breg_contacts) {
        CAssociatedAnimalsFormTemplate associated;
        if (!associated.ParseKind(name, params))
            return FALSE;
        associated.BuildAssociatedAnimalsFormText(text, *pReg, ent.GetEntryNo());
        text = ListingLineEnds(text);
        return TRUE;
    }
    // Matings refer to their parents by entry numbers of this register, so the listings are built
    // from it and not from the record's own register.
    CReg* pAnimals = pDoc->GetReg(breg_animals);
    if (!pAnimals)
        return FALSE;
    SPair pair;
    CDateYMD date;
    BOOL bAnimal = FALSE;
    switch (regNo) {
    case breg_animals:
        bAnimal = TRUE;
        pair.father = ent.GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
        pair.mother = ent.GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
        break;
    case breg_matings:
        pair.father = ent.GetRefOrDefault(m_refanimal_father, ENTRY_NONE);
        pair.mother = ent.GetRefOrDefault(m_refanimal_mother, ENTRY_NONE);
        // The date stays empty for the other kinds and for matings without a birth date. It is
        // used only by the descendants listing of a pair.
        if (!ent.IsFieldEmpty(m_date_birth))
            ent.GetDateFieldVal(m_date_birth, date.m_year, date.m_month, date.m_day);
        break;
    case breg_trialmatings:
        pair.father = ent.GetRefOrDefault(tm_refanimal_father, ENTRY_NONE);
        pair.mother = ent.GetRefOrDefault(tm_refanimal_mother, ENTRY_NONE);
        break;
    default:
        return FALSE;
    }
    if (!AnswerPairCodes(ent, *pAnimals, pair, date, bAnimal, name, params, text))
        return FALSE;
    text = ListingLineEnds(text);
    return TRUE;
}

}  // namespace

void InstallFieldCodeListings()
{
    // The call returns a reference to the slot, so installing twice stores the same function
    // again.
    FieldCodeListingHandler() = &AnswerListingCode;
}

void RegisterAnimalListingFormTemplates(CEntConfig& config)
{
    RegisterAnimalDescendantsFormTemplates(config);
    RegisterAnimalBreedingsFormTemplates(config);
    RegisterAnimalPolygenicFormTemplates(config);
}

void RegisterMatingListingFormTemplates(CEntConfig& config)
{
    RegisterMatingDescendantsFormTemplates(config);
    RegisterMatingBreedingsFormTemplates(config);
    RegisterMatingPredictionsTemplates(config);
    RegisterMatingPolygenicFormTemplates(config);
}

void RegisterTrialMatingListingFormTemplates(CEntConfig& config)
{
    RegisterTrialMatingDescendantsFormTemplates(config);
    RegisterTrialMatingBreedingsFormTemplates(config);
    // Predictions share one registration with matings; the other three have one for each kind.
    RegisterMatingPredictionsTemplates(config);
    RegisterTrialMatingPolygenicFormTemplates(config);
}

void RegisterContactListingFormTemplates(CEntConfig& config)
{
    RegisterContactAssociatedAnimalsFormTemplates(config);
}
