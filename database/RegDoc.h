// The record database document: one register per record kind. This is the share that the
// record base class and the schemas need; the document's file, state and views build on it.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"

class CReg;

class CRegDoc : public CObject
{
public:
    CRegDoc() = default;
    ~CRegDoc() override;
    CRegDoc(const CRegDoc&) = delete;
    CRegDoc& operator=(const CRegDoc&) = delete;

    // Appends a register (owned from now on) and returns its number.
    int AddRegister(CReg* pReg);
    // The register with that number; a number outside the document raises the
    // invalid-argument exception.
    CReg* GetReg(int n) const;
    int GetRegCount() const { return static_cast<int>(m_regs.GetSize()); }

private:
    CTypedPtrArray<CObArray, CReg*> m_regs;
};
