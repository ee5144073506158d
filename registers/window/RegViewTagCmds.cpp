// The Tag menu of the record view: tagging, untagging and flipping the selected record, all
// records or the records of the index; clearing system tags; tagging runs of equal records;
// going to tag-matched records; the register's tag settings and tag dialogs. Also the view's
// check of its selected record after a tag change.
// (The searches that tag records belong to the find and search commands.)
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/registers/ids/TagDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/SmartEntNoArray.h"
#include "registers/Reg.h"
#include "registers/window/RegTagDlgs.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"

#include <memory>
#include <optional>

namespace {

// ConfirmActiveTags passes this name whatever the verb, so setting, removing and flipping share
// one prompt.
constexpr LPCTSTR kSelectTagPrompt = "PromptSelectTagForTaggingOperation";

// The record kind's name with its terms expanded, for use in messages. It is empty when the
// register has no configuration, so callers have to cope with an empty name.
CString KindName(const CReg& reg, BOOL bPlural)
{
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return CString();
    return ExpandTerms(bPlural ? pConfig->m_strPluralName : pConfig->m_strSingularName);
}

// Asks whether to go on with the active tags (letting the user choose others); the verb
// says what happens to them.
BOOL ConfirmActiveTags(CReg& reg, LPCTSTR pszVerb)
{
    // The choice goes through the document when there is one and straight to the register
    // otherwise. Because the user may pick other tags here, callers read m_dwActiveTags after this
    // returns TRUE and not before.
    CRegDoc* pDoc = reg.GetDoc();
    return ConfirmTagOperation(reg.m_tagDefs, reg.m_dwActiveTags, pszVerb, kSelectTagPrompt, [&](DWORD& dwActive) {
        return pDoc ? pDoc->ChooseActiveTags(&reg, dwActive) : ChooseActiveTagsOfReg(reg, dwActive);
    });
}

// What follows every change of tags: the status text, the selected record checked against
// the rows now listed, every view updated and the database marked changed.
void AfterTagChange(CRegView& view, int nSelected)
{
    // The selected record is passed in because the callers note it before they change tags; the
    // refresh in the check can change the selection. The check also comes before the document's
    // update, so a message about a vanished record appears first.
    view.CheckTagChangeVisibility(nSelected);
    if (CRegDoc* pDoc = view.GetRegDoc()) {
        pDoc->SetModifiedFlag(TRUE);
        pDoc->UpdateAllViewsAndHistory(0);
    }
}

// After a change of how records are listed or shown: the view is read again.
void AfterSettingChange(CRegView& view)
{
    // The rebuild is requested before Refresh so that the refresh already finds it. The database
    // is not marked changed here; a caller that altered the register's own data does that itself.
    if (CReg* pReg = view.GetReg())
        pReg->SetRebuildView();
    view.Refresh();
    if (CRegDoc* pDoc = view.GetRegDoc())
        pDoc->UpdateAllViewsAndHistory(1);
    view.GetTagStatusText();
}

// The records the current index lists (all of them, whatever the list shows).
CSmartEntNoArray IndexEntries(CRegView& view)
{
    // The entries are copied out, so a tag change that alters the index cannot disturb the walk
    // over the list. Without a current index the list is empty, which callers treat as nothing to
    // do.
    CSmartEntNoArray list;
    if (const CRegIndex* pIndex = view.GetCurrentIndex())
        for (int i = 0; i < pIndex->GetCount(); ++i)
            list.Add(pIndex->GetEntryAt(i));
    return list;
}

// ---- Tagging the selected record -------------------------------------------------------------

class CRegViewTagCmd : public CRegViewRequiresSelectedEntCmd {
public:
    // Shown with a check mark. The entry works as a switch: the check mark and Execute use the
    // same test, so a checked entry clears the tags and an unchecked one sets them.
    CRegViewTagCmd(CRegView* pOwner, UINT nID) : CRegViewRequiresSelectedEntCmd(pOwner, nID, uiCheck) {}
    BOOL IsChecked() override
    {
        CReg* pReg = m_pOwner->GetReg();
        const int n = m_pOwner->GetSelectedEnt();
        // All active tags must be present, not just one. With active tags 0x5, a record with 0x1
        // gives 0x1 and is unchecked, while one with 0x7 gives 0x5 and is checked.
        return pReg && IsEntryNo(n) && (pReg->GetEntTagBits(n) & pReg->m_dwActiveTags) == pReg->m_dwActiveTags;
    }
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        const int n = m_pOwner->GetSelectedEnt();
        const DWORD active = reg.m_dwActiveTags;
        // A record with some of the active tags counts as not tagged: the first run adds the
        // missing ones and the next run clears them all.
        const BOOL bHasAll = (reg.GetEntTagBits(n) & active) == active;
        reg.UpdateEntTagBits(n, active, bHasAll ? tagop_clear : tagop_set, TRUE);
        AfterTagChange(*m_pOwner, n);
    }
};

