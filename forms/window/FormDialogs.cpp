/*
 * Sets the captions of the property windows and handles the print dialog's fields along with the
 * program-wide print date. CFormPrintDlg takes that date over in its constructor, exchanges it and
 * the number of copies with the controls, and clears it in its destructor, so the date lasts no
 * longer than the dialog object.
 */
#include "forms/window/FormDialogs.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/GlobalFieldCodes.h"
#include "foundation/Terms.h"

#include "ui/MyDDX.h"

LPCTSTR FormPropertiesCaption(BOOL bForForm)
{
    return bForForm ? "Form Properties" : "Template Properties";
}

BOOL CFormPropertiesDlg::OnInitDialog()
{
    const BOOL bResult = CRegConfigObjectDlg::OnInitDialog();
    SetWindowText(FormPropertiesCaption(m_bForForm));
    return bResult;
}

BOOL CFormPropertiesSheet::OnInitDialog()
{
    const BOOL bResult = CRegConfigObjectSheet::OnInitDialog();
    SetWindowText(FormPropertiesCaption(m_bForForm));
    return bResult;
}

CFormPrintDlg::CFormPrintDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                             const CString& formName, const CString& formDefinition)
    : CMultipleEntryOpDlg(nIDTemplate, pParent, pIndex, nSelected, nRequest), m_strFormName(ExpandTerms(formName)),
      m_strFormDefinition(formDefinition)
{
    if (GetPrintDate().IsEmpty())
        SetPrintDate(CDateYMD::Today());
    m_printDate = GetPrintDate();
}

CFormPrintDlg::~CFormPrintDlg()
{
    // Reset by hand, because members are destroyed after this body: the job would otherwise
    // outlive the print date.
    m_pPrintJob.reset();
    SetPrintDate(CDateYMD());
}

BOOL CFormPrintDlg::OnInitDialog()
{
    const BOOL bResult = CMultipleEntryOpDlg::OnInitDialog();
    if (CWnd* pName = GetDlgItem(kFormNameId))
        pName->SetWindowText(m_strFormName);
    return bResult;
}

void CFormPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    // Each field is exchanged only if the dialog's template has its control, so a template may
    // leave out the copies, the date or the calendar button.
    if (GetDlgItem(kCopiesId))
        DDX_IntRange(pDX, kCopiesId, m_nCopies, 1, 99, DDXINT_REQUIRED);
    if (GetDlgItem(kPrintDateId)) {
        if (GetDlgItem(IDC_DOCFORM_PRINT_DATE_CALENDAR))
            DDX_DateButton(
                pDX, IDC_DOCFORM_PRINT_DATE_CALENDAR, m_printDateButton,
                "Date of printing - defaults to current date. To include this date on a custom form, use the "
                "<$PrintDate> field.");
        DDX_Date(pDX, kPrintDateId, m_printDate, 0);
        // An empty date field does not clear the program-wide date; the earlier one stays in
        // force.
        if (pDX->m_bSaveAndValidate && !m_printDate.IsEmpty())
            SetPrintDate(m_printDate);
    }
}
