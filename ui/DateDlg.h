// The date dialog (template 427): "Please alter the &date as required:", a date edit and its
// calendar button. An empty date gives year 0.
#pragma once

#include "platform/base/Array.h"

#include "ui/DateButton.h"
#include "ui/MyDialog.h"
#include "ui/ToolkitDialogs.h"

class CDateDlg : public CMyDialog {
    DECLARE_DYNAMIC(CDateDlg)
public:
    explicit CDateDlg(CWnd* pParent = nullptr, BOOL bPartialDates = FALSE);

    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    BOOL m_bPartialDates;

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    CDateButton m_calendar;
};

// Fills an empty combo with the named date formats, each shown as its name, ", e.g. " and
// today's date in that format, and exchanges the chosen format text (a format not in the list
// is kept when nothing else is chosen).
void DDX_DateFormatCombo(CDataExchange* pDX, int nIDC, CString& format, const CStringArray& formats,
                         const CStringArray& names);
