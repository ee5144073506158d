#pragma once
// The generation controls of ancestor-chart pages and pedigree wizard pages: the generation
// count, one row per generation (label, width, details style and its "Change" button) and the
// colour fields of the cells and generation titles. A member of its dialog, not a window: the
// dialog calls it from its exchange, initialisation and command handling.
#include "platform/base/String.h"

#include "ui/controls/ColourButton.h"
#include "ui/controls/EllipsisTextButton.h"

#include "forms/GenSizesAndStyles.h"

#include <array>
#include <functional>
#include <vector>

class CDataExchange;
class CWnd;

// Edits a details style of the kind (-1: an ancestor's); TRUE when the user changed it.
// Installed by the details-style sheet; without it the styles are shown but cannot change.
using GenStyleEditor = std::function<BOOL(CWnd* pParent, CStyleSpec& style, int nKind, const CString& hint)>;
// Returns the editor it replaces.
GenStyleEditor SetGenStyleEditor(GenStyleEditor editor);
BOOL HasGenStyleEditor();
BOOL EditGenStyle(CWnd* pParent, CStyleSpec& style, int nKind, const CString& hint);
// The selected details of a style in one line; an ancestor's starts with "Name".
CString DescribeGenStyle(const CStyleSpec& style, int nKind = -1);

class CGenSizesAndStylesCtrls {
public:
    enum : UINT {
        GSS_EXTRA_WIDTH = 0x1,
        GSS_STYLES_ONLY = 0x100,
        GSS_GENDER = 0x1000,
        GSS_TITLES = 0x2000,
        GSS_NO_TRANSPARENT = 0x4000,
    };
    static constexpr int ROWS = 8;
    static int LabelId(int row) { return 41373 + 4 * row; }
    static int WidthId(int row) { return 41374 + 4 * row; }
    static int StyleId(int row) { return 41375 + 4 * row; }
    static int ChangeId(int row) { return 41376 + 4 * row; }

    CGenSizesAndStylesCtrls(UINT flags, int lowest, int highest, LPCTSTR singular, LPCTSTR plural);

    // Before the dialog's own initialisation: changes of the count are ignored until EndInit.
    void BeginInit(CWnd* pDialog);
    void EndInit() { m_bInitialising = FALSE; }

    // The whole exchange: generations, rows, and the colour fields the flags name.
    void ExchangeColours(CDataExchange* pDX, CAncFormCmnData& data);
    void ExchangeRows(CDataExchange* pDX, CGenSizesAndStylesData& data);
    void ExchangeGenerations(CDataExchange* pDX, CGenSizesAndStylesData& data);

    // Enables the rows below n and disables the others; FALSE for a count out of range.
    BOOL EnableRows(int n);
    // The count the edit holds when it is a whole number in range.
    BOOL ParseGenerations(int& n) const;
    // The count typed when it is one the chart takes, else the fallback.
    int GenerationsOr(int fallback) const
    {
        int n = 0;
        return ParseGenerations(n) ? n : fallback;
    }
    void OnGenerationsChanged();
    void UpdateGenderColourButtons();
    void UpdateGenerationLabelButtons();
    // Shows the styles and widths of the data in the rows.
    void ShowStyles(const CGenSizesAndStylesData& data);
    void ShowWidths(const CGenSizesAndStylesData& data);
    // A further control of a row, enabled with it (the chart page's "Advanced" checks).
    void AddRowControl(int row, int id) { m_rowExtras[size_t(row)].push_back(id); }
    // The dialog's own text for a row's style instead of its description (a custom text).
    std::function<CString(int row)> m_rowCaption;
    // The dialog's own edit of a row's style ("Change" on a custom row); FALSE leaves it to
    // the style editor.
    std::function<BOOL(int row)> m_rowChange;
    // Handles the clicks and changes of the controls; TRUE when it was one of them.
    BOOL OnCommand(UINT id, UINT code);
    void RefreshRow(int row);

    std::array<CStyleSpec, ROWS> m_rowStyles;  // the styles the rows show and change

private:
    BOOL HasControl(int id) const;
    void EnableControl(int id, BOOL bEnable);
    void EnableColourField(int id, BOOL bEnable);
    CString RowHint(int row) const;

    UINT m_flags;
    int m_lowest, m_highest, m_rows;
    CString m_singular, m_plural;
    BOOL m_bInitialising = FALSE;
    CWnd* m_pDialog = nullptr;
    std::array<CEllipsisTextButton, ROWS> m_styleTexts;
    std::array<std::vector<int>, ROWS> m_rowExtras;
    CColourButton m_male, m_female, m_uniform, m_titleBack, m_titleText;
};
