// The mating record: one mating of a father with a mother and the litter it produced. Every
// value is a field of the base record; the kind adds its schema (MatingEntConfig.cpp), its
// computed texts and litter (MatingEnt.cpp), its standard indexes and related-record subsets
// (MatingIndexes.cpp) and its stored layouts by version.
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

#include "records/animal/AnimalTexts.h"

#include <vector>

// The layout version the mating kind writes; versions 1 to 3 are read through the stored field
// lists of GetOlderLayoutFields.
constexpr int MATING_LAYOUT_VERSION = 4;
// The tag byte every stored mating begins with.
constexpr BYTE MATING_KIND_TAG = 149;

class CMatingEnt : public CEnt {
    DECLARE_DYNCREATE(CMatingEnt)

public:
    CMatingEnt();
    ~CMatingEnt() override = default;

    // A new record of the same entry number and equal values; the caller owns it.
    CMatingEnt* Clone() const;

    // ---- Values --------------------------------------------------------------------------
    // The mother's gestation period when it is a whole number of at least 0, else the
    // "DefaultDaysGestation" preference (68).
    int GetGestationDays();
    // ReadyIn as a whole number; 0 when it is none.
    int GetReadyDays();
    // Texts of the computed tokens, dates in the output date format; empty where an input
    // is missing.
    CString GetMatingDatesText();
    CString GetExpectedDateOfBirthText();
    CString GetReadyWhenDateText();
    CString GetReadyWhenPeriodText();
    CString GetTotalChargeText();

    // ---- The litter ------------------------------------------------------------------------
    // The animals whose father, mother and date of birth are the mating's (only those marked
    // for registration with bRegistration), in name order; empty when the mating has no litter.
    // Built once while neither register changes, so that a form's many litter tokens cost one
    // search.
    std::vector<int> GetLitterMates(BOOL bRegistration);
    // The count of the litter: all, males (mode 1) or females (mode 2); an animal whose sex is
    // not set counts for neither.
    enum ELitterCount : int { litter_all = 0, litter_males = 1, litter_females = 2 };
    int CountLitterMates(BOOL bRegistration, int nMode);

    // ---- Base record operations ------------------------------------------------------------
    // A duplicated mating starts without the mark that its stud-fee record was made.
    void ResetAfterCopy() override;
    void CreateStandardIndexes(CReg* pReg) override;
    CRegTransientState* NewRegTransientState() const override;
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
    CString GetSummaryTemplate() override;
    // The "Record Details" layouts 0 "Admin", 1 "All Details", 2 "Notes", 3 "User Defined
    // Fields" as document (form type 0) or text (1) markup; the mating agreement (style 0) and
    // the sample agreement (1) of "Agreement"; the sample letter (0) of "Letter". Empty for
    // other styles.
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    CString GetSecondLetterFormText(int nFormType, int nStyle, const CString& param) override;
    // The litter tokens "LitterMate<n>..." and "RegLitterMate<n>..." name the n-th animal of
    // the litter in name order (n 0 and 1 both the first) and resolve the rest of the token on
    // it; they come here with the record, which the register's related-token hook (asked of
    // the kind's sample record) does not have. FALSE when the token is not one of them.
    BOOL GetLitterMateToken(const CString& token, CString& value);

    // The related-record subsets of a mating.
    enum ESubset : int {
        subset_litter = 0,
        subset_reglitter = 1,
        subset_samefather = 2,
        subset_samemother = 3,
        subset_sameparents = 4,
        subset_trialsamefather = 5,
        subset_trialsamemother = 6,
        nSubsets = 7,
    };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;

    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
};

// The "Record Details" layouts of a mating.
constexpr int MATING_DETAILS_LAYOUTS = 4;

// The texts of the mating's letter templates, terms not yet expanded: the mating agreement (0)
// and the sample agreement (1) of "Agreement", the sample letter (0) of "Letter"; empty for
// other kinds.
CString GetMatingLetterFormText(int nKind);
CString GetMatingSecondLetterFormText(int nKind);

// The mating schema, filled on first use.
CEntConfig& GetMatingEntConfig();
