#include "registers/CurrentForm.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"

#include <algorithm>

CString GetCurrentFormName(const CReg& reg, int nFormType)
{
    const CRegDocSettings* pSettings = reg.GetDoc() ? reg.GetDoc()->GetSettings() : nullptr;
    return pSettings ? pSettings->GetForm(reg.GetRegNo(), nFormType) : CString();
}

void SetCurrentFormName(CReg& reg, int nFormType, const CString& name)
{
    if (CRegDocSettings* pSettings = reg.GetDoc() ? reg.GetDoc()->GetSettings() : nullptr)
        pSettings->SetForm(reg.GetRegNo(), nFormType, name);
}

CString ChooseCurrentFormName(CReg& reg, int nFormType)
{
    CConfigObjectMapMgr* pForms = reg.GetUserFormMapMgr(nFormType);
    if (!pForms)
        return CString();
    const CEntConfig* pConfig = reg.GetConfig();
    const CString kindDefault = pConfig ? pConfig->GetDefaultSampleFormName(nFormType) : CString();
    if (pForms->m_definitions.GetCount() == 0) {
        pForms->CreateDefaults(0);
        if (pForms->m_definitions.GetCount() > 0) {
            SetCurrentFormName(reg, nFormType, kindDefault);
            reg.ResetFormHierarchy();
        }
    }
    CString definition;
    CString name = GetCurrentFormName(reg, nFormType);
    if (name.IsEmpty() || !pForms->m_definitions.Lookup(name, definition)) {
        name = kindDefault;
        if (name.IsEmpty() || !pForms->m_definitions.Lookup(name, definition)) {
            // The first of the manager, by name, so that the choice does not follow the hash.
            name.Empty();
            for (POSITION pos = pForms->m_definitions.GetStartPosition(); pos;) {
                CString each;
                pForms->m_definitions.GetNextAssoc(pos, each, definition);
                if (name.IsEmpty() || each.Compare(name) < 0)
                    name = each;
            }
        }
    }
    if (name != GetCurrentFormName(reg, nFormType))
        SetCurrentFormName(reg, nFormType, name);
    return name;
}
