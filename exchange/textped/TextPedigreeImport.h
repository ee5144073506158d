#pragma once
// The text pedigree import: a pedigree written as plain text (pasted or in a file) becomes
// animal records, the subject and every ancestor the text names, each linked to its sire and
// dam by name. The text is decoded with a text pedigree format (a text field mask whose
// elements are named by ancestor path and field: "_TitledName" the subject, "SD_Name" the
// sire's dam), either the two built-in ones for a number of generations (the one that captures
// most wins) or one the user chose. The decoded pedigree is drawn again as a tree for the user
// to confirm (the window share shows it) before one change batch imports it.
#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"

#include "exchange/import/ImportRun.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"

#include <climits>
#include <map>

class CReg;
class CRegDoc;

constexpr int TEXTPED_IMPORT_MIN_GENERATIONS = 1;
constexpr int TEXTPED_IMPORT_MAX_GENERATIONS = 16;

struct CImportTextPedSettings : CImportSettings {
    CImportTextPedSettings();

    CString m_strFormatName;
    BOOL m_bDecodeAutomatically = TRUE;
    int m_nGenerations = 4;
    // An ancestor whose name starts with one of these (letter case ignored) is missing.
    CStringArray m_ignorePrefixes;
    // For date fields whose element gives no parameters.
    CString m_strDateFormat;

    void SetDefaults() { *this = CImportTextPedSettings(); }
    // "d", the common settings, format name, flag, generations, packed prefixes, date format.
    CString ToString() const;
    // Anything but that form (or a part that does not read) gives the defaults.
    void FromString(const CString& text);
};

// The importable text pedigree the text pedigree form prints, for n generations (1 to 16): the
// tree, in which only the subject's name is required (an unknown ancestor is a line without one).
CString MakeImportableTreeMask(int nGenerations);
// One line per ancestor, generation by generation, for n generations (1 to 16); at most
// nMaxLines lines beyond the subject's four, as a text of that many lines reads no further.
CString MakeLinePerAncestorMask(int nGenerations, int nMaxLines = INT_MAX);
// The two built-in formats for n generations whole: the importable tree, then the lines.
void MakeAutoImportMasks(int nGenerations, CStringArray& masks);

// A decoded pedigree: the values by element name, the paths of the animals in import order
// (the subject first, then in character order: the dam's line before the sire's), and the
// import column of every value.
struct CTextPedDecoded {
    CMapStringToString m_values;
    CStringArray m_paths;
    std::map<CString, std::unique_ptr<CImportTextItem>> m_columns;
    int m_nGenerations = 0;  // the longest path with a value
};

// The text's lines trimmed, leading empty lines dropped, joined with "\n" and ended by one;
// empty when nothing is left.
CString PrepareTextPedigree(const CString& text);

// Decodes the text (already prepared) with the built-in formats or the given definition;
// the error text, empty on success. The built-in formats are built only as far as the text
// reaches: the importable tree at the generations its lines show (ancestors beyond the
// generations asked for are not read), the lines as many as the text has. A format drawn as the
// tree is matched against the text's tree, line for line, whatever stands before it. The
// pedigree of an animal with no known parent is that animal alone; a text that names no animal is
// refused.
CString DecodeTextPedigree(const CString& text, const CImportTextPedSettings& settings, const CString& formatDefinition,
                           const CReg& animals, CTextPedDecoded& out);

// What the user confirms: the decoded pedigree drawn as the tree.
CString BuildTextPedigreeVerifyText(const CTextPedDecoded& decoded);

// Imports a decoded pedigree into the animals in one change batch. TRUE when kept; *pSubject
// (when asked) is then the animal of the pedigree's first path, the subject where the text names
// it. The animals found in the database are named in the report.
BOOL RunTextPedigreeImport(const CImportContext& context, const CImportTextPedSettings& settings,
                           const CTextPedDecoded& decoded, int* pSubject = nullptr);
