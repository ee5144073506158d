// The commands of the lookup entries window, one class per button or menu item.
//
// Map: the bases; the three pop-up menus (Add, Advanced, Edit Field Lists); new, duplicate and
// update through the entry's record dialog; delete and delete all; find and find next; the
// default entry; a drop-down field's list; additional standard entries; the commands that other
// windows carry out (text import, bulk operations, selector list); the factory.
#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"
#include "ui/controls/MyMenu.h"

#include "breeding/LookupDoc.h"
#include "breeding/LookupStandardSet.h"
#include "breeding/window/LookupDocEntsDlg.h"
#include "breeding/window/LookupEntDialog.h"
#include "breeding/window/LookupSelectorList.h"
#include "breeding/window/LookupWindowServices.h"

#include <cstdarg>

namespace {
// A Yes/No question with the warning icon (No the default when asked), under a prompt key
// that lets the user keep the answer; TRUE on Yes.
BOOL AskWarningYesNo(LPCTSTR key, BOOL bDefaultNo, LPCTSTR format, ...)
{
    // The argument list must stay open until MsgBoxV returns and be closed with va_end before
    // leaving, which is why the answer is held in a variable.
    va_list args;
    va_start(args, format);
    const int answer =
        MsgBoxV(key, 0, format, args, MB_YESNO | MB_ICONWARNING | (bDefaultNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1));
    va_end(args);
    return answer == IDYES;
}

// ---- The bases ----------------------------------------------------------------------------------

class CLookupDocEntsDlgCmd : public CCmd<CLookupDocEntsDlg> {
public:
    using CCmd<CLookupDocEntsDlg>::CCmd;

protected:
    // These helpers dereference the window's pointers without a test, so a command may run only
    // after the owner has set them.
    CLookupDoc& Doc() const { return *m_pOwner->m_pDoc; }
    CReg& Reg() const { return *m_pOwner->m_pReg; }
    int Selected() const { return m_pOwner->GetSelectedEnt(); }
};

// Enabled only when an entry is selected.
class CLookupDocEntsDlgRequiresSelEntCmd : public CLookupDocEntsDlgCmd {
public:
    using CLookupDocEntsDlgCmd::CLookupDocEntsDlgCmd;
    // The base class's condition is tested first. Derived commands that add a condition of their
    // own call this version and extend it with &&.
    BOOL IsEnabled() override { return CLookupDocEntsDlgCmd::IsEnabled() && Selected() != ENTRY_NONE; }
};

// ---- Pop-up menus -------------------------------------------------------------------------------

// Shows the menu at a point of the button and sends the chosen command to the window.
void TrackMenu(CLookupDocEntsDlg& dlg, CMyMenu& menu, UINT nButtonId, BOOL bTopRight)
{
    CRect rect;
    if (CWnd* pButton = dlg.GetDlgItem(static_cast<int>(nButtonId)))
        pButton->GetWindowRect(&rect);
    // The menu opens beside the button, from its top right corner, or below it, from its bottom
    // left corner.
    const CPoint at = bTopRight ? CPoint(rect.right, rect.top) : CPoint(rect.left, rect.bottom);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending it, and 0 when the user
    // dismisses the menu.
    const UINT chosen =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, &dlg));
    if (chosen != 0)
        dlg.SendMessage(WM_COMMAND, chosen);
}

// Builds the Add menu afresh at each click. The titles come from the document, so the same code
// serves any kind of lookup database.
class CLookupDocEntsDlgAddMenuCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgAddMenuCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    void Execute() override
    {
        CMyMenu menu;
        menu.CreatePopupMenu();
        const CString singular = Doc().GetSingularTitle(), plural = Doc().GetPluralTitle();
        CMyMenu::AppendCommand(&menu, ID_ENTS_NEW, -1, -1, m_pOwner, "New " + singular + "...");
        CMyMenu::AppendCommand(&menu, ID_ENTS_DUPLICATE, -1, -1, m_pOwner, "Duplicate Selected " + singular + "...");
        CMyMenu::AppendCommand(&menu, ID_ENTS_ADD_STANDARD, -1, -1, m_pOwner, "Additional Standard " + plural + "...");
        TrackMenu(*m_pOwner, menu, IDC_ENTS_ADD, TRUE);
    }
};

