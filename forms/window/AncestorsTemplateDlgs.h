#pragma once
// The wizards of the ancestor listings: as text forms the styled text wizard of the listing
// templates (overall style, printed title, generations); as document forms the generations
// wizard of document templates on their own dialog (944).
#include "forms/MiscFormTemplates.h"
#include "forms/window/FormTemplateDlgs.h"

// The text listings' wizard: TRUE after OK with the choice filled.
bool RunAncestorsTextFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                                        std::unique_ptr<CFormTemplateData>& choice);

// The wizards of the listing, text pedigree and circular pedigree templates, for the form
// framework (InstallFormWindows calls it).
void InstallPedigreeTemplateWizards();
