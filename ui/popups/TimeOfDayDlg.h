// The dialog that changes one time of day (template 478): a prompt, which the caller may
// replace, and the time's edit.
#pragma once

#include "ui/MyDialog.h"

class CTimeOfDayDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTimeOfDayDlg)
public:
    explicit CTimeOfDayDlg(CWnd* pParent = nullptr);

    int m_nTime = -1;     // minutes since midnight, -1 for none
    CString m_strPrompt;  // replaces the template's prompt when not empty

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
