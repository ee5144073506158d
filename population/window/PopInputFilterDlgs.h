// The input filter of the animals an analysis takes in: breeding stock, death, neutering, age at
// the reference date and additional match conditions. Works on a copy of the filter data that
// the caller takes back on OK.
#pragma once

#include "platform/base/String.h"

#include "ui/MyDialog.h"

#include "population/PopInputs.h"

class CReg;

class CPopAnalysisAnimalInputFilterDataDlg : public CMyDialog {
public:
    CPopAnalysisAnimalInputFilterDataDlg(CWnd* pParent, CReg* pReg);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CPopFilterSpec m_data;
    CString m_strHeading, m_strName, m_strTitle;

protected:
    void UpdateEnabling();
    void UpdateConditionsSummary();
    void OnConditionsCheck();
    void OnConditions();
    void OnCheck() { UpdateEnabling(); }
    DECLARE_MESSAGE_MAP()

    CReg* m_pReg;
    BOOL m_bInitialised = FALSE;
};
