// The register of one record kind in a database document: its records by entry number, its
// schema and its sample record. This is the share that the schemas and the record base class
// use (record lookup, field values, tokens, new records); clusters, indexes, tags and the
// register's file block build on it.
#pragma once

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "foundation/NamedMaps.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <map>
#include <memory>

class CRegDoc;

class CReg : public CObject
{
    DECLARE_DYNAMIC(CReg)

public:
    CReg() = default;
    ~CReg() override;
    CReg(const CReg&) = delete;
    CReg& operator=(const CReg&) = delete;

    // Binds a new register to its schema and appends it to the document, which owns it from
    // then on; creates the sample record.
    void Init(CRegDoc* pDoc, CEntConfig* pConfig);

    CEntConfig* GetConfig() const { return m_pConfig; }
    int GetRegNo() const { return m_nRegNo; }
    CRegDoc* GetDoc() const { return m_pDoc; }
    CEnt* GetSampleEnt() const { return m_pSampleEnt.get(); }
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified = TRUE) { m_bModified = bModified; }

    BOOL IsEntAllocated(int entry) const;
    // The record, or null when the entry holds none.
    CEnt* GetEnt(int entry) const;
    // A copy of the record's value of the field (null when the record or the value is missing).
    std::unique_ptr<CFieldVal> GetEntFieldVal(int entry, EField field) const;
    // A new record of the kind with the lowest free entry number; null when the register is
    // full. It belongs to the caller until AddNewEnt commits it.
    CEnt* NewEnt();
    // Commits a record made by NewEnt; the register owns it from now on.
    void AddNewEnt(CEnt* pEnt);
    // The register's own text of a token for a record: the value of the field whose key the
    // token names (letter case ignored); empty for an unknown token or no record.
    CString GetTokenValue(int entry, const CString& token, UINT flags = 0) const;
    // The field whose key the text names (letter case ignored), 0 when none.
    EField FindFieldByKey(const CString& key) const;

    // Field tokens and labels (registers/FieldTokens.h).
    CString ExpandFieldTokens(int entry, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix = nullptr,
                              LPCTSTR pszCaretPrefix = nullptr, UINT flags = 0) const;
    CString GetFieldLabel(EField field) const;
    CString GetFieldLongLabel(EField field) const;
    CString GetFieldShortLabel(EField field) const;
    CString GetFieldInternalName(EField field) const;
    int GetFieldWidth(EField field) const;
    CString DescribeFieldList(const CFieldArray& fields) const;
    CString GetEntName(int entry) const;
    CString GetEntText(int entry) const;

    // Named texts of the register; among them the user's changed field definitions, which
    // override the schema's.
    CNamedStringMap m_namedStrings;

private:
    CEnt* CreateEnt() const;

    CEntConfig* m_pConfig = nullptr;
    int m_nRegNo = -1;
    BOOL m_bModified = FALSE;
    CRegDoc* m_pDoc = nullptr;
    std::unique_ptr<CEnt> m_pSampleEnt;
    std::map<int, std::unique_ptr<CEnt>> m_ents;
};