// ---- Bulk operations over all records or the index --------------------------------------------

// Set, clear or flip the active tags of all records or of the index's records, once the user
// agrees. Untagging also offers to clear the system tags.
class CRegViewBulkTagCmd : public CRegViewRequiresSelectedEntCmd {
public:
    // The operation and the scope are fixed when the command is made, so six menu entries can
    // share this class.
    CRegViewBulkTagCmd(CRegView* pOwner, UINT nID, ERegTagOp op, BOOL bIndex)
        : CRegViewRequiresSelectedEntCmd(pOwner, nID), m_op(op), m_bIndex(bIndex)
    {}
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        const int selected = m_pOwner->GetSelectedEnt();
        std::optional<CWaitCursorScope> wait;
        if (m_op == tagop_toggle)
            wait.emplace();
        CSmartEntNoArray list;
        // The list is drawn up before the questions. An index with no records, or a register with
        // none, ends the command silently and the user is not asked about an operation with
        // nothing to act on.
        if (m_bIndex) {
            list = IndexEntries(*m_pOwner);
            if (list.GetCount() == 0)
                return;
        } else if (reg.GetEntCount() == 0) {
            return;
        }
        // Indexed by the operation, so the enumeration must number set 0, clear 1 and toggle 2. A
        // new or moved value would show the wrong verb or read past the end.
        static constexpr LPCTSTR verbs[] = {"set", "removed", "flipped"};
        if (!ConfirmActiveTags(reg, verbs[m_op]))
            return;
        // Read after the question, since the user may have chosen other active tags in it.
        DWORD mask = reg.m_dwActiveTags;
        // Cancel gives up the whole operation, the active tags included. No removes just the
        // active tags, and Yes adds the system tags to the same mask, so both kinds go in one
        // pass.
        if (m_op == tagop_clear) {
            const int answer = YesNoCancelMsg("PromptRemoveSystemTagsForTaggingOperation",
                                              "Do you also want to remove any system-applied tags (tags applied to "
                                              "records inserted/updated manually or by import)?");
            if (answer == IDCANCEL)
                return;
            if (answer == IDYES)
                mask |= REG_TAGS_SYSTEM;
        }
        if (m_bIndex)
            reg.UpdateTagBitsOfList(list, mask, m_op);
        else
            reg.UpdateTagBitsOfAll(mask, m_op);
        // The ordinary cursor has to be back before AfterTagChange, which can put up a message
        // about the selected record.
        wait.reset();
        AfterTagChange(*m_pOwner, selected);
    }

private:
    ERegTagOp m_op;
    BOOL m_bIndex;
};

// The commands of the Tag menu that act on many records, each its own class.
using CRegViewTagCmdAllCmd = CRegViewCmdWith<CRegViewBulkTagCmd, tagop_set, FALSE>;
using CRegViewTagAllIndexCmd = CRegViewCmdWith<CRegViewBulkTagCmd, tagop_set, TRUE>;
// Its menu update lets the record kind add its own Tag entries before the "Advanced" submenu.
class CRegViewUntagAllCmd : public CRegViewBulkTagCmd {
public:
    // A class of its own and not an alias like its neighbours, because it has to override the menu
    // update.
    CRegViewUntagAllCmd(CRegView* pOwner, UINT nID) : CRegViewBulkTagCmd(pOwner, nID, tagop_clear, FALSE) {}
    void UpdateCmdUI(CCmdUI* pCmdUI) override
    {
        // The base class sets the state of the entry itself first; the entries of the record kind
        // are added after that.
        CRegViewBulkTagCmd::UpdateCmdUI(pCmdUI);
        AddRecordKindMenuEntries(*m_pOwner, pCmdUI, kindMenuTag);
    }
};
using CRegViewUntagAllIndexCmd = CRegViewCmdWith<CRegViewBulkTagCmd, tagop_clear, TRUE>;
using CRegViewTagCmdFlipAllCmd = CRegViewCmdWith<CRegViewBulkTagCmd, tagop_toggle, FALSE>;
using CRegViewTagCmdFlipAllCmdIndexCmd = CRegViewCmdWith<CRegViewBulkTagCmd, tagop_toggle, TRUE>;

