/*
 * Turns sets of selected options into text and back, and matches them against a catalogue of
 * options. An option number from 0 to 255 stands for one bit: number / 64 picks the word, number %
 * 64 the bit within it. Customisations stay packed texts inside the style and are parsed at each
 * lookup, where the first readable text with the right number wins. The readers empty their object
 * first and store parsed values only on success, so a failed read leaves no half-filled selection.
 */
#include "foundation/StyleSpec.h"

#include "foundation/LayoutText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

// ---- customisations ---------------------------------------------------------------------------

bool CStyleFieldCustomisation::operator==(const CStyleFieldCustomisation& o) const
{
    return m_nOption == o.m_nOption && m_strLabel == o.m_strLabel && m_nAlign == o.m_nAlign &&
           m_nUseCustomLabel == o.m_nUseCustomLabel && m_nShowWhenEmpty == o.m_nShowWhenEmpty;
}

CString CStyleFieldCustomisation::ToString() const
{
    CStringArray a;
    a.Add("a");
    a.Add(IntToStr(m_nOption));
    a.Add(m_strLabel);
    a.Add(GravityToStr(m_nAlign));
    a.Add(Bool3ToStr(m_nUseCustomLabel));
    a.Add(Bool3ToStr(m_nShowWhenEmpty));
    return PackStringArray(a);
}

// The items are parsed into a local object, so after a failure this one holds the Reset defaults
// (option -1, position 8) and not a mixture.
BOOL CStyleFieldCustomisation::FromString(LPCTSTR text)
{
    Reset();
    CStringArray a;
    if (!text || !UnpackStringArray(text, a) || a.GetSize() != 6 || a[0] != "a")
        return FALSE;
    CStyleFieldCustomisation c;
    if (!ParseIntValue(a[1], c.m_nOption) || c.m_nOption < 0 || c.m_nOption >= STYLE_OPTION_COUNT)
        return FALSE;
    c.m_strLabel = a[2];
    if (!StrToGravity(a[3], c.m_nAlign) || !StrToBool3(a[4], c.m_nUseCustomLabel) ||
        !StrToBool3(a[5], c.m_nShowWhenEmpty))
        return FALSE;
    *this = c;
    return TRUE;
}

// ---- option words -----------------------------------------------------------------------------

CString StyleWordToHex(StyleWord word)
{
    CString text;
    text.Format("%llX", static_cast<unsigned long long>(word));
    return text;
}

// Reads from the left, shifting by four bits per digit: "1A" gives 1 * 16 + 10 = 26. Text with a
// prefix, sign or blank is refused, and the output word is untouched on failure.
BOOL StyleWordFromHex(LPCTSTR text, StyleWord& word)
{
    if (!text || !*text)
        return FALSE;
    StyleWord value = 0;
    int digits = 0;
    for (const char* p = text; *p; ++p) {
        int d;
        if (*p >= '0' && *p <= '9')
            d = *p - '0';
        else if (*p >= 'A' && *p <= 'F')
            d = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            d = *p - 'a' + 10;
        else
            return FALSE;
        // Leading zeros aside, more than sixteen digits do not fit.
        if (value == 0 && d == 0)
            continue;
        // Only digits from the first non-zero one on are counted, so "000" reads as 0 and zero
        // padding of any length is accepted.
        if (++digits > 16)
            return FALSE;
        value = (value << 4) | StyleWord(d);
    }
    word = value;
    return TRUE;
}

// With only bit 3 of word 1 set, the result is 64 + 3 = 67. The zero test must stay, because
// __builtin_ctzll is undefined for 0.
int GetOptionNumberFromMasks(const std::array<StyleWord, STYLE_WORDS>& masks)
{
    for (int w = 0; w < STYLE_WORDS; ++w) {
        if (masks[size_t(w)] != 0)
            return 64 * w + __builtin_ctzll(masks[size_t(w)]);
    }
    return -1;
}

// Option 130 sets bit 2 of word 2. A number out of range gives all-zero masks, which
// GetOptionNumberFromMasks turns back into -1.
std::array<StyleWord, STYLE_WORDS> StyleOptionMasks(int nOption)
{
    std::array<StyleWord, STYLE_WORDS> masks{};
    if (nOption >= 0 && nOption < STYLE_OPTION_COUNT)
        masks[size_t(nOption / 64)] = StyleWord(1) << (nOption % 64);
    return masks;
}

