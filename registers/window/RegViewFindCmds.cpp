// The Record menu's find commands (Find, Advanced Find, Find Next), which select the next
// record of the list meeting a condition, and the search commands (Search, Advanced Search,
// Search And Tag and the saved searches), which list the records meeting conditions in the
// search results or tag them. The record view's operations these commands use are kept here
// too.
#include "registers/window/RegViewFindCmds.h"

#include "platform/window/CmdTarget.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/registers/ids/RecordViewCmdDialogs.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/EntSearch.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/window/CriteriaDlgs.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"
#include "registers/SimpleSearch.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/RegIndexDataSheet.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"
#include "registers/window/SavedSearchesDlg.h"
#include "registers/window/SearchDialogs.h"

#include "ui/ConfigObjectPrompt.h"

// ---- The record view's operations -------------------------------------------------------------

namespace {
// A search over more records than this shows a wait cursor.
constexpr int WAIT_CURSOR_ABOVE = 199;

// An empty string stands in for the name when the register has no configuration. SearchAndTag uses
// both forms in its closing message.
CString KindName(const CReg& reg, BOOL bPlural)
{
    const CEntConfig* pConfig = reg.GetConfig();
    return pConfig ? ExpandTerms(bPlural ? pConfig->m_strPluralName : pConfig->m_strSingularName) : CString();
}

// The row of the first record meeting the search from the row given; -1 when none does.
int FindMatchingRow(CRegView& view, const CEntMatchData& search, int nStart)
{
    // Rows count from 0. With 10 rows and the last one, row 9, selected, Find Next asks for row 10
    // and gets -1 at once.
    CRegIndexColumnListWnd& list = view.GetList();
    CRegIndex* pIndex = view.GetCurrentIndex();
    const int nRows = list.GetRowCount();
    if (!pIndex || nStart >= nRows)
        return -1;
    std::unique_ptr<CWaitCursorScope> wait;
    // What counts is the rows still to be looked at: 250 rows from row 50 leave 200 and show the
    // cursor, from row 51 they leave 199 and do not. The scope object removes it on every return.
    if (nRows - nStart > WAIT_CURSOR_ABOVE)
        wait = std::make_unique<CWaitCursorScope>();
    // A list of every record of the index searches the index itself, whose sort key can narrow
    // the search; a list of the tag-matched records only looks at its own rows.
    if (nRows == pIndex->GetCount())
        return pIndex->FindMatch(search, nStart, ENTRY_NONE);
    // From here on the list has a different number of rows than the index, so index positions
    // would not be list rows, and the rows are read from the list itself.
    CReg& reg = *view.GetReg();
    int found = -1;
    // Ends at the first match. After every hundredth row looked at without success, at offsets 99,
    // 199 and so on, the records held in memory are trimmed. That happens only once the current
    // record has been tested, since its pointer is not used again. A row whose record cannot be
    // had counts as no match.
    for (int row = nStart; row < nRows && found < 0; ++row) {
        CEnt* pEnt = reg.GetEnt(list.GetRowEnt(row));
        if (pEnt && search.Matches(*pEnt, nullptr))
            found = row;
        else if ((row - nStart) % 100 == 99)
            reg.TrimResidentEnts(FALSE);
    }
    // Trims what the last, incomplete hundred brought in, whether or not a match was found.
    reg.TrimResidentEnts(FALSE);
    return found;
}
}  // namespace

// The state is created on first use and then kept by the view, so the commands, which each ask for
// it here, share one record of the last find and the last searches.
CRegViewFindState& CRegView::GetFindState()
{
    if (!m_pFindState)
        m_pFindState = std::make_shared<CRegViewFindState>();
    return *m_pFindState;
}

