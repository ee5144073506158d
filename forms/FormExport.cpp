/*
 * Copies the current form's name, definition and number into the same register of a newly created
 * document, then saves that document.
 */
#include "forms/FormExport.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "registers/CurrentForm.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"

#include <memory>

BOOL ExportFormAsDatabase(CReg& reg, int nFormType, const CString& path)
{
    const CConfigObjectMapMgr* pForms = reg.GetUserFormMapMgr(nFormType);
    const CString name = GetCurrentFormName(reg, nFormType);
    CString definition;
    int number = -1;
    if (!pForms || name.IsEmpty() || !pForms->m_definitions.Lookup(name, definition))
        return FALSE;
    // The number stays -1 when the name has no id.
    pForms->m_ids.Lookup(name, number);
    // Without this step a form stored with an empty definition would be exported as a bare name.
    if (definition.IsEmpty() && reg.GetConfig())
        definition = reg.GetConfig()->GetStockFormDefinition(nFormType, name);

    auto pDoc = std::make_unique<CPvDoc>();
    CReg* pTarget = pDoc->GetReg(reg.GetRegNo());
    CConfigObjectMapMgr* pTargetForms = pTarget ? pTarget->GetUserFormMapMgr(nFormType) : nullptr;
    if (!pTargetForms)
        return FALSE;
    pTargetForms->m_definitions.SetAt(name, definition);
    pTargetForms->m_ids.SetAt(name, number);
    return pDoc->OnSaveDocument(path);
}