// Builds the Advanced menu; the two items for the default entry appear only where the owner allows
// a default.
class CLookupDocEntsDlgAdvancedMenuCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgAdvancedMenuCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    void Execute() override
    {
        CMyMenu menu;
        menu.CreatePopupMenu();
        const struct {
            UINT id;
            const char* text;
        } items[] = {{ID_ENTS_IMPORT_TEXT, "Import Text File..."},
                     {ID_ENTS_IMPORT_LAYOUTS, "Text File Import Layouts..."},
                     {ID_ENTS_FIND_REPLACE, "Find+Replace..."},
                     {ID_ENTS_CHANGE_CASE, "Change Case..."},
                     {ID_ENTS_TRANSFER_FIELD, "Transfer Field..."},
                     {ID_ENTS_DELETE_ALL, "Delete All"},
                     {ID_ENTS_SELECTOR_LIST, "Configure Selector List..."}};
        for (const auto& item : items)
            CMyMenu::AppendCommand(&menu, item.id, -1, -1, m_pOwner, item.text);
        if (m_pOwner->m_bDefaultAllowed) {
            menu.AppendSeparator();
            // The menu text names the present default. A number that is not below ENTRY_NONE means
            // there is none, and the text then ends in "(Currently: none)".
            const int entry = Doc().GetDefaultEntNo();
            const CString current = entry < ENTRY_NONE ? m_pOwner->GetEntName(entry) : CString("none");
            CMyMenu::AppendCommand(&menu, ID_ENTS_SET_DEFAULT, -1, -1, m_pOwner,
                                   "Set Displayed Entry As Default (Currently: " + current + ")");
            CMyMenu::AppendCommand(&menu, ID_ENTS_CLEAR_DEFAULT, -1, -1, m_pOwner, "Set No Default");
        }
        TrackMenu(*m_pOwner, menu, IDC_ENTS_ADVANCED, FALSE);
    }
};

// Shows one menu item for each drop-down field; CLookupDocEntsDlgEditDropdownListCmd then handles
// the chosen one.
class CLookupDocEntsDlgDropListValuesCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgDropListValuesCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    BOOL IsEnabled() override { return CLookupDocEntsDlgCmd::IsEnabled() && m_pOwner->m_bFieldListsAllowed; }
    void Execute() override
    {
        CMyMenu menu;
        menu.CreatePopupMenu();
        const CFieldArray& fields = Doc().GetDropDownFields();
        // The item's id encodes the field's position: position 2 gets ID_ENTS_FIELD_LIST_FIRST +
        // 2, and the handling command subtracts the base again. Fields beyond the reserved id
        // range get no item, since their ids could collide with those of other commands.
        for (INT_PTR i = 0; i < fields.GetSize() && ID_ENTS_FIELD_LIST_FIRST + i <= ID_ENTS_FIELD_LIST_LAST; ++i)
            CMyMenu::AppendCommand(&menu, static_cast<UINT>(ID_ENTS_FIELD_LIST_FIRST + i), -1, -1, m_pOwner,
                                   Reg().GetFieldLongLabel(fields[i]));
        TrackMenu(*m_pOwner, menu, IDC_ENTS_FIELD_LISTS, TRUE);
    }
};

// ---- Adding and changing entries through their record dialog ------------------------------------

class CLookupDocEntsDlgNewCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgNewCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    // A null source entry makes AddEntry start from the default values instead of a copy.
    void Execute() override { AddEntry(nullptr, "New " + Doc().GetSingularTitle()); }

