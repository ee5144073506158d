// Show Info (dialog 1011): a show's name, dates, kind, location and status, edited on a copy
// that the data entry tool reads back after OK; the dialog writes no records itself.
#pragma once

#include "ui/MyDialog.h"

#include "records/showing/ShowingShows.h"

class CShowInfoDlg : public CMyDialog {
public:
    explicit CShowInfoDlg(CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CShowInfo m_show;  // empty for a new show
};