// Selects the next matching record after the selected row, or the first one in the list when
// starting at the top. The success flag it leaves behind decides whether Find Next is enabled.
BOOL CRegView::FindRecord(BOOL bStartAtTop, const CEntMatchData& search)
{
    CRegViewFindState& state = GetFindState();
    // Cleared before anything can fail, so each early return leaves Find Next disabled.
    state.m_bLastFindSucceeded = FALSE;
    if (!m_pReg || !HasListWnd())
        return FALSE;
    // Starting one row further keeps a repeated find from stopping at the same record: with row 4
    // selected, the search begins at row 5.
    const int nStart = bStartAtTop ? 0 : m_list.GetSelectedRow() + 1;
    const int row = FindMatchingRow(*this, search, nStart);
    // The selection stays where it was when nothing is found.
    if (row < 0) {
        UserBeep();
        return FALSE;
    }
    state.m_bLastFindSucceeded = TRUE;
    // The row is turned into an entry number first, because the list selects by record and not by
    // position.
    m_list.SelectEnt(m_list.GetRowEnt(row));
    m_list.Invalidate();
    // The record pane shows the record found, and the place goes into the history.
    if (CRegDoc* pDoc = GetRegDoc())
        pDoc->UpdateAllViewsAndHistory();
    return TRUE;
}

// Tries the search out on the register's search results index, and shows that index only if it
// holds something. Without matches the index gets its former search and order back and FALSE is
// returned. The search is remembered for saving only on success and only if asked for; saved
// searches pass FALSE, as they are stored already.
BOOL CRegView::RunSearch(const CEntMatchData& search, const CEntCompareData& order,
                         const CRegIndexColItemArray& columns, const CString& title, BOOL bRemember)
{
    CRegDoc* pDoc = GetRegDoc();
    CRegIndex* pSubset = m_pReg ? m_pReg->FindIndex(kSearchResultsIndexName) : nullptr;
    if (!pDoc || !pSubset)
        return FALSE;
    std::unique_ptr<CWaitCursorScope> wait;
    if (m_pReg->GetEntCount() > WAIT_CURSOR_ABOVE)
        wait = std::make_unique<CWaitCursorScope>();
    // The same search again with another order is only sorted again.
    const BOOL bSameSearch = pSubset->m_matchData.IsEqual(search);
    // There are three cases. With the same search and order the index is left alone and only
    // counted; with the same search and another order a null search is passed, so only the sorting
    // is redone; with a new search both are set.
    const BOOL bChanged = !bSameSearch || !pSubset->m_compareData.IsEqual(order);
    CEntMatchData previousSearch;
    CEntCompareData previousOrder;
    if (bChanged) {
        // These must be copies, taken before SetSortAndSearch, because that call replaces the
        // index's own data and the old values are needed if nothing is found.
        previousSearch.CopyFrom(pSubset->m_matchData);
        previousOrder.CopyFrom(pSubset->m_compareData);
        pSubset->SetSortAndSearch(&order, bSameSearch ? nullptr : &search, nullptr);
    }
    // Counted only now, when the index holds the result of the new search.
    const int nFound = pSubset->GetCount();
    if (nFound == 0) {
        // The results shown before (perhaps in this very view) stay as they were.
        if (bChanged)
            pSubset->SetSortAndSearch(&previousOrder, &previousSearch, nullptr);
        // The wait cursor goes before the message, so that it does not stay up while the user
        // reads it.
        wait.reset();
        // If the user has turned this message off, a beep still tells that the search found
        // nothing.
        if (GetMessageBoxSetting("SearchResultNothing"))
            InfoMsg("SearchResultNothing", "No matching records found");
        else
            UserBeep();
        return FALSE;
    }
    wait.reset();
    // An unchanged search leaves the same rows in place, so the views need no update before the
    // message.
    if (bChanged) {
        // A list showing the results must not show the rows of the old ones under the message.
        pDoc->UpdateAllViews();
        Refresh();
    }
    // One hit reads "1 matching record found", three read "3 matching records found"; the last
    // word comes from the message format below.
    const CString count =
        FormatCountText(FCT_GROUPED, nFound) + (nFound == 1 ? " matching record" : " matching records");
    InfoMsg("SearchResult", "%s found", count);
    pDoc->ShowSubset(m_pReg, search, order, columns, 0, title);
    if (bRemember) {
        CRegViewFindState& state = GetFindState();
        // Deep copies are needed, since the search commands pass data that lives only in their own
        // Execute.
        state.m_lastSearch.CopyFrom(search);
        state.m_lastOrder.CopyFrom(order);
        state.m_lastColumns.Copy(columns);
        // Enables the menu entry that saves the last search, until it has been saved.
        state.m_bLastSearchUnsaved = TRUE;
    }
    return TRUE;
}

