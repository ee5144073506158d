// The input filters of the records an analysis takes in. Animals: breeding stock, death,
// neutering, age at the reference date and additional match conditions; matings: the age of
// their offspring and additional conditions; trial matings: conditions only. Each works on a
// copy of the filter data that the caller takes back on OK.
#pragma once

#include "platform/base/String.h"

#include "ui/MyDialog.h"

#include "population/PopInputs.h"

class CDataExchange;
class CEntMatchData;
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

class CPopAnalysisMatingInputFilterDataDlg : public CMyDialog {
public:
    CPopAnalysisMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg);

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

class CPopAnalysisTrialMatingInputFilterDataDlg : public CMyDialog {
public:
    CPopAnalysisTrialMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CPopTrialMatingFilterSpec m_data;
    CString m_strHeading, m_strName, m_strTitle;

protected:
    void UpdateEnabling();
    void UpdateConditionsSummary();
    void OnConditionsCheck();
    void OnConditions();
    DECLARE_MESSAGE_MAP()

    CReg* m_pReg;
    BOOL m_bInitialised = FALSE;
};

// One age of a filter: its count edit and unit list, its check bit in the flags, the duration
// text, and the message for a count that is not above 0 while the bit is set. In year mode the
// unit is years.
void DDX_PopAge(CDataExchange* pDX, int nCountID, int nUnitID, int flags, int bit, CString& text, LPCTSTR message);
// The match conditions dialog of a filter under its own caption; TRUE on OK.
BOOL EditPopFilterConditions(CWnd* pParent, CReg* pReg, const CString& caption, CEntMatchData& search);
// The readable conditions of a conditions text, or the text for none.
CString DescribePopFilterConditions(CReg* pReg, const CString& conditions, LPCTSTR none);