// Clears tags that the user picks in a dialog, over all records or those of the index. The active
// tags play no part, so ConfirmActiveTags is not called.
class CRegViewClearSystemTagsCmd : public CRegViewRequiresSelectedEntCmd {
public:
    CRegViewClearSystemTagsCmd(CRegView* pOwner, UINT nID, BOOL bIndex)
        : CRegViewRequiresSelectedEntCmd(pOwner, nID), m_bIndex(bIndex)
    {}
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        const int selected = m_pOwner->GetSelectedEnt();
        CSmartEntNoArray list;
        // The list is filled inside the condition, and only for the index form. For all records
        // the && stops at m_bIndex and the list stays empty and unused.
        if (m_bIndex && (list = IndexEntries(*m_pOwner)).GetCount() == 0)
            return;
        CRegTagSelectDlg dlg(m_pOwner, m_bIndex ? IDD_REG_TAG_CLEAR_SYSTEM_INDEX : IDD_REG_TAG_CLEAR_SYSTEM);
        dlg.m_defs = reg.m_tagDefs;
        // The dialog opens with nothing selected, so the user names each tag to clear.
        dlg.m_dwSelected = 0;
        if (dlg.DoModal() != IDOK)
            return;
        {
            // The block limits the wait cursor to the change itself; it is gone before
            // AfterTagChange can show a message.
            CWaitCursorScope wait;
            if (m_bIndex)
                reg.UpdateTagBitsOfList(list, dlg.m_dwSelected, tagop_clear);
            else
                reg.UpdateTagBitsOfAll(dlg.m_dwSelected, tagop_clear);
        }
        AfterTagChange(*m_pOwner, selected);
    }

private:
    BOOL m_bIndex;
};

// ---- Runs of equal records -------------------------------------------------------------------