// Sets the active tags in the records that match, without changing which records are listed. The
// work is done by SearchAndTagIndex, which is given one callback to confirm the tags and one to
// tag a record. FALSE means that the user cancelled, that nothing matched, or that the register,
// document or index was lacking.
BOOL CRegView::SearchAndTag(const CEntMatchData& search, BOOL bRemember)
{
    CRegDoc* pDoc = GetRegDoc();
    CRegIndex* pIndex = GetCurrentIndex();
    if (!m_pReg || !pDoc || !pIndex)
        return FALSE;
    // The smaller of the view's index and the register's best index for the search.
    for (int kind : {sortkind_deferred, sortkind_immediate}) {
        // Starts at 0 again for each kind of index, so that a count from the first pass cannot
        // carry over.
        int nCount = 0;
        CRegIndex* pBest = m_pReg->FindBestIndex(kind, search, &nCount);
        // Only a strictly smaller count wins. If the view's index has 500 records and the first
        // kind offers 120, that index is taken, and the second kind must then come in below the
        // taken index's own count.
        if (pBest && nCount < pIndex->GetCount())
            pIndex = pBest;
    }
    CReg* pReg = m_pReg;
    // Kept because the tags can be changed during confirmation. A new choice marks the document
    // modified further down, even if the tagging is then cancelled.
    const DWORD before = pReg->m_dwActiveTags;
    std::unique_ptr<CWaitCursorScope> wait;
    // Returns FALSE to call the operation off. It captures the locals by reference, the wait
    // cursor and the index among them, so it must not be kept beyond this function.
    auto confirmTag = [&]() {
        if (!ConfirmTagOperation(pReg->m_tagDefs, pReg->m_dwActiveTags, "set", "PromptSelectTagForTaggingOperation",
                                 [pDoc, pReg](DWORD& dwActive) { return pDoc->ChooseActiveTags(pReg, dwActive); }))
            return FALSE;
        // The starting values describe an empty range, -1 - 0 + 1 = 0 records. A range from 0 to
        // 199 is 200 records and shows the cursor, which is created only after the tag prompt has
        // closed.
        int nFirst = 0, nLast = -1;
        pIndex->GetMatchRange(search, nFirst, nLast);
        if (nLast - nFirst + 1 > WAIT_CURSOR_ABOVE)
            wait = std::make_unique<CWaitCursorScope>();
        return TRUE;
    };
    int nTagged = 0;
    // The active tags are read at each call and not captured beforehand, so a choice made during
    // confirmation is the one applied. The return value tells whether the record's tags really
    // changed.
    auto tagEntry = [&](int nEntry) {
        const BOOL bChanged = pReg->UpdateEntTagBits(nEntry, pReg->m_dwActiveTags, tagop_set, TRUE);
        // Every call counts, including those for records that had the tags already, so memory is
        // trimmed after each 100 records visited.
        if (++nTagged % 100 == 0)
            pReg->TrimResidentEnts(FALSE);
        return bChanged;
    };
    CSearchAndTagResult result;
    const ESearchAndTagOutcome outcome = SearchAndTagIndex(*pIndex, search, confirmTag, tagEntry, result);
    // Ends the wait cursor before any message or beep.
    wait.reset();
    if (pReg->m_dwActiveTags != before)
        pDoc->SetModifiedFlag(TRUE);
    if (outcome == sat_cancelled)
        return FALSE;
    // Comes after the test for cancelling but before the one for no matches, so a tag search that
    // found nothing can still be saved, unlike a search in RunSearch.
    if (bRemember) {
        CRegViewFindState& state = GetFindState();
        state.m_lastTagSearch.CopyFrom(search);
        state.m_bLastTagSearchUnsaved = TRUE;
    }
    if (outcome == sat_nothing) {
        UserBeep();
        return FALSE;
    }
    // The selection is noted before the views are updated and the list refreshed, and put back
    // afterwards if the record still exists.
    const int nSelected = GetSelectedEnt();
    pDoc->UpdateAllViewsAndHistory();
    Refresh();
    if (IsEntryNo(nSelected) && pReg->IsEntAllocated(nSelected))
        m_list.SelectEnt(nSelected);
    // The tags belong to the document's data, so it is marked modified here whether or not the
    // active tags were changed.
    pDoc->SetModifiedFlag(TRUE);
    InfoMsgCaption("Search And Tag", "ApplyTagSearchMsg", "%s",
                   FormatSearchAndTagResult(result, KindName(*pReg, FALSE), KindName(*pReg, TRUE)));
    return TRUE;
}