// ---- the style ---------------------------------------------------------------------------------

void CStyleSpec::Clear()
{
    m_words = {};
    m_customisations.RemoveAll();
}

// Customisations are compared as packed texts in their order, so the same settings listed in
// another order make the styles unequal.
bool CStyleSpec::operator==(const CStyleSpec& other) const
{
    if (m_words != other.m_words || m_nDefaultAlign != other.m_nDefaultAlign ||
        m_customisations.GetSize() != other.m_customisations.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_customisations.GetSize(); ++i) {
        if (m_customisations[i] != other.m_customisations[i])
            return false;
    }
    return true;
}

CString CStyleSpec::ToString() const
{
    CStringArray a;
    a.Add("a");
    for (StyleWord w : m_words)
        a.Add(StyleWordToHex(w));
    // Packing the list into a single item keeps the outer list at seven items however many
    // customisations there are; FromString relies on this for its fixed indexes 5 and 6.
    a.Add(PackStringArray(m_customisations));
    a.Add(GravityToStr(m_nDefaultAlign));
    return PackStringArray(a);
}

BOOL CStyleSpec::FromString(LPCTSTR text)
{
    Clear();
    CStringArray a;
    if (!text || !UnpackStringArray(text, a) || a.GetSize() != 7 || a[0] != "a")
        return FALSE;
    std::array<StyleWord, STYLE_WORDS> words{};
    for (int w = 0; w < STYLE_WORDS; ++w) {
        if (!StyleWordFromHex(a[1 + w], words[size_t(w)]))
            return FALSE;
    }
    CStringArray list;
    int align = 0;
    if (!UnpackStringArray(a[5], list) || !StrToGravity(a[6], align))
        return FALSE;
    // Nothing is stored until all items have parsed. The customisation texts themselves are not
    // checked here; GetCustomisation passes over those it cannot read.
    m_words = words;
    m_customisations.Copy(list);
    m_nDefaultAlign = align;
    return TRUE;
}

BOOL CStyleSpec::FromOptionWordText(LPCTSTR text)
{
    Clear();
    UINT value = 0;
    if (!text || !ParseUnsignedValue(text, value))
        return FALSE;
    // A 32-bit value can select only options 0 to 31; Clear has already emptied the other words.
    m_words[0] = value;
    return TRUE;
}

BOOL CStyleSpec::FromOptionWordHex(LPCTSTR text)
{
    Clear();
    return StyleWordFromHex(text, m_words[0]);
}

BOOL CStyleSpec::FromOptionWordsHex(const CString texts[STYLE_WORDS])
{
    Clear();
    std::array<StyleWord, STYLE_WORDS> words{};
    for (int w = 0; w < STYLE_WORDS; ++w) {
        if (!StyleWordFromHex(texts[w], words[size_t(w)]))
            return FALSE;
    }
    m_words = words;
    return TRUE;
}

bool CStyleSpec::IsSelected(int nOption) const
{
    if (nOption < 0 || nOption >= STYLE_OPTION_COUNT)
        return false;
    return (m_words[size_t(nOption / 64)] >> (nOption % 64)) & 1;
}

void CStyleSpec::Select(int nOption, bool bOn)
{
    if (nOption < 0 || nOption >= STYLE_OPTION_COUNT)
        return;
    // The cast comes before the shift because the count goes up to 63, too far for an int.
    const StyleWord bit = StyleWord(1) << (nOption % 64);
    if (bOn)
        m_words[size_t(nOption / 64)] |= bit;
    else
        m_words[size_t(nOption / 64)] &= ~bit;
}

CStyleFieldCustomisation CStyleSpec::GetCustomisation(int nOption) const
{
    CStyleFieldCustomisation c;
    for (INT_PTR i = 0; i < m_customisations.GetSize(); ++i) {
        if (c.FromString(m_customisations[i]) && c.m_nOption == nOption)
            return c;
    }
    // FromString has reset c or filled it from another option's text, so it must be reset again to
    // carry the style's own default alignment.
    c.Reset(m_nDefaultAlign);
    c.m_nOption = nOption;
    return c;
}

