/*
 * Turns import and export settings and text file layouts into packed strings and back. The first
 * item of each string is a version letter, and the readers accept a letter only with its own item
 * count, then pick the rest by position, so writer and reader have to change together. Settings
 * that cannot be read fall back to their defaults, while a layout reports FALSE to its caller.
 * Layouts are edited through two function pointers that have to be registered first.
 */
#include "exchange/layouts/TextLayouts.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "registers/Reg.h"

#include "forms/output/AdornedOutputField.h"

namespace {

// A flag item read as the three-state letters; FALSE for anything else.
BOOL ReadFlag(const CString& item, int& value)
{
    return StrToBool3(item, value);
}

// A column stored by an earlier version of the program: a packed name, options ("a,b", written
// after the name inside the token) and caption (the heading; for a column without a name, its
// fixed text, which was also its heading). Its output field, or FALSE when the text is not
// such a column.
BOOL ReadEarlierColumn(const CString& text, CAdornedOutputField& field)
{
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 3)
        return FALSE;
    field.Reset();
    field.m_strName = items[0];
    const CString& options = items[1];
    // The bound is <= so that an empty option after a last comma still counts: "a," gives "a" and
    // "". For "a,b" the start moves 0, 2, 4 and the loop ends past length 3. Empty options add
    // nothing.
    for (int at = 0; !options.IsEmpty() && at <= options.GetLength();) {
        const int comma = options.Find(',', at);
        const int end = comma < 0 ? options.GetLength() : comma;
        field.m_parameters.Add(options.Mid(at, end - at));
        at = end + 1;
    }
    field.m_strAltLabel = items[2];
    if (field.IsCustom())
        field.m_strOutputText = items[2];
    return TRUE;
}

}  // namespace

// ---- CImportSettings ------------------------------------------------------------------------

CString CImportSettings::ToString() const
{
    CStringArray items;
    // The letter "e" stands for exactly 11 items. Another item needs a new letter and count in
    // FromString, which would otherwise reject the string and set the defaults.
    items.Add("e");
    items.Add(m_strFileName);
    items.Add(Bool3ToStr(m_bFromClipboard));
    items.Add(Bool3ToStr(m_bAutoAddTitles));
    items.Add(m_strLookupTableFile);
    items.Add(m_strDefaultRegistry);
    items.Add(Bool3ToStr(m_bAutoDetectRegistry));
    items.Add(Bool3ToStr(m_bTagUpdated));
    items.Add(Bool3ToStr(m_bTagInserted));
    items.Add(Bool3ToStr(m_bPromptToResolveAmbiguities));
    items.Add(Bool3ToStr(m_bRemoveDiacritics));
    return PackStringArray(items);
}

void CImportSettings::FromString(const CString& text)
{
    CStringArray items;
    // Versions before "e" lack some items; the fields they do not name keep the values the object
    // had before the call, not the defaults.
    const CImportSettings before = *this;
    auto fail = [&] { SetDefaults(); };
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return fail();
    const CString version = items[0];
    const INT_PTR n = items.GetSize();
    if (!((version == "a" && n == 2) || (version == "b" && n == 3) || (version == "c" && n == 9) ||
          (version == "d" && n == 10) || (version == "e" && n == 11)))
        return fail();
    // Items are read into a copy, so a bad flag halfway never leaves a mix of old and new values:
    // the object gets either the whole copy or the defaults.
    CImportSettings s = before;
    s.m_strFileName = items[1];
    if (version == "a") {
        // Version "a" holds just the file name, so its source is taken to be a file.
        s.m_bFromClipboard = FALSE;
        *this = s;
        return;
    }
    if (!ReadFlag(items[2], s.m_bFromClipboard))
        return fail();
    // The counts build on each other: 9 items ("c") end with the tag flags, the tenth ("d") adds
    // the ambiguity prompt, the eleventh ("e") the diacritics flag. Items 4 and 5 are plain text
    // and need no check.
    if (n >= 9) {
        s.m_strLookupTableFile = items[4];
        s.m_strDefaultRegistry = items[5];
        if (!ReadFlag(items[3], s.m_bAutoAddTitles) || !ReadFlag(items[6], s.m_bAutoDetectRegistry) ||
            !ReadFlag(items[7], s.m_bTagUpdated) || !ReadFlag(items[8], s.m_bTagInserted))
            return fail();
    }
    if (n >= 10 && !ReadFlag(items[9], s.m_bPromptToResolveAmbiguities))
        return fail();
    if (n >= 11 && !ReadFlag(items[10], s.m_bRemoveDiacritics))
        return fail();
    *this = s;
}

// ---- CImportTextFileSettings ----------------------------------------------------------------