protected:
    // A new entry (a copy of the one given) in its dialog; kept when the user confirms.
    void AddEntry(CEnt* pBasedOn, const CString& caption)
    {
        // These two outlive the inner block, so the batch has ended before AfterChange refreshes
        // the list.
        BOOL bAdded = FALSE;
        int entry = ENTRY_NONE;
        {
            // The batch stays open while the dialog runs, so whatever happens to the document
            // meanwhile is kept or undone together with the entry.
            CRegDocBatch batch(&Doc());
            CString error;
            CEnt* pEnt = Reg().NewEnt(pBasedOn, nullptr, 0, &error);
            // Nothing has been created at this point, so there is no entry to discard; the
            // register's own error text goes into the message.
            if (!pEnt) {
                ReportFailure(error);
                return;
            }
            // Defaults are only for an empty entry; applied to a copy, they could overwrite values
            // taken from the source entry.
            if (!pBasedOn) {
                pEnt->ApplyDefaultFieldValues();
                Doc().InitNewEnt(pEnt);
            }
            if (RunLookupEntDialog(Doc(), pEnt, TRUE, m_pOwner->m_pBreedingDoc, m_pOwner, caption,
                                   m_pOwner->m_nEntHelpId, nullptr) == IDOK) {
                // The entry is noted and its number read before AddNewEnt hands it to the
                // register; afterwards only the number is used, to select the new row.
                Doc().NoteEditedEnt(pEnt);
                entry = pEnt->GetEntryNo();
                Reg().AddNewEnt(pEnt);
                batch.Commit();
                bAdded = TRUE;
            } else {
                // On cancel the entry never joins the register: it is discarded first and the
                // batch rolled back after that. AfterChange is not called, so the modified flag
                // stays as it was.
                Reg().DiscardNewEnt(pEnt);
                batch.Rollback();
            }
        }
        if (bAdded)
            m_pOwner->AfterChange(TRUE, entry);
    }
    // Virtual so that the duplicate command can word the failure differently while sharing the
    // rest of AddEntry.
    virtual void ReportFailure(const CString& error)
    {
        WarningMsg(nullptr, 0, "Unable to add new %s: %s", Doc().GetSingularName(), error);
    }
};

// Duplicates the selected entry by passing it to the inherited AddEntry as the source. Nothing is
// added until the user confirms the dialog.
class CLookupDocEntsDlgCloneCmd : public CLookupDocEntsDlgNewCmd {
public:
    CLookupDocEntsDlgCloneCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgNewCmd(p, nID) {}
    // The selection test is repeated here because this class derives from the New command, which
    // works without a selection.
    BOOL IsEnabled() override { return CLookupDocEntsDlgNewCmd::IsEnabled() && Selected() != ENTRY_NONE; }
    void Execute() override
    {
        // Read once, so the copied entry and the name in the caption belong together. For an entry
        // named X the caption ends in "(based on X)".
        const int selected = Selected();
        AddEntry(Reg().GetEnt(selected),
                 "New " + Doc().GetSingularTitle() + " (based on " + m_pOwner->GetEntName(selected) + ")");
    }

protected:
    void ReportFailure(const CString& error) override
    {
        WarningMsg(nullptr, 0, "Unable to make a copy of the selected %s: %s", Doc().GetSingularName(), error);
    }
};

// Edits the selected entry through a working copy, which is stored only if the user confirmed the
// dialog and changed something.
class CLookupDocEntsDlgUpdateCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgUpdateCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    void Execute() override
    {
        const int entry = Selected();
        BOOL bChanged = FALSE;
        {
            CRegDocBatch batch(&Doc());
            // The dialog works on what BeginEditEnt returns, and that must be handed back in one
            // of two ways: StoreEditedEnt keeps it, EndEditEnt with FALSE drops it.
            CEnt* pCopy = Reg().BeginEditEnt(entry);
            if (!pCopy)
                return;
            BOOL bModified = FALSE;
            const int result =
                RunLookupEntDialog(Doc(), pCopy, FALSE, m_pOwner->m_pBreedingDoc, m_pOwner,
                                   Doc().GetSingularTitle() + " Details", m_pOwner->m_nEntHelpId, &bModified);
            // OK alone is not enough: if the dialog reports no modification, the edit ends as
            // after Cancel, and the database does not become modified by merely looking at an
            // entry.
            bChanged = result == IDOK && bModified;
            if (bChanged) {
                Doc().NoteEditedEnt(pCopy);
                Reg().StoreEditedEnt(pCopy);
                batch.Commit();
            } else {
                Reg().EndEditEnt(pCopy, FALSE);
                batch.Rollback();
            }
        }
        // Called after the batch's block has closed, with the entry's own number, so that the
        // entry stays selected even if its new values move it to another row.
        if (bChanged)
            m_pOwner->AfterChange(TRUE, entry);
    }
};

