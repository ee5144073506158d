/*
 * Builds the whole question from names the caller has already collected; without a similar record
 * the text stays empty, so there is nothing to ask.
 */
#include "registers/SimilarityMessage.h"

#include "foundation/NumberText.h"

CString FormatSimilarityMessage(const CString& savedName, const std::vector<CString>& similar, BOOL bMore,
                                const CString& singular, const CString& plural)
{
    CString text;
    const size_t n = similar.size();
    if (n == 0)
        return text;
    if (n == 1) {
        text.Format("'%s' is similar to '%s'.\n\nIf these records are for the same %s, you should probably delete one "
                    "of them.",
                    savedName.GetString(), similar[0].GetString(), singular.GetString());
    } else {
        CString count = FormatCountText(FCT_GROUPED, static_cast<long long>(n));
        if (bMore)
            count += "+";
        text.Format("'%s' is similar to %s records: ", savedName.GetString(), count.GetString());
        // At most two names are quoted, so records A, B and C give "'A', 'B', ..". The dots also
        // follow exactly two names when bMore says the list was cut short, and the count then
        // reads "2+".
        for (size_t i = 0; i < n && i < 2; ++i) {
            if (i > 0)
                text += ", ";
            text += "'" + similar[i] + "'";
        }
        if (n > 2 || bMore)
            text += ", ..";
        CString tail;
        tail.Format(
            ".\n\nIf any of these records are for the same %s, you should probably delete at least one of them.",
            singular.GetString());
        text += tail;
    }
    CString question;
    question.Format("\n\nWould you like to tag these %s?", plural.GetString());
    return text + question;
}