CString CImportTextFileSettings::ToString() const
{
    CStringArray items;
    items.Add("b");
    // The base settings are packed into a single item with a version letter of their own, so their
    // format can grow without a new letter here.
    items.Add(CImportSettings::ToString());
    items.Add(m_strLayoutName);
    return PackStringArray(items);
}

void CImportTextFileSettings::FromString(const CString& text)
{
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 3 || items[0] != "b") {
        SetDefaults();
        return;
    }
    CImportSettings::FromString(items[1]);
    // Set after the base call, so the layout name is kept even when the base text was unreadable
    // and fell back to defaults.
    m_strLayoutName = items[2];
}

// ---- CExportTextFileSettings ----------------------------------------------------------------

CString CExportTextFileSettings::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(m_strLayoutName);
    items.Add(m_strFilePath);
    // The destination is stored with the three-state letters, like a flag, so it can hold no more
    // values than those letters express.
    items.Add(Bool3ToStr(m_nDestination));
    return PackStringArray(items);
}

void CExportTextFileSettings::FromString(const CString& text)
{
    CStringArray items;
    // Parsed into a local first, so that the members are touched only after the whole string has
    // passed.
    int destination = 0;
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != "a" ||
        !StrToBool3(items[3], destination)) {
        SetDefaults();
        return;
    }
    m_strLayoutName = items[1];
    m_strFilePath = items[2];
    m_nDestination = destination;
}

// ---- Separators -----------------------------------------------------------------------------

char DelimiterOfKind(int nKind, const CString& other)
{
    // Kind 0 is a tab and kind 2 the first character of the other text; everything else is a
    // comma, also kind 2 with an empty text. So (2, ";") gives ';' and (2, "") gives ','.
    if (nKind == 0)
        return '\t';
    if (nKind == 2 && !other.IsEmpty())
        return other[0];
    return ',';
}

char QuoteOfKind(int nKind, const CString& other)
{
    // The character 0 means that no quote is used, which is also the answer for kind 3 with an
    // empty text. Kind 2 and any unknown number give the double quote.
    switch (nKind) {
    case 0:
        return 0;
    case 1:
        return '\'';
    case 3:
        return other.IsEmpty() ? 0 : other[0];
    default:
        return '"';
    }
}

// ---- CExportTextFileLayout ------------------------------------------------------------------

void CExportTextFileLayout::Reset()
{
    // LoadFromString starts from these values too, so they are also what an older stored layout
    // gets for the items it lacks. Changing one changes how such layouts load.
    m_nId = nLayoutId;
    m_outputFields.RemoveAll();
    m_nDelimiterKind = 1;
    m_strOtherDelimiter = ";";
    m_nQuoteKind = 0;
    m_strOtherQuote.Empty();
    m_bIncludeHeadings = 1;
    m_bUseTextExpansion = 0;
    m_strTextExpansion.Empty();
    m_bRemoveDiacritics = 0;
    m_bWriteBom = 0;
}

BOOL CExportTextFileLayout::IsEqual(const CCloneableObject& other) const
{
    // An object of another class fails the cast and counts as different.
    const auto* p = dynamic_cast<const CExportTextFileLayout*>(&other);
    if (!p || p->m_nId != m_nId || p->m_nDelimiterKind != m_nDelimiterKind || p->m_nQuoteKind != m_nQuoteKind ||
        p->m_outputFields.GetSize() != m_outputFields.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_outputFields.GetSize(); ++i)
        if (p->m_outputFields[i] != m_outputFields[i])
            return FALSE;
    // Flags are compared by truth, so 1 and -1 are the same setting. The other delimiter and quote
    // texts count even when the chosen kind does not use them.
    auto same = [](int a, int b) { return (a != 0) == (b != 0); };
    return p->m_strOtherDelimiter == m_strOtherDelimiter && p->m_strOtherQuote == m_strOtherQuote &&
           p->m_strTextExpansion == m_strTextExpansion && same(p->m_bIncludeHeadings, m_bIncludeHeadings) &&
           same(p->m_bUseTextExpansion, m_bUseTextExpansion) && same(p->m_bRemoveDiacritics, m_bRemoveDiacritics) &&
           same(p->m_bWriteBom, m_bWriteBom);
}

namespace {
// The position of a letter is its kind, in the order DelimiterOfKind and QuoteOfKind use: "c" is
// delimiter kind 1, "d" quote kind 2. The letters are part of stored layouts, so neither they nor
// their order can change freely.
const char* const s_delimiterLetters[] = {"t", "c", "o"};
const char* const s_quoteLetters[] = {"n", "s", "d", "o"};
}  // namespace

