#pragma once
// The circular ancestor box's "&Ancestors" page: the generation controls with the centre row,
// each row's own text and style in place of its details ("Advanced"), the background
// colouring, the lines and the Reset Sizes and Reset Styles commands; and the "Custom Text"
// dialog of an advanced row. The page edits copies of the box's settings and texts;
// ApplyToBox takes them back.
#include "ui/MyDialog.h"
#include "ui/config/RegDocConfigObjectDlgs.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/EllipsisTextButton.h"

#include "forms/CircAncBox.h"
#include "forms/window/AncCustomTextPage.h"

class CRegDoc;

// The text and text-style name of one advanced row; OK needs both. The style is chosen from
// the database's text styles, whose list "..." opens; without a database it is typed.
class CCircAncBoxCustomGenDlg : public CMyDialog {
public:
    explicit CCircAncBoxCustomGenDlg(CWnd* pParent = nullptr, CRegDoc* pDoc = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_text;
    CString m_style;

private:
    CRegDoc* m_pDoc;
    CRegDocConfigObjectRefCtrls m_styleCtrls;
};

class CCircAncBoxPage : public CAncCustomTextPage {
public:
    explicit CCircAncBoxPage(CRegDoc* pDoc);

    void LoadFromBox(const CCircAncBox& box);
    // Copies the edits into the box; TRUE when anything changed.
    BOOL ApplyToBox(CCircAncBox& box) const;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Rows are 0 the centre, g generation g.
    void ResetSizes() override;
    void ResetStyles() override;
    // Edits the custom text and style of index i until both are given or the user cancels.
    void EditCustomText(int i) override;
    // Shows the "Custom Text" dialog with the values; TRUE on OK with what the user gave.
    virtual BOOL AskCustomText(CString& text, CString& style);

    CCircAncBoxData m_settings;
    std::array<CString, CIRCANC_TEXT_SLOTS> m_customTexts;
    std::array<CString, CIRCANC_TEXT_SLOTS> m_customStyles;

protected:
    void StartCustomText(int i) override;
    void RefreshRow(int i) override;

private:
    static int AdvancedId(int i) { return i == 0 ? IDC_ADVANCED_CENTRE : IDC_ADVANCED_GEN + i; }
    static constexpr int IDC_ADVANCED_CENTRE = 41312;
    static constexpr int IDC_ADVANCED_GEN = 41303;
    void RefreshCentre();

    CStyleSpec m_centreStyle;  // the style the centre row shows and changes
    CEllipsisTextButton m_centreText;
    CColourButton m_lineColour;
};
