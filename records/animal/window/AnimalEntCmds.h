// The animal kind's record commands: listing or tagging a related-record subset, the
// shortcuts to the father, mother, breeder and owner, and tagging ancestors or descendants.
// Each is a small command object bound to the animal it acts on; AnimalCmdTable.h binds them to
// their ids.
//
// The parts of the register framework these commands open (the record-selection dialog, the
// tag-ancestors dialog with its choice of records) are installed through CAnimalCmdHooks;
// until they are, the commands that need them are disabled.
#pragma once

#include "platform/base/Array.h"

#include "ui/Cmd.h"

#include "records/animal/AnimalCommands.h"
#include "records/animal/TagRelatives.h"

#include <functional>

class CAnimalEnt;
class CReg;

struct CAnimalCmdHooks {
    // Lets the user pick a record of the register for the shortcut (the current link
    // preselected, the excluded records left out of the list); FALSE on Cancel. ENTRY_NONE
    // chosen clears the link.
    std::function<BOOL(CReg& target, const SRefShortcut& shortcut, int nCurrent, const CDWordArray& excluded,
                       int& nChosen)>
        pickRecord;
    // Shows the tag-ancestors or tag-descendants dialog for the selected animal.
    std::function<void(CAnimalEnt& ent, BOOL bAncestors)> tagRelativesDialog;

    static CAnimalCmdHooks& Get();
};

// 12 search and 12 tag commands of the related-record subsets.
class CAnimalSubsetCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalSubsetCmd(CAnimalEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    // Search: the target register's "subset" index takes the subset and its view shows it;
    // tag: its records get the current tag.
    void Execute() override;

private:
    int m_nSubset = -1;
    BOOL m_bTag = FALSE;
};

// F2-F5 with Ctrl and Shift: set, details and go to of the four links.
class CAnimalEntRefShortcutCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntRefShortcutCmd(CAnimalEnt* pEnt, UINT nID);
    BOOL IsEnabled() override;
    void Execute() override;

private:
    const SRefShortcut* m_pShortcut = nullptr;
};

// "Tag Ancestors..." and "Tag Descendants...".
class CAnimalEntTagRelativesCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntTagRelativesCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID) {}
    // The animal register's view has a selected record.
    BOOL IsEnabled() override;
    void Execute() override;
};
