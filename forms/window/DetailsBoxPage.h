// The details box's "Details" page: the style's description with its "Change" button, the
// "Use custom style" switch (custom editing starts from the generated texts) and "Reset".
// It edits a copy of the box's details; the box takes it back when it differs.
#pragma once

#include "ui/MyPropertySheet.h"
#include "ui/controls/EllipsisTextButton.h"

#include "forms/DetailsBox.h"
#include "typeset/window/StyleConfigSheet.h"

class CRegDoc;
class CDetailsBoxPage;

// The "Change" button: the style sheet, or the custom texts while custom style is on.
class CDetailsBoxPageCustomStyleConfigButton : public CStyleConfigButton {
public:
    void OnConfigure() override;
    void RefreshDescription() override;
    CDetailsBoxPage* m_pPage = nullptr;
};

class CDetailsBoxPage : public CMyPropertyPage {
public:
    CDetailsBoxPage(CRegDoc* pDoc, const CDetailsBoxData& data);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnUseCustomClicked();
    void OnResetClicked();
    // The nine texts in "Custom Text" until they are not all empty, or Cancel.
    void EditCustomTexts();
    void ShowCustomState();

    // How "Custom Text" runs; tests replace it. The default runs it modally.
    static INT_PTR (*s_runTextAreaDlg)(CDialog& dlg);

    CDetailsBoxData m_data;
    CRegDoc* m_pDoc;
    CEllipsisTextButton m_description;
    CDetailsBoxPageCustomStyleConfigButton m_button;
    CStyleConfigInfo* m_pInfo;
    BOOL m_bUpdating = FALSE;
};

// Copies the page's details into the box when they differ; TRUE when the box changed.
BOOL ApplyDetailsBoxPage(CDetailsBox& box, const CDetailsBoxPage& page);
