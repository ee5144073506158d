// A progress display that the user cancels at a given pump, keeping the last message shown:
// long passes can be stopped part-way in tests and benchmarks.
#pragma once

#include "foundation/ProgressDisplay.h"

class CCancellingProgress : public CProgressDisplay {
public:
    // nCancelAt: the pump that answers Cancel (0 or below: never).
    explicit CCancellingProgress(int nCancelAt, CString* pLastMessage = nullptr)
        : m_nCancelAt(nCancelAt), m_pLastMessage(pLastMessage)
    {}
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override {}
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR psz) override
    {
        if (m_pLastMessage)
            *m_pLastMessage = psz;
    }
    BOOL PumpMessages() override { return ++m_nPumps == m_nCancelAt; }

private:
    int m_nCancelAt;
    CString* m_pLastMessage;
    int m_nPumps = 0;
};