// Tags every record whose neighbour in the index has the same sort values, the first sort
// field set in both.
class CRegViewTagPairsIndexCmd : public CRegViewRequiresSelectedEntCmd {
public:
    using CRegViewRequiresSelectedEntCmd::CRegViewRequiresSelectedEntCmd;
    // Walks the index once, comparing each record with the one before it. This finds all equal
    // records because the index order puts equal sort values next to each other.
    void Execute() override
    {
        CReg& reg = *m_pOwner->GetReg();
        CRegIndex* pIndex = m_pOwner->GetCurrentIndex();
        if (!pIndex || pIndex->m_compareData.GetKeyCount() < 1)
            return;
        // The first sort field decides whether a record takes part at all. An index without sort
        // keys, or with no field in the first, has nothing to compare by.
        const EField first = pIndex->m_compareData.GetKey(0).GetField();
        if (first == FIELD_NONE)
            return;
        const int selected = m_pOwner->GetSelectedEnt();
        std::optional<CWaitCursorScope> wait;
        // A wait cursor for long indexes only: 1000 entries go without, 1001 get one.
        if (pIndex->GetCount() > 1000)
            wait.emplace();

        // The questions wait until the first pair is found, so an index without equal records asks
        // nothing. From then on the answers hold for the rest of the walk.
        BOOL bAsked = FALSE;
        DWORD active = 0;
        int tagged = 0;
        // FALSE when the user declined before the first record was tagged.
        auto tag = [&](int n) {
            // The flag is set before the questions are put, so they come once whatever the answer.
            // FALSE can therefore come only from the first call, when no record has been tagged
            // yet.
            if (!bAsked) {
                bAsked = TRUE;
                // Remembered so that the wait cursor returns after the questions only if it was
                // there before them.
                const BOOL bWaiting = wait.has_value();
                wait.reset();  // the questions come with the ordinary cursor
                // The tags active now are noted because the second question may change them.
                // Clearing old tags, if the user wants it, applies to these and not to the ones
                // chosen later.
                const DWORD before = reg.m_dwActiveTags;
                if (!ConfirmTagReplace(reg.CountTagged(before), KindName(reg, FALSE), KindName(reg, TRUE),
                                       "PromptClearTagsForTaggingOperation",
                                       [&] { reg.UpdateTagBitsOfAll(before, tagop_clear); }) ||
                    !ConfirmActiveTags(reg, "set"))
                    return FALSE;
                // Fixed here for the whole run, so all records found get the same tags.
                active = reg.m_dwActiveTags;
                if (bWaiting)
                    wait.emplace();
            }
            reg.UpdateEntTagBits(n, active, tagop_set, TRUE);
            ++tagged;
            return TRUE;
        };
        // A record that cannot be fetched counts as not set and so matches nothing.
        auto isSet = [&](int n) {
            const CEnt* pEnt = reg.GetEnt(n);
            return pEnt && !pEnt->IsFieldEmpty(first);
        };

        BOOL bDeclined = FALSE;
        // Whether the previous comparison matched. It lets the last record of a run be tagged
        // although it differs from the record after it.
        BOOL bPairBefore = FALSE;
        const int count = pIndex->GetCount();
        // An empty index gives ENTRY_NONE, the loop is not entered and the command ends with the
        // beep.
        int prev = count > 0 ? pIndex->GetEntryAt(0) : ENTRY_NONE;
        for (int pos = 1; pos < count && !bDeclined; ++pos) {
            const int cur = pIndex->GetEntryAt(pos);
            // Both records need a value in the first sort field; otherwise all records with a
            // blank one would count as equal to each other.
            BOOL bMatch = isSet(prev) && isSet(cur);
            if (bMatch) {
                const CEnt* pPrev = reg.GetEnt(prev);
                const CEnt* pCur = reg.GetEnt(cur);
                // The comparison uses the whole sort order and not just the first field: with a
                // sort by name and then date, two records with the same name but different dates
                // are no pair.
                bMatch = pPrev && pCur && pPrev->CompareFields(*pCur, pIndex->m_compareData) == 0;
            }
            // Each step decides about prev. For sort values A A B C C the steps are: A=A tags the
            // first A; A and B differ, but the pair before tags the second A; B and C differ, so B
            // is left out; C=C tags the first C. The second C is handled after the loop, which
            // makes 4 tagged records, each tagged once.
            if ((bMatch || bPairBefore) && !tag(prev))
                bDeclined = TRUE;
            bPairBefore = bMatch;
            prev = cur;
        }
        // The last record has no step of its own, so a run that reaches the end of the index is
        // completed here.
        if (!bDeclined && bPairBefore)
            tag(prev);
        wait.reset();
        // Comes after the walk, when no record pointer from GetEnt is in use any more.
        reg.TrimResidentEnts(FALSE);

        if (tagged > 0) {
            CString what;
            if (tagged == 1)
                what = "1 record was";
            else
                what.Format("%d records were", tagged);
            InfoMsg("TagPairsIndexMsg", "%s tagged.", what);
            AfterTagChange(*m_pOwner, selected);
            return;
        }
        // The beep means that no equal records were found. A user who declined knows why nothing
        // happened and gets none.
        if (!bDeclined)
            UserBeep();
        // Even with no record tagged the old tags may be gone: the first question can clear them
        // before the second is declined. The selection and the views are therefore still brought
        // up to date.
        m_pOwner->CheckTagChangeVisibility(selected);
        if (CRegDoc* pDoc = m_pOwner->GetRegDoc())
            pDoc->UpdateAllViewsAndHistory(0);
    }
};

// ---- Going to tag-matched records ------------------------------------------------------------

enum EGotoTag { gotoFirst, gotoLast, gotoNext, gotoPrev };

