// The Record menu's data-entry commands (add, duplicate and update in the three dialog styles,
// notes, user fields, delete, delete several), the bulk field changes and the similarity search
// with their offer to tag the records they changed or located. The record view's operations
// these commands use are kept here too.
#include "platform/window/WinApp.h"

#include "resources/registers/ids/RecordViewCmdDialogs.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"
#include "registers/window/BulkChangeDlgs.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"
#include "registers/window/SimilaritySearchDlg.h"

// ---- The record view's operations -------------------------------------------------------------

namespace {
// The helper has internal linkage, so another source can keep a function of the same name without
// a clash. A register without a configuration gives an empty string, which leaves the noun out of
// the messages built with it.
CString KindName(const CReg& reg, BOOL bPlural)
{
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return CString();
    return ExpandTerms(bPlural ? pConfig->m_strPluralName : pConfig->m_strSingularName);
}

// After a record was added or changed: the view lists it selected, or says why it cannot.
void ShowChangedRecord(CRegView& view, int nEntry, BOOL bAdded)
{
    // The register is dereferenced untested, because AddRecord and UpdateRecord have both checked
    // it before they call here.
    CReg& reg = *view.GetReg();
    // The refresh comes first, so that a record just added has its row before SelectEnt looks for
    // it.
    view.Refresh();
    // There are three outcomes: the index holds the record and it is selected, the index leaves it
    // out and a message says so, or no index has the view's current name and nothing is said.
    const CRegIndex* pIndex = reg.FindIndex(view.GetCurrentIndexName());
    if (pIndex && pIndex->FindEnt(nEntry) >= 0) {
        view.GetList().SelectEnt(nEntry);
    } else if (pIndex) {
        // Both texts go out under the same message name; only the wording differs between an added
        // and a changed record.
        const CString noun = KindName(reg, FALSE);
        if (bAdded)
            InfoMsg("AddOrUpdateRecordNotInIndex",
                    "This %s does not meet the match conditions for the current index('%s').\n\nTo see this %s "
                    "listed in the main window you will need to switch to a different index (use the View box).",
                    noun, pIndex->GetTitle(), noun);
        else
            InfoMsg("AddOrUpdateRecordNotInIndex",
                    "Following the changes you have made, this %s no longer meets the match conditions for the "
                    "current index('%s').\n\nTo see this %s listed in the main window you will need to switch to a "
                    "different index (use the View box).",
                    noun, pIndex->GetTitle(), noun);
    }
    // This runs whichever way the lookup went, since other views may show the record even when
    // this list does not.
    if (CRegDoc* pDoc = reg.GetDoc())
        pDoc->UpdateAllViewsAndHistory();
}
}  // namespace

// A null prototype gives a blank record; the duplicate commands pass the selected record instead.
// The result is FALSE without a register, when NewEntBasedOn fails, or when it hands back no valid
// entry number, and in those cases the view is left untouched.
BOOL CRegView::AddRecord(CEnt* pPrototype, DWORD dwMode)
{
    if (!m_pReg)
        return FALSE;
    int nEntry = ENTRY_NONE;
    {
        // NewEntBasedOn gets the lock's address and can fill it. The block ends the lock's life
        // before ShowChangedRecord refreshes the list and the other views; the early return
        // releases it too.
        std::unique_ptr<CRegDocUpdateLock> lock;
        if (!m_pReg->NewEntBasedOn(pPrototype, nullptr, 0, dwMode, 0, &lock, &nEntry) || !IsEntryNo(nEntry))
            return FALSE;
    }
    ShowChangedRecord(*this, nEntry, TRUE);
    return TRUE;
}

// TRUE means that the dialog's edit went through, not that the record is still there or is listed
// in the current index.
BOOL CRegView::UpdateRecord(DWORD dwMode)
{
    // The number is taken once, before the dialog, so the checks afterwards concern the record
    // that was edited whatever is selected by then.
    const int nEntry = GetSelectedEnt();
    if (!m_pReg || !IsEntryNo(nEntry))
        return FALSE;
    {
        // As in AddRecord, the update lock ends with this block, ahead of any redrawing.
        std::unique_ptr<CRegDocUpdateLock> lock;
        if (!m_pReg->EditEntViaDlg(nEntry, FALSE, 0, &lock, nullptr, dwMode))
            return FALSE;
    }
    // A damaged record may have been replaced: only a record that is still there is shown.
    if (m_pReg->IsEntAllocated(nEntry))
        ShowChangedRecord(*this, nEntry, FALSE);
    return TRUE;
}

