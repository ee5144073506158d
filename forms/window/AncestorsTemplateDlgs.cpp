/*
 * Pairs three form template classes with the functions that run their wizards and hands each pair
 * to the form framework. The classes are named by runtime class and the wizards by function
 * address, so no dialog is created here.
 */
#include "forms/window/AncestorsTemplateDlgs.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/PedigreeTemplateDialogs.h"

#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/CircPedigreeTemplate.h"
#include "forms/TextPedigreeTemplate.h"
#include "forms/window/CircPedigreeTemplatePage.h"
#include "forms/window/FormServices.h"
#include "forms/window/GensTemplateDlg.h"
#include "forms/window/ListingTemplateWizards.h"
#include "forms/window/TextPedigreeTemplateDlg.h"

void InstallPedigreeTemplateWizards()
{
    // The document listings take the generations wizard on their own dialog.
    RegisterFormTemplateWizard(RUNTIME_CLASS(CAncestorsDocFormTemplate), &RunGensDocFormTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CAncTextFormTemplate), &RunAncTextFormTemplateWizard);
    RegisterFormTemplateWizard(RUNTIME_CLASS(CCircAncDocFormTemplate), &RunCircAncTemplateWizard);
}