// Moves the selection to the first, last, next or previous tag-matched record, as fixed by
// m_which.
class CRegViewGotoTagCmd : public CRegViewRequiresSelectedEntCmd {
public:
    CRegViewGotoTagCmd(CRegView* pOwner, UINT nID, EGotoTag which)
        : CRegViewRequiresSelectedEntCmd(pOwner, nID), m_which(which)
    {}
    // The entry is enabled by running the same search as Execute, so it is grey whenever there is
    // nowhere to go. FindTarget must therefore change nothing, and its cost counts each time the
    // menu state is updated.
    BOOL IsEnabled() override { return CRegViewRequiresSelectedEntCmd::IsEnabled() && IsEntryNo(FindTarget()); }
    void Execute() override
    {
        const int n = FindTarget();
        if (!IsEntryNo(n))
            return;
        // A target implies a current index, since FindTarget returns ENTRY_NONE without one; the
        // pointer needs no test of its own here.
        m_pOwner->GetCurrentIndex()->SetRememberedEnt(n);
        m_pOwner->GetList().SelectEnt(n);
        m_pOwner->GetTagStatusText();
    }

private:
    // The record to go to; ENTRY_NONE when there is none.
    int FindTarget()
    {
        CRegIndexColumnListWnd& list = m_pOwner->GetList();
        CRegIndex* pIndex = m_pOwner->GetCurrentIndex();
        if (!pIndex)
            return ENTRY_NONE;
        const int selected = list.GetSelectedRow();
        if (list.IsTaggedOnly()) {
            // Every listed row is tag matched.
            const int rows = list.GetRowCount();
            // With 5 rows and row 4 selected, next gives 5 and fails the range test below. With
            // nothing selected (-1), next has to be set to -1 by hand, because -1 + 1 would be row
            // 0; previous gives -2, which fails anyway. In an empty list last gives -1.
            const int row = m_which == gotoFirst  ? 0
                            : m_which == gotoLast ? rows - 1
                            : m_which == gotoNext ? (selected < 0 ? -1 : selected + 1)
                                                  : selected - 1;
            return row >= 0 && row < rows ? list.GetRowEnt(row) : ENTRY_NONE;
        }
        // In this mode the list's rows are taken to match the index's positions, so the selected
        // row serves directly as a position in the index.
        const int count = pIndex->GetCount();
        int pos = -1;
        if (!pIndex->m_bTagCachesEnabled) {
            // An index that keeps no tag caches is looked through.
            const BOOL bForward = m_which == gotoFirst || m_which == gotoNext;
            // The search starts beside the selected row: with row 3 selected, next looks at 4, 5
            // and so on, and previous at 2, 1, 0. The selected record itself is not looked at, or
            // the command would stay where it is.
            int from = m_which == gotoFirst ? 0 : m_which == gotoLast ? count - 1 : selected + (bForward ? 1 : -1);
            // Without a selection next and previous have no starting point. A start of -1 keeps
            // the loop from running; next would otherwise begin at 0 and act like first.
            if (selected < 0 && (m_which == gotoNext || m_which == gotoPrev))
                from = -1;
            // Ends at the first tagged record, which sets pos, or at either end of the index,
            // which leaves pos at -1.
            for (int i = from; i >= 0 && i < count && pos < 0; i += bForward ? 1 : -1)
                if (pIndex->IsTagged(pIndex->GetEntryAt(i)))
                    pos = i;
        } else {
            switch (m_which) {
            case gotoFirst:
                pos = pIndex->FindFirstTagged();
                break;
            case gotoLast:
                pos = pIndex->FindLastTagged();
                break;
            case gotoNext:
                // The start is tested first so that it lies within the index: on the last row
                // there is nothing after it, and the same goes for previous on row 0.
                pos = selected >= 0 && selected + 1 < count ? pIndex->FindNextTagged(selected + 1) : -1;
                break;
            case gotoPrev:
                pos = selected > 0 ? pIndex->FindPrevTagged(selected - 1) : -1;
                break;
            }
        }
        // One range test covers all the searches, whether they failed with -1 or the index is
        // empty.
        return pos >= 0 && pos < count ? pIndex->GetEntryAt(pos) : ENTRY_NONE;
    }

    EGotoTag m_which;
};

// ---- Settings --------------------------------------------------------------------------------