// ---- Deleting -----------------------------------------------------------------------------------

class CLookupDocEntsDlgDeleteCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgDeleteCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    void Execute() override
    {
        const int entry = Selected();
        // The singular name is part of the prompt key, so an answer kept for one kind of database
        // does not apply to another.
        const CString key = "PromptConfirmDelete-" + Doc().GetSingularName();
        // Yes is the default button here, unlike in Delete All. The strings are passed as plain
        // character pointers because the function takes C-style variable arguments.
        if (!AskWarningYesNo(key, FALSE, "Are you sure you want to remove the %s '%s' permanently?",
                             Doc().GetSingularName().GetString(), m_pOwner->GetEntName(entry).GetString()))
            return;
        BOOL bDeleted = FALSE;
        {
            CRegDocBatch batch(&Doc());
            // The outcome of the deletion decides how the batch ends: commit on success, rollback
            // on failure. On failure the window is not refreshed and nothing is marked as
            // modified.
            bDeleted = Reg().DeleteEntNo(entry);
            batch.End(bDeleted ? changes_commit : changes_rollback);
        }
        if (bDeleted)
            m_pOwner->AfterChange(TRUE, ENTRY_NONE);
    }
};

// Empties the register in one batch. It acts on all entries but still requires a selected one,
// which an empty list cannot offer.
class CLookupDocEntsDlgDeleteAllCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgDeleteAllCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    void Execute() override
    {
        // No prompt key is given, so there is nothing to keep an answer under, and No is the
        // default button: a hasty Enter deletes nothing.
        if (!AskWarningYesNo(nullptr, TRUE, "Are you sure you want to delete all %s?",
                             Doc().GetPluralName().GetString()))
            return;
        {
            CRegDocBatch batch(&Doc());
            Reg().DeleteAllEnts();
            batch.Commit();
        }
        m_pOwner->AfterChange(TRUE, ENTRY_NONE);
    }
};

// ---- Finding ------------------------------------------------------------------------------------------

// Searches the listed index with the register's remembered condition from the row after the
// current one (or from the first row); a beep when nothing matches.
void FindInList(CLookupDocEntsDlg& dlg, BOOL bFromStart)
{
    CLookupDocIndexColumnListWnd& list = dlg.GetList();
    CRegIndex* pIndex = list.GetIndex();
    // Starting one row further on keeps Find Next from finding the current row again: with row 4
    // selected the search begins at row 5.
    const int start = bFromStart ? 0 : list.GetSelectedRow() + 1;
    // Without an index the result is -1, the same as no match, so both cases take the path below.
    const int row = pIndex ? pIndex->FindMatch(dlg.m_pReg->m_searchCriteria, start, ENTRY_NONE) : -1;
    if (row < 0) {
        MessageBeep(MB_OK);
        // Clearing the flag disables Find Next, which stays off until a later Find succeeds.
        dlg.m_bLastFindOK = FALSE;
        return;
    }
    dlg.m_bLastFindOK = TRUE;
    list.SelectRow(row);
    // The details box is refilled here explicitly; the buttons follow when OnEntsCommand updates
    // the control states after the command.
    dlg.RefillDetails();
}

