// "Custom Text": the nine texts of a text area, each with its justification and its style
// (a style name of the database, with "..." opening the text style list). The controls are
// a block of their own, shared by the box pages that edit text areas.
#pragma once

#include "ui/MyDialog.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"

#include "typeset/TextArea.h"

class CRegDoc;

// A style selector: the database's text style names (and the selected name, when the list
// lacks it) with the name selected.
void FillTextStyleCombo(CComboBox* pCombo, CRegDoc* pDoc, const CString& selected);
// The selector's name, or "Default" when none is selected.
CString GetSelectedTextStyle(CComboBox* pCombo);
// The "..." of a selector: the text style list, opened on the current name; TRUE with the
// name chosen there.
BOOL ChooseTextStyleFromList(CRegDoc* pDoc, CString& name);
// "Left Justified,Centre Justified,Right Justified", with "Center" in American English.
CString GetJustificationLabels();

// The text of one position: a double-click edits it in the larger "Edit Text" window.
class CTextAreaEdit : public CMyEdit {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTextAreaCtrls {
public:
    // The controls' ids of one position.
    static int TextId(int nPosition);
    static int JustifyId(int nPosition);
    static int StyleId(int nPosition);
    static int StylesButtonId(int nPosition);

    void DoDataExchange(CDataExchange* pDX, CTextArea& area);
    // A "..." button: the list of text styles, then the style chosen there. TRUE when handled.
    BOOL OnCommand(CWnd* pDialog, UINT nId);
    void EnableWindow(CWnd* pDialog, BOOL bEnable);

    CRegDoc* m_pDoc = nullptr;

private:
    CMyComboBox m_justify[TEXT_AREA_POSITIONS];
    CTextAreaEdit m_edits[TEXT_AREA_POSITIONS];
    void FillStyles(CWnd* pDialog, int nPosition, const CString& selected);
};

class CTextAreaDlg : public CMyDialog {
public:
    CTextAreaDlg(CRegDoc* pDoc, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CTextArea m_area;
    CTextAreaCtrls m_ctrls;
};
