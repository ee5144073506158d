#include "database/FormTemplate.h"

IMPLEMENT_DYNAMIC(CFormTemplate, CObject)

CFormTemplate::~CFormTemplate() = default;

int CFormTemplate::GetFormKindForParam(const CString&) const
{
    return GetFormKind();
}

void CFormTemplate::CallSetUpIfNoLayouts()
{
    if (!HasLayouts())
        SetUp();
}

void CFormTemplate::SetName(LPCTSTR pszName)
{
    m_strName = pszName ? pszName : "";
    if (m_strDescription.IsEmpty())
        m_strDescription = m_strName;
}

CString FormatSampleFormSpec(LPCTSTR name, LPCTSTR title, LPCTSTR param2, DWORD flags, LPCTSTR param4,
                             LPCTSTR objectName)
{
    CString text;
    text.Format("%s:%s:%s:%lu:%s:%s", name ? name : "", title ? title : "", param2 ? param2 : "",
                static_cast<unsigned long>(flags), param4 ? param4 : "", objectName ? objectName : "");
    return text;
}

CString JoinWithSemicolons(const CStringArray& entries)
{
    CString text;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        if (i > 0)
            text += ";";
        text += entries[i];
    }
    return text;
}