class CRegViewToggleListTagPatternMatchingOnlyCmd : public CRegViewRequiresIndexCmd {
public:
    // Switches the list between all records of the index and the tag-matched ones.
    CRegViewToggleListTagPatternMatchingOnlyCmd(CRegView* pOwner, UINT nID)
        : CRegViewRequiresIndexCmd(pOwner, nID, uiCheck)
    {}
    BOOL IsEnabled() override
    {
        // The index is dereferenced only after the base class has agreed. The count is that of the
        // index and not of the listed rows, so the option can still be turned off when no record
        // matches and the list is empty.
        return CRegViewRequiresIndexCmd::IsEnabled() && m_pOwner->GetCurrentIndex()->GetCount() > 0;
    }
    BOOL IsChecked() override { return m_pOwner->ListsTagMatchedOnly(); }
    void Execute() override
    {
        CRegDocSettings* pSettings = m_pOwner->GetRegDoc() ? m_pOwner->GetRegDoc()->GetSettings() : nullptr;
        if (!pSettings)
            return;
        const int nReg = m_pOwner->GetReg()->GetRegNo();
        // The setting is kept by register number, so each register has its own.
        pSettings->SetListTagPatternMatchingOnly(nReg, pSettings->GetListTagPatternMatchingOnly(nReg) ? 0 : 1);
        AfterSettingChange(*m_pOwner);
    }
};

// Tag Inserted Records and Tag Updated Records: the switches only.
class CRegViewToggleTagRecordsCmd : public CCmd<CRegView> {
public:
    // One class for both switches; m_bInserted says which of the two it reads and writes.
    CRegViewToggleTagRecordsCmd(CRegView* pOwner, UINT nID, BOOL bInserted)
        : CCmd<CRegView>(pOwner, nID, uiCheck), m_bInserted(bInserted)
    {}
    BOOL IsChecked() override
    {
        const CRegDocSettings* pSettings = Settings();
        // Settings() also returns null when the view has no register, so GetReg can be
        // dereferenced below.
        if (!CCmd<CRegView>::IsEnabled() || !pSettings)
            return FALSE;
        const int nReg = m_pOwner->GetReg()->GetRegNo();
        return (m_bInserted ? pSettings->GetTagInsertedRecords(nReg) : pSettings->GetTagUpdatedRecords(nReg)) != 0;
    }
    // Flips the switch and does nothing more: no tags change and the list stays the same, so no
    // view is updated.
    void Execute() override
    {
        CRegDocSettings* pSettings = Settings();
        if (!pSettings)
            return;
        const int nReg = m_pOwner->GetReg()->GetRegNo();
        if (m_bInserted)
            pSettings->SetTagInsertedRecords(nReg, pSettings->GetTagInsertedRecords(nReg) ? 0 : 1);
        else
            pSettings->SetTagUpdatedRecords(nReg, pSettings->GetTagUpdatedRecords(nReg) ? 0 : 1);
    }

private:
    // Gives the settings only when there is both a document and a register, because the callers
    // need the register's number to use them.
    CRegDocSettings* Settings() const
    {
        CRegDoc* pDoc = m_pOwner->GetRegDoc();
        return pDoc && m_pOwner->GetReg() ? pDoc->GetSettings() : nullptr;
    }
    BOOL m_bInserted;
};

class CRegViewToggleAllowTagDisplayInFormsCmd : public CCmd<CRegView> {
public:
    // This switch belongs to the document as a whole, where the two above are kept for each
    // register.
    CRegViewToggleAllowTagDisplayInFormsCmd(CRegView* pOwner, UINT nID) : CCmd<CRegView>(pOwner, nID, uiCheck) {}
    BOOL IsChecked() override
    {
        return CCmd<CRegView>::IsEnabled() && m_pOwner->GetRegDoc() &&
               m_pOwner->GetRegDoc()->GetAllowTagDisplayInForms();
    }
    void Execute() override
    {
        CRegDoc* pDoc = m_pOwner->GetRegDoc();
        if (!pDoc)
            return;
        // The new value is stored before the views are updated, so they already read it.
        pDoc->SetAllowTagDisplayInForms(!pDoc->GetAllowTagDisplayInForms());
        pDoc->UpdateAllViewsAndHistory(1);
    }
};

class CRegViewTagsColumnModeCmd : public CRegViewTagsColumnDisplayCmd {
public:
    using CRegViewTagsColumnDisplayCmd::CRegViewTagsColumnDisplayCmd;
    void Execute() override
    {
        CRegDocSettings* pSettings = m_pOwner->GetRegDoc() ? m_pOwner->GetRegDoc()->GetSettings() : nullptr;
        if (!pSettings)
            return;
        // The mode comes from the command's own parameter; the four aliases at the end pass 0 to
        // 3.
        pSettings->SetShowTagColumn(m_pOwner->GetReg()->GetRegNo(), m_nMode);
        AfterSettingChange(*m_pOwner);
    }
};