// ---- The find commands ------------------------------------------------------------------------

namespace {

// A restrictive search of the one condition.
void MakeSingleConditionSearch(const CFieldMatchData& condition, CEntMatchData& search)
{
    // Anything already in the search is dropped first, and the condition is added as a clone, so
    // the search never shares an object with the register that keeps the original.
    search.RemoveAll();
    search.m_nMode = 0;
    search.AddCondition(condition.Clone());
}

// Finds by a single field condition. The condition is kept in the register, from which Find Next
// builds the same search again.
class CRegViewQuickFindCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        CQuickFindDlg dlg(AfxGetMainWnd(), &reg);
        // The dialog works on a clone, so cancelling leaves the register's condition as it was.
        if (reg.m_pFieldCondition)
            dlg.m_pData.reset(reg.m_pFieldCondition->Clone());
        if (dlg.DoModal() != IDOK || !dlg.m_pData)
            return;
        // The register keeps the condition; an equal one leaves the database unchanged.
        if (!reg.m_pFieldCondition || !reg.m_pFieldCondition->IsEqual(*dlg.m_pData)) {
            // The register holds the condition by plain pointer, so the old one must be deleted
            // before it is replaced; deleting a null pointer does nothing the first time. The
            // comparison above has already been made by then.
            delete reg.m_pFieldCondition;
            reg.m_pFieldCondition = dlg.m_pData->Clone();
            if (CRegDoc* pDoc = reg.GetDoc())
                pDoc->SetModifiedFlag(TRUE);
        }
        CEntMatchData search;
        MakeSingleConditionSearch(*reg.m_pFieldCondition, search);
        m_pOwner->FindRecord(dlg.m_bStartAtTop, search);
        // Tells Find Next to repeat the single condition and not the register's multiple criteria.
        // It is set after an unsuccessful find as well, when Find Next is disabled anyway.
        m_pOwner->GetFindState().m_bLastSearchWasFind = TRUE;
    }
};

// Finds by several conditions, kept in the register's search criteria and not in its single field
// condition. The two finds therefore do not overwrite each other's conditions.
class CRegViewPowerFindCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        // The dialog edits this copy; the register takes it over only after OK, and only if it
        // differs, so that an unchanged search does not mark the document modified.
        CEntMatchData search;
        search.CopyFrom(reg.m_searchCriteria);
        CPowerFindDlg dlg(&reg, search, AfxGetMainWnd());
        dlg.m_strNote =
            "Use this feature to find and select a record listed within the main window that matches multiple "
            "conditions.\n\nNOTE: If, instead, you want to list just those records that match specific conditions - "
            "i.e. hide the others temporarily - use the 'Search' or 'Advanced Search' option on the Record menu. Or, "
            "to find and select a record matching just one condition you can use 'Find' (also on the Record menu).";
        if (dlg.DoModal() != IDOK)
            return;
        if (!reg.m_searchCriteria.IsEqual(search)) {
            reg.m_searchCriteria.CopyFrom(search);
            if (CRegDoc* pDoc = reg.GetDoc())
                pDoc->SetModifiedFlag(TRUE);
        }
        m_pOwner->FindRecord(dlg.m_bStartAtTop, reg.m_searchCriteria);
        // From now on Find Next repeats the register's search criteria.
        m_pOwner->GetFindState().m_bLastSearchWasFind = FALSE;
    }
};

class CRegViewFindNextCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    BOOL IsEnabled() override
    {
        // After a failed find the command stays disabled until another find succeeds.
        return CRegViewRequiresSelectedEntCmd::IsEnabled() && m_pOwner->GetFindState().m_bLastFindSucceeded;
    }
    // The Record menu also carries the record kind's own entries.
    void UpdateCmdUI(CCmdUI* pCmdUI) override
    {
        CRegViewRequiresSelectedEntCmd::UpdateCmdUI(pCmdUI);
        AddRecordKindMenuEntries(*m_pOwner, pCmdUI, kindMenuRecord);
    }
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        // Repeats whichever of the two finds ran last, from the row after the selected one. The
        // conditions are read from the register at this moment, not from a copy made at the last
        // find.
        if (!m_pOwner->GetFindState().m_bLastSearchWasFind) {
            m_pOwner->FindRecord(FALSE, reg.m_searchCriteria);
            return;
        }
        // Without a stored single condition there is nothing to repeat.
        if (!reg.m_pFieldCondition)
            return;
        CEntMatchData search;
        MakeSingleConditionSearch(*reg.m_pFieldCondition, search);
        m_pOwner->FindRecord(FALSE, search);
    }
};

// ---- The search commands ----------------------------------------------------------------------

// Searching needs records and the search results' index.
class CRegViewSearchBaseCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    // The search commands derived from this class count on these checks: their Execute
    // dereferences the register, and Advanced Search also the search results index, without
    // testing again.
    BOOL IsEnabled() override
    {
        CReg* pReg = m_pOwner->GetReg();
        return CCmd<CRegView>::IsEnabled() && pReg && pReg->GetEntCount() > 0 &&
               pReg->FindIndex(kSearchResultsIndexName);
    }
};

// Turns the words typed into conditions and runs them as an ordinary search, with the sort order,
// columns and title all derived from those conditions.
class CRegViewSearchCmd : public CRegViewSearchBaseCmd {
public:
    using CRegViewSearchBaseCmd::CRegViewSearchBaseCmd;
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        CRegSimpleSearchDlg dlg(reg, AfxGetMainWnd());
        dlg.m_strWords = reg.m_strSimpleSearchQuery;
        if (dlg.DoModal() != IDOK)
            return;
        // The words are kept even if they yield no condition, so the dialog shows them again next
        // time.
        reg.SetSimpleSearchQuery(dlg.m_strWords);
        CEntMatchData search;
        BuildSimpleSearch(dlg.m_strWords, reg, search);
        // An empty search is not run, so the earlier results stay.
        if (search.GetConditionCount() == 0)
            return;
        CEntCompareData order;
        // The order must be made before the columns, which are chosen from both the order and the
        // search.
        reg.MakeSearchSortOrder(search, order);
        CRegIndexColItemArray columns;
        reg.MakeDisplayColumns(&order, &search, reg.FindIndex(kSearchResultsIndexName), nullptr, FALSE, columns);
        m_pOwner->RunSearch(search, order, columns, DescribeMatchData(search, &reg), TRUE);
    }
};

// Lets the user set conditions, order and columns. The conditions start from those the search
// results index has now, so the last results can be refined.
class CRegViewPowerSearchCmd : public CRegViewSearchBaseCmd {
public:
    using CRegViewSearchBaseCmd::CRegViewSearchBaseCmd;
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        const CRegIndex* pSubset = reg.FindIndex(kSearchResultsIndexName);
        CRegIndexDataPropertySheet sheet(&reg, "Advanced Search", AfxGetMainWnd());
        sheet.m_match.CopyFrom(pSubset->m_matchData);
        if (sheet.DoModal() != IDOK)
            return;
        // Columns are worked out only if the user chose none; otherwise the choice goes to
        // RunSearch as it is.
        if (sheet.m_columns.GetSize() == 0)
            reg.MakeDisplayColumns(&sheet.m_order, &sheet.m_match, pSubset, nullptr, FALSE, sheet.m_columns);
        m_pOwner->RunSearch(sheet.m_match, sheet.m_order, sheet.m_columns, DescribeMatchData(sheet.m_match, &reg),
                            TRUE);
    }
};

