// Asks for one answer out of the radio buttons of a template of the caller's choice: a
// message above them, placeholders in the button texts filled in, answers disabled, and the
// selection kept on an enabled answer.
#pragma once

#include "ui/MyDialog.h"

#include <vector>

class CRadioQuestionDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRadioQuestionDlg)
public:
    // The template's first answer is the radio button IDC_RADIO_QUESTION_FIRST (group
    // style), followed by the others; IDC_RADIO_QUESTION_MESSAGE shows the message.
    explicit CRadioQuestionDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    // The chosen answer: its place among the windows from the first radio button on.
    int m_nSelection = 0;
    // Bit j disables the window at place j (places past 31 cannot be disabled).
    DWORD m_dwDisabled = 0;
    CString m_strMessage;

    // The texts that fill the first and second "%s" of the window at place j.
    void SetFillIns(int j, LPCTSTR lpszFirst, LPCTSTR lpszSecond = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::vector<CString> m_first;
    std::vector<CString> m_second;
};

// The text with its first and second "%s" replaced by the two texts ("%%" gives "%"); any
// other "%" stays as it is, so that a text is never read as a format of its own.
CString FillInPlaceholders(LPCTSTR lpszText, LPCTSTR lpszFirst, LPCTSTR lpszSecond);
