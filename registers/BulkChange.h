// Changes made to many records at once: the scope the user picks them by (the selected record,
// the tag-matched or all records of an index or of the register), and the pass that changes the
// case of a text field, finds and replaces in a field or transfers one field into another. A
// pass runs inside one change batch: Cancel, or No to one of its questions, undoes every
// record it changed.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"
#include "fields/FieldArray.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldId.h"
#include "registers/EntIterator.h"

#include <vector>

class CEnt;
class CReg;
class CRegIndex;
class CWnd;

// The set of records an operation works on, as the "Select records:" combo offers it.
class CMultipleEntryScope {
public:
    enum EScope {
        scopeBest = 1,  // request: resolved at construction
        scopeSelected = CEntIterator::modeOne,
        scopeIndexTagged = CEntIterator::modeIndexTagged,
        scopeIndex = CEntIterator::modeIndex,
        scopeTagged = CEntIterator::modeTagged,
        scopeAll = CEntIterator::modeAll,
        scopeMap = CEntIterator::modeMap,
        scopeList = CEntIterator::modeList,
        scopeIndexOrAll = 9,  // request: the index when it has records, else the register
    };

    CMultipleEntryScope() { Reset(); }
    CMultipleEntryScope(CRegIndex* pIndex, int nSelected, int nRequest, BOOL bAllowSelected = TRUE,
                        BOOL bShowCounts = TRUE, BOOL bAllPrefix = TRUE)
        : CMultipleEntryScope(nullptr, pIndex, nSelected, nRequest, bAllowSelected, bShowCounts, bAllPrefix)
    {}
    // The register given for callers that may have no index (the index's register otherwise).
    CMultipleEntryScope(CReg* pReg, CRegIndex* pIndex, int nSelected, int nRequest, BOOL bAllowSelected = TRUE,
                        BOOL bShowCounts = TRUE, BOOL bAllPrefix = TRUE);
    void Reset();

    // The lines of the combo and their codes, in the order offered.
    void MakeChoices(CStringArray& texts, CArray<int, int>& codes) const;
    // The records of the scope in the order of the pass.
    CEntIterator MakeIterator() const;

    CReg* GetReg() const { return m_pReg; }
    CRegIndex* GetIndex() const { return m_pIndex; }
    int GetSelected() const { return m_nSelected; }
    // The records of a bitmap or a list of the register (the caller keeps it while the scope
    // is used). A scope of those kinds without one holds no records.
    void SetMap(const CRegMap* pMap)
    {
        m_pMap = pMap;
        m_nScope = scopeMap;
    }
    void SetList(const CSmartEntNoArray* pList)
    {
        m_pList = pList;
        m_nScope = scopeList;
    }
    int m_nScope = scopeSelected;

private:
    BOOL IndexTagCaches() const;
    int IndexTaggedCount() const;
    int RegTaggedCount() const;

    CReg* m_pReg = nullptr;
    CRegIndex* m_pIndex = nullptr;
    const CRegMap* m_pMap = nullptr;
    const CSmartEntNoArray* m_pList = nullptr;
    int m_nSelected = ENTRY_NONE;
    BOOL m_bAllowSelected = TRUE;
    BOOL m_bShowCounts = TRUE;
    BOOL m_bAllPrefix = TRUE;
};

// The options of a case change, remembered per register as a packed text.
struct SChangeCaseOptions {
    int m_nField = 0;  // 0: the first field offered
    int m_nCase = 1;   // 1 to 5 as ChangeTextCase takes it; 0 unchanged
    CString ToText() const;
    // The defaults unless the text has exactly the stored shape and numbers in range.
    void FromText(const CString& text);
};

// The options of a field transfer.
struct STransferOptions {
    int m_nSource = 0;
    int m_nDestination = 0;
    BOOL m_bCopy = FALSE;       // leave the source as it is
    BOOL m_bOverwrite = FALSE;  // also when the destination has a value
    CString ToText() const;
    void FromText(const CString& text);
};

// The three operations; they choose the texts and the questions' wording.
enum EBulkOperation : int {
    bulk_changecase = 0,
    bulk_findreplace = 1,
    bulk_transfer = 2,
};

// The fields a case change is offered for, and the fields a transfer may take its value
// from (by value kind, each kind only with two fields or more) and put it into.
void GetChangeCaseFields(const CReg& reg, CFieldArray& fields);
void GetTransferSourceFields(const CReg& reg, CFieldArray& fields);
void GetTransferDestinationFields(const CReg& reg, EField source, CFieldArray& fields);
BOOL IsRequiredField(const CReg& reg, EField field);

// What a pass does to one record (the record is open for editing).
class CBulkChange {
public:
    virtual ~CBulkChange() = default;
    virtual int GetOperation() const = 0;
    // Whether the record changed; *pEmptied names a required field that the change left
    // empty (FIELD_NONE when none).
    virtual BOOL Apply(CEnt& ent, EField* pEmptied) = 0;
    // The fields whose change can make the record clash on the unique fields.
    virtual void GetUniqueCheckFields(CFieldArray& fields) const = 0;
};

class CChangeCaseChange : public CBulkChange {
public:
    CChangeCaseChange(const CReg& reg, EField field, int nCase);
    int GetOperation() const override { return bulk_changecase; }
    BOOL Apply(CEnt& ent, EField* pEmptied) override;
    void GetUniqueCheckFields(CFieldArray& fields) const override { fields.AddField(m_field); }

private:
    EField m_field;
    int m_nCase;
    BOOL m_bRequired;
};

class CFindReplaceChange : public CBulkChange {
public:
    CFindReplaceChange(const CReg& reg, const CFieldReplaceData& replace);
    int GetOperation() const override { return bulk_findreplace; }
    BOOL Apply(CEnt& ent, EField* pEmptied) override;
    void GetUniqueCheckFields(CFieldArray& fields) const override { fields.AddField(m_replace.GetField()); }

private:
    const CFieldReplaceData& m_replace;
    BOOL m_bRequired;
};

class CTransferChange : public CBulkChange {
public:
    // A required source is always copied.
    CTransferChange(const CReg& reg, const STransferOptions& options);
    int GetOperation() const override { return bulk_transfer; }
    BOOL Apply(CEnt& ent, EField* pEmptied) override;
    void GetUniqueCheckFields(CFieldArray& fields) const override;

private:
    EField m_source;
    EField m_destination;
    BOOL m_bCopy;
    BOOL m_bOverwrite;
    BOOL m_bSourceRequired;
    BOOL m_bDestinationRequired;
};

// The question asked before a find and replace or a transfer changes a field with duplicate
// detection; FALSE when the user declines (TRUE for any other field).
BOOL ConfirmBulkChangeOfDupDetectField(CReg& reg, EField field, int nOperation);

// The pass over the records of the scope inside one change batch, with a progress display,
// the required-field and uniqueness questions and the summary message. The entries of the
// records changed and kept, in the order changed; empty when cancelled (everything undone).
std::vector<int> RunBulkChange(CReg& reg, CEntIterator& scope, CBulkChange& change, CWnd* pParent = nullptr);