class CRegViewSearchAndTagCmd : public CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd {
public:
    using CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd::
        CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd;
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        // The dialog opens with the conditions of the last search results, or empty if the
        // register has no such index. It edits this local copy, so the index keeps its own
        // conditions.
        CEntMatchData search;
        if (const CRegIndex* pSubset = reg.FindIndex(kSearchResultsIndexName))
            search.CopyFrom(pSubset->m_matchData);
        CEntMatchDlg dlg(&reg, search, AfxGetMainWnd(), IDD_SEARCH_AND_TAG);
        if (dlg.DoModal() == IDOK)
            m_pOwner->SearchAndTag(search, TRUE);
    }
};

// ---- Saved searches ---------------------------------------------------------------------------

const COwningObArray& SavedSearches(const CReg& reg, BOOL bTag)
{
    // Position 0 holds the searches and position 1 the tag searches; any nonzero flag counts as 1.
    return reg.m_savedSearches[bTag ? 1 : 0];
}

// One entry of the saved searches' menus: runs the search (or tag search) at its position; an
// entry whose search was removed meanwhile does nothing.
template <BOOL Tag> class CSavedExecuteCmdOf : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    // The entries are also disabled while the form design flag is set.
    BOOL IsEnabled() override { return CCmd<CRegView>::IsEnabled() && !DocFormDesignModeFlag; }
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        // The position is the distance from the first ID of the range: the first ID runs entry 0,
        // the first ID plus 3 runs entry 3, the fourth saved search. This requires the menu to
        // list the searches in the order of the array.
        const int i = int(m_nID) -
                      int(Tag ? ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_FIRST : ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST);
        if (!pReg || i < 0 || i >= SavedSearches(*pReg, Tag).GetSize())
            return;
        const auto& saved = *static_cast<const CSavedSearch*>(SavedSearches(*pReg, Tag).GetAt(i));
        if (Tag) {
            // A tag search uses only the conditions; nothing is listed, so no order, columns or
            // title is needed.
            m_pOwner->SearchAndTag(saved.m_matchData, FALSE);
            return;
        }
        const CString title = "Saved Search '" + saved.m_strName + "' - " + DescribeMatchData(saved.m_matchData, pReg);
        m_pOwner->RunSearch(saved.m_matchData, saved.m_compareData, saved.m_columns, title, FALSE);
    }
};
using CRegViewSearchSavedExecuteCmd = CSavedExecuteCmdOf<FALSE>;
using CRegViewSearchAndTagSavedExecuteCmd = CSavedExecuteCmdOf<TRUE>;

// Saves the view's last search (or tag search) under a new name; the same search cannot be
// saved twice. Its menu entry also lists the saved searches below it.
template <BOOL Tag> class CSavedAddLastCmdOf : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    // The unsaved flag is set when a search is run and remembered, and cleared by Execute below.
    // The entry is thus enabled once per search, and only while the list is below its maximum.
    BOOL IsEnabled() override
    {
        CReg* pReg = m_pOwner->GetReg();
        const CRegViewFindState& state = m_pOwner->GetFindState();
        return CCmd<CRegView>::IsEnabled() && pReg &&
               (Tag ? state.m_bLastTagSearchUnsaved : state.m_bLastSearchUnsaved) &&
               SavedSearches(*pReg, Tag).GetSize() < kMaxSavedSearches;
    }
    void UpdateCmdUI(CCmdUI* pCmdUI) override
    {
        CCmd<CRegView>::UpdateCmdUI(pCmdUI);
        const CReg* pReg = m_pOwner->GetReg();
        if (!pReg)
            return;
        CStringArray names;
        const COwningObArray& list = SavedSearches(*pReg, Tag);
        // The names are added in array order, because the command run from a menu entry finds its
        // search by position alone.
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            names.Add(static_cast<const CSavedSearch*>(list.GetAt(i))->m_strName);
        RebuildSavedSearchEntries(
            pCmdUI, Tag ? ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_FIRST : ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST, names);
    }
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        COwningObArray& list = reg.m_savedSearches[Tag ? 1 : 0];
        const LPCTSTR kind = Tag ? "Saved Tag Search" : "Saved Search";
        CNamedStringMap used;
        // The names in use are collected as the map's keys for the name prompt; the values stay
        // empty because only the keys matter.
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            used.SetAt(static_cast<const CSavedSearch*>(list.GetAt(i))->m_strName, CString());
        CString name = CString("New ") + kind;
        if (!PromptForNewConfigObjectName(name, AfxGetMainWnd(), kind, used))
            return;
        CRegViewFindState& state = m_pOwner->GetFindState();
        // Created only after the name has been accepted, so cancelling leaves nothing to free and
        // the last search still unsaved. The owning list takes the object over when it is added.
        auto* pSearch = new CSavedSearch;
        pSearch->m_strName = name;
        if (Tag) {
            pSearch->m_matchData.CopyFrom(state.m_lastTagSearch);
            state.m_bLastTagSearchUnsaved = FALSE;
        } else {
            // A search also keeps its order and columns, which running it again passes to
            // RunSearch; a tag search stores the conditions only.
            pSearch->m_matchData.CopyFrom(state.m_lastSearch);
            pSearch->m_compareData.CopyFrom(state.m_lastOrder);
            pSearch->m_columns.Copy(state.m_lastColumns);
            state.m_bLastSearchUnsaved = FALSE;
        }
        list.Add(pSearch);
        // The register and the document each have their own modified mark, and both are set.
        reg.SetModified();
        if (CRegDoc* pDoc = reg.GetDoc())
            pDoc->SetModifiedFlag(TRUE);
    }
};
using CRegViewSearchSavedAddLastCmd = CSavedAddLastCmdOf<FALSE>;
using CRegViewSearchAndTagSavedAddLastCmd = CSavedAddLastCmdOf<TRUE>;

