// The text-entry dialog: a prompt and one edit (one line, template 451, or several, template
// 449). The text may be refused when empty, or for a character outside the allowed set or
// inside the forbidden set; OK is enabled only for an acceptable text, and a refused text
// keeps the dialog open with its message.
#pragma once

#include "ui/MyDialog.h"
#include "ui/ToolkitDialogs.h"

class CGetTextDlg : public CMyDialog {
    DECLARE_DYNAMIC(CGetTextDlg)
public:
    explicit CGetTextDlg(UINT nIDTemplate = IDD_GET_TEXT, CWnd* pParent = nullptr);

    void SetPrompt(LPCTSTR lpszPrompt) { m_strPrompt = lpszPrompt ? lpszPrompt : ""; }
    void SetInitialText(LPCTSTR lpszText) { m_strText = lpszText ? lpszText : ""; }
    // When not empty, the text may hold only these characters.
    void SetAllowedChars(LPCTSTR lpszChars) { m_strAllowed = lpszChars ? lpszChars : ""; }
    // Checked when no allowed set is given.
    void SetForbiddenChars(LPCTSTR lpszChars) { m_strForbidden = lpszChars ? lpszChars : ""; }
    void SetOKCaption(LPCTSTR lpszCaption) { m_strOKCaption = lpszCaption ? lpszCaption : ""; }
    // Whether an empty text is accepted (not by default), and the message when it is not.
    void SetAllowEmpty(BOOL bAllow, UINT nIDEmptyMessage = 2008)
    {
        m_bAllowEmpty = bAllow;
        m_nIDEmptyMessage = nIDEmptyMessage;
    }
    CString GetText() const { return m_strText; }

    // The reason the text is refused; empty when it is acceptable.
    virtual CString CheckText(const CString& text) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTextChanged();

    enum { MAX_TEXT = 32767 };

protected:
    void UpdateOKButton();
    DECLARE_MESSAGE_MAP()

    CString m_strPrompt;
    CString m_strText;
    CString m_strAllowed;
    CString m_strForbidden;
    CString m_strOKCaption;
    BOOL m_bAllowEmpty = FALSE;
    UINT m_nIDEmptyMessage = 2008;
};

// Edits a multi-line text in a resizable dialog; the caller sets the font and text and reads
// the text after OK.
class CMultilineTextEditDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMultilineTextEditDlg)
public:
    CMultilineTextEditDlg(LPCTSTR lpszTitle, CWnd* pParent = nullptr);

    CString m_strText;
    CFont* m_pFont = nullptr;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
