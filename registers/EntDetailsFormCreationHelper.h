#pragma once
// The builder with which a record kind writes its "Record Details" layouts: one labelled line
// per field, blank lines between groups, as document-form markup and as text-form markup.
#include "platform/base/Array.h"
#include "platform/base/String.h"

// Builds one details layout as document-form markup and, line for line, as text-form markup.
// Line i is (labels[i], text values[i]); labels keep their ~terms~ so that the widths computed
// from them do not depend on the terminology.
class CEntDetailsFormCreationHelper {
public:
    CEntDetailsFormCreationHelper() { Clear(); }

    // One line: the bold label, a colon and a tab, then the value through the format (null:
    // "%"), every line of it in the value column; a line whose value is empty prints nothing,
    // not even its label.
    void AddLine(LPCTSTR label, LPCTSTR textValue, LPCTSTR docValue, LPCTSTR format = nullptr);
    void AddField(LPCTSTR label, LPCTSTR fieldName, LPCTSTR format = nullptr);
    // A blank line, then the value of a link field set off below its label.
    void AddRefField(LPCTSTR label, LPCTSTR fieldName);
    // A blank line, then a multi-line text: beside its label in a document, below it in a text.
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