// ---- The tag dialogs -------------------------------------------------------------------------

class CRegViewTagDefsCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    void Execute() override
    {
        // The register is tested first, as the editor takes it by reference. A FALSE result leaves
        // the view as it is.
        if (m_pOwner->GetReg() && EditRegTagDefs(*m_pOwner->GetReg(), m_pOwner))
            AfterSettingChange(*m_pOwner);
    }
};

// Edits the pattern that decides which records count as tag matched.
class CRegViewTagMatchPatternCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        if (!pReg)
            return;
        CRegTagSelectDlg dlg(m_pOwner, IDD_REG_TAG_PATTERN);
        dlg.m_defs = pReg->m_tagDefs;
        dlg.m_dwSelected = pReg->m_tagPattern.m_dwMask;
        // The dialog knows two modes, so any mode other than 0 is shown as 1; a stored 2 would be
        // written back as 1 after OK.
        dlg.m_nMode = pReg->m_tagPattern.m_nMode == 0 ? 0 : 1;
        if (dlg.DoModal() != IDOK)
            return;
        pReg->SetTagMatchPattern(dlg.m_dwSelected, static_cast<BYTE>(dlg.m_nMode));
        // Marked here because the pattern belongs to the register and AfterSettingChange does not
        // mark the database.
        if (CRegDoc* pDoc = pReg->GetDoc())
            pDoc->SetModifiedFlag(TRUE);
        AfterSettingChange(*m_pOwner);
    }
};

// Chooses the tags that the tagging commands set, clear and flip.
class CRegViewTagChooseActiveCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        DWORD active = pReg ? pReg->m_dwActiveTags : 0;
        // The dialog works on a local copy, so cancelling leaves the register's active tags alone.
        if (!pReg || !ChooseRegActiveTags(*pReg, active, m_pOwner))
            return;
        // The mask keeps user tags alone, so a system tag cannot become active by this route. No
        // record's tags change here, so the database is marked changed and the list is not read
        // again.
        pReg->m_dwActiveTags = active & REG_TAGS_USER;
        if (CRegDoc* pDoc = pReg->GetDoc())
            pDoc->SetModifiedFlag(TRUE);
    }
};

}  // namespace

// ---- The view's tag duties -------------------------------------------------------------------

void CRegView::CheckTagChangeVisibility(int nEntry)
{
    // Refreshed first, since the test below has to see the rows as they are listed after the tag
    // change.
    Refresh();
    // With no record selected before the change there is nothing to look for, and only the status
    // text is renewed.
    if (IsEntryNo(nEntry) && m_pReg && m_list.GetIndex()) {
        // A successful selection is also noted in the index as its remembered record. When the
        // record is no longer listed, the remembered one stays as it was and the user is told how
        // to see the record again.
        if (m_list.SelectEnt(nEntry)) {
            m_list.GetIndex()->SetRememberedEnt(nEntry);
        } else {
            const CString kind = KindName(*m_pReg, FALSE);
            // The three %s take the kind, the record's name and the kind again, so the arguments
            // must keep this order.
            InfoMsg("TagChangeRecordNotVisibleInIndex",
                    ExpandTermsInFormat("Following the tag change(s) you have made, the previously selected %s ('%s') "
                                        "is no longer visible.\n\nTo see this %s in the list, you need to turn off "
                                        "the 'List ~TaggedRecords~ Only' option (on the Tag menu)."),
                    kind, m_pReg->GetEntName(nEntry), kind);
        }
    }
    GetTagStatusText();
}

// The commands of the menus by the names they go by; each fixes its shared class's parameter.
using CRegViewTagCmdClearSystemAllCmd = CRegViewCmdWith<CRegViewClearSystemTagsCmd, FALSE>;
using CRegViewTagCmdClearSystemAllCmdIndexCmd = CRegViewCmdWith<CRegViewClearSystemTagsCmd, TRUE>;
using CRegViewGotoTagFirstCmd = CRegViewCmdWith<CRegViewGotoTagCmd, gotoFirst>;
using CRegViewGotoTagLastCmd = CRegViewCmdWith<CRegViewGotoTagCmd, gotoLast>;
using CRegViewGotoTagNextCmd = CRegViewCmdWith<CRegViewGotoTagCmd, gotoNext>;
using CRegViewGotoTagPrevCmd = CRegViewCmdWith<CRegViewGotoTagCmd, gotoPrev>;
using CRegViewToggleTagInsertedRecordsCmd = CRegViewCmdWith<CRegViewToggleTagRecordsCmd, TRUE>;
using CRegViewToggleTagUpdatedRecordsCmd = CRegViewCmdWith<CRegViewToggleTagRecordsCmd, FALSE>;

