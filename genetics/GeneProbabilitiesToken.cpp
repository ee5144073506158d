/*
 * Turns the token's argument list into report parameters, and those parameters into the report
 * text. Parsing starts from the defaults and lets each usable argument replace one of them, so a
 * bad argument does not fail the token. Format then hands the stored values to
 * FormatGeneInheritanceProbabilities, which does the genetics. Both translation functions read the
 * same table, so the two directions cannot drift apart.
 */
#include "genetics/GeneProbabilitiesToken.h"

#include "foundation/NumberText.h"

#include "genetics/GeneProbability.h"

namespace {
// Token number - 1 to gene category.
constexpr int kCategoryOfToken[7] = {1, 3, 4, 5, 7, 6, 2};

// A whole number and nothing else (blanks around it allowed).
BOOL ReadWholeNumber(const CString& text, int& value)
{
    CString trimmed = text;
    trimmed.Trim();
    return ParseIntValue(trimmed, value);
}
}  // namespace

int TokenNumberToGeneCategory(int nTokenNumber)
{
    return nTokenNumber >= 1 && nTokenNumber <= 7 ? kCategoryOfToken[nTokenNumber - 1] : -1;
}

int GeneCategoryToTokenNumber(int nCategory)
{
    // The search starts at 2 because category 1 belongs to token 1, which is also the fallback.
    // Category 7 is found in the fifth place and gives 5.
    for (int n = 2; n <= 7; ++n)
        if (kCategoryOfToken[n - 1] == nCategory)
            return n;
    return 1;
}

void CGeneProbabilitiesParams::Reset()
{
    m_nGenerations = 3;
    m_nSecond = 2;
    m_nCategory = 1;
    m_strGeneNames.Empty();
    m_nKinds = 3;
    m_strAlleleNames.Empty();
    m_nView = 4;
}

BOOL CGeneProbabilitiesParams::ParseToken(const CString& name, const CStringArray& args)
{
    Reset();
    if (name.CompareNoCase("GeneInheritanceProbabilities") != 0)
        return FALSE;
    const INT_PTR n = args.GetSize();
    int value = 0;
    if (n > 0 && ReadWholeNumber(args[0], value) && value >= 1 && value <= 16)
        m_nGenerations = value;
    if (n > 1 && ReadWholeNumber(args[1], value) && value >= 1 && value <= 3)
        m_nSecond = value;
    if (n > 2) {
        CString text = args[2];
        text.Trim();
        // A number is a token category: 5 becomes 7, and 9 is out of range and becomes 1. Other
        // text is kept as gene names, with category 0 as the mark for that.
        if (ReadWholeNumber(text, value)) {
            const int category = TokenNumberToGeneCategory(value);
            m_nCategory = category < 0 ? 1 : category;
        } else if (!text.IsEmpty()) {
            m_nCategory = 0;
            m_strGeneNames = text;
        }
    }
    if (n > 3) {
        CString text = args[3];
        text.Trim();
        if (ReadWholeNumber(text, value)) {
            if (value >= 1 && value <= 4)
                m_nKinds = value;
        } else if (!text.IsEmpty()) {
            m_nKinds = 0;
            m_strAlleleNames = text;
        }
    }
    if (n > 4 && ReadWholeNumber(args[4], value) && value >= 1 && value <= 4)
        m_nView = value;
    return TRUE;
}

CString CGeneProbabilitiesParams::Format(const CGeneticsRecords& animals, int sex, int individual, int father,
                                         int mother) const
{
    // The report takes a category as its number, or the gene names.
    const CString genes = m_nCategory > 0 ? IntToStr(m_nCategory) : m_strGeneNames;
    // Mother goes before father here, the reverse of this method's own parameters. Both are plain
    // ints, so a swap would compile unnoticed.
    return FormatGeneInheritanceProbabilities(animals, sex, individual, mother, father, m_nGenerations, genes,
                                              m_nKinds == 0 ? m_strAlleleNames.GetString() : nullptr, m_nKinds,
                                              m_nView);
}
