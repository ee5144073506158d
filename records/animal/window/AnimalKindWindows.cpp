/*
 * Gathers the animal record's window functions into one constant table, through which other code
 * reaches its configuration, dialogs, commands, menus and check options. The table also carries
 * the function that installs two hooks, by which animal commands open the record selection and
 * tag-relatives dialogs without naming them.
 */
#include "records/animal/window/AnimalKindWindows.h"

#include "platform/window/WinApp.h"

#include "resources/storage/ids/RecordDialogs.h"

#include "registers/Reg.h"
#include "registers/window/SelectRefDlg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalCheckOptions.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalRelatedRecords.h"
#include "records/animal/window/TagRelativesDlg.h"

namespace {
std::unique_ptr<CEntMenuBuilder> NewMenuBuilder()
{
    return std::make_unique<CAnimalEntRecordMenus>();
}

// The record selection dialog behind the Set/Change commands, and the tag-relatives dialog.
void InstallCmdHooks()
{
    // Returns FALSE on cancel and leaves nChosen untouched. The dialog opens on the current record
    // and gets its own copy of the excluded ones.
    CAnimalCmdHooks::Get().pickRecord = [](CReg& target, const SRefShortcut& shortcut, int nCurrent,
                                           const CDWordArray& excluded, int& nChosen) {
        // A parent made new from the list is of the link's sex.
        const DWORD dwFlags = shortcut.nRegister == breg_animals ? ParentLinkDialogFlags(shortcut.nFilter == 1) : 0;
        CSelectRefDlg dlg(IDD_SELECT_REF, AfxGetMainWnd(), &target, shortcut.pszWord, 3, nullptr, dwFlags,
                          "Click here to select", shortcut.pszIndex, shortcut.pszAltIndex);
        dlg.m_nSelected = nCurrent;
        dlg.GetRefCtrls().m_excluded.Copy(excluded);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        nChosen = dlg.m_nSelected;
        return TRUE;
    };
    // Does nothing for an animal that is in no register.
    CAnimalCmdHooks::Get().tagRelativesDialog = [](CAnimalEnt& ent, BOOL bAncestors) {
        if (CReg* pReg = ent.GetReg())
            RunTagRelativesDlg(*pReg, bAncestors);
    };
}

// The entries are matched by position, so their order must follow the members of SEntKindWindows.
const SEntKindWindows kAnimalKindWindows = {
    &GetAnimalEntConfig, &RegisterAnimalEntDlgs, &GetAnimalEntCmds,
    &NewMenuBuilder,     &AddAnimalCheckOptions, &InstallCmdHooks,
};
}  // namespace

// The reference stays valid for the program's run, as the table is static.
const SEntKindWindows& GetAnimalKindWindows()
{
    return kAnimalKindWindows;
}