CString CExportTextFileLayout::SaveToString() const
{
    CStringArray items;
    // Version "e" is written only when the byte order mark is on; otherwise the string stays a "d"
    // of 10 items. The condition on the last item below has to match this one, or letter and count
    // would disagree and the string would not load.
    items.Add(m_bWriteBom ? "e" : "d");
    items.Add(m_strOtherDelimiter);
    items.Add(m_strOtherQuote);
    items.Add(PackStringArray(m_outputFields));
    // A kind out of range is saved as a comma, and a quote kind as none, so the letter tables are
    // never read past their ends.
    items.Add(m_nDelimiterKind >= 0 && m_nDelimiterKind <= 2 ? s_delimiterLetters[m_nDelimiterKind] : "c");
    items.Add(m_nQuoteKind >= 0 && m_nQuoteKind <= 3 ? s_quoteLetters[m_nQuoteKind] : "n");
    items.Add(Bool3ToStr(m_bIncludeHeadings));
    items.Add(Bool3ToStr(m_bUseTextExpansion));
    items.Add(m_strTextExpansion);
    items.Add(Bool3ToStr(m_bRemoveDiacritics));
    if (m_bWriteBom)
        items.Add(Bool3ToStr(m_bWriteBom));
    return PackStringArray(items);
}

BOOL CExportTextFileLayout::LoadFromString(const CString& text)
{
    // A failed load is not rolled back: the layout then holds the reset values plus whatever was
    // read before the bad item, so the caller has to heed FALSE.
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    const CString v = items[0];
    const INT_PTR n = items.GetSize();
    if (!((v == "a" && n == 6) || (v == "b" && n == 7) || (v == "c" && n == 9) || (v == "d" && n == 10) ||
          (v == "e" && n == 11)))
        return FALSE;
    m_strOtherDelimiter = items[1];
    m_strOtherQuote = items[2];
    if (!UnpackStringArray(items[3], m_outputFields))
        return FALSE;
    for (INT_PTR i = 0; i < m_outputFields.GetSize(); ++i) {
        CAdornedOutputField field;
        // A column that loads as it stands is left untouched, and one in the earlier form is
        // rewritten to the present one. A column that is neither stays as it is and does not fail
        // the layout.
        if (!field.LoadFromString(m_outputFields[i]) && ReadEarlierColumn(m_outputFields[i], field))
            m_outputFields[i] = field.SaveToString();
    }
    // -1 marks that no letter matched. It is replaced by the default before returning FALSE, so
    // that no invalid kind stays behind; the quote kind below works the same way.
    m_nDelimiterKind = -1;
    for (int k = 0; k < 3; ++k)
        if (items[4] == s_delimiterLetters[k])
            m_nDelimiterKind = k;
    if (m_nDelimiterKind < 0) {
        m_nDelimiterKind = 1;
        return FALSE;
    }
    m_nQuoteKind = -1;
    for (int k = 0; k < 4; ++k)
        if (items[5] == s_quoteLetters[k])
            m_nQuoteKind = k;
    if (m_nQuoteKind < 0) {
        m_nQuoteKind = 0;
        return FALSE;
    }
    // The shorter versions stop early: "a" has 6 items and keeps the headings on from Reset, "b"
    // adds that flag, "c" the text expansion and its switch, "d" the diacritics flag.
    if (n >= 7 && !ReadFlag(items[6], m_bIncludeHeadings))
        return FALSE;
    if (n >= 9) {
        if (!ReadFlag(items[7], m_bUseTextExpansion))
            return FALSE;
        m_strTextExpansion = items[8];
    }
    if (n >= 10 && !ReadFlag(items[9], m_bRemoveDiacritics))
        return FALSE;
    if (n >= 11 && !ReadFlag(items[10], m_bWriteBom))
        return FALSE;
    return TRUE;
}

CString CExportTextFileLayout::MakeDefinition(const CString& text)
{
    // A definition made of an expansion text alone, without columns.
    CExportTextFileLayout layout;
    layout.m_bUseTextExpansion = 1;
    layout.m_strTextExpansion = text;
    return layout.SaveToString();
}

CString CExportTextFileLayout::MakeDefinitions(const LPCTSTR* specs, int nCount, BOOL bTab)
{
    CExportTextFileLayout layout;
    for (int i = 0; i < nCount; ++i) {
        // A spec is "name;heading", split at the first semicolon: "Name;Full name" gives the
        // column Name with the heading "Full name". Without a semicolon the heading is not set,
        // and a null spec gives a column with an empty name.
        const CString spec = specs[i] ? specs[i] : "";
        CAdornedOutputField field;
        const int semi = spec.Find(';');
        field.m_strName = semi < 0 ? spec : spec.Left(semi);
        if (semi >= 0)
            field.m_strAltLabel = spec.Mid(semi + 1);
        layout.m_outputFields.Add(field.SaveToString());
    }
    if (bTab)
        layout.m_nDelimiterKind = 0;
    // The record kinds' own layouts quote every column, so that spreadsheets read them back.
    layout.m_nQuoteKind = 2;
    return layout.SaveToString();
}

