// The question of a breeder or owner offer while more cattery names are to be offered: "&Yes",
// "&Yes to all", "&No" and "&No to all". It ends with the answers of the contact register's
// working state (IDYES, IDNO, CContactRegTransientState::answerYesToAll, answerNoToAll).
#pragma once

#include "ui/MyDialog.h"

class CContactOfferDlg : public CMyDialog {
public:
    explicit CContactOfferDlg(const CString& text, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString m_strText;
};

// The offers' question of the program: this dialog while more names follow, else a Yes/No box.
int AskContactOffer(const CString& text, BOOL bMore);
