#pragma once
// The two lists of document forms a register keeps: its forms (printed and shown) and the
// templates forms are made from, with their words, description and list title.
#include "registers/FormMapMgr.h"

class CDocFormMapMgr : public CFormMapMgr {
public:
    explicit CDocFormMapMgr(BOOL bHoldsForms);

    static const CString& GetTemplateWord();
};

class CReg;

// The definition of the register's document form of the name: the one its list stores, else
// the built-in one made on demand; empty without a register.
CString LookUpDocFormDefinition(CReg* pReg, const CString& name);

// Makes every register's document form lists CDocFormMapMgr objects from now on.
void RegisterDocFormLists();
