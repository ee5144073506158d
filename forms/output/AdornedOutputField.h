// One column of a report layout or a text-file export layout: a field or named value of a
// record kind (its token name, perhaps with parameters) with an optional alternative heading,
// or a custom column with a fixed output text. Report columns derive from it.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Cloneable.h"

#include <functional>

class CReg;
class CWnd;

// The heading a name goes by: the long label of the register's field of that name, else the
// record kind's label for the named value, else for a value of a linked record the link's
// label and the linked kind's label of the value, else "Custom".
CString GetOutputFieldLabel(const CString& name, const CReg& reg);
// Whether the name is one of these (a field, a named value or a linked record's value), that is
// whether its heading is not the custom column's.
BOOL IsKnownOutputFieldName(const CString& name, const CReg& reg);

class CAdornedOutputField : public CCloneableObject {
    DECLARE_DYNCREATE(CAdornedOutputField)
public:
    CAdornedOutputField() = default;

    CCloneableObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;
    virtual void Reset();
    // Version "b": "b", name, packed parameters, alternative label, output text.
    virtual CString SaveToString() const;
    // "b" with 5 items or "a" with 3 (name and parameters only); resets first.
    virtual BOOL LoadFromString(const CString& text);
    virtual CString GetDefaultLabel(const CReg& reg) const;
    // The default label, then " ('alternative')" when one is set.
    virtual CString GetListText(const CReg& reg) const;
    virtual CString GetListText2(const CReg& reg) const { return GetListText(reg); }
    // Edits the field through the installed editor (list 0 the first right-hand list, 1 the
    // second); TRUE when the user confirmed. Without an editor nothing changes.
    virtual BOOL Edit(CReg& reg, CWnd* pParent, int nList);

    void CopyFrom(const CAdornedOutputField& other);
    CString GetLabel(const CReg& reg) const;
    // A custom column's output text; otherwise "<name,parameter,...>".
    CString GetTokenText() const;
    CString GetNameWithParameters() const;
    void SetOutputText(const CString& text) { m_strOutputText = text; }
    BOOL IsCustom() const { return m_strName.IsEmpty(); }

    CString m_strName;
    CStringArray m_parameters;
    CString m_strAltLabel;
    CString m_strOutputText;

    // The dialog that edits an output field: the window share installs it.
    using Editor = std::function<BOOL(CAdornedOutputField& field, CReg& reg, CWnd* pParent, int nList)>;
    static Editor& InstalledEditor();
};
