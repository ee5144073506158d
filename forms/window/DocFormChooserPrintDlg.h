// "Print Form" with a form chooser: prints one record with a document form the user picks,
// for callers outside the form view (the litter mates' pedigrees and sale agreements,
// invoices). After OK the form used is in m_strFormName.
#pragma once

#include "forms/window/DocFormPrintDlg.h"

class CDocFormChooserPrintDlg : public CDocFormPrintDlg {
public:
    // The form named is chosen first when the register has it; else the current form.
    CDocFormChooserPrintDlg(CReg* pReg, CWnd* pParent, const CString& formName, int nEntry);

    BOOL OnInitDialog() override;
    void OnFormChange();
    // The register's document forms, sorted.
    static CStringArray GetFormNames(CReg& reg);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ChooseForm(const CString& name);
};

// Prints the record with a form chosen in "Print Form", starting from the form named; TRUE
// after Print, with the form used in usedName.
BOOL PrintRecordWithChosenForm(CReg* pReg, int nEntry, CWnd* pParent, const CString& formName, CString& usedName);
