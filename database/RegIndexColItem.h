// A display column of a record list: one field of the record, or a custom column whose text
// is a template of field tokens and bracket expressions. Indexes, saved searches and the
// per-database settings keep ordered arrays of them.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/Cloneable.h"

#include "fields/FieldId.h"

class CFieldArray;
class CReg;

class CRegIndexColItem : public CCloneableObject {
public:
    CRegIndexColItem() = default;
    explicit CRegIndexColItem(EField field, const CString& heading = CString()) : m_field(field), m_strHeading(heading)
    {}
    CRegIndexColItem(const CRegIndexColItem& other) : CCloneableObject() { *this = other; }
    CRegIndexColItem& operator=(const CRegIndexColItem& other)
    {
        m_field = other.m_field;
        m_strHeading = other.m_strHeading;
        m_strOutputText = other.m_strOutputText;
        return *this;
    }
    // A custom column with its heading and template.
    static CRegIndexColItem Custom(const CString& heading, const CString& outputText)
    {
        CRegIndexColItem item;
        item.m_strHeading = heading;
        item.m_strOutputText = outputText;
        return item;
    }

    BOOL IsCustom() const { return m_field == FIELD_NONE; }
    // A field column of field 1 to 480 without output text, or a custom column with one.
    BOOL IsValid() const;
    void Reset();
    // Both field columns of the same field, or both custom columns with the same output text
    // (headings are not compared).
    BOOL Matches(const CRegIndexColItem& other) const;

    // Word 0xFD17, word version 0, dword field, heading, output text. A failed load resets
    // the item.
    void Serialize(CArchive& ar) override;
    CRegIndexColItem* Clone() const override { return new CRegIndexColItem(*this); }
    // Same field, output text and heading (exact comparison).
    BOOL IsEqual(const CCloneableObject& other) const override;

    // The cell text for a record of the register: a custom column's template expanded for
    // the record, or the text of the record's value of the field (empty when not set).
    CString GetText(const CReg* pReg, int nEntry) const;
    // The heading, or for a field column without one the field's short label.
    CString GetListLabel(const CReg* pReg) const;

    // The packed list "a", field number, heading, output text.
    CString ToString() const;
    // FALSE (and the item reset) unless the text has exactly that shape and a valid item.
    BOOL FromString(const CString& text);

    EField m_field = FIELD_NONE;
    CString m_strHeading;     // empty: the field's short label
    CString m_strOutputText;  // custom columns only
};

class CRegIndexColItemArray : public CArray<CRegIndexColItem, const CRegIndexColItem&> {
public:
    CRegIndexColItemArray() = default;
    // One field column per number of the 0-ended list.
    explicit CRegIndexColItemArray(const int* fields);

    int FindItem(const CRegIndexColItem& item) const;
    BOOL Contains(const CRegIndexColItem& item) const { return FindItem(item) >= 0; }
    // The first field column of the field, or -1.
    int FindField(EField field) const;
    void AppendMissing(const CRegIndexColItemArray& other);
    // A field column per id, up to the terminating 0.
    void AppendFields(int first, ...);
    void RemoveItems(const CRegIndexColItemArray& other);
    BOOL IsEqual(const CRegIndexColItemArray& other) const;

    // The packed list "a", the count, then each item's text.
    CString ToString() const;
    // FALSE (and the array emptied) for a malformed text or an invalid item.
    BOOL FromString(const CString& text);

    // A dword count and the items; the form indexes and saved searches use. A failed load
    // empties the array.
    void SerializeItems(CArchive& ar);
    // The columns of an old stored field list: one field column per field.
    void SetFromFieldArray(const CFieldArray& fields);
};
