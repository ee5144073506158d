// Templates of printed forms and the form manager, as the record-kind schemas hold and ask
// them: each template makes forms of one form kind (0 document, 1 text, 2 HTML) and has a
// name, a description and data that it fills when it sets itself up. The forms layer derives
// the real templates from this base and implements the form manager.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CFormTemplate : public CObject {
    DECLARE_DYNAMIC(CFormTemplate)

public:
    CFormTemplate() = default;
    CFormTemplate(int nFormKind, LPCTSTR pszName) : m_nFormKind(nFormKind) { SetName(pszName); }
    ~CFormTemplate() override;

    // The form kind of the template's own forms.
    virtual int GetFormKind() const { return m_nFormKind; }
    // The form kind of the sample forms made with the given fifth part of a sample-form entry;
    // the template's own kind unless a template says otherwise.
    virtual int GetFormKindForParam(const CString& param4) const;
    // Whether the template holds named layouts yet.
    virtual BOOL HasLayouts() const { return FALSE; }
    // Fills the template's layouts and data.
    virtual void SetUp() {}
    // Sets the template up only when it has no layouts yet.
    void CallSetUpIfNoLayouts();

    const CString& GetName() const { return m_strName; }
    // The name; also the description while that is empty.
    void SetName(LPCTSTR pszName);
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR pszText) { m_strDescription = pszText ? pszText : ""; }

    int m_nFormKind = 0;
    CString m_strName;
    CString m_strDescription;
    // The template's data: its group index (negative until a sample-form group sets it) and
    // the name its set-up gives the forms it makes.
    int m_nDataIndex = -1;
    CString m_strDataName;
};

// Makes the definition of a new form from a row of a schema's sample-form table.
class CFormManager {
public:
    virtual ~CFormManager() = default;
    // FALSE when no form can be made from the row.
    virtual BOOL CreateFormFromSampleRow(int nFormKind, int nRow, CString& definition, int& nId) = 0;
};

// One sample-form entry: the six parts joined by ":" (the flags in decimal).
CString FormatSampleFormSpec(LPCTSTR name, LPCTSTR title, LPCTSTR param2, DWORD flags, LPCTSTR param4,
                             LPCTSTR objectName);
// Sample-form entries joined by ";".
CString JoinWithSemicolons(const CStringArray& entries);
