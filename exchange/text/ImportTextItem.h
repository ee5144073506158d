// One column of a text import: which field receives a piece of each source record (for a link
// field, which field of the linked record), where the piece lies in a fixed-width line (or its
// GEDCOM tag), and the parameters its value kind decodes the text with.
//
// String form: "+" tag ";" field ";" sub-field ";" width ";" column ";" parameters; reading
// also takes the form without the "+" part. Width comes before column.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Cloneable.h"

#include "database/FieldIds.h"
#include "fields/FieldVal.h"

#include <memory>
#include <vector>

class CReg;

class CImportTextItem : public CCloneableObject {
public:
    static constexpr int nMaxLine = 2048;   // a field ends before this column
    static constexpr int nMaxWidth = 1024;  // the widest column

    CImportTextItem() = default;
    CImportTextItem(const CImportTextItem& other);
    CImportTextItem& operator=(const CImportTextItem& other);

    EField m_field = FIELD_NONE;
    EField m_subField = FIELD_NONE;
    CString m_strParams;
    int m_nWidth = 1;
    int m_nColumn = 1;
    std::unique_ptr<CFieldVal> m_pPrototype;
    CString m_strTag;

    CImportTextItem* Clone() const override { return new CImportTextItem(*this); }
    // Field, sub-field, width, column, parameters and tag; not the prototype.
    BOOL IsEqual(const CCloneableObject& other) const override;

    BOOL IsIgnore() const { return m_field == ignore; }
    // column > 0, 0 < width <= 1024 and column + width <= 2048.
    BOOL IsPositionValid() const;
    CString ToString() const;
    // Reads the string form and checks it against the register's schema.
    BOOL FromString(const CString& text, const CReg& reg);
    // A column read from the text with its value prototype, or null when the register
    // refuses it (a field it does not import, a sub-field of a field that is no link, a link of
    // the linked record).
    static std::unique_ptr<CImportTextItem> Create(const CString& text, const CReg& reg);
    // Whether the column gives a link of the linked record ("Sire: Sire"), which no import
    // writes: the linked record is found or made by its own fields, not given links.
    BOOL NamesLinkOfLinkedRecord(const CReg& reg) const;
    // The column's name for lists: "Ignore Field", or the field's long label (": " and the
    // linked field's label for a link). Bit 1: column and width; bit 2: the tag.
    CString Describe(UINT flags, const CReg& reg, BOOL bNamesOnly) const;
};

using CImportTextItems = std::vector<std::unique_ptr<CImportTextItem>>;

// The message for a column list that cannot be imported, empty when it is fine: no columns,
// or one field received twice.
CString CheckImportColumns(const CImportTextItems& columns, const CReg& reg);

// The fixed-width check of a column list, in list order: a column (other than an ignore
// column) must lie on the line ("The '%s' field position is not valid") and no two may share
// a character ("The '%s' field overlaps with another field"). Empty when fine.
CString CheckFixedWidthColumns(const CImportTextItems& columns, const CReg& reg);