// Lets the user edit the search condition, remembers it in the register and runs the search at
// once.
class CLookupDocEntsDlgFindCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgFindCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    void Execute() override
    {
        auto& find = LookupWindowServices().quickFind;
        if (!find)  // installed at start (the start-up checks it)
            return;
        // The search window edits a local copy, so cancelling it leaves the remembered condition
        // untouched.
        CEntMatchData condition;
        condition.CopyFrom(Reg().m_searchCriteria);
        const BOOL bHadCondition = Reg().m_searchCriteria.GetConditionCount() > 0;
        BOOL bFromStart = FALSE;
        if (!find(m_pOwner, Reg(), condition, bFromStart))
            return;
        // The condition is stored only if none was remembered or it differs. It is kept in the
        // register, so storing it marks the document as modified: a new search followed by OK is
        // enough to have the database saved.
        if (!bHadCondition || !condition.IsEqual(Reg().m_searchCriteria)) {
            Reg().m_searchCriteria.RemoveAll();
            Reg().m_searchCriteria.CopyFrom(condition);
            Doc().SetModifiedFlag(TRUE);
        }
        FindInList(*m_pOwner, bFromStart);
    }
};

// Repeats the remembered search from the row after the selected one; available only while the last
// search found something.
class CLookupDocEntsDlgFindNextCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgFindNextCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    BOOL IsEnabled() override { return CLookupDocEntsDlgRequiresSelEntCmd::IsEnabled() && m_pOwner->m_bLastFindOK; }
    void Execute() override { FindInList(*m_pOwner, FALSE); }
};

// ---- The default entry -------------------------------------------------------------------------------

class CLookupDocEntsDlgSetDefaultEntNoCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgSetDefaultEntNoCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    void Execute() override
    {
        const int entry = Selected();
        Doc().SetDefaultEntNo(entry);
        // No row changes its content, but AfterChange is still needed to mark the document as
        // modified; passing the entry keeps it selected.
        m_pOwner->AfterChange(TRUE, entry);
    }
};

// Removes the default. It needs no selection, only an existing default, so it is disabled when
// there is nothing to clear.
class CLookupDocEntsDlgClearDefaultEntNoCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgClearDefaultEntNoCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    BOOL IsEnabled() override { return CLookupDocEntsDlgCmd::IsEnabled() && Doc().GetDefaultEntNo() != ENTRY_NONE; }
    void Execute() override
    {
        Doc().SetDefaultEntNo(ENTRY_NONE);
        m_pOwner->AfterChange(TRUE, Selected());
    }
};

// ---- A drop-down field's list -----------------------------------------------------------------------

class CLookupDocEntsDlgEditDropdownListCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgEditDropdownListCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    void Execute() override
    {
        // Reverses the numbering of the field lists menu: ID_ENTS_FIELD_LIST_FIRST + 2 gives
        // position 2 among the drop-down fields.
        const INT_PTR i = static_cast<INT_PTR>(m_nID - ID_ENTS_FIELD_LIST_FIRST);
        const CFieldArray& fields = Doc().GetDropDownFields();
        // The id range can be larger than the number of fields, so an id without a field is
        // ignored here.
        if (i >= fields.GetSize())
            return;
        auto& edit = LookupWindowServices().editDropDownValues;
        if (!edit)  // installed at start (the start-up checks it)
            return;
        const EField field = fields[i];
        CStringArray userList, entryValues;
        // Two lists go to the editor: the user's own values, which can be changed, and the values
        // obtained from the document for this field, which are not stored back.
        userList.Copy(Doc().GetUserList(field));
        Doc().GetDropDownValues(field, entryValues, FALSE);
        CStringArray edited;
        // The editor changes this second copy, so the list as it was remains available for the
        // comparison below.
        edited.Copy(userList);
        if (!edit(m_pOwner, "Field List Values - " + Reg().GetFieldLongLabel(field), Doc().GetSingularTitle(), edited,
                  entryValues))
            return;
        // The comparison is by position, so a mere reordering counts as a change: A, B against B,
        // A is stored. Starting from the sizes keeps the loop from reading past the shorter list.
        BOOL bSame = edited.GetSize() == userList.GetSize();
        for (INT_PTR k = 0; bSame && k < edited.GetSize(); ++k)
            bSame = edited[k] == userList[k];
        if (bSame)
            return;
        Doc().SetUserListValues(field, edited);
        // The flag is set directly, without AfterChange, since the entries and their rows are not
        // touched.
        Doc().SetModifiedFlag(TRUE);
    }
};

