// The register's forms: the hierarchy of its user forms and the texts of its sample forms.
#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

CFormHierarchy& CReg::GetFormHierarchy()
{
    BuildFormHierarchy();
    return m_formHierarchy;
}

void CReg::BuildFormHierarchy()
{
    if (m_formHierarchy.GetNodeCount() > 0)
        return;
    m_formHierarchy.RemoveAll();
    for (int type : {formtype_document, formtype_text, formtype_html})
        if (const CConfigObjectMapMgr* pForms = GetUserFormMapMgr(type))
            m_formHierarchy.AddFormLeaves(*pForms, type);
    if (m_pConfig)
        m_formHierarchy.AddReminders(*m_pConfig);
}

CString CReg::GetSampleFormItemText(int nFormType, LPCTSTR pszItem) const
{
    CString text;
    const CConfigObjectMapMgr* pSamples = GetSampleFormMapMgr(nFormType);
    if (pSamples && pSamples->m_definitions.Lookup(pszItem ? pszItem : "", text))
        return text;
    return m_pConfig && pSamples ? m_pConfig->GetNamedEntryText(nFormType, pszItem) : CString();
}

CString CReg::GetSampleFormItemTextByName(int nFormType, LPCTSTR pszItem) const
{
    CString text;
    const CConfigObjectMapMgr* pSamples = GetSampleFormMapMgr(nFormType);
    if (pSamples && pSamples->m_definitions.Lookup(pszItem ? pszItem : "", text))
        return text;
    return m_pConfig && pSamples ? m_pConfig->GetStockFormDefinition(nFormType, pszItem) : CString();
}
