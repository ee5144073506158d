// Installs what the form framework's windows do for the rest of the program: the New Form
// wizard and "Form Properties..." of the forms organiser and the form pane, the choice of a
// template and a template's wizard for CForm, and "Displayed Form..." on the Export menu.
// The form types add their own views (CUserFormServices::formViewClass, showForm) and their
// own template wizards (FormTemplateWizards).
#pragma once

#include "database/FormTemplate.h"

#include <functional>
#include <memory>

class CReg;
class CWnd;
struct CRuntimeClass;

void InstallFormWindows();

// The wizard of a template class; templates of a class without one get the plain wizard
// (layout and style).
using FormTemplateWizardFn = std::function<bool(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                                std::unique_ptr<CFormTemplateData>& choice)>;
void RegisterFormTemplateWizard(CRuntimeClass* pTemplateClass, FormTemplateWizardFn wizard);
bool RunTemplateWizardFor(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                          std::unique_ptr<CFormTemplateData>& choice);

// Form Properties: the properties of the form with the definition, made by the record kind's
// templates of the type; TRUE after a change with the new definition and number.
BOOL EditUserFormProperties(CWnd* pParent, CReg& reg, int nFormType, CString& definition, int& nNumber);

// "Displayed Form...": asks, then offers a file and writes the form there.
void RunExportDisplayedForm(CWnd* pParent, CReg& reg, int nFormType);
