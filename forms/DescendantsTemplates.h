#pragma once
// The "Descendants" templates: document and text forms about the descendants of an animal, or
// of a mating's or trial mating's pair, to 1-30 generations, in six kinds (a listing, an
// analysis table and four reverse pedigrees) and four orders. The form holds a heading and one
// field code, <Kind,SortKey,Generations[,custom text]>, which the record kind hands to
// CDescendentsFormTemplate when the form is filled. The reverse pedigrees are drawn by the
// builder that the reverse pedigree code installs (ReversePedigreeBuilder).
#include "platform/base/String.h"

#include "foundation/DateYMD.h"

#include "fields/EntryNo.h"

#include "forms/MiscFormTemplates.h"

#include <functional>
#include <vector>

class CEntConfig;
class CReg;

constexpr int DESCENDANTS_FORM_KIND_NUMBER = 83;
constexpr int DESCENDANTS_KIND_COUNT = 6;
constexpr int DESCENDANTS_SORT_COUNT = 4;
constexpr int DESCENDANTS_MAX_GENERATIONS = 30;

enum EDescendantsKind : int {
    dk_listing = 0,
    dk_analysis = 1,
    dk_reverse = 2,
    dk_reverse_compact = 3,
    dk_reverse_dedup = 4,
    dk_reverse_compact_dedup = 5,
};
enum EDescendantsSort : int { ds_name = 0, ds_date = 1, ds_closest = 2, ds_occurrences = 3 };

// Style = kind + 6 x sort order; FALSE (kind 0, sort order 0) when the remainder or the
// quotient is out of range.
int EncodeDescendantsStyle(int nKind, int nSortOrder);
BOOL DecodeDescendantsStyle(int nStyle, int& nKind, int& nSortOrder);
// The text of a new form: the generations text when it is 1-30, else the default.
void BuildDescendantsFormText(CString& out, const CString& nameToken, int nFormType, int nStyle,
                              int nDefaultGenerations, const CString& generationsText);

class CDescendentsDocFormTemplate : public CGensDocFormTemplate {
    DECLARE_DYNAMIC(CDescendentsDocFormTemplate)
public:
    explicit CDescendentsDocFormTemplate(LPCTSTR pszNameToken);
    void BuildGenerationsText(CString& out, CReg* pReg, CDocForm& form, int nStyle,
                              const CGensDocFormTemplateData& gens, const CString& param) override;
    CString m_strNameToken;
};

class CDescendentsTextFormTemplate : public CGensTextFormTemplate {
    DECLARE_DYNAMIC(CDescendentsTextFormTemplate)
public:
    CDescendentsTextFormTemplate(LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken);
    void BuildGenerationsText(CString& out, CReg* pReg, CTextForm& form, int nStyle,
                              const CGensTextFormTemplateData& gens, const CString& param) override;
    CString m_strNameToken;
};

// Creates both templates, adds them with their 24 styles of 30 generation counts each and
// titles the usual samples.
void CreateDescendantsFormTemplates(CEntConfig& config, LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken);
void RegisterAnimalDescendantsFormTemplates(CEntConfig& config);
void RegisterMatingDescendantsFormTemplates(CEntConfig& config);
void RegisterTrialMatingDescendantsFormTemplates(CEntConfig& config);

// One descendant found: its details, read once, and how often and how far down it was found.
class CDescendantRow {
public:
    int m_nEntry = ENTRY_NONE;
    CString m_strName;
    CString m_strShortTitledName;
    CDateYMD m_date;
    int m_nSex = 2;
    int m_nClosest = 100000;  // 0: a child
    int m_nFarthest = -1;
    int m_nTotal = 0;
    std::vector<int> m_counts;  // by generation
    BOOL m_bDetailsLoaded = FALSE;
    BOOL m_bDrawn = FALSE;  // for the deduplicated reverse pedigree

    void LoadDetails(CReg& animals);
};

// Sorted by the order (ds_...); orders outside 0-3 leave the rows as they are.
void SortDescendantRows(std::vector<CDescendantRow>& rows, int nSortOrder);

// The options of one descendants field code and the descendants found.
class CDescendentsFormTemplate {
public:
    CDescendentsFormTemplate() { Init(); }
    void Init();
    // TRUE for one of the six field-code names (any case).
    BOOL ParseKind(const CString& name, const CStringArray& args);
    // An animal's descendants.
    void GetDescendantsTextForAnimal(CString& out, CReg& animals, int nEntry);
    // A pair's: their offspring (born on the date when it is complete) and those's descendants;
    // empty when either parent is missing.
    void CollectDescendants(CString& out, CReg& animals, int nFather, int nMother, const CDateYMD& date);
    // The count line and the kind's body; "~None~" without children.
    void BuildDescendantsText(CString& out, CReg& animals, const CString& rootName);
    void BuildDescendantsListing(CString& out, CReg& animals);
    void BuildDescendantsAnalysis(CString& out, CReg& animals);

    int m_nKind = 0;
    int m_nGenerations = 1;
    int m_nSortOrder = 0;
    CString m_strCustomText;
    BOOL m_bGenetics = FALSE;
    std::vector<CDescendantRow> m_children;
    std::vector<CDescendantRow> m_descendants;

    // What draws the reverse pedigrees (kinds 2-5) after the count line, installed with the
    // kinds' form templates at start.
    using ReversePedigreeFn = std::function<void(CString& out, CReg& animals, CDescendentsFormTemplate& options,
                                                 const CString& rootName, BOOL bCompact, BOOL bDeduplicated)>;
    static ReversePedigreeFn& ReversePedigreeBuilder();
};
