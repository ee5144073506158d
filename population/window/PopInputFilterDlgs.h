// The input filters of the records an analysis takes in. Animals: breeding stock, death,
// neutering, age at the reference date and additional match conditions; matings: the age of
// their offspring and additional conditions; trial matings: conditions only. Each works on a
// copy of the filter data that the caller takes back on OK. What every filter dialog of the
// analyses shares (the ages' and the conditions' controls) is here too.
#pragma once

#include "platform/base/String.h"

#include "ui/MyDialog.h"

#include "population/PopInputs.h"

class CDataExchange;
class CReg;

// The controls of a filter's additional conditions and age limits; 0 where a dialog has none.
struct CPopFilterControls {
    // An age limit: its check box, count edit and unit list.
    struct CAge {
        UINT m_box = 0, m_count = 0, m_unit = 0;
    };
    UINT m_conditions = 0, m_conditionsEdit = 0, m_conditionsText = 0;
    CAge m_min, m_max;
};

// Each age's count enabled with its box (its unit too, outside year mode), the conditions' Edit
// button and summary with theirs; none of them while bUsed is FALSE.
void EnablePopFilterControls(CWnd& dlg, const CPopFilterControls& ids, BOOL bUsed = TRUE);

// A filter dialog with additional conditions. Checking their box with none set asks for them at
// once and clears the box again when none are given; Edit changes them, and clears the box when
// none remain; the summary beside them says what they match, or the text for none.
class CPopFilterDlg : public CMyDialog {
public:
    BOOL OnInitDialog() override;

protected:
    CPopFilterDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, const CPopFilterControls& ids, LPCTSTR none);

    // The conditions text of the filter data the dialog edits, and the caption of their dialog.
    virtual CString& GetConditions() = 0;
    virtual CString GetConditionsCaption() const = 0;
    // The dialog's own texts and lists, before the summary and the enabling.
    virtual void InitControls() {}
    // Enables the controls by their boxes; nothing before the dialog is initialised.
    virtual void UpdateEnabling();
    void UpdateConditionsSummary();
    void OnCheck() { UpdateEnabling(); }
    void OnConditionsCheck();
    void OnConditions();

    CReg* m_pReg;
    CPopFilterControls m_ids;
    LPCTSTR m_pszNoConditions;
    BOOL m_bInitialised = FALSE;
};

// The input filter of an analysis's records: the heading (m_strHeading and a colon), the
// caption ("Filter " + m_strTitle), and the conditions asked for "to filter the " + m_strName.
class CPopInputFilterDlg : public CPopFilterDlg {
public:
    CString m_strHeading, m_strName, m_strTitle;

protected:
    CPopInputFilterDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, UINT nHeadingID, const CPopFilterControls& ids,
                       LPCTSTR noConditions, LPCTSTR conditionsPrompt);
    void InitControls() override;
    CString GetConditionsCaption() const override { return m_pszConditionsPrompt + m_strName + "."; }

    UINT m_nHeadingID;
    LPCTSTR m_pszConditionsPrompt;
};

class CPopAnalysisAnimalInputFilterDataDlg : public CPopInputFilterDlg {
public:
    CPopAnalysisAnimalInputFilterDataDlg(CWnd* pParent, CReg* pReg);
    void DoDataExchange(CDataExchange* pDX) override;

    CPopFilterSpec m_data;

protected:
    CString& GetConditions() override { return m_data.m_strConditions; }
    DECLARE_MESSAGE_MAP()
};

class CPopAnalysisMatingInputFilterDataDlg : public CPopInputFilterDlg {
public:
    CPopAnalysisMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg);
    void DoDataExchange(CDataExchange* pDX) override;

    CPopFilterSpec m_data;

protected:
    CString& GetConditions() override { return m_data.m_strConditions; }
    DECLARE_MESSAGE_MAP()
};

class CPopAnalysisTrialMatingInputFilterDataDlg : public CPopInputFilterDlg {
public:
    CPopAnalysisTrialMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg);
    void DoDataExchange(CDataExchange* pDX) override;

    CPopTrialMatingFilterSpec m_data;

protected:
    CString& GetConditions() override { return m_data.m_strConditions; }
    DECLARE_MESSAGE_MAP()
};

// One age of a filter: its count edit and unit list, its check bit in the flags, the duration
// text, and the message for a count that is not above 0 while the bit is set. In year mode the
// unit is years.
void DDX_PopAge(CDataExchange* pDX, int nCountID, int nUnitID, int flags, int bit, CString& text, LPCTSTR message);
// The match conditions dialog of a filter under its own caption over a conditions text; TRUE on
// OK, with the text of the conditions given (empty for none).
BOOL EditPopFilterConditions(CWnd* pParent, CReg* pReg, const CString& caption, CString& conditions);
// The readable conditions of a conditions text, or the text for none.
CString DescribePopFilterConditions(CReg* pReg, const CString& conditions, LPCTSTR none);
