/*
 * Answers questions about linked records for the link value code by passing them on to the
 * register named in each call. One object without state of its own serves all registers.
 * GetTargetReg throws when it has no answer; the other methods give null, empty text or FIELD_NONE
 * for a null register.
 */
#include "registers/RegRefFieldHost.h"

#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"

namespace {
class CRegRefFieldHost : public CRefFieldHost {
public:
    CReg* GetTargetReg(CReg* pReg, EField field) override
    {
        const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
        // A null register leaves pConfig null, so the test ends before pReg is used.
        if (!pConfig || !pReg->GetDoc())
            AfxThrowInvalidArgException();
        const ERef ref = pConfig->GetFieldRef(field);
        // The range is tested before GetRefField gets the number, which must then lead back to the
        // same field.
        if (ref < 0 || ref >= REF_COUNT || pConfig->GetRefField(ref) != field)
            AfxThrowInvalidArgException();
        // GetReg raises the invalid-argument error for a number outside the document.
        return pReg->GetDoc()->GetReg(pConfig->GetRefTargetReg(ref));
    }
    std::unique_ptr<CFieldVal> GetEntFieldVal(CReg* pReg, int nEntry, EField field, void*) override
    {
        return pReg ? pReg->GetEntFieldVal(nEntry, field) : nullptr;
    }
    // The record keeps the value; GetEntFieldVal hands its result over to the caller.
    const CFieldVal* PeekEntFieldVal(CReg* pReg, int nEntry, EField field) override
    {
        CEnt* pEnt = pReg ? pReg->GetEnt(nEntry) : nullptr;
        return pEnt ? pEnt->PeekFieldVal(field) : nullptr;
    }
    CString GetEntName(CReg* pReg, int nEntry) override { return pReg ? pReg->GetEntName(nEntry) : CString(); }
    EField GetPrincipalField(CReg* pReg) override
    {
        return pReg && pReg->GetConfig() ? pReg->GetConfig()->m_primaryField : FIELD_NONE;
    }
    const CFieldVal* GetSampleFieldVal(CReg* pReg, EField field) override
    {
        CEnt* pSample = pReg ? pReg->GetSampleEnt() : nullptr;
        // GetPrincipalField may give FIELD_NONE, so its result can be passed in unchecked.
        return pSample && field != FIELD_NONE ? pSample->GetFieldVal(field) : nullptr;
    }
    CString GetFieldLongLabel(CReg* pReg, EField field) override
    {
        return pReg ? pReg->GetFieldLongLabel(field) : CString();
    }
    CString GetSingularName(CReg* pReg) override
    {
        return pReg && pReg->GetConfig() ? ExpandTerms(pReg->GetConfig()->m_strSingularName) : CString();
    }
};
}  // namespace

void InstallRegRefFieldHost()
{
    // Static because its address is kept in use after the return; repeated calls install the same
    // object.
    static CRegRefFieldHost host;
    SetRefFieldHost(&host);
}
