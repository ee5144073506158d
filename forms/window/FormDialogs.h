// The bases of the form types' dialogs: the properties of a form or template (a dialog, a
// sheet and its pages), and the print dialog of a form with its copies and the date that
// <PrintDate> shows while it prints.
#pragma once

#include "foundation/DateYMD.h"

#include "registers/window/BulkChangeDlgs.h"

#include "ui/DateButton.h"
#include "ui/config/RegConfigObjectDlgs.h"

#include "print/PrintJob.h"
#include "print/PrinterConfig.h"

#include <memory>

// "Form Properties" or "Template Properties".
LPCTSTR FormPropertiesCaption(BOOL bForForm);

class CFormPropertiesDlg : public CRegConfigObjectDlg {
public:
    CFormPropertiesDlg(CReg* pReg, CConfigObject* pObject, UINT nIDTemplate, CWnd* pParent, BOOL bForForm)
        : CRegConfigObjectDlg(pReg, pObject, nIDTemplate, pParent), m_bForForm(bForForm)
    {}
    BOOL OnInitDialog() override;
    BOOL m_bForForm;
};

class CFormPropertiesSheet : public CRegConfigObjectSheet {
public:
    CFormPropertiesSheet(CReg* pReg, CConfigObject* pObject, CWnd* pParent, BOOL bForForm)
        : CRegConfigObjectSheet(pReg, pObject, FormPropertiesCaption(bForForm), pParent), m_bForForm(bForForm)
    {}
    BOOL OnInitDialog() override;
    BOOL m_bForForm;
};

class CFormPropertiesPage : public CRegConfigObjectPage {
public:
    CFormPropertiesPage(CReg* pReg, CConfigObject* pObject, UINT nIDTemplate, BOOL bForForm)
        : CRegConfigObjectPage(pReg, pObject, nIDTemplate), m_bForForm(bForForm)
    {}
    BOOL m_bForForm;
};

// What a print dialog's print run holds while it exists; the printing of the form types
// fills it.
class CFormPrintJob {
public:
    virtual ~CFormPrintJob() = default;
};

// Prints through the print-job engine: a form type's dialog implements PrintCopy and runs
// RunPrintJob on the printer data of m_printerConfig.
class CFormPrintDlg : public CMultipleEntryOpDlg, public CPrintJobMixin {
public:
    static constexpr int kCopiesId = 40015;
    static constexpr int kPrintDateId = 40448;
    static constexpr int kFormNameId = 39471;

    // The program-wide print date becomes today when it is empty; the dialog starts from it.
    CFormPrintDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nSelected, int nRequest,
                  const CString& formName, const CString& formDefinition);
    // The print run goes first, then the program-wide print date: <PrintDate> shows "***"
    // again until the next print dialog.
    ~CFormPrintDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The form types draw their copies; this base has nothing to print.
    BOOL PrintCopy() override { return FALSE; }

    CString m_strFormName;
    CString m_strFormDefinition;
    int m_nCopies = 1;
    CDateYMD m_printDate;
    CDateButton m_printDateButton;
    CPrinterConfig m_printerConfig;
    std::unique_ptr<CFormPrintJob> m_pPrintJob;
};