// ---- Additional standard entries ------------------------------------------------------------------------

class CLookupDocEntsDlgNewFamilyCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgNewFamilyCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    void Execute() override
    {
        // There are three ways out before anything is added: no set chosen, a set that cannot be
        // decoded, or no options chosen. The set is decoded before its options are asked for.
        CLookupStandardSet* pSet = Doc().ChooseStandardSet();
        if (!pSet || !Doc().DecodeStandardSet(*pSet))
            return;
        CStringArray options;
        pSet->ChooseOptions(options, Doc());
        if (options.GetSize() == 0)
            return;
        const BOOL bAdded = Doc().AddStandardEnts(*pSet, options, "Adding records - please wait");
        // The result is passed on, so the document is marked as modified only if entries were
        // really added; the rows are refreshed in either case, with the selection kept.
        m_pOwner->AfterChange(bAdded, m_pOwner->GetSelectedEnt());
    }
};

// ---- Commands carried out by other windows ---------------------------------------------------------------

class CLookupDocEntsDlgImportTextFileCmd : public CLookupDocEntsDlgCmd {
public:
    CLookupDocEntsDlgImportTextFileCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgCmd(p, nID) {}
    void Execute() override
    {
        auto& import = LookupWindowServices().importTextFile;
        if (!import)  // installed at start (the start-up checks it)
            return;
        import(m_pOwner, Doc());
        // The import reports no result to this command, so the list is always reloaded after it,
        // with the former entry selected again if possible.
        m_pOwner->ReloadList();
    }
};

class CLookupDocImportTextFileLayoutsCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocImportTextFileLayoutsCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    void Execute() override
    {
        auto& layouts = LookupWindowServices().importTextFileLayouts;
        if (!layouts)  // installed at start (the start-up checks it)
            return;
        layouts(m_pOwner, Doc());
    }
};

// Change Case, Find+Replace and Transfer Field: the register's bulk operations.
class CLookupDocEntsDlgBulkCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    // The derived commands differ only in the operation code and the name they pass here; the work
    // is done in the shared Execute.
    CLookupDocEntsDlgBulkCmd(CLookupDocEntsDlg* p, UINT nID, int nOperation, LPCTSTR pszName)
        : CLookupDocEntsDlgRequiresSelEntCmd(p, nID), m_nOperation(nOperation), m_strName(pszName)
    {}
    void Execute() override
    {
        auto& bulk = LookupWindowServices().bulkOperation;
        if (!bulk)  // installed at start (the start-up checks it)
            return;
        // This is the register's first index, not the one chosen in the Sort box; it is null when
        // the register has no indexes.
        CRegIndex* pFirst = Reg().GetIndexCount() > 0 ? Reg().GetIndex(0) : nullptr;
        // Only a TRUE result marks the document as modified, but the list is reloaded either way,
        // so the rows show the register's present state.
        if (bulk(m_pOwner, Reg(), m_nOperation, pFirst, Selected()))
            Doc().SetModifiedFlag(TRUE);
        m_pOwner->ReloadList();
    }

private:
    int m_nOperation;
    CString m_strName;
};

class CLookupDocEntsDlgChangeCaseCmd : public CLookupDocEntsDlgBulkCmd {
public:
    CLookupDocEntsDlgChangeCaseCmd(CLookupDocEntsDlg* p, UINT nID)
        : CLookupDocEntsDlgBulkCmd(p, nID, lbo_changecase, "Changing the case of texts")
    {}
};

class CLookupDocEntsDlgQuickReplaceCmd : public CLookupDocEntsDlgBulkCmd {
public:
    CLookupDocEntsDlgQuickReplaceCmd(CLookupDocEntsDlg* p, UINT nID)
        : CLookupDocEntsDlgBulkCmd(p, nID, lbo_findreplace, "Find and replace")
    {}
};

