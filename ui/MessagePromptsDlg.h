// The Configure Message Prompts window: every registered message the user may switch off, with
// its description, whether it is shown and, when it is not, the answer given in its place.
// Changes are made on copies and take effect on OK.
#pragma once

#include "ui/MyDialog.h"

#include <vector>

class CMyMessageBoxManagerDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMyMessageBoxManagerDlg)
public:
    explicit CMyMessageBoxManagerDlg(CWnd* pParent = nullptr);

    // IDCANCEL at once when no message is registered.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelChange();
    void OnShowClicked();
    void OnAnswerChange();
    void OnShowAll();

    struct CState {
        BOOL bShow;
        int nAnswer;
    };
    std::vector<CState> m_states;  // one per registered message, in order

protected:
    void ShowSelected();
    int Selected() const;
    DECLARE_MESSAGE_MAP()
};

// The button's name as boxes show it ("OK", "Yes" ...).
CString GetMessageBoxButtonName(int nAnswer);
