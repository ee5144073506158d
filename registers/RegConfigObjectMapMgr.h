// The manager of a kind of configurable object that belongs to one register because it
// describes the register's records (forms, report layouts, text-file layouts). A change made
// through the manager marks the register's database as changed, so that closing asks to save.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

class CReg;

class CRegConfigObjectMapMgr : public CConfigObjectMapMgr {
public:
    explicit CRegConfigObjectMapMgr(CReg* pReg = nullptr, UINT nHashSize = 17)
        : CConfigObjectMapMgr(nHashSize), m_pReg(pReg)
    {}

    void OnChanged(void* pOwner) override;

    CReg* m_pReg;  // set by the register that owns the manager
};

// Marks the register and its database as changed (nothing without a register).
void MarkRegConfigChanged(CReg* pReg);

// Makes the manager of one of a register's lists (CReg::EListManager); the part of the program
// that defines the list's objects installs its maker, the other lists get plain managers.
using RegListManagerMaker = CConfigObjectMapMgr* (*)();
RegListManagerMaker& RegListManagerFactory(int nList);
// The installed maker's manager for the list, or a plain one.
CConfigObjectMapMgr* NewRegListManager(int nList);
