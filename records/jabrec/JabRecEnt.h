// The vaccination record: one animal given up to eight vaccinations on one date, usually by one
// vet; each vaccination its type, vaccine brand and batch numbers. Every value is a field of the
// base record.
//
// Map: JabRecEnt.cpp (summary, copies, stored layouts), JabRecEntConfig.cpp (the schema),
// JabRecIndexes.cpp (standard indexes and related subsets), JabRecRegTransientState.cpp (the
// usual vet and the follow-up vet record after a save), JabRecFormTexts.cpp (Record Details
// layouts and the sample letter).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

// The layout version the kind writes; versions above 2 carry the third header byte.
constexpr int JABREC_LAYOUT_VERSION = 4;
constexpr int JABREC_SLOTS = 8;

// The three fields of vaccination slot 1 to 8.
struct SJabSlot {
    EField type;
    EField brand;
    EField batch;
};
const SJabSlot& GetJabSlot(int nSlot);

class CJabRecEnt : public CEnt {
    DECLARE_DYNCREATE(CJabRecEnt)

public:
    CJabRecEnt() = default;
    ~CJabRecEnt() override = default;

    CJabRecEnt* Clone() const;

    // The distinct vaccination types of the record in alphabetical order (case and accents
    // ignored, one of equal ones kept), joined by ", "; empty when none is given.
    CString GetSummary();

    void ResetAfterCopy() override;
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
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

CEntConfig& GetJabRecEntConfig();
class CNamedStringMap;
class CPvDoc;
class CReg;
void AddJabRecSampleRecords(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);
