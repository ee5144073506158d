// The property pages of the two text-carrying box kinds: the text box's "&Text Areas" (the
// Custom Text controls) and the simple text box's "&Contents". Each edits a copy of its box's
// contents; the box takes the copy back when it differs (ApplyPropertyPages).
#pragma once

#include "ui/MyPropertySheet.h"
#include "ui/controls/MyListBox.h"

#include "typeset/TextBoxData.h"
#include "typeset/window/TextAreaDlg.h"

class CRegDoc;

class CTextBoxPage : public CMyPropertyPage {
public:
    explicit CTextBoxPage(CRegDoc* pDoc);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CTextBoxData m_data;
    CTextAreaCtrls m_ctrls;
};

class CSimpleTextBoxPage : public CMyPropertyPage {
public:
    explicit CSimpleTextBoxPage(CRegDoc* pDoc);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CSimpleTextBoxData m_data;
    CRegDoc* m_pDoc;

private:
    CMyComboBox m_justify;
    CMyComboBox m_position;
    CTextAreaEdit m_text;
};
