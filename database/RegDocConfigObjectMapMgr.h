// The manager of a kind of configurable object that belongs to a whole database (label sheet
// types, printer configurations, text styles, title highlights and the breeding database's
// own kinds), bound to its document.
#pragma once

#include "foundation/ConfigObjectMapMgr.h"

class CRegDoc;

class CRegDocConfigObjectMapMgr : public CConfigObjectMapMgr {
public:
    explicit CRegDocConfigObjectMapMgr(int nObjectKind = 0, UINT nHashSize = 17)
        : CConfigObjectMapMgr(nHashSize), m_nObjectKind(nObjectKind)
    {}

    CRegDoc* GetDoc() const { return m_pDoc; }
    // A change made through the manager's dialogs marks its database as changed.
    void OnChanged(void* pOwner) override;
    int GetObjectKind() const { return m_nObjectKind; }

    CRegDoc* m_pDoc = nullptr;  // set when the manager is added to a document

private:
    int m_nObjectKind;
};
