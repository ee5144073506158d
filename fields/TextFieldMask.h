// Text field formats: how a free text such as an address, a telephone number or a pasted
// pedigree is laid out, as lines of named elements (with their character class and length
// limits) and fixed texts between them. A format checks a text, and picks single elements
// out of it for merge fields, the exchange file and the importers.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/ConfigObject.h"
#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDocConfigObjectMapMgr.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int TEXT_FIELD_MASK_CODE = 85;

// Character classes of a named element.
enum ETextMaskCharClass : int {
    tmc_digits = 0,
    tmc_letters = 1,
    tmc_alnum = 2,
    tmc_any = 3,
};

// The parsed form of a format definition.
class CTextFieldMaskHelper : public CObject {
public:
    class CTextFieldMatchElt : public CObject {
    public:
        BOOL IsLiteral() const { return m_strName.IsEmpty(); }
        // Reads one named element from the text at p (advanced past it); an error text, or
        // empty on success.
        CString Parse(const char*& p, const char* end);
        // Matches the element against the rest of a text line, consuming what it takes.
        BOOL MatchAgainst(CString& rest, const CTextFieldMatchElt* pNext);
        // Empty when the value's length fits the limits, else why not.
        CString CheckLength() const;
        BOOL IsCharOfClass(uint32_t ch) const;

        CString m_strLiteral;
        int m_nClass = tmc_any;
        CString m_strName;
        CString m_strParam;
        int m_nMin = 0;
        int m_nMax = 0;
        int m_nLine = 0;
        CString m_strValue;
    };

    // Parses a definition; the error text, empty on success (the elements are then dropped).
    CString Parse(const CString& definition);
    // Matches a text against the elements, setting their values; the first error, or empty.
    CString Match(const CString& text, BOOL bQuoted);
    // The first element at or after nStart whose name equals (or with bPrefix begins with)
    // the name, ignoring case; with bInvert the first whose name does not. -1 when none.
    int FindElement(const CString& name, int nStart, BOOL bPrefix, BOOL bInvert) const;
    const CString& GetElementValue(int nPos) const;
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    const CTextFieldMatchElt& GetAt(int nPos) const { return *m_elements.at(static_cast<size_t>(nPos)); }

private:
    std::vector<std::unique_ptr<CTextFieldMatchElt>> m_elements;
};

class CTextFieldMask : public CConfigObject {
public:
    CTextFieldMask() { m_nId = TEXT_FIELD_MASK_CODE; }

    CConfigObject* Clone() const override { return new CTextFieldMask(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // The string form: the packed list "b", definition, default flag, example.
    CString ToString() const;
    // Reads the "a" (three items) or "b" (four items) string form; FALSE when malformed.
    BOOL FromString(const CString& text);
    CString SaveToString() const override { return ToString(); }
    BOOL LoadFromString(const CString& text) override { return FromString(text); }
    CString GetSummary() const override;
    // The format's dialog (the list kind in lUser: address, phone or text pedigree) on this
    // format; TRUE on OK. Nothing to edit without the window share.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    // Empty when the text fits (or the text or definition is empty), else why not.
    CString FormatText(const CString& text) const;
    // The value of the elements that the element list names ("Name", "Prefix*", "!Name"),
    // several joined by the separator; empty when the definition does not parse.
    CString Apply(const CString& text, const CString& spec, const CString& separator) const;

    CString m_strDefinition;
    BOOL m_bDefault = FALSE;
    CString m_strExample;
};

// Splits an element specification: a leading "!" inverts, a trailing "*" makes it a prefix.
void ParseElementSpec(CString& spec, BOOL& bInvert, BOOL& bPrefix);

// The kinds of format list a document keeps.
enum ETextFieldMaskKind : int {
    tfmk_address = 0,
    tfmk_phone = 1,
    tfmk_pedigree = 2,
};

// A list of a database document (addresses, telephone numbers, text pedigrees).
class CTextFieldMaskMapMgr : public CRegDocConfigObjectMapMgr {
public:
    explicit CTextFieldMaskMapMgr(int nKind);

    int GetKind() const { return m_nKind; }
    // Writes every built-in format that is missing or does not read.
    void CreateDefaults(DWORD dwKindArg) override;
    void GetFixedNames(CStringArray& names) const override;
    void GetBuiltInNames(CStringArray& names) const { GetFixedNames(names); }
    // The first format, in map order, that reads and is the default; "Not Used" when none.
    static CString GetDefaultName(const CNamedStringMap& definitions);

private:
    int m_nKind;
};

// The importable text pedigree layout for 2 to 5 generations: one line per ancestor, each
// holding the ancestor's element (its path of S and D steps, then "_TitledName-*-1-0").
CString GetImportableTextPedigreeLayout(int nGenerations);

// The regional setting the default formats follow: 1 or 2 North American, 44 British, other
// numbers international.
int GetRegionalCountryCode();
