#pragma once
// Details styles: which options of a catalogue a box, template or generation prints
// (four 64-bit option words, one bit per option), the "Advanced" settings of selected
// options (label, position, empty handling) in the order the user gave them, and the
// catalogue object that describes the options to the builders and the style sheet. The
// catalogues' contents belong to the typesetter (typeset/StyleConfig.h).
#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <array>
#include <cstdint>
#include <vector>

using StyleWord = std::uint64_t;
constexpr int STYLE_WORDS = 4;
constexpr int STYLE_OPTION_COUNT = 64 * STYLE_WORDS;

// The "Advanced" settings of one selected option; stored as the packed list "a", option,
// label, compass code, use-custom-label and show-when-empty as three-state texts.
class CStyleFieldCustomisation {
public:
    explicit CStyleFieldCustomisation(int nAlign = 8) : m_nAlign(nAlign) {}
    void Reset(int nAlign = 8) { *this = CStyleFieldCustomisation(nAlign); }
    bool operator==(const CStyleFieldCustomisation& o) const;
    CString ToString() const;
    // Reset first; FALSE unless the six items read with an option of 0 to 255.
    BOOL FromString(LPCTSTR text);

    int m_nOption = -1;
    CString m_strLabel;  // two-part options: the two labels separated by a comma
    int m_nAlign = 8;    // compass position 0 to 8
    int m_nUseCustomLabel = 0;
    int m_nShowWhenEmpty = 0;
};

class CStyleSpec {
public:
    CStyleSpec() = default;

    // The words and the customisations; the default alignment keeps its value.
    void Clear();
    void Copy(const CStyleSpec& other) { *this = other; }
    bool operator==(const CStyleSpec& other) const;
    bool operator!=(const CStyleSpec& other) const { return !(*this == other); }
    BOOL IsEqual(const CStyleSpec& other) const { return *this == other; }

    // The packed list "a", the four words in upper-case hexadecimal, the packed
    // customisations and the compass code of the default alignment.
    CString ToString() const;
    // Clears first; FALSE unless all seven items read.
    BOOL FromString(LPCTSTR text);
    // The older stored forms: one decimal 32-bit word, one hexadecimal word, four
    // hexadecimal words. Each clears first.
    BOOL FromOptionWordText(LPCTSTR text);
    BOOL FromOptionWordHex(LPCTSTR text);
    BOOL FromOptionWordsHex(const CString texts[STYLE_WORDS]);

    bool IsSelected(int nOption) const;
    void Select(int nOption, bool bOn = true);
    bool HasAnyOption() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) != 0; }
    // The first customisation text that reads and names the option; else a fresh one with
    // the default alignment.
    CStyleFieldCustomisation GetCustomisation(int nOption) const;
    void AddCustomisation(const CStyleFieldCustomisation& c) { m_customisations.Add(c.ToString()); }

    std::array<StyleWord, STYLE_WORDS> m_words{};
    CStringArray m_customisations;  // text forms, in the user's order
    int m_nDefaultAlign = 8;
};

// The option number of masks: the lowest set bit of the first non-zero word (-1 for none).
int GetOptionNumberFromMasks(const std::array<StyleWord, STYLE_WORDS>& masks);
// The masks of one option number.
std::array<StyleWord, STYLE_WORDS> StyleOptionMasks(int nOption);
// A 64-bit word as upper-case hexadecimal, and back (1 to 16 hexadecimal digits).
CString StyleWordToHex(StyleWord word);
BOOL StyleWordFromHex(LPCTSTR text, StyleWord& word);

// Option flags of a catalogue.
enum : UINT {
    STYLEOPT_GROUP = 0x1,      // opens a group of the sheet
    STYLEOPT_SEPARATOR = 0x2,  // a separator precedes it
    STYLEOPT_NOT_KIND0 = 0x8,  // not offered for output kind 0, 1, 2
    STYLEOPT_NOT_KIND1 = 0x10,
    STYLEOPT_NOT_KIND2 = 0x20,
    STYLEOPT_FIRST_OF_SET = 0x40,  // mutually exclusive set
    STYLEOPT_LAST_OF_SET = 0x80,
};

// One option of a catalogue. For the ancestor catalogue the second markup is the plain
// markup, fields the record field names and field ids "first:second"; for the others the
// second markup is the first identity, fields the second label, field ids the second markup
// and extra the second identity.
struct CStyleOption {
    CString name, heading, separator;
    std::array<StyleWord, STYLE_WORDS> masks{};
    UINT flags = 0;
    CString label, markup, markup2, fields, fieldIds, extra, description;
    int number = -1;
};

class CStyleConfigInfo : public CObject {
public:
    CStyleConfigInfo() { Clear(); }

    // Appends an option; the first one also opens a group.
    void AddOption(LPCTSTR name, LPCTSTR heading, LPCTSTR separator, const std::array<StyleWord, STYLE_WORDS>& masks,
                   UINT flags, LPCTSTR label, LPCTSTR markup, LPCTSTR markup2, LPCTSTR fields, LPCTSTR fieldIds,
                   LPCTSTR extra, LPCTSTR description);
    void Clear();
    bool IsEmpty() const { return m_options.empty(); }
    int GetCount() const { return int(m_options.size()); }
    const CStyleOption& GetOption(int i) const { return m_options[size_t(i)]; }
    // The index of the option with the number, -1 when the catalogue has none.
    int FindOption(int nNumber) const;
    BOOL IsOptionSelected(int i, const CStyleSpec& spec) const;
    // The customisation of option i among the texts (first that reads with its number), or a
    // fresh one with the given default alignment.
    void GetCustomisation(int i, const CStringArray& list, CStyleFieldCustomisation& c) const;
    // The fields text of each option split at commas outside parentheses, built once.
    const std::vector<CStringArray>& GetFieldLists();

private:
    std::vector<CStyleOption> m_options;
    std::vector<CStringArray> m_fieldLists;
    bool m_fieldListsBuilt = false;
};
