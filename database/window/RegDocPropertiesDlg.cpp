/*
 * Binds three text controls of the dialog template and fills them once when the dialog opens, from
 * the document handed to the constructor and the program's data folder.
 */
#include "database/window/RegDocPropertiesDlg.h"

#include "platform/base/Folders.h"

#include "resources/storage/ids/DatabaseDialogs.h"

#include "database/RegDoc.h"
#include "database/RegDocProperties.h"

#include "ui/controls/ControlDDX.h"

IMPLEMENT_DYNAMIC(CRegDocPropertiesDlg, CMyDialog)

CRegDocPropertiesDlg::CRegDocPropertiesDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate ? nIDTemplate : IDD_REGDOC_PROPERTIES, pParent), m_pDoc(pDoc)
{}

void CRegDocPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_MyControl(pDX, IDC_REGDOC_PROPERTIES_NAME, m_name);
    DDX_MyControl(pDX, IDC_REGDOC_PROPERTIES_DETAILS, m_details);
    DDX_MyControl(pDX, IDC_REGDOC_PROPERTIES_DATA_FOLDER, m_folder);
}

BOOL CRegDocPropertiesDlg::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches the three
    // controls; text set before it would have no window to go to.
    CMyDialog::OnInitDialog();
    if (m_pDoc) {
        const CString& path = m_pDoc->GetPathName();
        m_name.SetWindowText(path.IsEmpty() ? m_strTitle : path);
        m_details.SetWindowText(FormatRegDocDetails(*m_pDoc));
    }
    m_folder.SetWindowText(GetDataFolder(FALSE));
    return TRUE;
}