// The mode, fixed for each alias, tells the shared dialog whether to work on the searches or the
// tag searches. With no register the command does nothing.
template <int Mode> class CSavedOrganiseCmdOf : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    void Execute() override
    {
        if (CReg* pReg = m_pOwner->GetReg())
            OrganiseSavedSearches(AfxGetMainWnd(), *pReg, Mode);
    }
};
using CRegViewSearchSavedOrganiseCmd = CSavedOrganiseCmdOf<CSavedSearchesDlg::modeSearches>;
using CRegViewSearchAndTagSavedOrganiseCmd = CSavedOrganiseCmdOf<CSavedSearchesDlg::modeTagSearches>;

// Record menu: find, find next, searches and saved searches.
const SCmdRow<CRegView> kFindMenu[] = {
    {ID_REGVIEW_QUICK_FIND, &Make<CRegViewQuickFindCmd>},
    {ID_REGVIEW_POWER_FIND, &Make<CRegViewPowerFindCmd>},
    {ID_REGVIEW_FIND_NEXT, &Make<CRegViewFindNextCmd>},
    {ID_REGVIEW_SEARCH, &Make<CRegViewSearchCmd>},
    {ID_REGVIEW_POWER_SEARCH, &Make<CRegViewPowerSearchCmd>},
    {ID_REGVIEW_SEARCH_AND_TAG, &Make<CRegViewSearchAndTagCmd>},
    {ID_REGVIEW_SEARCH_SAVED_ADD_LAST, &Make<CRegViewSearchSavedAddLastCmd>},
    {ID_REGVIEW_SEARCH_AND_TAG_SAVED_ADD_LAST, &Make<CRegViewSearchAndTagSavedAddLastCmd>},
    {ID_REGVIEW_SEARCH_SAVED_ORGANISE, &Make<CRegViewSearchSavedOrganiseCmd>},
    {ID_REGVIEW_SEARCH_AND_TAG_SAVED_ORGANISE, &Make<CRegViewSearchAndTagSavedOrganiseCmd>},
    {ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST, &Make<CRegViewSearchSavedExecuteCmd>, ID_REGVIEW_SEARCH_SAVED_EXECUTE_LAST},
    {ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_FIRST, &Make<CRegViewSearchAndTagSavedExecuteCmd>,
     ID_REGVIEW_SEARCH_AND_TAG_SAVED_EXECUTE_LAST},
};
}  // namespace

// The last two rows of the table give a range of IDs, so one command class serves every saved
// search of its kind and tells the entries apart by its own ID.
CCmdTable<CRegView> GetRegViewFindCmds()
{
    return kFindMenu;
}