// ---- catalogues -------------------------------------------------------------------------------

void CStyleConfigInfo::AddOption(LPCTSTR name, LPCTSTR heading, LPCTSTR separator,
                                 const std::array<StyleWord, STYLE_WORDS>& masks, UINT flags, LPCTSTR label,
                                 LPCTSTR markup, LPCTSTR markup2, LPCTSTR fields, LPCTSTR fieldIds, LPCTSTR extra,
                                 LPCTSTR description)
{
    auto text = [](LPCTSTR p) { return CString(p ? p : ""); };
    CStyleOption o;
    o.name = text(name);
    o.heading = text(heading);
    o.separator = text(separator);
    o.masks = masks;
    // The first option always opens a group, whatever flags the caller passes, so no option stands
    // outside one.
    o.flags = flags | (m_options.empty() ? STYLEOPT_GROUP : 0u);
    o.label = text(label);
    o.markup = text(markup);
    o.markup2 = text(markup2);
    o.fields = text(fields);
    o.fieldIds = text(fieldIds);
    o.extra = text(extra);
    o.description = text(description);
    o.number = GetOptionNumberFromMasks(masks);
    m_options.push_back(std::move(o));
    // Marks the split lists as out of date; the next GetFieldLists call rebuilds them for all
    // options.
    m_fieldListsBuilt = false;
}

void CStyleConfigInfo::Clear()
{
    m_options.clear();
    m_fieldLists.clear();
    m_fieldListsBuilt = false;
}

int CStyleConfigInfo::FindOption(int nNumber) const
{
    for (size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i].number == nNumber)
            return int(i);
    }
    return -1;
}

// One shared bit is enough, so an option whose masks hold several bits counts as selected through
// any of them, not just the lowest, which gives its number.
BOOL CStyleConfigInfo::IsOptionSelected(int i, const CStyleSpec& spec) const
{
    if (i < 0 || i >= GetCount())
        return FALSE;
    const CStyleOption& o = m_options[size_t(i)];
    for (int w = 0; w < STYLE_WORDS; ++w) {
        if (o.masks[size_t(w)] & spec.m_words[size_t(w)])
            return TRUE;
    }
    return FALSE;
}

void CStyleConfigInfo::GetCustomisation(int i, const CStringArray& list, CStyleFieldCustomisation& c) const
{
    const int number = (i >= 0 && i < GetCount()) ? m_options[size_t(i)].number : -1;
    // On entry c carries the caller's default position, saved here for the fresh result. An index
    // out of range searches for -1, which no readable text has, and so ends in that fresh result
    // too.
    const int align = c.m_nAlign;
    CStyleFieldCustomisation read;
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
        if (read.FromString(list[k]) && read.m_nOption == number) {
            c = read;
            return;
        }
    }
    c.Reset(align);
    c.m_nOption = number;
}

// The reference is to the member itself, so Clear, or the rebuild after an added option, changes
// what the caller holds.
const std::vector<CStringArray>& CStyleConfigInfo::GetFieldLists()
{
    if (!m_fieldListsBuilt) {
        m_fieldLists.assign(m_options.size(), CStringArray());
        for (size_t i = 0; i < m_options.size(); ++i) {
            const CString& f = m_options[i].fields;
            int depth = 0, start = 0;
            // Runs one step past the end, where a comma is assumed, so that the last part is added
            // like the others. "a,(b,c),,d" gives "a", "(b,c)" and "d".
            for (int k = 0; k <= f.GetLength(); ++k) {
                const char ch = k < f.GetLength() ? f[k] : ',';
                if (ch == '(')
                    ++depth;
                else if (ch == ')' && depth > 0)
                    --depth;
                else if (ch == ',' && depth == 0) {
                    // Two commas in a row, or one at either end, leave an empty part, which is
                    // dropped; positions in the list therefore need not match comma positions.
                    if (k > start)
                        m_fieldLists[i].Add(f.Mid(start, k - start));
                    start = k + 1;
                }
            }
        }
        m_fieldListsBuilt = true;
    }
    return m_fieldLists;
}
