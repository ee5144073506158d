// "Calligraphic Text": the decorative-text pictures of one wording at a time as thumbnails;
// OK gives the chosen picture's full path (empty when none is selected). The dialog can be
// resized and keeps its placement.
#pragma once

#include "ui/MyDialog.h"

#include "forms/window/ImageThumbnailsWnd.h"

class CDecorativeTextCatalogue;

class CCalligraphicTextBrowserDlg : public CMyDialog {
public:
    CCalligraphicTextBrowserDlg(UINT nIDTemplate, LPCTSTR placementName, CDecorativeTextCatalogue& catalogue,
                                CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();

    // Shows another wording, remembering the selection of the one left.
    void OnWordingChange();
    int GetCurrentGroup() const { return m_nGroup; }
    CImageThumbnailsWnd& GetThumbnails() { return m_thumbnails; }

    CString m_strChosenPath;  // set before showing, read after OK

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowGroup();

    CDecorativeTextCatalogue& m_catalogue;
    CString m_strPlacementName;
    CImageThumbnailsWnd m_thumbnails;
    int m_nGroup = -1;
};
