// Asks for any number of options, each a check box with a bit of its own; the caller gets the
// mask of the ticked bits. The boxes are made at run time after the template's first box, in
// one or two columns, and the dialog grows to hold them. Options whose bits lie in one
// exclusion mask exclude each other.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Controls.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"

#include <memory>
#include <vector>

class CCheckSelDlg : public CMyDialog {
    DECLARE_DYNAMIC(CCheckSelDlg)
public:
    // Ids of the box of option i.
    static constexpr int MAX_OPTIONS = 32;

    // nIDTemplate: IDD_CHECK_SEL, IDD_CHECK_SEL_NO_HELP or IDD_CHECK_SEL_PROMPT_BELOW.
    explicit CCheckSelDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CCheckSelDlg() override;

    // An empty text empties the prompt.
    void SetPrompt(LPCTSTR lpszPrompt);
    // Appends an option; FALSE (nothing added) once there are 32.
    BOOL AddOption(LPCTSTR lpszText, DWORD dwValue);
    int GetOptionCount() const { return int(m_optionTexts.GetSize()); }
    // An index outside the options raises the invalid-argument exception.
    CString GetOptionText(int i) const;
    DWORD GetOptionValue(int i) const;

    DWORD m_dwChecked = 0;
    DWORD m_dwDisabled = 0;
    CDWordArray m_exclusionMasks;
    // Two columns from this many options on; 0 keeps one column.
    int m_nTwoColumnThreshold = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOptionClicked(UINT nID);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strPrompt;
    CStringArray m_optionTexts;
    CDWordArray m_optionValues;
    std::vector<std::unique_ptr<CMyButton>> m_boxes;  // options 1 and on
};
