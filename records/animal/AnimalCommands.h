// What the animal kind's record commands decide and do without a window: whether a related-
// record subset has records to show, the twelve shortcuts to the father, mother, breeder and
// owner, storing a changed link, and whether a changed animal still shows in the list.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/FieldIds.h"

class CAnimalEnt;
class CReg;

// ---- Related-record subsets -------------------------------------------------------------------

// The command ids of the subsets (search, tag), by subset number (CAnimalEnt::ESubset).
struct SSubsetCommand {
    UINT nSearchId;
    UINT nTagId;
    const char* pszMenuText;
};
const SSubsetCommand& GetSubsetCommand(int nSubset);
// The subset number of a search or tag command id, -1 for another id; bTag tells which.
int FindSubsetCommand(UINT nID, BOOL* pbTag = nullptr);
// The subset is defined for the animal and its index holds a record that meets it other than
// the animal itself.
BOOL HasRelatedRecords(CAnimalEnt& ent, int nSubset);

// ---- Go To, Set and Details of the father, mother, breeder and owner ---------------------------

enum ERefShortcutMode : int {
    rsm_set = 0,
    rsm_details = 1,
    rsm_goto = 2,
};

struct SRefShortcut {
    UINT nID;
    int nMode;            // ERefShortcutMode
    int nRegister;        // EBreedingRegister of the linked record
    const char* pszWord;  // the relation in lower case, with terms
    const char* pszCaption;
    int nFilter;  // the selection filter: sex (1 males, 2 females) or contact role (1 breeders)
    int nSecond;  // the second selection value
    const char* pszIndex;
    const char* pszAltIndex;  // empty for none
    EField field;
};
// The shortcut of a command id, or null.
const SRefShortcut* FindRefShortcut(UINT nID);
// Not for the register's blank record; details and go to need the link set.
BOOL IsRefShortcutEnabled(CAnimalEnt& ent, const SRefShortcut& shortcut);
// Points the animal's link at the entry (ENTRY_NONE clears it), stamps and stores it; the
// caller holds the change batch.
void StoreAnimalLink(CReg& animals, int nEntry, EField field, int nTarget);

// After a stored change: when the animal's register is the active one and its current index
// no longer holds the animal, says so (prompt "AddOrUpdateRecordNotInIndex"); FALSE then.
BOOL CheckChangedRecordShown(CReg& animals, int nEntry);
