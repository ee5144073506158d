// What an import may write in a register, and the schema facts the import reads: the link
// fields with the register each points to, the unique-key, required and identifying fields,
// and the value of a column that receives nothing.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/FieldIds.h"
#include "fields/FieldArray.h"
#include "fields/FieldVal.h"

#include <vector>

class CReg;
class CEntConfig;

// The fields an import may write: the kind's fields that are not hidden, and its combined
// import fields, without the created and updated stamps and the history.
void GetImportableFields(CFieldArray& fields, const CReg& reg);
BOOL IsImportableField(const CReg& reg, EField field);
BOOL IsLinkField(const CReg& reg, EField field);
// The register a link field points to; null for no link field or a register the document lacks.
CReg* GetLinkTarget(const CReg& reg, EField linkField);
// The kind of record an import makes for a new target of the link (the flags of CReg::NewEnt:
// a contact's roles, an animal's sex); 0 for no link field.
DWORD GetLinkNewRecordKind(const CReg& reg, EField linkField);
// The fields over which the register's "d-uniq" index is built.
const CFieldArray& GetUniqueKeyFields(const CReg& reg);
// Fields a linked record is also identified by, kept with a deferred link.
const CFieldArray& GetIdentifyingFields(const CReg& reg);
const CFieldArray& GetRequiredFields(const CReg& reg);
// Fields offered when "Show common fields only" is checked.
const CFieldArray& GetCommonFields(const CReg& reg);
// The name of a field in the import's messages: its long label, for a field of a linked record
// after the link field's ("Sire Name").
CString ImportFieldLabel(const CReg& reg, EField linkField, EField field);

// The fields that hold a sex: an animal's, a show class's.
BOOL IsSexField(EField field);
// The names of the sexes as the installed terms give them when it is made: an import reads a
// sex on every line, and expands the terms once.
class CSexNames {
public:
    CSexNames();
    // The sex a text names, whatever the case: the terms' words and letters for the sexes
    // ("Boar", "B", "Sow", "S" for cavies), before the plain "Male", "M", "Female" and "F", so
    // that a species whose female letter is "M" keeps it. FALSE when it names none.
    BOOL ReadText(const CString& text, BOOL& bMale) const;
    // The sex the first character of a text names, as the sex-and-status column reads it: the
    // first character of the terms' letters, then M and F.
    BOOL ReadLetter(const CString& text, BOOL& bMale) const;

private:
    struct CName {
        CString upper;  // the name in capitals
        CString first;  // its first character
        BOOL bLetter;
        BOOL bMale;
    };
    std::vector<CName> m_names;
};
// CSexNames::ReadText for a caller that reads a sex now and then.
BOOL ReadSexText(const CString& text, BOOL& bMale);

// The value of a column that receives nothing: field 1, always null.
class CIgnoreFieldVal : public CFieldVal {
public:
    CIgnoreFieldVal() : CFieldVal(ignore) {}
    CFieldVal* Clone() const override { return new CIgnoreFieldVal; }
    void CopyFrom(const CFieldVal& other) override { CopyBase(other); }
    void AddMatchDataForValue(CFieldMatchDataArray&, CReg*) const override {}
    BOOL ApplyReplace(const CFieldReplaceData&) override { return FALSE; }
    CFieldMatchData* NewMatchData(EField, CReg*, void*) const override { return nullptr; }
    CFieldReplaceData* NewReplaceData(EField, CReg*, void*) const override { return nullptr; }
    CString GetCanonicalText() const override { return CString(); }
};
