/*
 * Narrows a search to the stretch of an index that could match, tests each record there and hands
 * the hits to the caller's callback. Both questions come before the first record is tagged, so a
 * cancelled run changes no tags. The counts gathered on the way can then be turned into a message.
 */
#include "database/EntSearch.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"

#include "database/Ent.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

BOOL ConfirmLengthySearch(int nRecords)
{
    if (nRecords <= LENGTHY_SEARCH_LIMIT)
        return TRUE;
    const CString count = FormatCountText(FCT_GROUPED, nRecords);
    // A No always ends the search: going on after the user declined would be a surprise.
    return YesNoMsgRaw("WarnOnLengthySearch", 0,
                       "This operation will involve searching up to %s records and may take a long time. Exactly how "
                       "long depends on the speed of your computer.\n\nMost likely this is because the index you are "
                       "searching is not sorted using the same fields(s) as you are searching by.\n\nClick Yes if you "
                       "wish to proceed.",
                       count.GetString());
}

ESearchAndTagOutcome SearchAndTagIndex(const CRegIndex& index, const CEntMatchData& search,
                                       const std::function<BOOL()>& confirmTag,
                                       const std::function<BOOL(int nEntry)>& tagEntry, CSearchAndTagResult& result,
                                       void* pContext)
{
    // Cleared before the early returns, so a reused result carries no old counts after a cancel.
    result = CSearchAndTagResult();
    // Judged by the whole index, as the match range is not known yet: 2001 records ask even if few
    // can match.
    if (!ConfirmLengthySearch(index.GetCount()))
        return sat_cancelled;
    if (confirmTag && !confirmTag())
        return sat_cancelled;
    // Starts as an empty range, last below first.
    int first = 0, last = -1;
    index.GetMatchRange(search, first, last, pContext);
    if (first > last || !index.m_pReg)
        return sat_nothing;
    for (int pos = first; pos <= last; ++pos) {
        const int entry = index.GetEntryAt(pos);
        CEnt* pEnt = index.m_pReg->GetEnt(entry);
        // The range only limits the candidates; this test decides.
        if (!pEnt || !search.Matches(*pEnt, pContext))
            continue;
        if (tagEntry(entry))
            ++result.m_nChanged;
        else
            ++result.m_nAlready;
    }
    // With 0 changed and 4 already tagged this is sat_nothing, yet result still holds the 4.
    return result.m_nChanged > 0 ? sat_tagged : sat_nothing;
}

CString FormatSearchAndTagResult(const CSearchAndTagResult& result, const CString& singular, const CString& plural)
{
    // 3 changed and 2 already tagged give 5; a total of 0 takes the plural.
    const int total = result.m_nChanged + result.m_nAlready;
    CString text = FormatCountText(FCT_GROUPED, total) + " " + (total == 1 ? singular : plural) + " tagged.";
    if (result.m_nAlready > 0) {
        CString detail;
        detail.Format(" (%s were already tagged; %s changed).",
                      FormatCountText(FCT_GROUPED, result.m_nAlready).GetString(),
                      FormatCountText(FCT_GROUPED, result.m_nChanged).GetString());
        text += detail;
    }
    return text;
}
