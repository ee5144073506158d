// Class Info (dialog 1010): a class's name, type, numbers, sex and sponsor, edited on a copy that
// the data entry tool reads back after OK; the dialog writes no records itself.
#pragma once

#include "ui/MyDialog.h"

#include "records/showing/ShowingShows.h"

class CClassInfoDlg : public CMyDialog {
public:
    explicit CClassInfoDlg(CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CClassInfo m_class;  // empty for a new class: open to both sexes
};
