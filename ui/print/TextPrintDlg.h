// The text dialog: a generated text (an analysis, a search's results, notes) shown read-only
// with Print and Copy, and either OK or a Yes/No question. Its display flags choose the
// template: informing or asking, normal or wide, with or without Help.
#pragma once

#include "platform/gdi/GdiObject.h"

#include "ui/controls/MyEdit.h"
#include "ui/print/TextPrintJobBaseDlg.h"

class CTextPrintDlg : public CTextPrintJobBaseDlg {
    DECLARE_DYNAMIC(CTextPrintDlg)
public:
    // Display flags.
    enum : int {
        flagDefaultYes = 0x01,
        flagInform = 0x02,
        flagClose = 0x08,  // informs too; OK reads "&Close"
        flagNoCopy = 0x10,
        flagFixedPitch = 0x20,
        flagWide = 0x40,
        flagHelp = 0x80,
    };
    // What the dialog has always been: a text to read, with Close and Help.
    static constexpr int kDefaultFlags = flagClose | flagHelp;

    // nIDTemplate 0: the template the display flags choose.
    CTextPrintDlg(CRegDoc* pDoc, UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    // Display flags chosen after construction pick the template too, unless one was given.
    void SetDisplayFlags(int nFlags);
    int GetDisplayFlags() const { return m_nDisplayFlags; }
    // The template of the flags.
    static UINT ChooseTemplate(int nFlags);

    // The text above (informing) or below (asking) the edit.
    void SetCaptionText(const CString& text);
    // The text shown, copied and printed; the control follows when it is open.
    void SetText(const CString& text);
    const CString& GetText() const { return m_strText; }
    // The print job's title after the application's name.
    void SetTextString(const CString& text) { m_strExtraTitle = text; }
    // The title printed above the text instead of the dialog's caption (empty: none).
    void SetPrintTitle(const CString& title)
    {
        m_strPrintTitle = title;
        m_bPrintTitleSet = TRUE;
    }

    CString GetPrintHeaderLeft() override;
    CString GetTextToPrint() override { return m_strText; }
    // An empty text has nothing to print.
    BOOL HasSomethingToPrint() override { return !m_strText.IsEmpty(); }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    CString m_strHeading;
    CString m_strText;
    CString m_strPrintTitle;
    BOOL m_bPrintTitleSet = FALSE;
    int m_nDisplayFlags = kDefaultFlags;
    BOOL m_bTemplateGiven;
    CFont m_fixedFont;
};
