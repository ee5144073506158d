// The dialog of one title highlight style: its effects as check boxes and its text colour.
#pragma once

#include "ui/MyDialog.h"
#include "ui/controls/ColourButton.h"

#include "breeding/TitleHighLight.h"

class CTitleHighLightDlg : public CMyDialog {
public:
    explicit CTitleHighLightDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CTitleHighLight m_style;  // the working copy
    CTextStyleFlagsCtrls m_ctrls;
};

// Edits the style in the dialog under the caption; TRUE on OK (the style changed in place).
BOOL EditTitleHighLightInDialog(CTitleHighLight& style, CWnd* pParent, const CString& caption);
// Makes the dialog the styles' editor (the list window's Update, a new style's properties).
void InstallTitleHighLightEditor();
