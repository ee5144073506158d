/*
 * Checks the name typed for a new user form, then obtains a definition and a number and stores
 * both under that name in the maps of its type. MakeNewUserForm does not repeat the name check, so
 * CheckNewFormName has to come first. The maps are written at the very end, so a FALSE return
 * leaves them as they were.
 */
#include "forms/NewUserForm.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"

#include <cstring>

const char NEW_FORM_NAME_CHARS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,;&$*()@+#/'%";

CString CheckNewFormName(const CString& name, const CUserFormMaps& maps)
{
    CString message;
    for (int i = 0; i < name.GetLength(); i += Utf8CharLengthAt(name.GetString(), name.GetLength(), i)) {
        // Every allowed character is a single byte; the one refused is named whole ("é", "€").
        const char c = name[i];
        // The zero test is needed because strchr also finds the terminator, so a zero byte would
        // otherwise pass as allowed.
        if (c == 0 || static_cast<unsigned char>(c) >= 0x80 || std::strchr(NEW_FORM_NAME_CHARS, c) == nullptr) {
            message.Format("You may not use the %s character here", WholeCharAt(name, i));
            return message;
        }
    }
    CString definition;
    // The maps of all form types are searched, since a name must be unique across types, not just
    // within its own.
    for (CNamedStringMap* pMap : maps.definitions)
        if (pMap && pMap->Lookup(name, definition))
            return "There is already a form with this name. Please choose a different name.";
    return message;
}

BOOL MakeNewUserForm(CReg& reg, const CNewUserFormRequest& request, const CUserFormMaps& maps,
                     const RunTemplateWizardFn& runWizard)
{
    const int type = request.nFormType;
    if (type < 0 || type >= FORMTYPE_COUNT || !maps.definitions[type] || !maps.numbers[type])
        return FALSE;
    CString definition;
    int number = -1;
    if (request.bCreateNew) {
        const CEntConfig* pConfig = reg.GetConfig();
        CFormTemplate* pTemplate = pConfig ? pConfig->FindFormTemplate(type, request.strTemplateName) : nullptr;
        if (!pTemplate)
            return FALSE;
        pTemplate->CallSetUpIfNoLayouts();
        std::unique_ptr<CFormTemplateData> choice = pTemplate->CreateChoice(CString(), -1);
        // A template with a wizard but no function to run it counts as cancelled.
        if (pTemplate->HasWizard() && (!runWizard || !runWizard(*pTemplate, choice)))
            return FALSE;
        pTemplate->GenerateFormDefinition(0, &reg, *choice, definition, number, CString());
    } else {
        const CConfigObjectMapMgr* pTemplates = reg.GetSampleFormMapMgr(type);
        if (!pTemplates || !pTemplates->m_ids.Lookup(request.strUserTemplate, number))
            return FALSE;
        pTemplates->m_definitions.Lookup(request.strUserTemplate, definition);
        // A user template listed with a number but no stored definition takes the register's
        // built-in one.
        if (definition.IsEmpty())
            definition = CFormMapMgr::GetRegBuiltInDefinition(reg, type, request.strUserTemplate);
    }
    if (definition.IsEmpty())
        return FALSE;
    maps.definitions[type]->SetAt(request.strName, definition);
    maps.numbers[type]->SetAt(request.strName, number);
    return TRUE;
}
