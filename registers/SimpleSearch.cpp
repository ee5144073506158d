/*
 * Turns a typed query into match conditions and turns conditions back into short texts. The parser
 * splits the query into words with operators, the builder makes one condition per word and field
 * pair, and QuickSearchWords recognises that layout to give the words back for a results title.
 * Builder and recogniser must therefore agree on the order, words outside and field pairs inside,
 * and on the packing of a pair, with the field in the high word and the linked field in the low
 * word. The dialog's note is worded separately and uses none of this.
 */
#include "registers/SimpleSearch.h"

#include "foundation/CharTables.h"
#include "foundation/StringUtil.h"

#include "database/EntMatchData.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

BOOL ParseSimpleSearchQuery(const CString& query, CStringArray* pWords, CArray<int, int>* pOperators)
{
    // Both outputs are emptied before anything else, so they never keep words of an earlier query;
    // later a word and its operator are added together and share an index.
    if (pWords)
        pWords->RemoveAll();
    if (pOperators)
        pOperators->RemoveAll();
    CStringArray parts;
    SplitString(query, parts, ' ', 0, 0, '(', ')');
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        CString word = parts[i];
        // One star at most is taken from each end, so "**Fred" becomes an ends-with search for
        // "*Fred".
        const BOOL bLeading = word.GetLength() > 0 && word[0] == '*';
        if (bLeading)
            word = word.Mid(1);
        // Tested on what the leading star left over: a lone "*" is already empty here, counts as
        // leading only, and is dropped below.
        const BOOL bTrailing = word.GetLength() > 0 && word[word.GetLength() - 1] == '*';
        if (bTrailing)
            word = word.Left(word.GetLength() - 1);
        if (word.IsEmpty())
            continue;
        // "Fred*" begins with, "*Fred" ends with, while "Fred" and "*Fred*" both come out as
        // contains.
        const int op = bTrailing && !bLeading ? sso_beginswith : bLeading && !bTrailing ? sso_endswith : sso_contains;
        if (pWords)
            pWords->Add(word);
        if (pOperators)
            pOperators->Add(op);
        bAny = TRUE;
    }
    return bAny;
}

void BuildSimpleSearch(const CString& query, CReg& reg, CEntMatchData& search)
{
    // The old conditions go and the mode is set before the early return, so a query without words
    // still leaves a defined, empty search.
    search.RemoveAll();
    search.m_nMode = 1;
    CStringArray words;
    CArray<int, int> operators;
    CDWordArray pairs;
    reg.GetSimpleSearchFields(pairs);
    if (!ParseSimpleSearchQuery(query, &words, &operators))
        return;
    for (INT_PTR w = 0; w < words.GetSize(); ++w) {
        const UINT kind = operators[w] == sso_beginswith ? MT_LEFT
                          : operators[w] == sso_endswith ? MT_RIGHT
                                                         : MT_CONTAINS;
        // Two words and three pairs make six conditions; the second word on the third pair lands
        // at index 1 * 3 + 2 = 5, which is where QuickSearchWords looks for it.
        for (INT_PTR j = 0; j < pairs.GetSize(); ++j) {
            // A pair of 0x00050002 means field 5 linking to field 2; 0x00050000 means the text of
            // field 5 itself.
            const auto field = static_cast<EField>(pairs[j] >> 16);
            const auto linked = static_cast<EField>(pairs[j] & 0xFFFF);
            // Not deleted here: the condition is handed to the link condition or directly to the
            // search.
            auto* pText = new CTextFieldMatchData(linked ? linked : field, fcond_specific);
            pText->m_strPattern = words[w];
            pText->m_nFlags = kind | MT_NOCASE;
            if (linked)
                search.AddCondition(new CRefFieldMatchData(field, fcond_specific, pText));
            else
                search.AddCondition(pText);
        }
    }
}

CString GetMatchSummaryText(const CEntMatchData& search, CReg& reg)
{
    if (search.GetConditionCount() == 0)
        return CString();
    const CFieldMatchData& first = search.GetCondition(0);
    CString text = reg.GetFieldLabel(first.GetField()) + ", " + first.Describe(&reg);
    // A description that already ends in "..." gets no second set of dots.
    if (search.GetConditionCount() >= 2 && text.Right(3) != "...")
        text += "...";
    return text;
}

