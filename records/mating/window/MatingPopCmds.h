// The population analyses of one pairing (a mating or a trial mating): the founder metrics and
// the relationship/kinship matrix of the record, each with its own saved inputs.
#pragma once

#include "database/FieldIds.h"

#include "ui/Cmd.h"

class CEnt;
class CReg;

// Both parents set, the father male and the mother female, and neither locked out of the
// inbreeding calculation; the analyses need a pedigree on each side.
bool HasAnalysableParents(CEnt& ent, EField father, EField mother);

class CPairPopAnalysisCmd : public CCmd<CEnt> {
public:
    // mask 16 runs the founder metrics, 80 the relationship/kinship matrix.
    CPairPopAnalysisCmd(CEnt* pEnt, UINT nID, unsigned mask, EField father, EField mother);
    BOOL IsEnabled() override;
    void Execute() override;

private:
    unsigned m_mask;
    EField m_father, m_mother;
};
