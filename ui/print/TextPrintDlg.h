// The text dialog: a generated text (an analysis, a search's results) shown read-only under a
// heading, with Copy and Print.
#pragma once

#include "ui/print/TextPrintJobBaseDlg.h"

class CTextPrintDlg : public CTextPrintJobBaseDlg {
    DECLARE_DYNAMIC(CTextPrintDlg)
public:
    CTextPrintDlg(CRegDoc* pDoc, UINT nIDTemplate = 0, CWnd* pParent = nullptr);

    // The heading above the text.
    void SetCaptionText(const CString& text);
    // The text shown, copied and printed; the control follows when it is open.
    void SetText(const CString& text);
    const CString& GetText() const { return m_strText; }
    // The print job's title after the application's name.
    void SetTextString(const CString& text) { m_strExtraTitle = text; }

    CString GetPrintBody() override { return m_strText; }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strHeading;
    CString m_strText;
};
