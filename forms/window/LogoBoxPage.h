// The logo box's "Logo" page: the default logo, a picture file, a decorative-text picture
// (from the list, or from "Choose..." with its thumbnails) or a custom logo of nine texts.
// It edits a copy of the box's logo; the box takes it back when it differs.
#pragma once

#include "ui/BrowseFile.h"
#include "ui/MyPropertySheet.h"

#include "forms/DecorativeText.h"
#include "forms/LogoBox.h"
#include "typeset/window/TextAreaDlg.h"

class CRegDoc;
class CCalligraphicTextBrowserDlg;

class CLogoBoxPage : public CMyPropertyPage {
public:
    // The decorative-text pictures are those of the folder (the program's "DecorativeText"
    // folder when none is given).
    CLogoBoxPage(CRegDoc* pDoc, const CLogoBoxData& data, LPCTSTR decorativeTextFolder = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void UpdateControls();
    void OnCalligraphicSelChange();
    void OnChoose();

    // How "Choose..." runs the browser; tests replace it. The default runs it modally.
    static INT_PTR (*s_runBrowser)(CCalligraphicTextBrowserDlg& dlg);

    CLogoBoxData m_data;
    CDecorativeTextCatalogue m_catalogue;  // lives as long as the page: the browser's choices too
    CString m_strChosenPath;
    int m_nChosenIndex = 0;  // catalogue index; 0 for none

private:
    void FillCalligraphicList();
    void SelectCalligraphicItem();

    CTextAreaCtrls m_ctrls;
    CBrowseFileButton m_browse;
    BOOL m_bUpdating = FALSE;
};

// Copies the page's logo into the box when it differs; TRUE when the box changed.
BOOL ApplyLogoBoxPage(CLogoBox& box, const CLogoBoxPage& page);

// The logo and picture boxes' pages in every box sheet.
void InstallLogoAndPictureBoxPages();
