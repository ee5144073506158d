// Class Info (ClassInfoDlg.h).
#include "records/showing/window/ClassInfoDlg.h"

#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "ui/MyDDX.h"

#include "records/contact/ContactEnt.h"

// Edits the details of one class in m_class, with links for the two judges and a combo box for the
// type. OnInitDialog prepares the links and the type list, and DoDataExchange then moves the
// values both ways; on saving it also trims and validates them.
IMPLEMENT_DYNAMIC(CClassInfoDlg, CShowingInfoDlgBase)

BEGIN_MESSAGE_MAP(CClassInfoDlg, CShowingInfoDlgBase)
    ON_BN_CLICKED(IDC_CLASSINFO_TYPES, &CClassInfoDlg::OnTypes)
END_MESSAGE_MAP()

CClassInfoDlg::CClassInfoDlg(CWnd* pParent, CReg* pContacts) : CShowingInfoDlgBase(IDD_CLASS_INFO, pParent, pContacts)
{}

BOOL CClassInfoDlg::OnInitDialog()
{
    m_refCtrls.RemoveAll();
    SetUpContactLink(m_judge, IDC_CLASSINFO_JUDGE, "d-c-judges", crole_judge,
                     "Click here to select the judge of the class. Optional.");
    SetUpContactLink(m_bobJudge, IDC_CLASSINFO_BOBJUDGE, "d-c-judges", crole_judge,
                     "Click here to select the Best of ~Breed~ judge. Optional.");
    FillNameCombo(IDC_CLASSINFO_TYPE, slist_classtypes);
    // The base call comes after the links and the type list are set up, because MFC's dialog
    // initialisation runs DoDataExchange to load the controls, and that uses them.
    CShowingInfoDlgBase::OnInitDialog();
    LayOutLinks();
    if (CWnd* pName = GetDlgItem(IDC_CLASSINFO_NAME))
        pName->SetFocus();
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the default
    // control.
    return FALSE;
}

void CClassInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CShowingInfoDlgBase::DoDataExchange(pDX);
    FillNameCombo(IDC_CLASSINFO_TYPE, slist_classtypes);
    ExchangeWordEdit(pDX, IDC_CLASSINFO_NAME, m_name, m_class.m_strName, 1);
    DDV_TextLength(pDX, IDC_CLASSINFO_NUMBER, m_class.m_strNumber, 0, 32767);
    DDV_TextLength(pDX, IDC_CLASSINFO_ENTERED, m_class.m_strNumberEntered, 0, 32767);
    DDV_TextLength(pDX, IDC_CLASSINFO_SHOWN, m_class.m_strNumberShown, 0, 32767);
    ExchangeWordEdit(pDX, IDC_CLASSINFO_SPONSOR, m_sponsor, m_class.m_strSponsor, 0);
    m_judge.DDX_Ref(pDX, IDC_CLASSINFO_JUDGE, m_class.m_nJudge, "judge");
    m_bobJudge.DDX_Ref(pDX, IDC_CLASSINFO_BOBJUDGE, m_class.m_nBOBJudge, ExpandTerms("Best of ~Breed~ judge"));
    // A local copy is exchanged because DDX_Radio gives -1 when no button is checked, a value that
    // must not reach m_class.
    int nSex = m_class.m_nSex;
    DDX_Radio(pDX, IDC_CLASSINFO_SEX, nSex);
    DDX_CBString(pDX, IDC_CLASSINFO_TYPE, m_class.m_strType);
    if (!pDX->m_bSaveAndValidate)
        return;
    // No button checked keeps the class open to both sexes.
    m_class.m_nSex = nSex >= CClassInfo::sex_female && nSex <= CClassInfo::sex_both ? nSex : CClassInfo::sex_both;
    // Trimming comes before validation, so a name made only of spaces becomes empty and is
    // refused.
    for (CString* p : {&m_class.m_strName, &m_class.m_strNumber, &m_class.m_strNumberEntered, &m_class.m_strNumberShown,
                       &m_class.m_strSponsor, &m_class.m_strType})
        p->Trim();
    CString message;
    if (!m_class.Validate(&message)) {
        WarningMsg(nullptr, 0, "%s", message);
        // The control is named before Fail, since Fail throws and MFC then returns the focus to
        // the control prepared last. m_class already holds the typed values at this point.
        pDX->PrepareEditCtrl(IDC_CLASSINFO_NAME);
        pDX->Fail();
    }
}

void CClassInfoDlg::OnTypes()
{
    EditNameList(IDC_CLASSINFO_TYPE, slist_classtypes);
}
