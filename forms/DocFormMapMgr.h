#pragma once
// The two lists of document forms a register keeps: its forms (printed and shown) and the
// templates forms are made from, with their words, description and list title.
#include "registers/FormMapMgr.h"

class CDocFormMapMgr : public CFormMapMgr {
public:
    explicit CDocFormMapMgr(BOOL bHoldsForms);

    static const CString& GetTemplateWord();
};

// Makes every register's document form lists CDocFormMapMgr objects from now on.
void RegisterDocFormLists();
