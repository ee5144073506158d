#pragma once
// The rectangular ancestor box's "&Ancestors" page: the generation controls, the grid, the
// sideways columns, the lines, each generation's own text in place of its style ("Advanced")
// and the Reset Widths and Reset Styles commands. It edits a copy of the box's settings and
// texts; ApplyToBox takes them back.
#include "ui/MyPropertySheet.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/MyListBox.h"

#include "forms/RectAncBox.h"
#include "forms/window/AncCustomTextChecks.h"
#include "forms/window/GenSizesAndStylesCtrls.h"

class CRegDoc;

// The chart's own controls of both pages: grid, sideways columns, line colour, thickness and
// spacing.
void ExchangeRectAncChartCtrls(CDataExchange* pDX, CRectAncBoxData& settings, CMyComboBox& grid,
                               CColourButton& lineColour);

class CRectAncBoxPage : public CMyPropertyPage {
public:
    explicit CRectAncBoxPage(CRegDoc* pDoc);

    // The box's settings, custom-text mask and eight custom texts.
    void LoadFromBox(const CRectAncBox& box);
    // Copies the edits into the box; TRUE when anything changed.
    BOOL ApplyToBox(CRectAncBox& box) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The commands; both need a count of 3 to 8 in the generations edit.
    BOOL CanReset() const;
    void ResetStyles();
    void ResetWidths();
    // The "Advanced" check of row g was clicked.
    void OnAdvanced(int g);
    // Edits the custom text of generation g until it is not empty or the user cancels.
    void EditCustomText(int g);

    CRectAncBoxData m_settings;
    UINT m_nCustomMask = 0;
    std::array<CTextArea, RECTANC_MAX_GENERATIONS> m_customTexts;
    CGenSizesAndStylesCtrls m_ctrls;

private:
    int CurrentCount(int fallback) const;
    void UpdateCustomButton(int g);
    void UpdateCommands();

    CRegDoc* m_pDoc;
    CColourButton m_lineColour;
    CMyComboBox m_grid;
    CAncCustomTextChecks m_checks;
};
