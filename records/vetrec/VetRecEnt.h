// The vet record: one visit of one animal to a vet, with the date, a one-line summary, the fee
// and notes, and the marks of the follow-up records made for it. Every value is a field of the
// base record.
//
// Map: VetRecEnt.cpp (copies, stored layouts), VetRecEntConfig.cpp (the schema),
// VetRecIndexes.cpp (standard indexes and related subsets), VetRecRegTransientState.cpp (the
// usual vet, the fee's accounting record and the follow-up appointment after a save),
// VetRecFormTexts.cpp (Record Details layouts and the sample letter).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

// The layout version the kind writes; versions from 2 on carry the third header byte.
constexpr int VETREC_LAYOUT_VERSION = 3;

class CVetRecEnt : public CEnt {
    DECLARE_DYNCREATE(CVetRecEnt)

public:
    CVetRecEnt() = default;
    ~CVetRecEnt() override = default;

    CVetRecEnt* Clone() const;

    void ResetAfterCopy() override;
    CString GetSummaryTemplate() override;
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    // The sample letter for the "Letter" template's style "Sample"; empty for "Blank".
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
    CRegTransientState* NewRegTransientState() const override;
    void CreateStandardIndexes(CReg* pReg) override;

    enum ESubset : int { subset_animal = 0, subset_vet = 1 };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;
};

CEntConfig& GetVetRecEntConfig();
class CNamedStringMap;
class CPvDoc;
class CReg;
void AddVetRecSampleRecords(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);
