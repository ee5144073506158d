// A progress display that notes, in order, each window opened and closed by its title: what
// headless work shows the user can be checked without a window.
#pragma once

#include "platform/base/String.h"

#include "foundation/ProgressDisplay.h"

#include <vector>

class CRecordingProgress : public CProgressDisplay {
public:
    explicit CRecordingProgress(std::vector<CString>* pLog) : m_pLog(pLog) {}
    ~CRecordingProgress() override
    {
        if (m_bStarted)
            m_pLog->push_back("closed " + m_strTitle);
    }
    void Start(CWnd*, UINT, LPCTSTR pszTitle, DWORD) override
    {
        m_strTitle = pszTitle ? pszTitle : "";
        m_bStarted = TRUE;
        m_pLog->push_back("opened " + m_strTitle);
    }
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    BOOL PumpMessages() override { return FALSE; }

private:
    std::vector<CString>* m_pLog;
    CString m_strTitle;
    BOOL m_bStarted = FALSE;
};