using CRegViewTagsColumnDisplayNoneCmd = CRegViewCmdWith<CRegViewTagsColumnModeCmd, 0>;
using CRegViewTagsColumnDisplaySymbolsCmd = CRegViewCmdWith<CRegViewTagsColumnModeCmd, 1>;
using CRegViewTagsColumnDisplayNamesCmd = CRegViewCmdWith<CRegViewTagsColumnModeCmd, 2>;
using CRegViewTagsColumnDisplaySymbolsAndNamesCmd = CRegViewCmdWith<CRegViewTagsColumnModeCmd, 3>;

namespace {
// Tag menu.
const SCmdRow<CRegView> kTagMenu[] = {
    {ID_REGVIEW_TAG, &Make<CRegViewTagCmd>},
    {ID_REGVIEW_TAG_CMD_ALL, &Make<CRegViewTagCmdAllCmd>},
    {ID_REGVIEW_TAG_ALL_INDEX, &Make<CRegViewTagAllIndexCmd>},
    {ID_REGVIEW_UNTAG_ALL, &Make<CRegViewUntagAllCmd>},
    {ID_REGVIEW_UNTAG_ALL_INDEX, &Make<CRegViewUntagAllIndexCmd>},
    {ID_REGVIEW_TAG_CMD_FLIP_ALL, &Make<CRegViewTagCmdFlipAllCmd>},
    {ID_REGVIEW_TAG_CMD_FLIP_ALL_CMD_INDEX, &Make<CRegViewTagCmdFlipAllCmdIndexCmd>},
    {ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL, &Make<CRegViewTagCmdClearSystemAllCmd>},
    {ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL_CMD_INDEX, &Make<CRegViewTagCmdClearSystemAllCmdIndexCmd>},
    {ID_REGVIEW_TAG_PAIRS_INDEX, &Make<CRegViewTagPairsIndexCmd>},
    {ID_REGVIEW_GOTO_TAG_FIRST, &Make<CRegViewGotoTagFirstCmd>},
    {ID_REGVIEW_GOTO_TAG_LAST, &Make<CRegViewGotoTagLastCmd>},
    {ID_REGVIEW_GOTO_TAG_NEXT, &Make<CRegViewGotoTagNextCmd>},
    {ID_REGVIEW_GOTO_TAG_PREV, &Make<CRegViewGotoTagPrevCmd>},
    {ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY, &Make<CRegViewToggleListTagPatternMatchingOnlyCmd>},
    {ID_REGVIEW_TOGGLE_TAG_INSERTED_RECORDS, &Make<CRegViewToggleTagInsertedRecordsCmd>},
    {ID_REGVIEW_TOGGLE_TAG_UPDATED_RECORDS, &Make<CRegViewToggleTagUpdatedRecordsCmd>},
    {ID_REGVIEW_TOGGLE_ALLOW_TAG_DISPLAY_IN_FORMS, &Make<CRegViewToggleAllowTagDisplayInFormsCmd>},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_NONE, &Make<CRegViewTagsColumnDisplayNoneCmd>},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_SYMBOLS, &Make<CRegViewTagsColumnDisplaySymbolsCmd>},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_NAMES, &Make<CRegViewTagsColumnDisplayNamesCmd>},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_SYMBOLS_AND_NAMES, &Make<CRegViewTagsColumnDisplaySymbolsAndNamesCmd>},
    {ID_REGVIEW_TAG_DEFS, &Make<CRegViewTagDefsCmd>},
    {ID_REGVIEW_TAG_MATCH_PATTERN, &Make<CRegViewTagMatchPatternCmd>},
    {ID_REGVIEW_TAG_CHOOSE_ACTIVE, &Make<CRegViewTagChooseActiveCmd>},
};
}  // namespace

// Hands out the constant rows above, which need no setting up before the call.
CCmdTable<CRegView> GetRegViewTagCmds()
{
    return kTagMenu;
}
