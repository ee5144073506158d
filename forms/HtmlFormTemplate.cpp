/*
 * Saves a freshly made CHtmlForm to a string once, in the constructor, as the layout.
 */
#include "forms/HtmlFormTemplate.h"

IMPLEMENT_DYNAMIC(CHtmlFormTemplate, CFormTemplate)

CHtmlFormTemplate::CHtmlFormTemplate(int nFormKindNumber, LPCTSTR pszName) : CFormTemplate(nFormKindNumber, pszName)
{
    m_strWizardTitlePattern = "HTML %sWizard";
    AddLayout("Fixed", CHtmlForm().SaveToString(), -1, 1, 1);
}
