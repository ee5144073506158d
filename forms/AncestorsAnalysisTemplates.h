#pragma once
// The "Ancestors" templates: document and text forms that list the ancestry of an animal, or
// of the two parents of a mating or trial mating. A new form holds a heading and one token
// "<Listing,SortKey,Generations>"; the listing is made when the form is shown for a record:
// All Ancestors, Common Ancestors and the Ancestors Analysis by the ancestor walk
// (records/animal/Ancestry.h), Ruzaridave Info (every ancestor position, generation by
// generation) here.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/MiscFormTemplates.h"

class CEntConfig;
class CReg;

// The listings, and how the style code of the templates packs listing and sort key.
enum EAncestorsListing : int {
    al_all_ancestors = 0,
    al_common_ancestors = 1,
    al_ancestors_analysis = 2,
    al_ruzaridave_info = 3,
};
constexpr int ANCESTORS_LISTING_COUNT = 4;
constexpr int ANCESTORS_SORT_KEY_COUNT = 6;
constexpr int ANCESTORS_MIN_GENERATIONS = 2;
constexpr int ANCESTORS_MAX_GENERATIONS = 32;
// Ruzaridave Info prints every position, 2^G lines in generation G: past 16 generations the
// text would run to hundreds of thousands of lines, so deeper tokens are cut there.
constexpr int RUZARIDAVE_MAX_GENERATIONS = 16;
static_assert((2 << RUZARIDAVE_MAX_GENERATIONS) - 2 == 131070, "lines of the deepest Ruzaridave Info");

constexpr int AncestorsStyleCode(int nListing, int nSortKey)
{
    return nListing + 4 * nSortKey;
}
// FALSE for a negative code that is not a multiple of 4, a listing above 3 or a sort key
// above 5.
BOOL DecodeAncestorsStyleCode(int nCode, int& nListing, int& nSortKey);

// The text of a new form: the subject's heading line with the listing, its generations and
// its order, the inbreeding line, then the token. A whole number 2..32 in the options
// replaces the count (sample forms pass theirs so). Terms are expanded.
CString BuildAncestorsFormText(LPCTSTR pszSubject, int nStyleCode, int nGenerations, const CString& options);

// A parsed ancestors token.
class CAncestorsAnalysisSpec {
public:
    CAncestorsAnalysisSpec() { Reset(); }
    void Reset();

    // TRUE when the name is one of the four listings (case ignored); the arguments are the sort
    // key, the generation count and the extra details. Missing or bad arguments take the
    // defaults (by name, 2 generations).
    BOOL Parse(const CString& name, const CStringArray& args);

    // The listing for one animal of the register; the sex code and sex-linkage kind go to the
    // analysis (EAncestrySex, ESexLinkage).
    CString GenerateForAnimal(CReg& animals, int nEntry, int nSexCode, int nLinkage) const;
    // The listing for the would-be offspring of a father and a mother (either may be
    // ENTRY_NONE).
    CString GenerateForParents(CReg& animals, int nFather, int nMother) const;
    // Every ancestor position generation by generation, for a subject or (subject ENTRY_NONE)
    // for a father and a mother; empty when none of the three is a record.
    CString BuildRuzaridaveInfo(CReg& animals, int nSubject, int nFather, int nMother) const;

    int m_nListing;
    int m_nGenerations;
    int m_nSortKey;
    CString m_strExtra;
};

// A listing token's text for an animal (its sex and the X-type sex linkage) or for the
// parents of a mating or trial mating; FALSE when the name is no ancestors token.
BOOL ResolveAncestorsTokenForAnimal(CReg& animals, int nEntry, const CString& name, const CStringArray& args,
                                    CString& out);
BOOL ResolveAncestorsTokenForParents(CReg& animals, int nFather, int nMother, const CString& name,
                                     const CStringArray& args, CString& out);

// Lets every record answer the listing tokens: an animal for itself, a record with "Father"
// and "Mother" links to animals (a mating, a trial mating) for its parents. Installed once;
// RegisterAncestorsFormTemplates calls it.
void InstallAncestorsTokens();

// The subject heading of the record kind with the details-style kind: the animal's full
// titled name, or both parents of a mating (group 2) or trial mating (group 4).
CString GetAncestorsSubjectText(int nStyleKind);

class CAncestorsDocFormTemplate : public CGensDocFormTemplate {
    DECLARE_DYNAMIC(CAncestorsDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 82;
    static constexpr int kWizardDialog = 944;  // IDD_ANCESTORS_DOC_FORM_TEMPLATE_WIZARD

    explicit CAncestorsDocFormTemplate(int nStyleKind);
    void BuildGenerationsText(CString& out, CReg* pReg, CDocForm& form, int nStyle,
                              const CGensDocFormTemplateData& gens, const CString& param) override;

    int m_nStyleKind;
};

class CAncestorsTextFormTemplate : public CGensTextFormTemplate {
    DECLARE_DYNAMIC(CAncestorsTextFormTemplate)
public:
    static constexpr int kWizardDialog = 945;  // IDD_STYLED_TEXT_FORM_TEMPLATE_WIZARD

    explicit CAncestorsTextFormTemplate(int nStyleKind);
    void BuildGenerationsText(CString& out, CReg* pReg, CTextForm& form, int nStyle,
                              const CGensTextFormTemplateData& gens, const CString& param) override;

    int m_nStyleKind;
};

// Adds both templates to the record kind (which owns them from then on) with their listings'
// sample forms, 2 to 32 generations in steps of 2, and the titled samples. The style kind is
// the record kind's: 2 an animal, 10 a mating, 12 a trial mating.
void RegisterAncestorsFormTemplates(CEntConfig& config, int nStyleKind);
