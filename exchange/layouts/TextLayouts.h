// The saved shapes of the text exchange: the common import settings, the settings of the text
// import and export dialogs, and the two layouts (how records are cut from a text file, and
// how they are written to one). Each keeps a packed string form whose first item is a version
// letter; a version is read only with its exact item count, and a text that does not read
// leaves the defaults.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/ConfigObject.h"

class CReg;

// ---- Import settings ------------------------------------------------------------------------

struct CImportSettings {
    CString m_strFileName;
    BOOL m_bFromClipboard = FALSE;
    BOOL m_bAutoAddTitles = TRUE;
    CString m_strLookupTableFile;
    CString m_strDefaultRegistry;
    BOOL m_bAutoDetectRegistry = FALSE;
    BOOL m_bTagUpdated = FALSE;
    BOOL m_bTagInserted = FALSE;
    BOOL m_bPromptToResolveAmbiguities = FALSE;
    BOOL m_bRemoveDiacritics = FALSE;

    void SetDefaults() { *this = CImportSettings(); }
    // Always version "e", 11 items.
    CString ToString() const;
    // Versions "a" (2 items) to "e" (11); anything else sets every member to its default.
    // Version "a" keeps the members it does not carry.
    void FromString(const CString& text);
    void CopyFrom(const CImportSettings& other) { *this = other; }
};

struct CImportTextFileSettings : CImportSettings {
    CString m_strLayoutName;

    void SetDefaults() { *this = CImportTextFileSettings(); }
    // "b", the common settings, the layout name.
    CString ToString() const;
    void FromString(const CString& text);
};

struct CExportTextFileSettings {
    CString m_strLayoutName;
    CString m_strFilePath;
    int m_nDestination = 0;  // 0 a file, 1 the clipboard

    void SetDefaults() { *this = CExportTextFileSettings(); }
    // "a", layout name, file path, destination flag letter.
    CString ToString() const;
    void FromString(const CString& text);
};

// ---- Separators -----------------------------------------------------------------------------

// The delimiter of a kind (0 tab, 1 comma, 2 the other text's first character); any other
// kind, or an empty other text, cuts at commas.
char DelimiterOfKind(int nKind, const CString& other);
// The quotation character of a kind (0 none, 1 single, 2 double, 3 the other's first
// character); 0 for none. Any other kind quotes with the double quote.
char QuoteOfKind(int nKind, const CString& other);

// ---- Export layout --------------------------------------------------------------------------

class CExportTextFileLayout : public CConfigObject {
    DECLARE_DYNCREATE(CExportTextFileLayout)

public:
    static constexpr int nLayoutId = 51;

    CExportTextFileLayout() { Reset(); }

    // The stored forms of the columns' output fields (CAdornedOutputField), in column order.
    // Layouts of earlier versions kept each column as name, options and caption; they are
    // read into output fields of the same meaning.
    CStringArray m_outputFields;
    int m_nDelimiterKind = 1;
    CString m_strOtherDelimiter = ";";
    int m_nQuoteKind = 0;
    CString m_strOtherQuote;
    int m_bIncludeHeadings = 1;
    int m_bUseTextExpansion = 0;
    CString m_strTextExpansion;
    int m_bRemoveDiacritics = 0;
    // A UTF-8 byte-order mark at the start of the file (for spreadsheet programs that need it).
    int m_bWriteBom = 0;

    CConfigObject* Clone() const override { return new CExportTextFileLayout(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // Version "d" (10 items); "e" (11 items) only when the byte-order mark is chosen, so that
    // every other layout keeps its bytes.
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    // The layout's dialog for the register the owner names (the installed editor); FALSE
    // without one.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    // A text-expansion layout's string form.
    static CString MakeDefinition(const CString& text);
    // A columns layout of "Name" or "Name;Caption" specifications, every column between double
    // quotes (the record kinds' own layouts).
    static CString MakeDefinitions(const LPCTSTR* specs, int nCount, BOOL bTab);
};

// ---- Import layout --------------------------------------------------------------------------

class CImportTextFileLayout : public CConfigObject {
    DECLARE_DYNCREATE(CImportTextFileLayout)

public:
    static constexpr int nLayoutId = 121;

    CImportTextFileLayout() { Reset(); }

    int m_bDelimited = 1;
    int m_nDelimiterKind = 1;
    CString m_strOtherDelimiter;
    int m_nQuoteKind = 2;
    CString m_strOtherQuote;
    CStringArray m_columns;  // string forms of CImportTextItem, in source order
    int m_bIgnoreHeaderLine = 1;

    CConfigObject* Clone() const override { return new CImportTextFileLayout(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // Version "b", 8 items.
    CString SaveToString() const override;
    // "a" with 7 items or "b" with 8.
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    // The layout's dialog for the register the owner names (the installed editor); FALSE
    // without one.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;
};

// ---- Layout dialogs -------------------------------------------------------------------------

// Edits a layout of a register in its dialog on a copy; TRUE (and the layout changed) on OK.
// The window layer installs these; until then layouts cannot be edited.
using ExportLayoutEditor = BOOL (*)(CExportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent);
using ImportLayoutEditor = BOOL (*)(CImportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent);
void SetExportLayoutEditor(ExportLayoutEditor editor);
void SetImportLayoutEditor(ImportLayoutEditor editor);
