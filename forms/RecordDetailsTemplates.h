#pragma once
// "Record Details": the document and text templates every record kind registers, and the
// builder with which a kind writes its details layouts, one labelled line per field with blank
// lines between groups. The templates hold almost nothing; a new form takes its markup from
// the record kind (CEnt::GetDetailsFormSpec) for the chosen style (the kind's layout number).
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"
#include "forms/TextFormTemplate.h"

class CEntConfig;

// Builds one details layout as document-form markup and, line for line, as text-form markup.
// Line i is (labels[i], text values[i]); labels keep their ~terms~ so that the widths computed
// from them do not depend on the terminology.
class CEntDetailsFormCreationHelper {
public:
    CEntDetailsFormCreationHelper() { Clear(); }

    // One line: the bold label, a colon and a tab, then the value through the format (null:
    // "%"); a line whose value is empty prints nothing, not even its label.
    void AddLine(LPCTSTR label, LPCTSTR textValue, LPCTSTR docValue, LPCTSTR format = nullptr);
    void AddField(LPCTSTR label, LPCTSTR fieldName, LPCTSTR format = nullptr);
    // A blank line, then the value of a link field set off below its label.
    void AddRefField(LPCTSTR label, LPCTSTR fieldName);
    // A blank line, then a section for a multi-line text.
    void AddMultiLineField(LPCTSTR label, LPCTSTR fieldName);
    void AddNotes();
    // The titled name of a linked animal ("Father"), kept together.
    void AddTitledNameField(LPCTSTR label, LPCTSTR fieldPrefix);
    void AddPrefixedTitledField(LPCTSTR label, LPCTSTR fieldName, LPCTSTR fieldPrefix);
    // A contact's name, address, phone, fax, e-mail and web site under one label.
    void AddContactBlock(LPCTSTR label, LPCTSTR fieldPrefix);
    // A blank line and the user-defined fields, labelled with the user's names for them.
    void AddUserFields();
    // Source, creation and update stamps, history.
    void AddStandardFields();
    void AddBlankLine();
    void Append(const CEntDetailsFormCreationHelper& other);
    void CopyFrom(const CEntDetailsFormCreationHelper& other) { *this = other; }
    void Clear();

    // The document markup (form type 0), the text markup (1), empty for any other type.
    CString GetLayoutText(int nFormType) const;

    int GetLineCount() const { return int(m_labels.GetSize()); }
    const CString& GetDocumentText() const { return m_strLayout; }
    const CArray<int, int>& GetSectionBreaks() const { return m_sectionBreaks; }

private:
    // The longest label, in characters, as stored.
    int LongestLabel() const;

    CString m_strLayout;
    CStringArray m_labels;
    CStringArray m_textValues;
    CArray<int, int> m_sectionBreaks;  // per blank line: the index of the last line before it
};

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
    CEntDetailsTextFormTemplate();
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
};

// Adds both "Record Details" templates to the kind with one sample form per layout, then the
// shown titles ("Record Details - General" shown as "General").
void RegisterRecordDetailsFormTemplates(CEntConfig& config, const CRecordDetailsForms& forms);
