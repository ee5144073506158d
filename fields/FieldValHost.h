// What the value kinds need from outside the fields layer: facts of the record kind's schema
// about a field, the register's token stores and other records, the document's text field
// formats and title highlights, and the preferences that shape their texts.
//
// The registers and documents live above this layer, so they answer through CFieldValHost.
// A register installs a resolver that maps its CReg to its host; without a register (or
// before one is installed) the default host answers from the per-field tables below, which
// the schemas fill when they register their fields.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/FieldId.h"

class CReg;
class CTokenStore;

// Bits of a field's schema flags that the value kinds read.
enum EFieldValSchemaFlag : DWORD {
    fvf_required = 0x10,          // must be set when a record is saved
    fvf_importcomposite = 0x40,   // a combined import field, never multi-line
    fvf_multiline = 0x10000,      // a text of several lines
    fvf_partialdate = 0x80000,    // a date field that accepts a year, or a year and month
    fvf_threestate = 0x100000,    // a flag field with a "not set" state
    fvf_falseblank = 0x01000000,  // a flag field that shows nothing for false
};

// The texts, import words and list pictures of one flag field.
struct CFlagFieldTexts {
    CStringArray m_texts;              // [0] false, [1] true, [2] not set (optional)
    CStringArray m_patterns;           // words meaning false, true, not set (optional)
    int m_pictures[3] = {-1, -1, -1};  // false, true, not set; -1 for none
};

// Which text of a title highlight FormatForOutput asks for.
enum ETitleHighlightText : int {
    tht_style = 0,
    tht_htmlcolour = 1,
    tht_htmleffectson = 2,
    tht_htmleffectsoff = 3,
};

class CFieldValHost {
public:
    virtual ~CFieldValHost() = default;

    // ---- Schema ---------------------------------------------------------------------------
    virtual DWORD GetFieldFlags(EField field) const;
    virtual BOOL IsRequiredField(EField field) const { return (GetFieldFlags(field) & fvf_required) != 0; }
    virtual BOOL IsThreeStateFlagField(EField field) const { return (GetFieldFlags(field) & fvf_threestate) != 0; }
    // Multi-line and not a combined import field.
    virtual BOOL IsMultilineField(EField field) const;
    // The texts of a flag field; raises the invalid-argument error when the field has fewer
    // than two display texts or import words.
    virtual const CFlagFieldTexts& GetFlagFieldTexts(EField field) const;

    // ---- Register -------------------------------------------------------------------------
    // The token store that codes the field's texts, or null.
    virtual CTokenStore* FindTokenStore(EField field) const;
    // For a text field, the field that holds the name of its chosen text field format; 0
    // when it has none.
    virtual EField GetFormatField(EField field) const;
    // The text of a field of a record (ENTRY_NONE: the record in hand); FALSE when
    // the record has no such value or it is not set.
    virtual BOOL GetEntFieldText(int nEntry, EField field, CString& text) const;

    // ---- Document -------------------------------------------------------------------------
    // The string form of the named format in the list kept for the format field; FALSE when
    // the list or the name is unknown.
    virtual BOOL LookupTextFieldMask(EField formatField, const CString& name, CString& stringForm) const;
    // The string forms of every format in the list kept for the format field (none when the
    // document keeps no such list).
    virtual void GetTextFieldMasks(EField formatField, CStringArray& stringForms) const;
    // A text of the document's named title highlight; empty when unknown or unreadable.
    virtual CString GetTitleHighlightText(ETitleHighlightText what, const CString& name) const;
    // Replacement of a text by an import lookup table; FALSE when the table or the entry is
    // unknown.
    virtual BOOL LookupImportTable(const CString& tableFile, const CString& text, CString& replacement) const;
};

// Makes a text of a title highlight from a database's styles (name -> stored definition); the
// lookup databases install it. Without one the texts are empty.
using TitleHighlightTextFn = CString (*)(const CMapStringToString& styles, ETitleHighlightText what,
                                         const CString& name);
void SetTitleHighlightTextFn(TitleHighlightTextFn fn);
TitleHighlightTextFn GetTitleHighlightTextFn();
// The text colour of a title highlight from a database's styles; installed with the texts.
using TitleHighlightColourFn = COLORREF (*)(const CMapStringToString& styles, const CString& name);
void SetTitleHighlightColourFn(TitleHighlightColourFn fn);
TitleHighlightColourFn GetTitleHighlightColourFn();

// The host of a register (the default host for null or before a resolver is installed).
CFieldValHost& GetFieldValHost(CReg* pReg);
// Installed by the registers: maps a register to its host (null: the default host).
void SetFieldValHostResolver(CFieldValHost* (*pfnResolve)(CReg*));

// ---- Per-field tables of the default host ------------------------------------------------
void SetFieldSchemaFlags(EField field, DWORD flags);
DWORD GetFieldSchemaFlags(EField field);
void SetFlagFieldTexts(EField field, const CFlagFieldTexts& texts);
// Drops every registered flag and text (for tests).
void ResetFieldSchemaTables();

// ---- Preferences ---------------------------------------------------------------------------
// The date formats of the preferences "DataEntryDateFormat", "OutputDateFormat",
// "ExportDateFormat" and "ImportTextDateFormat".
CString GetDateFormatPreference(LPCTSTR name);
// The default picture folder: the "DefaultPictureFolder" preference, else the user's pictures
// folder.
CString GetDefaultPictureFolder();
