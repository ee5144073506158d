// Making a new user form, as the New Form wizard asks for it: checking the name typed, then
// either a form template making the form from its wizard's choice, or a copy of one of the
// register's user templates. The forms organiser owns the maps the form goes into.
#pragma once

#include "platform/base/String.h"

#include "foundation/NamedMaps.h"

#include "database/FormTemplate.h"

#include <functional>
#include <memory>

class CReg;

// The characters a new form's name may hold: letters, digits, the blank and 16 punctuation
// characters.
extern const char NEW_FORM_NAME_CHARS[];

// The working copies of a register's forms maps, one pair per form type.
struct CUserFormMaps {
    CNamedStringMap* definitions[FORMTYPE_COUNT] = {};
    CNamedIntMap* numbers[FORMTYPE_COUNT] = {};
};

// Empty when the name may be used for a new form; else the message that says why not (a
// character outside NEW_FORM_NAME_CHARS, or a name that a form of any type has).
CString CheckNewFormName(const CString& name, const CUserFormMaps& maps);

struct CNewUserFormRequest {
    int nFormType = FORMTYPE_DOCUMENT;
    CString strName;
    BOOL bCreateNew = TRUE;   // a template makes it; FALSE: a copy of a user template
    CString strTemplateName;  // the form template (create new)
    CString strUserTemplate;  // the user template (copy)
};

// Runs a template's wizard over the choice; false when the user cancelled.
using RunTemplateWizardFn = std::function<bool(CFormTemplate& tmpl, std::unique_ptr<CFormTemplateData>& choice)>;

// Makes the form and stores it under the name in the maps of its type; FALSE when nothing was
// added (no such template, the wizard cancelled, an empty definition).
BOOL MakeNewUserForm(CReg& reg, const CNewUserFormRequest& request, const CUserFormMaps& maps,
                     const RunTemplateWizardFn& runWizard);