class CLookupDocEntsDlgTransferFieldCmd : public CLookupDocEntsDlgBulkCmd {
public:
    CLookupDocEntsDlgTransferFieldCmd(CLookupDocEntsDlg* p, UINT nID)
        : CLookupDocEntsDlgBulkCmd(p, nID, lbo_transferfield, "Transferring a field")
    {}
};

class CLookupDocEntsDlgSetupListCmd : public CLookupDocEntsDlgRequiresSelEntCmd {
public:
    CLookupDocEntsDlgSetupListCmd(CLookupDocEntsDlg* p, UINT nID) : CLookupDocEntsDlgRequiresSelEntCmd(p, nID) {}
    // The sheet works directly on the window's own document. The changes therefore share the fate
    // of all others made in this window: they are kept with OK and lost with Cancel.
    void Execute() override { RunLookupSelectorListSheet(Doc(), m_pOwner); }
};
}  // namespace

namespace {
// The dialog's buttons and the entries of its Add and Advanced menus; the drop-down lists'
// entries of the field-lists menu are a range.
const SCmdRow<CLookupDocEntsDlg> kButtonsAndMenus[] = {
    {IDC_ENTS_ADD, &Make<CLookupDocEntsDlgAddMenuCmd>},
    {IDC_ENTS_ADVANCED, &Make<CLookupDocEntsDlgAdvancedMenuCmd>},
    {IDC_ENTS_FIELD_LISTS, &Make<CLookupDocEntsDlgDropListValuesCmd>},
    {ID_ENTS_NEW, &Make<CLookupDocEntsDlgNewCmd>},
    {ID_ENTS_DUPLICATE, &Make<CLookupDocEntsDlgCloneCmd>},
    {ID_ENTS_ADD_STANDARD, &Make<CLookupDocEntsDlgNewFamilyCmd>},
    {IDC_ENTS_UPDATE, &Make<CLookupDocEntsDlgUpdateCmd>},
    {IDC_ENTS_DELETE, &Make<CLookupDocEntsDlgDeleteCmd>},
    {ID_ENTS_DELETE_ALL, &Make<CLookupDocEntsDlgDeleteAllCmd>},
    {IDC_ENTS_FIND, &Make<CLookupDocEntsDlgFindCmd>},
    {IDC_ENTS_FIND_NEXT, &Make<CLookupDocEntsDlgFindNextCmd>},
    {ID_ENTS_IMPORT_TEXT, &Make<CLookupDocEntsDlgImportTextFileCmd>},
    {ID_ENTS_IMPORT_LAYOUTS, &Make<CLookupDocImportTextFileLayoutsCmd>},
    {ID_ENTS_FIND_REPLACE, &Make<CLookupDocEntsDlgQuickReplaceCmd>},
    {ID_ENTS_CHANGE_CASE, &Make<CLookupDocEntsDlgChangeCaseCmd>},
    {ID_ENTS_TRANSFER_FIELD, &Make<CLookupDocEntsDlgTransferFieldCmd>},
    {ID_ENTS_SELECTOR_LIST, &Make<CLookupDocEntsDlgSetupListCmd>},
    {ID_ENTS_SET_DEFAULT, &Make<CLookupDocEntsDlgSetDefaultEntNoCmd>},
    {ID_ENTS_CLEAR_DEFAULT, &Make<CLookupDocEntsDlgClearDefaultEntNoCmd>},
    {ID_ENTS_FIELD_LIST_FIRST, &Make<CLookupDocEntsDlgEditDropdownListCmd>, ID_ENTS_FIELD_LIST_LAST},
};
}  // namespace

std::unique_ptr<CCmdBase> CreateLookupDocEntsDlgCmd(CLookupDocEntsDlg* pDlg, UINT nID)
{
    // Each call creates a new object, for state queries as well as for execution, so commands
    // cannot carry state from one call to the next; what must last, such as m_bLastFindOK, lives
    // in the window. A new command needs a row in the table and an id inside the range of the
    // window's message map. The last row covers a whole range of ids with one class, which works
    // out the field from its id.
    return NewCmdFromTable<CLookupDocEntsDlg>(kButtonsAndMenus, pDlg, nID);
}