BOOL CRegView::DeleteMultipleRecords()
{
    // The selected number is needed again after the deletion, to find out whether that record was
    // among those deleted.
    const int nSelected = GetSelectedEnt();
    CRegIndex* pIndex = GetCurrentIndex();
    if (!m_pReg || !pIndex || !IsEntryNo(nSelected))
        return FALSE;
    // The selected record is offered first: the least that can be deleted by mistake.
    CMultipleEntryOpDlg dlg(IDD_DELETE_MULTIPLE, AfxGetMainWnd(), pIndex, nSelected,
                            CMultipleEntryScope::scopeSelected);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    BOOL bDeleted = FALSE;
    {
        // The iterator is declared after the lock and so is destroyed before it; both are gone by
        // the time the views are refreshed below.
        std::unique_ptr<CRegDocUpdateLock> lock;
        CEntIterator scope = dlg.m_scope.MakeIterator();
        bDeleted = m_pReg->DeleteEntsInteractive(scope, &lock);
    }
    // When nothing was deleted, the selection, the list and the other views need no update.
    if (!bDeleted)
        return FALSE;
    // The selection is dropped before the refresh, so that the view does not go on holding the
    // number of a record that no longer exists. If the selected record survived, it stays
    // selected.
    if (!m_pReg->IsEntAllocated(nSelected))
        ClearSelection();
    Refresh();
    if (CRegDoc* pDoc = GetRegDoc())
        pDoc->UpdateAllViewsAndHistory();
    return TRUE;
}

// Asks in two steps: first whether to tag at all, then, through ConfirmTagOperation, with which
// active tags. Only when both are agreed does TagEntList run. An empty entry list ends it before
// any question, so callers can pass on the result of a cancelled or fruitless operation as it is.
void CRegView::OfferToTagRecords(CWnd* pParent, LPCTSTR pszTitle, const std::vector<int>& entries, LPCTSTR pszQuestion,
                                 LPCTSTR pszTagPrompt, LPCTSTR pszSelectPrompt, LPCTSTR pszClearPrompt)
{
    (void)pParent;  // the program's message boxes find their own owner
    CRegDoc* pDoc = GetRegDoc();
    if (!m_pReg || !pDoc || entries.empty())
        return;
    if (!YesNoMsgCaption(pszTagPrompt, pszTitle, "%s", pszQuestion))
        return;
    // The selection is noted here because it is put back after the refresh further down.
    const int nSelected = GetSelectedEnt();
    const int nCount = static_cast<int>(entries.size());
    CString verb;
    // The noun follows the count: 1 entry gives "set in 1" and the singular name, 2 give the
    // plural. The temporary strings live until Format returns, so the pointers passed to it stay
    // valid.
    verb.Format("set in %s %s", FormatCountText(FCT_GROUPED, nCount).GetString(),
                KindName(*m_pReg, nCount != 1).GetString());
    CReg* pReg = m_pReg;
    // ConfirmTagOperation gets the register's active tags and a callback that can change them, so
    // the old bits are kept for comparison. A changed choice marks the document modified even when
    // the tagging itself was then declined.
    const DWORD before = pReg->m_dwActiveTags;
    if (ConfirmTagOperation(pReg->m_tagDefs, pReg->m_dwActiveTags, verb, pszSelectPrompt,
                            [pDoc, pReg](DWORD& dwActive) { return pDoc->ChooseActiveTags(pReg, dwActive); }))
        pDoc->TagEntList(pReg, entries, pszClearPrompt);
    // Other active tags chosen on the way are kept with the register.
    if (pReg->m_dwActiveTags != before)
        pDoc->SetModifiedFlag(TRUE);
    // Whether or not the tags were set, the list shows the records' tags as they now are.
    Refresh();
    // The record is selected again only if its number is still in use.
    if (IsEntryNo(nSelected) && pReg->IsEntAllocated(nSelected))
        GetList().SelectEnt(nSelected);
    pDoc->UpdateAllViews();
}

// ---- The commands -----------------------------------------------------------------------------

