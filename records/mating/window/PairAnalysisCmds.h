// The analyses a mating or a trial mating starts for the offspring of its father and mother:
// tagging their ancestors or descendants, and the gene probability analysis of the chosen
// pairs; and the shortcuts to the parents. One body serves both kinds; each gives its parent
// fields and nouns.
#pragma once

#include "resources/mating/ids/MatingCommands.h"

#include "database/FieldIds.h"

#include "ui/Cmd.h"

#include <memory>

class CEnt;

// The tag-ancestors or tag-descendants dialog on the view of the owner's register, starting
// from its selected record.
class CPairTagRelativesCmd : public CCmd<CEnt> {
public:
    CPairTagRelativesCmd(CEnt* pEnt, UINT nID) : CCmd<CEnt>(pEnt, nID) {}
    BOOL IsEnabled() override;
    void Execute() override;
};

struct SPairKindNouns {
    EField father;
    EField mother;
    const char* singular;  // with ~terms~
    const char* plural;
};

class CPairGeneProbabilityCmd : public CCmd<CEnt> {
public:
    CPairGeneProbabilityCmd(CEnt* pEnt, UINT nID, const SPairKindNouns& kind) : CCmd<CEnt>(pEnt, nID), m_kind(kind) {}
    BOOL IsEnabled() override;
    void Execute() override;

private:
    SPairKindNouns m_kind;
};

// The dialog for the records of the register's view, the sex choice left out (the sex is that
// of the expected offspring), and the analysis of the chosen pairs; FALSE when the dialog did
// not end with OK. A test runs it without the report window.
BOOL RunPairGeneProbabilityAnalysis(CEnt& owner, const SPairKindNouns& kind, CString& report);

// The shortcut that sets, shows or goes to the father or the mother of the pair (nAction 0, 1, 2
// of the parent's three commands) through its link; the choice lists only males or females.
std::unique_ptr<CCmdBase> NewParentShortcutCmd(CEnt* pOwner, UINT nID, int nAction, bool bFather, EField link);
