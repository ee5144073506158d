// Class Info (ClassInfoDlg.h).
#include "records/showing/window/ClassInfoDlg.h"

#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/MsgBox.h"

#include "ui/MyDDX.h"

CClassInfoDlg::CClassInfoDlg(CWnd* pParent) : CMyDialog(IDD_CLASS_INFO, pParent) {}

BOOL CClassInfoDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    if (CWnd* pName = GetDlgItem(IDC_CLASSINFO_NAME))
        pName->SetFocus();
    return FALSE;
}

void CClassInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDV_TextLength(pDX, IDC_CLASSINFO_NAME, m_class.m_strName, 1, 32767);
    DDV_TextLength(pDX, IDC_CLASSINFO_NUMBER, m_class.m_strNumber, 0, 32767);
    DDV_TextLength(pDX, IDC_CLASSINFO_ENTERED, m_class.m_strNumberEntered, 0, 32767);
    DDV_TextLength(pDX, IDC_CLASSINFO_SHOWN, m_class.m_strNumberShown, 0, 32767);
    DDV_TextLength(pDX, IDC_CLASSINFO_SPONSOR, m_class.m_strSponsor, 0, 32767);
    int nSex = m_class.m_nSex;
    DDX_Radio(pDX, IDC_CLASSINFO_SEX, nSex);
    DDX_CBString(pDX, IDC_CLASSINFO_TYPE, m_class.m_strType);
    if (!pDX->m_bSaveAndValidate)
        return;
    // No button checked keeps the class open to both sexes.
    m_class.m_nSex = nSex >= CClassInfo::sex_female && nSex <= CClassInfo::sex_both ? nSex : CClassInfo::sex_both;
    m_class.m_strType.Trim();
    CString message;
    if (!m_class.Validate(&message)) {
        WarningMsg(nullptr, 0, "%s", message);
        pDX->PrepareEditCtrl(IDC_CLASSINFO_NAME);
        pDX->Fail();
    }
}
