// What long operations of the record storage (index builds, the database repair) report
// their progress to. The progress window of the user interface answers it; headless callers
// pass none.
#pragma once

#include "platform/base/Types.h"

class CProgressTarget
{
public:
    virtual ~CProgressTarget() = default;
    virtual void SetText(LPCTSTR pszText) = 0;
    virtual void SetRangeMax(int nMax) = 0;
    virtual void SetPos(int nPos) = 0;
    virtual void StepIt(int nSteps = 1) = 0;
    // TRUE once the user asked to cancel.
    virtual BOOL IsCancelled() = 0;
};