namespace {

// The entry mode is a template argument, so each menu entry becomes a class of its own with the
// plain owner and ID constructor, which is all that the command table's Make needs.
template <DWORD Mode> class CRegViewAddCmdOf : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    void Execute() override { m_pOwner->AddRecord(nullptr, Mode); }
};
using CRegViewEditAddRecordCmd = CRegViewAddCmdOf<CRegView::entryNormal>;
using CRegViewEditAdvancedAddRecordCmd = CRegViewAddCmdOf<CRegView::entryAdvanced>;
using CRegViewEditCompactAddRecordCmd = CRegViewAddCmdOf<CRegView::entryQuick>;

// The new record starts as a copy of the selected one, which itself stays as it is.
template <DWORD Mode> class CRegViewCloneCmdOf : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    // The prototype is fetched by the selected entry number. If there is no register or the record
    // cannot be had, nothing happens; passing the null on would open a blank record instead of a
    // copy.
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        if (CEnt* pPrototype = pReg ? pReg->GetEnt(m_pOwner->GetSelectedEnt()) : nullptr)
            m_pOwner->AddRecord(pPrototype, Mode);
    }
};
using CRegViewEditCloneRecordCmd = CRegViewCloneCmdOf<CRegView::entryNormal>;
using CRegViewEditAdvancedCloneRecordCmd = CRegViewCloneCmdOf<CRegView::entryAdvanced>;
using CRegViewEditCompactCloneRecordCmd = CRegViewCloneCmdOf<CRegView::entryQuick>;

// The notes and user field commands are the same update with a narrower mode, so they share
// UpdateRecord's lock, redisplay and message.
template <DWORD Mode> class CRegViewUpdateCmdOf : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    void Execute() override { m_pOwner->UpdateRecord(Mode); }
};
using CRegViewEditUpdateRecordCmd = CRegViewUpdateCmdOf<CRegView::entryNormal>;
using CRegViewEditAdvancedUpdateRecordCmd = CRegViewUpdateCmdOf<CRegView::entryAdvanced>;
using CRegViewEditCompactUpdateRecordCmd = CRegViewUpdateCmdOf<CRegView::entryQuick>;
using CRegViewEditUpdateNotesCmd = CRegViewUpdateCmdOf<CRegView::entryNotesOnly>;
using CRegViewEditUpdateUserFieldsCmd = CRegViewUpdateCmdOf<CRegView::entryUserFieldsOnly>;

class CRegViewEditDeleteRecordCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    void Execute() override { m_pOwner->DeleteSelectedRecord(); }
};

// A selected record is required because DeleteMultipleRecords uses it as the starting scope; that
// method also gives up when there is no current index.
class CRegViewEditDeleteMultiCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    void Execute() override { m_pOwner->DeleteMultipleRecords(); }
};

// A change over several records (or a search) whose records the user may then tag.
struct CBulkOperation {
    // Returns the entry numbers of the records changed or found; an empty vector means that no
    // tagging is offered. The settings are null when the view has no document.
    std::vector<int> (*run)(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected, CRegDocSettings* pSettings);
    LPCTSTR pszTitle;
    LPCTSTR pszQuestion;
    // The name under which the yes or no question about tagging is asked.
    LPCTSTR pszTagPrompt;
    // The prompt name handed to ConfirmTagOperation for the choice of tags.
    LPCTSTR pszSelectPrompt;
    // The prompt name handed to TagEntList.
    LPCTSTR pszClearPrompt;
};

// Adapts the similarity search to the signature of CBulkOperation::run: the arguments are put in
// another order and the result is copied into a plain vector, keeping its sequence.
std::vector<int> RunSimilaritySearchEntries(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected,
                                            CRegDocSettings* pSettings)
{
    const CSignedDWordVector found = RunSimilaritySearch(reg, pParent, pIndex, nSelected, pSettings);
    std::vector<int> entries;
    for (int i = 0; i < found.GetCount(); ++i)
        entries.push_back(found.GetAt(i));
    return entries;
}

constexpr LPCTSTR kUpdatedQuestion = "Would you like to tag the updated records?";

constexpr CBulkOperation kChangeCase = {RegChangeCase,
                                        "Change Case",
                                        kUpdatedQuestion,
                                        "PromptTagRecordsAfterChangeCase",
                                        "PromptSelectTagAfterChangeCase",
                                        "PromptClearTagsAfterChangeCase"};
constexpr CBulkOperation kTransferField = {RegTransferField,
                                           "Transfer Field",
                                           kUpdatedQuestion,
                                           "PromptTagRecordsAfterTransferField",
                                           "PromptSelectTagAfterTransferField",
                                           "PromptClearTagsAfterTransferField"};
