// A property sheet that lives inside a dialog as a child window, in the place of a placeholder
// control (usually a group box): it keeps its pages, shows one at a time, can hide its tabs
// when the dialog chooses the page itself, and hands keyboard messages to its pages.
#pragma once

#include "ui/MyPropertySheet.h"

class CMyPropertySheetControl : public CMyPropertySheet {
    DECLARE_DYNAMIC(CMyPropertySheetControl)
public:
    CMyPropertySheetControl();

    // Makes the sheet a child of the placeholder's parent over the placeholder's rectangle.
    BOOL CreateInside(CWnd* pPlaceholder, BOOL bHideTabs);
    // Moves and sizes the sheet and its active page to fill the placeholder.
    void FitToWindow(CWnd* pPlaceholder);
    // Shows the page and fits it again (the page left is saved as a sheet saves it).
    BOOL ShowPage(int nPage);
    BOOL AreTabsHidden() const { return m_bTabsHidden; }
    // Space kept free inside the placeholder (a group box's frame and caption), in pixels.
    void SetMargins(const CRect& margins) { m_margins = margins; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    CWnd* m_pPlaceholder = nullptr;
    BOOL m_bTabsHidden = FALSE;
    CRect m_margins{0, 0, 0, 0};
};
