// The picture box's "Picture" page: the caption, which of the record's four pictures the
// box shows (hidden with the simplified animal records, where the box keeps its number) and
// a preview of that picture for the record shown.
#pragma once

#include "platform/base/String.h"

#include "ui/ImageWnd.h"
#include "ui/MyPropertySheet.h"

#include "forms/PictureBox.h"

class CReg;

class CPictureBoxPage : public CMyPropertyPage {
public:
    // The source is the box's field prefix ("Father"); the record gives the preview's files.
    CPictureBoxPage(const CPictureBoxData& data, LPCTSTR source, CReg* pReg, int nEntry);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Shows the picture of the number typed (or kept), hides the preview for none.
    void UpdatePreview();
    CImageWnd& GetPreview() { return m_preview; }

    CPictureBoxData m_data;
    CString m_strSource;
    CString m_files[4];  // the record's four picture file names
    BOOL m_bShowNumber;

private:
    CReg* m_pReg;
    int m_nEntry;
    CImageWnd m_preview;
    BOOL m_bInitialised = FALSE;
};

// The box takes the page's number and caption when either differs; TRUE when it changed.
BOOL ApplyPictureBoxPage(CPictureBox& box, const CPictureBoxPage& page);