constexpr CBulkOperation kFindReplace = {RegFindReplace,
                                         "Find + Replace",
                                         kUpdatedQuestion,
                                         "PromptTagRecordsAfterFindAndReplace",
                                         "PromptSelectTagAfterFindAndReplace",
                                         "PromptClearTagsAfterFindAndReplace"};
constexpr CBulkOperation kSimilaritySearch = {RunSimilaritySearchEntries,
                                              "Similarity Search",
                                              "Would you like to tag the located records?",
                                              "PromptTagRecordsAfterSimilaritySearch",
                                              "PromptSelectTagAfterSimilaritySearch",
                                              "PromptClearTagsAfterSimilaritySearch"};

// The operation is a reference template argument, which must name an object with static storage;
// the constants above meet this. A new bulk operation therefore needs a constant, an alias and a
// table row, but no new class.
template <const CBulkOperation& Op> class CRegViewBulkCmdOf : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        CRegDoc* pDoc = m_pOwner->GetRegDoc();
        CWnd* pMain = AfxGetMainWnd();
        // The operation is finished before any tagging is offered, so declining the tags does not
        // undo the changes made to the records.
        const std::vector<int> entries = Op.run(pMain, *pReg, m_pOwner->GetCurrentIndex(), m_pOwner->GetSelectedEnt(),
                                                pDoc ? pDoc->GetSettings() : nullptr);
        m_pOwner->OfferToTagRecords(pMain, Op.pszTitle, entries, Op.pszQuestion, Op.pszTagPrompt, Op.pszSelectPrompt,
                                    Op.pszClearPrompt);
    }
};
using CRegViewChangeCaseCmd = CRegViewBulkCmdOf<kChangeCase>;
using CRegViewTransferFieldCmd = CRegViewBulkCmdOf<kTransferField>;
using CRegViewQuickReplaceCmd = CRegViewBulkCmdOf<kFindReplace>;
using CRegViewSimilaritySearchCmd = CRegViewBulkCmdOf<kSimilaritySearch>;

// Record menu: adding, duplicating, updating and deleting records, bulk field changes.
const SCmdRow<CRegView> kEditMenu[] = {
    {ID_REGVIEW_EDIT_ADD_RECORD, &Make<CRegViewEditAddRecordCmd>},
    {ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD, &Make<CRegViewEditAdvancedAddRecordCmd>},
    {ID_REGVIEW_EDIT_COMPACT_ADD_RECORD, &Make<CRegViewEditCompactAddRecordCmd>},
    {ID_REGVIEW_EDIT_CLONE_RECORD, &Make<CRegViewEditCloneRecordCmd>},
    {ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD, &Make<CRegViewEditAdvancedCloneRecordCmd>},
    {ID_REGVIEW_EDIT_COMPACT_CLONE_RECORD, &Make<CRegViewEditCompactCloneRecordCmd>},
    {ID_REGVIEW_EDIT_UPDATE_RECORD, &Make<CRegViewEditUpdateRecordCmd>},
    {ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD, &Make<CRegViewEditAdvancedUpdateRecordCmd>},
    {ID_REGVIEW_EDIT_COMPACT_UPDATE_RECORD, &Make<CRegViewEditCompactUpdateRecordCmd>},
    {ID_REGVIEW_EDIT_UPDATE_NOTES, &Make<CRegViewEditUpdateNotesCmd>},
    {ID_REGVIEW_EDIT_UPDATE_USER_FIELDS, &Make<CRegViewEditUpdateUserFieldsCmd>},
    {ID_REGVIEW_EDIT_DELETE_RECORD, &Make<CRegViewEditDeleteRecordCmd>},
    {ID_REGVIEW_EDIT_DELETE_MULTI, &Make<CRegViewEditDeleteMultiCmd>},
    {ID_REGVIEW_CHANGE_CASE, &Make<CRegViewChangeCaseCmd>},
    {ID_REGVIEW_TRANSFER_FIELD, &Make<CRegViewTransferFieldCmd>},
    {ID_REGVIEW_QUICK_REPLACE, &Make<CRegViewQuickReplaceCmd>},
    {ID_REGVIEW_SIMILARITY_SEARCH, &Make<CRegViewSimilaritySearchCmd>},
};
}  // namespace

// The array converts to the table type on return. It has static storage, so it outlives whatever
// the caller does with the table.
CCmdTable<CRegView> GetRegViewEditCmds()
{
    return kEditMenu;
}