// ---- CImportTextFileLayout ------------------------------------------------------------------

void CImportTextFileLayout::Reset()
{
    m_nId = nLayoutId;
    m_bDelimited = 1;
    m_nDelimiterKind = 1;
    m_strOtherDelimiter.Empty();
    m_nQuoteKind = 2;  // a new layout reads quoted fields (CSV) as they come
    m_strOtherQuote.Empty();
    m_columns.RemoveAll();
    m_bIgnoreHeaderLine = 1;
}

BOOL CImportTextFileLayout::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CImportTextFileLayout*>(&other);
    // Both flags are compared by truth, and the columns have to agree in number before they are
    // compared one by one, in order.
    if (!p || p->m_nId != m_nId || (p->m_bDelimited != 0) != (m_bDelimited != 0) ||
        p->m_nDelimiterKind != m_nDelimiterKind || p->m_strOtherDelimiter != m_strOtherDelimiter ||
        p->m_nQuoteKind != m_nQuoteKind || p->m_strOtherQuote != m_strOtherQuote ||
        p->m_columns.GetSize() != m_columns.GetSize() || (p->m_bIgnoreHeaderLine != 0) != (m_bIgnoreHeaderLine != 0))
        return FALSE;
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        if (p->m_columns[i] != m_columns[i])
            return FALSE;
    return TRUE;
}

CString CImportTextFileLayout::SaveToString() const
{
    CStringArray items;
    // Unlike the export layout, the kinds are stored as numbers here, not as letters. Version "b"
    // always has 8 items.
    items.Add("b");
    items.Add(Bool3ToStr(m_bDelimited));
    items.Add(IntToStr(m_nDelimiterKind));
    items.Add(m_strOtherDelimiter);
    items.Add(IntToStr(m_nQuoteKind));
    items.Add(m_strOtherQuote);
    items.Add(PackStringArray(m_columns));
    items.Add(Bool3ToStr(m_bIgnoreHeaderLine));
    return PackStringArray(items);
}

BOOL CImportTextFileLayout::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    const INT_PTR n = items.GetSize();
    if (!((items[0] == "a" && n == 7) || (items[0] == "b" && n == 8)))
        return FALSE;
    // Any number is accepted as a kind here; DelimiterOfKind and QuoteOfKind have an answer for
    // numbers they do not know. As in the export layout, FALSE can leave the layout partly filled.
    if (!ReadFlag(items[1], m_bDelimited) || !StrToInt(items[2], m_nDelimiterKind))
        return FALSE;
    m_strOtherDelimiter = items[3];
    if (!StrToInt(items[4], m_nQuoteKind))
        return FALSE;
    m_strOtherQuote = items[5];
    if (!UnpackStringArray(items[6], m_columns))
        return FALSE;
    // Version "a" ends before this flag, so its layouts go on ignoring the header line, as Reset
    // set it.
    if (n == 8 && !ReadFlag(items[7], m_bIgnoreHeaderLine))
        return FALSE;
    return TRUE;
}

// ---- Layout dialogs -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CExportTextFileLayout, CConfigObject)
IMPLEMENT_DYNCREATE(CImportTextFileLayout, CConfigObject)

namespace {
// Null until a dialog is registered; until then EditProperties returns FALSE and changes nothing.
ExportLayoutEditor g_exportEditor = nullptr;
ImportLayoutEditor g_importEditor = nullptr;
}  // namespace

void SetExportLayoutEditor(ExportLayoutEditor editor)
{
    g_exportEditor = editor;
}

void SetImportLayoutEditor(ImportLayoutEditor editor)
{
    g_importEditor = editor;
}

// The layout managers pass their register as the owner (TextLayoutMapMgrs.h).
BOOL CExportTextFileLayout::EditProperties(CWnd* pParent, const CString& caption, BOOL, void* pOwner, LPARAM)
{
    // The tests run from left to right, so neither a missing editor nor a null owner is used. The
    // cast from void* cannot be checked: the owner has to have been passed as a CReg pointer.
    return g_exportEditor && pOwner && g_exportEditor(*this, *static_cast<CReg*>(pOwner), caption, pParent);
}

BOOL CImportTextFileLayout::EditProperties(CWnd* pParent, const CString& caption, BOOL, void* pOwner, LPARAM)
{
    // The same rules hold for the owner here as for the export layout.
    return g_importEditor && pOwner && g_importEditor(*this, *static_cast<CReg*>(pOwner), caption, pParent);
}
