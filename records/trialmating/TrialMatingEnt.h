// The trial mating record: a planned pairing of a father with a mother, judged before it
// happens by the inbreeding of its offspring and the relationship of the parents. Every value
// is a field of the base record; the kind adds its schema (TrialMatingEntConfig.cpp), its
// computed texts, its stored layouts by version, its standard indexes and related-record subsets
// (TrialMatingIndexes.cpp).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

// The layout version the kind writes; versions 0 and 1 are read through the stored field lists
// of GetOlderLayoutFields.
constexpr int TRIALMATING_LAYOUT_VERSION = 2;
// The tag byte every stored trial mating begins with.
constexpr BYTE TRIALMATING_KIND_TAG = 156;

class CTrialMatingEnt : public CEnt {
    DECLARE_DYNCREATE(CTrialMatingEnt)

public:
    CTrialMatingEnt();
    ~CTrialMatingEnt() override = default;

    // A new record of the same entry number and equal values; the caller owns it.
    CTrialMatingEnt* Clone() const;

    void CreateStandardIndexes(CReg* pReg) override;
    // "InbreedingCoefficient" (figure, generations 2 to 60, method) of a planned offspring and
    // "RelationshipCoefficient" of the parents; the rest as the base record gives them.
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
    CString GetSummaryTemplate() override;
    // The "Record Details" layouts 0 "Admin", 1 "All Details", 2 "Notes", 3 "User Defined
    // Fields" as document (form type 0) or text (1) markup, and the sample letter (style 1) of
    // "Letter"; empty for other styles.
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;

    // The related-record subsets of a trial mating.
    enum ESubset : int {
        subset_matingssameparents = 0,
        subset_matingssamefather = 1,
        subset_matingssamemother = 2,
        subset_trialssamefather = 3,
        subset_trialssamemother = 4,
        nSubsets = 5,
    };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;

    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
};

// The "Record Details" layouts of a trial mating.
constexpr int TRIALMATING_DETAILS_LAYOUTS = 4;

// The trial mating schema, filled on first use.
CEntConfig& GetTrialMatingEntConfig();
