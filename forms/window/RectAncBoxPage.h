#pragma once
// The rectangular ancestor box's "&Ancestors" page: the generation controls, the grid, the
// sideways columns, the lines, each generation's own text in place of its style ("Advanced")
// and the Reset Widths and Reset Styles commands. It edits a copy of the box's settings and
// texts; ApplyToBox takes them back.
#include "ui/controls/ColourButton.h"
#include "ui/controls/MyListBox.h"

#include "forms/RectAncBox.h"
#include "forms/window/AncCustomTextPage.h"

class CRegDoc;

// The chart's own controls of both pages: grid, sideways columns, line colour, thickness and
// spacing.
void ExchangeRectAncChartCtrls(CDataExchange* pDX, CRectAncBoxData& settings, CMyComboBox& grid,
                               CColourButton& lineColour);

class CRectAncBoxPage : public CAncCustomTextPage {
public:
    explicit CRectAncBoxPage(CRegDoc* pDoc);

    // The box's settings, custom-text mask and eight custom texts.
    void LoadFromBox(const CRectAncBox& box);
    // Copies the edits into the box; TRUE when anything changed.
    BOOL ApplyToBox(CRectAncBox& box) const;

    void DoDataExchange(CDataExchange* pDX) override;

    // Rows are the generations from 0; the sizes are the widths.
    void ResetSizes() override;
    void ResetStyles() override;
    // Edits the custom text of generation g until it is not empty or the user cancels.
    void EditCustomText(int g) override;

    CRectAncBoxData m_settings;
    std::array<CTextArea, RECTANC_MAX_GENERATIONS> m_customTexts;

protected:
    void StartCustomText(int g) override;

private:
    CColourButton m_lineColour;
    CMyComboBox m_grid;
};
