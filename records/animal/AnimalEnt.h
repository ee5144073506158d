// The animal record: the central record kind of a breeding database. Every value is a field
// of the base record; the animal kind adds its schema, its preset and saving rules, its
// stored layouts by version, its standard indexes, related-record subsets and the working
// state of its register (AnimalRegTransientState.h).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

#include <vector>

class CAllelePairList;
class CEntCompareData;
class CEntMatchData;
class CGenome;
class CPotentialLitter;
class CStringArray;

// The animal's sex as the Sex flag reads with its default: set male, clear female.
enum EAnimalSex : int {
    sex_female = 0,
    sex_male = 1,
    sex_unknown = 2,
};

// Flags of a new animal (InitNewRecord, GetPresetFields).
enum EAnimalPresetFlag : DWORD {
    apf_male = 0x1,
    apf_female = 0x2,
};

// The layout version the animal kind writes; versions below it are read through the stored
// field lists of GetOlderLayoutFields.
constexpr int ANIMAL_LAYOUT_VERSION = 13;

class CAnimalEnt : public CEnt {
    DECLARE_DYNCREATE(CAnimalEnt)

public:
    CAnimalEnt();
    ~CAnimalEnt() override = default;

    // A new record of the same entry number and equal values; the caller owns it.
    CAnimalEnt* Clone() const;

    // ---- Values --------------------------------------------------------------------------
    // sex_male, sex_female or sex_unknown.
    int GetSex();
    // ShortTitle, Name and Suffix that are not empty, joined by blanks; empty without a name.
    CString GetShortTitledName();
    // The same with FullTitle.
    CString GetFullTitledName();
    // The population analyses take an animal of known sex whose inbreeding is not locked.
    BOOL CanJoinPopulationAnalysis();
    // The male or female letter term, "?" when the sex is not set.
    CString GetSexLetter();
    // The full breed without its breed group; empty when the full breed is not set.
    CString GetVarietyText();

    // ---- Base record operations ------------------------------------------------------------
    void InitNewRecord(const CFieldValArray* pPresets, DWORD dwFlags) override;
    void GetPresetFields(DWORD dwFlags, CFieldArray& fields) const override;
    // The sex of the flags for an animal whose sex is not set; none when they name both sexes.
    BOOL AddNewRecordKind(DWORD dwFlags) override;
    // The computed counts: the link kinds whose records each count field counts.
    void GetCompositeFieldParts(EField field, CRefArray& refs) const override;
    void BeforeInsert() override;
    void BeforeUpdate() override;
    CRegTransientState* NewRegTransientState() const override;
    void CreateStandardIndexes(CReg* pReg) override;
    // The attributes of forms beyond the stored fields (AnimalTexts.cpp).
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
    CString GetSummaryTemplate() override;
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    CString GetSecondLetterFormText(int nFormType, int nStyle, const CString& param) override;

    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;

    // ---- Searches --------------------------------------------------------------------------
    using CEnt::BuildFindMatchData;
    // Adds to the search that the link field leads to an animal named exactly as this one
    // (case ignored); FALSE, adding nothing, when this animal has no name.
    BOOL BuildFindMatchData(CEntMatchData& search, EField linkField);

    // The related-record subsets of an animal (AnimalSubsets.cpp).
    enum ESubset : int {
        subset_descendants = 0,
        subset_fathersibs = 1,
        subset_mothersibs = 2,
        subset_fullsibs = 3,
        subset_littersibs = 4,
        subset_showings = 5,
        subset_vaccinations = 6,
        subset_vetrecs = 7,
        subset_matings = 8,
        subset_trialmatings = 9,
        subset_appts = 10,
        subset_accts = 11,
        nSubsets = 12,
    };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;
    CRegIndexColItemArray& GetSubsetColumns(CRegIndexColItemArray& columns, int nSubset) const override;

    // ---- Genotype (AnimalGenetics.cpp) ------------------------------------------------------
    // The genotype fields that hold a value, joined by blanks.
    CString GetGenotypeText();
    // The genotype read for the sex from the genotype fields, with the gene section that
    // applies to the animal and the genes section it rests on; options are the DG_ flags of
    // genetics/AnimalGenotype.h. FALSE with the error text when it cannot be determined.
    BOOL DetermineGenotype(int sex, CString& genotypeText, CString* canonicalText, CAllelePairList& genotype,
                           const CGenome** sectionOut, const CGenome** genesOut, CAllelePairList* assumedOut,
                           CString& error, CStringArray* warnings, UINT options);
    // mode 1 phenotype, 2 with carried traits, 3 carried traits only. Why none can be given
    // is the text unless quiet.
    void GetPhenotypeText(CString& text, int mode, BOOL quiet, CString* assumedTextOut = nullptr);
    // The pairs the assumed rules add; empty unless the user has them shown.
    CString GetAssumedGenotypeText();
    // Appends "E" (error) and "W" (warning) lines; silent unless the animal, its father and its
    // mother all have genotypes and the animal's sex is set.
    void VerifyGenotypeAgainstParents(CStringArray& messages, CPotentialLitter* litterOut = nullptr);
    // The descriptive fields against what the gene rules imply: "E" lines, and the labels of
    // the fields found consistent. Both lists are emptied first.
    void VerifyGenotypeAgainstFields(CStringArray& problems, CStringArray* consistent = nullptr);

    // ---- Forms the litter mates window prints --------------------------------------------------
    // The form last used for a litter's pedigrees or sale agreements in this database, else the
    // stock one; the setters ignore an empty name.
    CString GetLitterPedigreeFormName();
    CString GetLitterSaleAgreementFormName();
    void SetLitterPedigreeFormName(const CString& name);
    void SetLitterSaleAgreementFormName(const CString& name);

    // ---- Checks ---------------------------------------------------------------------------
    // One line per generation gap to a parent outside the "MinGenGap" .. "MaxGenGap"
    // preferences (the mother's first); the list is emptied first.
    void CheckGenerationGaps(CStringArray& lines);
};

// One row of the exchange file's field numbering: the number, the field and, for a link, the
// field of the linked record that stands for it (FIELD_NONE otherwise). Negative numbers are
// fields only this program exchanges.
struct SExchangeField {
    int nNumber;
    EField field;
    EField subField;
};
// The base record's rows (the user fields first when asked), then the animal's.
void GetAnimalExchangeFieldMap(std::vector<SExchangeField>& rows, BOOL bWithUserFields);

// The animal schema, filled on first use (the program's start-up asks for it before any
// record exists).
CEntConfig& GetAnimalEntConfig();

// Sort keys shared with the kinds that sort animals: Name ascending, and the Name of the
// animal a link field leads to.
void AddNameSortKey(CEntCompareData& order);
void AddAnimalNameSortKey(CEntCompareData& order, EField linkField);

// The number of months from a parent's birth to its child's, counting both months (March 2020
// to March 2021 is 13); days are ignored.
int GenerationGapMonths(int childYear, int childMonth, int parentYear, int parentMonth);

// The condition "the link leads to this animal" (its name, case ignored: BuildFindMatchData) that
// the kinds linking to animals pass to their related-record subsets (records/KindIndexes.h); a
// record that is no animal is matched by its entry.
BOOL AnimalLinkCondition(CEnt& linked, EField linkField, CEntMatchData& search);
// The animal a link of the record leads to; null while the link is not set or leads to no record
// of the animals' register.
CAnimalEnt* LinkedAnimal(CEnt& ent, CReg& animals, EField link);
