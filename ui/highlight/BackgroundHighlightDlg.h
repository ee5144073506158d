// Background highlights on screen: a preview window that shows one or more highlights as
// stacked bands, and the dialog base in which the user picks the fill colour, the hatch and
// the line colour while the preview follows.
// Each colour is a toolkit colour field: an edit that shows it and a button that opens the
// palette popup.
#pragma once

#include "platform/window/Controls.h"

#include "foundation/BackgroundHighlight.h"

#include "ui/MyDialog.h"
#include "ui/MyWnd.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/MyListBox.h"

#include <vector>

class CBackgroundHighlightWnd : public CMyWnd {
    DECLARE_DYNAMIC(CBackgroundHighlightWnd)
public:
    // Made over the placeholder control, in its place.
    BOOL CreateOverControl(CWnd* pDialog, UINT nIDPlaceholder, LPCTSTR lpszName = "Highlight");
    void SetHighlights(const CBackgroundHighlight* pHighlights, int nCount);
    void SetHighlight(const CBackgroundHighlight& highlight) { SetHighlights(&highlight, 1); }
    void Hide();
    int GetShowState() const { return m_nShowState; }
    int GetCount() const { return int(m_highlights.size()); }
    // The band of a highlight in client coordinates.
    CRect GetBandRect(int i) const;

    void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_nShowState = SW_HIDE;
    std::vector<CBackgroundHighlight> m_highlights;
};

class CBackgroundHighlightDlg;

// A colour button of the highlight dialog: it tells the dialog when a colour is picked.
class CBackgroundHighlightDlgColourButton : public CColourButton {
    DECLARE_DYNAMIC(CBackgroundHighlightDlgColourButton)
public:
    CBackgroundHighlightDlg* m_pDialog = nullptr;
    void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
};

class CBackgroundHighlightDlg : public CMyDialog {
    DECLARE_DYNAMIC(CBackgroundHighlightDlg)
public:
    explicit CBackgroundHighlightDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    CBackgroundHighlight m_highlight;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHatchChanged();
    // A colour was picked in one of the buttons.
    virtual void OnColourPicked();

    void LoadControls(const CBackgroundHighlight& highlight);
    CBackgroundHighlight ReadControls();
    void UpdatePreview();

    CBackgroundHighlightWnd& GetPreview() { return m_preview; }
    CBackgroundHighlightDlgColourButton& GetFillButton() { return m_fill; }
    CBackgroundHighlightDlgColourButton& GetLineButton() { return m_line; }

protected:
    DECLARE_MESSAGE_MAP()
    int ComboHatch();
    // The line colour button with its edit and label, enabled while there is a hatch.
    void EnableLineColour(BOOL bEnable);

    CBackgroundHighlightDlgColourButton m_fill;
    CMyComboBox m_hatch;
    CBackgroundHighlightDlgColourButton m_line;
    CBackgroundHighlightWnd m_preview;
    BOOL m_bInitialising = TRUE;
    int m_nLoading = 0;
};
