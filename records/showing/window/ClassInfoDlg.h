// Class Info (dialog 1010): a class's name, type, numbers, sex, sponsor and judges, edited on a
// copy that the data entry tool reads back after OK; the dialog writes no records itself.
#pragma once

#include "records/showing/window/ShowInfoDlg.h"

class CClassInfoDlg : public CShowingInfoDlgBase {
    DECLARE_DYNAMIC(CClassInfoDlg)
public:
    CClassInfoDlg(CWnd* pParent, CReg* pContacts);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTypes();

    CClassInfo m_class;  // empty for a new class: open to both sexes

protected:
    DECLARE_MESSAGE_MAP()

private:
    CRefCtrls m_judge, m_bobJudge;
    CMyEdit m_name, m_sponsor;
};
