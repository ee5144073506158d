#pragma once
// "Record Details": the document and text templates every record kind registers, and the
// builder with which a kind writes its details layouts, one labelled line per field with blank
// lines between groups. The templates hold almost nothing; a new form takes its markup from
// the record kind (CEnt::GetDetailsFormSpec) for the chosen style (the kind's layout number).
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "registers/EntDetailsFormCreationHelper.h"

#include "forms/DocFormTemplate.h"
#include "forms/TextFormTemplate.h"

class CEntConfig;

class CEntDetailsDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CEntDetailsDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 43;
    static constexpr int kWizardDialog = 521;

    CEntDetailsDocFormTemplate();
    // The kind's details markup for the style, terms expanded, in the box "Text", whose text
    // is then tidied as generated text.
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;
};

class CEntDetailsTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CEntDetailsTextFormTemplate)
public:
    // The title heads each record's text ("<Date> <Time>"); null: none.
    explicit CEntDetailsTextFormTemplate(LPCTSTR pszTitle = nullptr);
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;
};

// What a record kind registers for its details forms: the layout names by number (the styles
// of the templates, "~terms~" allowed), how many of them the text template offers (the first
// ones), the layouts whose sample forms are shown by their name alone, and the default one.
struct CRecordDetailsForms {
    CStringArray m_styleNames;
    int m_nTextStyles = -1;  // -1: all
    CStringArray m_shownTitles;
    CString m_strDefaultTitle;
    CString m_strTextTitle;  // the record title of the text forms; empty: none
};

// Adds both "Record Details" templates to the kind with one sample form per layout, then the
// shown titles ("Record Details - General" shown as "General").
void RegisterRecordDetailsFormTemplates(CEntConfig& config, const CRecordDetailsForms& forms);
