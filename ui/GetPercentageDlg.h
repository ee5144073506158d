// The percentage-entry dialog (template 452): a caption, a prompt and the value as its text;
// a text that is not a percentage is refused with "Invalid percentage", and with a lowest
// value set, a value at or below it is refused too.
#pragma once

#include "foundation/Decimal.h"

#include "ui/MyDialog.h"
#include "ui/ToolkitDialogs.h"

class CGetPercentageDlg : public CMyDialog {
    DECLARE_DYNAMIC(CGetPercentageDlg)
public:
    explicit CGetPercentageDlg(UINT nIDTemplate = IDD_GET_PERCENTAGE, CWnd* pParent = nullptr);

    void SetPrompt(LPCTSTR lpszPrompt) { m_strPrompt = lpszPrompt ? lpszPrompt : ""; }
    // Values must be above this one (none by default).
    void SetExclusiveMinimum(const CDecimal& minimum)
    {
        m_minimum = minimum;
        m_bHasMinimum = TRUE;
    }

    CDecimal m_value{CDecimal::PERCENT_PLACES};

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strPrompt;
    CDecimal m_minimum{CDecimal::PERCENT_PLACES};
    BOOL m_bHasMinimum = FALSE;
};
