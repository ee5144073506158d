// The number of generations of ancestors or descendants an analysis takes in: All, None or a
// specific count from 1 to 1000000.
#pragma once

#include "ui/MyDialog.h"

#include "population/Pop.h"

class CPopGensDlg : public CMyDialog {
public:
    CPopGensDlg(UINT nIDTemplate, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CPopGens m_value{0, CPopGens::kindNone, 1};  // the above-start flag is left as it is
    BOOL m_bAncestors = TRUE;
    BOOL m_bNoneNotAllowed = FALSE;
    BOOL m_bAllNotAllowed = FALSE;

protected:
    void OnModeClicked();
    DECLARE_MESSAGE_MAP()

    BOOL m_bInitialised = FALSE;
};
