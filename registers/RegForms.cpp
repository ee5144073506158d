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
    m_formHierarchy.GroupLeaves();
    if (m_pConfig)
        m_formHierarchy.AddReminders(*m_pConfig);
}

namespace {

// The named item of the register's sample forms of the type, else the kind's stock form found
// by its second name or (bByName) its name.
CString SampleFormItemText(const CReg& reg, int nFormType, LPCTSTR pszItem, bool bByName)
{
    CString text;
    const CConfigObjectMapMgr* pSamples = reg.GetSampleFormMapMgr(nFormType);
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pSamples || !pConfig)
        return text;
    // A built-in entry of the list holds no definition of its own: it is made from the kind's
    // tables on demand.
    if (pSamples->m_definitions.Lookup(pszItem ? pszItem : "", text) && !text.IsEmpty())
        return text;
    return bByName ? pConfig->GetStockFormDefinition(nFormType, pszItem)
                   : pConfig->GetNamedEntryText(nFormType, pszItem);
}

}  // namespace

CString CReg::GetSampleFormItemText(int nFormType, LPCTSTR pszItem) const
{
    return SampleFormItemText(*this, nFormType, pszItem, false);
}

CString CReg::GetSampleFormItemTextByName(int nFormType, LPCTSTR pszItem) const
{
    return SampleFormItemText(*this, nFormType, pszItem, true);
}