namespace {
// The text condition of a simple search word on the pair (field, linked field); null when the
// condition is not one.
const CTextFieldMatchData* WordCondition(const CFieldMatchData& c, EField field, EField linked)
{
    if (c.GetField() != field)
        return nullptr;
    const CFieldMatchData* pText = &c;
    // For a linked pair the text condition sits inside a link condition, and both levels must name
    // the expected fields; otherwise the condition itself has to be the text condition.
    if (linked != FIELD_NONE) {
        const auto* pRef = dynamic_cast<const CRefFieldMatchData*>(&c);
        if (!pRef || !pRef->m_pLinked || pRef->m_pLinked->GetField() != linked)
            return nullptr;
        pText = pRef->m_pLinked;
    }
    const auto* p = dynamic_cast<const CTextFieldMatchData*>(pText);
    // BuildSimpleSearch makes neither exact conditions nor empty patterns, so either one shows
    // that the search came from elsewhere.
    if (!p || (p->m_nFlags & MT_KINDMASK) == MT_EXACT || p->m_strPattern.IsEmpty())
        return nullptr;
    return p;
}

// The simple search's words in quotes, or empty when the conditions are not its.
CString QuickSearchWords(const CEntMatchData& search, CReg& reg)
{
    CDWordArray pairs;
    reg.GetSimpleSearchFields(pairs);
    const int P = static_cast<int>(pairs.GetSize());
    const int C = search.GetConditionCount();
    // The conditions must divide evenly into words: with three pairs, six conditions may be two
    // words, but seven cannot be. Testing P first also prevents a division by zero.
    if (P == 0 || C % P != 0)
        return CString();
    CString words;
    // FormatLinkSummary has dealt with zero conditions before calling; here they would pass as no
    // words and give a bare pair of quotes.
    for (int w = 0; w < C / P; ++w) {
        const CTextFieldMatchData* pFirst = nullptr;
        for (int j = 0; j < P; ++j) {
            const EField field = static_cast<EField>(pairs[j] >> 16);
            const EField linked = static_cast<EField>(pairs[j] & 0xFFFF);
            const CTextFieldMatchData* p = WordCondition(search.GetCondition(w * P + j), field, linked);
            // All conditions of one word must agree in pattern and flags, so a single differing
            // one makes the title fall back to the first condition's description.
            if (!p || (pFirst && (p->m_strPattern != pFirst->m_strPattern || p->m_nFlags != pFirst->m_nFlags)))
                return CString();
            if (!pFirst)
                pFirst = p;
        }
        const int kind = pFirst->m_nFlags & MT_KINDMASK;
        CString word = kind == MT_LEFT    ? pFirst->m_strPattern + "*"
                       : kind == MT_RIGHT ? "*" + pFirst->m_strPattern
                                          : pFirst->m_strPattern;
        words += (w ? " " : "") + word;
    }
    return "'" + words + "'";
}
}  // namespace

CString FormatLinkSummary(const CEntMatchData& search, CReg& reg, LPCTSTR pszDefault, BOOL bQuickSearch)
{
    const int C = search.GetConditionCount();
    if (C == 0)
        return CString(pszDefault ? pszDefault : "");
    if (bQuickSearch) {
        const CString words = QuickSearchWords(search, reg);
        if (!words.IsEmpty())
            return words;
    }
    const CFieldMatchData& first = search.GetCondition(0);
    CString text = reg.GetFieldLongLabel(first.GetField()) + " " + first.Describe(&reg);
    // The first condition is already described, so three conditions read "+2 more".
    if (C > 1) {
        CString more;
        more.Format(" +%d more", C - 1);
        text += more;
    }
    return text;
}

CString FormatSimpleSearchNote(const CStringArray& fieldPairTexts)
{
    CString note = "NOTE:";
    const int nPairs = static_cast<int>(fieldPairTexts.GetSize());
    if (nPairs == 0) {
        note += "\n1. No search fields have been defined. Click Configure to select the search field(s).";
    } else {
        CString fields;
        // One or two fields are named in full; from three on only the first is, so four give "the
        // first and 3 other fields" with the first one's text in place.
        if (nPairs == 1)
            fields.Format("the %s field", fieldPairTexts[0].GetString());
        else if (nPairs == 2)
            fields.Format("%s and %s", fieldPairTexts[0].GetString(), fieldPairTexts[1].GetString());
        else
            fields.Format("%s and %d other fields", fieldPairTexts[0].GetString(), nPairs - 1);
        CString line;
        line.Format("\n1. This will search against %s.\n2. Click Configure to adjust the search field(s).",
                    fields.GetString());
        note += line;
    }
    note += "\n3. Use * as a wildcard at the start or end of words. E.g. 'Fred*' will match field values "
            "starting with 'Fred'.";
    note += "\n4. For more specific searching use 'Advanced Search' on the Record menu.";
    return note;
}
