/*
 * Runs the part of a dialog that sets, for each ancestor generation, a width, a text style and
 * colours. An exchange moves values between the host's data and the controls, while the styles
 * live in m_rowStyles between a load and a save, because a row's static text shows only a
 * description of its style. ExchangeColours builds on ExchangeRows, which starts with
 * ExchangeGenerations, so the count is known before the rows are handled. Between exchanges the
 * dialog forwards its notifications to OnCommand, which enables or disables controls or opens the
 * style editor. That editor is one process-wide callable, installed from outside.
 */
#include "forms/window/GenSizesAndStylesCtrls.h"

#include "platform/window/Dialog.h"
#include "platform/window/Wnd.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "foundation/ColourText.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "ui/ExchangeRefusal.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "records/animal/Ancestry.h"
#include "typeset/StyleConfig.h"

namespace {

// Holding the editor in a function-local static means it is constructed on first use, so it can be
// installed even while other globals are still being initialised.
GenStyleEditor& Editor()
{
    static GenStyleEditor editor;
    return editor;
}

const char* const kTransparent = "Transparent";

}  // namespace

// Hands back the editor that was installed before, so a caller can put it back later. Installing
// an empty one makes HasGenStyleEditor return FALSE.
GenStyleEditor SetGenStyleEditor(GenStyleEditor editor)
{
    GenStyleEditor before = std::move(Editor());
    Editor() = std::move(editor);
    return before;
}

BOOL HasGenStyleEditor()
{
    return Editor() ? TRUE : FALSE;
}

// FALSE means either that no editor is installed or that the editor itself returned FALSE; callers
// treat both as no change to show.
BOOL EditGenStyle(CWnd* pParent, CStyleSpec& style, int nKind, const CString& hint)
{
    return Editor() ? Editor()(pParent, style, nKind, hint) : FALSE;
}

// Joins the labels of the selected options with commas. A negative kind means an ancestor's style,
// whose text starts with "Name" whatever is selected: options labelled "Born" and "Died" give
// "Name, Born, Died", and none gives "Name". For other kinds the result can be empty.
CString DescribeGenStyle(const CStyleSpec& style, int nKind)
{
    CStyleConfigInfo& info = nKind < 0 ? GetAncestorStyleConfigInfo() : GetStyleConfigInfoForKind(nKind);
    CString text;
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& option = info.GetOption(i);
        if (option.label.IsEmpty() || !info.IsOptionSelected(i, style))
            continue;
        if (!text.IsEmpty())
            text += ", ";
        text += ExpandTerms(option.label);
    }
    if (nKind >= 0)
        return text;
    return text.IsEmpty() ? CString("Name") : "Name, " + text;
}

// m_rows is the number of generations with controls of their own. It stops at ROWS even when
// highest is greater, and the generations beyond it share the last row's style.
CGenSizesAndStylesCtrls::CGenSizesAndStylesCtrls(UINT flags, int lowest, int highest, LPCTSTR singular, LPCTSTR plural)
    : m_flags(flags), m_lowest(lowest), m_highest(highest), m_rows(std::min(highest, ROWS)), m_singular(singular),
      m_plural(plural)
{}

// Call this before the controls are filled: while the flag is set, OnGenerationsChanged ignores
// the change notifications that filling the count causes.
void CGenSizesAndStylesCtrls::BeginInit(CWnd* pDialog)
{
    m_pDialog = pDialog;
    m_bInitialising = TRUE;
}

BOOL CGenSizesAndStylesCtrls::HasControl(int id) const
{
    return m_pDialog && m_pDialog->GetDlgItem(id) != nullptr;
}

// A missing control is skipped silently, so callers can pass ids that a particular dialog doesn't
// have.
void CGenSizesAndStylesCtrls::EnableControl(int id, BOOL bEnable)
{
    if (CWnd* w = m_pDialog ? m_pDialog->GetDlgItem(id) : nullptr)
        w->EnableWindow(bEnable);
}

// The edit, its "..." button and the label before the edit go together.
void CGenSizesAndStylesCtrls::EnableColourField(int id, BOOL bEnable)
{
    CWnd* edit = m_pDialog ? m_pDialog->GetDlgItem(id) : nullptr;
    if (!edit)
        return;
    edit->EnableWindow(bEnable);
    EnableControl(id + IDC_GSS_PICK_OFFSET, bEnable);
    // The label is found as the window just before the edit in z-order, which for dialog controls
    // follows the template order. Placing another control between the two would enable or disable
    // that one instead.
    if (CWnd* label = edit->GetWindow(GW_HWNDPREV))
        label->EnableWindow(bEnable);
}

CString CGenSizesAndStylesCtrls::RowHint(int row) const
{
    CString relation = GetParentGenerationWord(row, TRUE);
    relation.MakeLower();
    CString hint;
    hint.Format("These are the details that are displayed for the %s", relation.GetString());
    // The last row also stands for the generations that have no row, so its hint says so when the
    // highest count exceeds the rows.
    if (row == m_rows - 1 && m_rows < m_highest)
        hint += " and beyond";
    return hint + ".";
}

void CGenSizesAndStylesCtrls::ExchangeGenerations(CDataExchange* pDX, CGenSizesAndStylesData& data)
{
    // Covers a dialog that exchanges without having called BeginInit.
    if (!m_pDialog)
        m_pDialog = pDX->m_pDlgWnd;
    DDX_SetSpinRange(pDX, IDC_GSS_GENERATIONS, m_lowest, m_highest);
    DDX_IntRange(pDX, IDC_GSS_GENERATIONS, data.m_nGenerations, m_lowest, m_highest, DDXINT_REQUIRED);
    if (!pDX->m_bSaveAndValidate)
        EnableRows(data.m_nGenerations);
}

void CGenSizesAndStylesCtrls::ExchangeRows(CDataExchange* pDX, CGenSizesAndStylesData& data)
{
    ExchangeGenerations(pDX, data);
    const BOOL stylesOnly = (m_flags & GSS_STYLES_ONLY) != 0;
    // Attaches the text controls of all rows, not just those in use, so RefreshRow can write to
    // them if the count grows. The window handle test keeps later exchanges from attaching a
    // control twice.
    for (int j = 0; j < m_rows; ++j)
        if (HasControl(StyleId(j)) && !m_styleTexts[size_t(j)].GetSafeHwnd()) {
            DDX_MyControl(pDX, StyleId(j), m_styleTexts[size_t(j)]);
            m_styleTexts[size_t(j)].SetTextFormat(0x8820);  // left, one line, centred, ellipsis
            m_styleTexts[size_t(j)].SetShowFocus(FALSE);
        }
    // The clamp keeps the indexes below within the per-generation arrays, whatever count the data
    // holds.
    const int n = std::clamp(data.m_nGenerations, 0, GEN_STYLE_SLOTS);
    for (int j = 0; j < n; ++j) {
        if (j < m_rows) {
            if (!stylesOnly) {
                DDX_Percentage(pDX, WidthId(j), data.m_widths[size_t(j)], 1);
                DDV_PercentageRange(pDX, data.m_widths[size_t(j)], CDecimal(1, 0, FALSE, CDecimal::PERCENT_PLACES),
                                    CDecimal(100, 0, FALSE, CDecimal::PERCENT_PLACES));
            }
            // The style has no editable control to read, so saving copies the working style and
            // loading refills it and redraws its description.
            if (pDX->m_bSaveAndValidate) {
                data.m_styles[size_t(j)] = m_rowStyles[size_t(j)];
            } else {
                m_rowStyles[size_t(j)] = data.m_styles[size_t(j)];
                RefreshRow(j);
            }
        } else if (pDX->m_bSaveAndValidate) {
            // Generations past the rows have no controls: no width, the last row's style.
            data.m_widths[size_t(j)] = CDecimal(CDecimal::PERCENT_PLACES);
            // With 5 rows and 7 generations, indexes 5 and 6 both take the style at index 4.
            data.m_styles[size_t(j)] = m_rowStyles[size_t(m_rows - 1)];
        }
    }
    if (m_flags & GSS_EXTRA_WIDTH) {
        DDX_Percentage(pDX, IDC_GSS_EXTRA_WIDTH, data.m_extraWidth, 1);
        DDV_PercentageRange(pDX, data.m_extraWidth, CDecimal(1, 0, FALSE, CDecimal::PERCENT_PLACES),
                            CDecimal(100, 0, FALSE, CDecimal::PERCENT_PLACES));
    }
    // The total is checked only on a validating save, and only over generations with a width
    // control. Widths of 40, 30 and 20 with an extra width of 10 pass; without the extra width
    // flag they make 90 and are refused.
    if (pDX->m_bSaveAndValidate && !stylesOnly && IsValidatingExchange(pDX)) {
        CDecimal sum(CDecimal::PERCENT_PLACES);
        for (int j = 0; j < std::min(n, m_rows); ++j)
            sum += data.m_widths[size_t(j)];
        if (m_flags & GSS_EXTRA_WIDTH)
            sum += data.m_extraWidth;
        if (!(sum == CDecimal(100, 0, FALSE, CDecimal::PERCENT_PLACES))) {
            // Names the first width as the control concerned before the exchange is refused.
            pDX->PrepareEditCtrl(WidthId(0));
            RefuseExchange(pDX,
                           "The %s given here must add up to 100.\n(each %s is expressed as a percentage of the total "
                           "%s available)",
                           m_plural, m_singular, m_singular);
        }
    }
}

void CGenSizesAndStylesCtrls::ExchangeColours(CDataExchange* pDX, CAncFormCmnData& data)
{
    ExchangeRows(pDX, data);
    const LPCTSTR background = (m_flags & GSS_NO_TRANSPARENT) ? nullptr : kTransparent;
    if (m_flags & GSS_GENDER) {
        int coded = data.m_nGenderCoded ? 1 : 0;
        // 41061 is the gender-coded check, or the gender-coded radio of a pair whose other
        // radio (41066) is "Single colour".
        DDX_Check(pDX, IDC_GSS_GENDER_CODED, coded);
        if (!pDX->m_bSaveAndValidate && HasControl(IDC_GSS_GENDER_CODED_RADIO))
            m_pDialog->CheckDlgButton(IDC_GSS_GENDER_CODED_RADIO, coded ? BST_UNCHECKED : BST_CHECKED);
        // A third state stays while the box stays ticked.
        if (!coded || !data.m_nGenderCoded)
            data.m_nGenderCoded = coded;
        DDX_ColourButton(
            pDX, IDC_GSS_MALE_COLOUR, m_male,
            ExpandTerms("This is the background ~colour~ for male ancestors, if you have opted for gender-coded "
                        "~colouring~."),
            background);
        DDX_Colour(pDX, IDC_GSS_MALE_COLOUR, data.m_crMale);
        DDX_ColourButton(
            pDX, IDC_GSS_FEMALE_COLOUR, m_female,
            ExpandTerms("This is the background ~colour~ for female ancestors, if you have opted for gender-coded "
                        "~colouring~."),
            background);
        DDX_Colour(pDX, IDC_GSS_FEMALE_COLOUR, data.m_crFemale);
        DDX_ColourButton(pDX, IDC_GSS_UNIFORM_COLOUR, m_uniform,
                         ExpandTerms("This is the background ~colour~ for the ancestors if you have not opted for "
                                     "gender-coded ~colouring~."),
                         background);
        DDX_Colour(pDX, IDC_GSS_UNIFORM_COLOUR, data.m_crUniform);
        // Runs after DDX_Check has set the box, because the update reads the control and not the
        // data.
        if (!pDX->m_bSaveAndValidate)
            UpdateGenderColourButtons();
    }
    if (m_flags & GSS_TITLES) {
        DDX_ColourButton(pDX, IDC_GSS_TITLE_BACK, m_titleBack,
                         ExpandTerms("This is the background ~colour~ for generation titles."), background);
        DDX_Colour(pDX, IDC_GSS_TITLE_BACK, data.m_crTitleBack);
        DDX_ColourButton(pDX, IDC_GSS_TITLE_TEXT, m_titleText,
                         ExpandTerms("This is the ~colour~ of the text of generation titles."), AutoColourName);
        DDX_Colour(pDX, IDC_GSS_TITLE_TEXT, data.m_crTitleText);
        int shown = data.m_nShowTitles ? 1 : 0;
        DDX_Check(pDX, IDC_GSS_SHOW_TITLES, shown);
        // The same rule as for gender coding: a non-zero value other than 1 survives while the box
        // stays ticked.
        if (!shown || !data.m_nShowTitles)
            data.m_nShowTitles = shown;
        if (!pDX->m_bSaveAndValidate)
            UpdateGenerationLabelButtons();
    }
}

// A count outside the permitted range returns FALSE and leaves every control as it was. Otherwise
// a count of 3 enables rows 0 to 2 and disables the rest. The loop covers all ROWS, since
// EnableControl ignores ids the dialog lacks.
BOOL CGenSizesAndStylesCtrls::EnableRows(int n)
{
    if (n < m_lowest || n > m_highest)
        return FALSE;
    for (int j = 0; j < ROWS; ++j) {
        const BOOL on = j < n;
        for (int id : {LabelId(j), WidthId(j), StyleId(j)})
            EnableControl(id, on);
        for (int id : m_rowExtras[size_t(j)])
            EnableControl(id, on);
        // "Change" needs something that can change the row: the dialog's own edit or the style
        // editor.
        const BOOL canChange = HasGenStyleEditor() || (m_rowChange && m_rowCaption && !m_rowCaption(j).IsEmpty());
        EnableControl(ChangeId(j), on && canChange);
    }
    return TRUE;
}

// Reads the count as typed, without an exchange and so without a message. On empty, non-numeric or
// out-of-range text it returns FALSE and leaves n untouched.
BOOL CGenSizesAndStylesCtrls::ParseGenerations(int& n) const
{
    CWnd* edit = m_pDialog ? m_pDialog->GetDlgItem(IDC_GSS_GENERATIONS) : nullptr;
    if (!edit)
        return FALSE;
    CString text;
    edit->GetWindowText(text);
    text.Trim();
    int value = 0;
    if (!ParseIntValue(text, value) || value < m_lowest || value > m_highest)
        return FALSE;
    n = value;
    return TRUE;
}

void CGenSizesAndStylesCtrls::OnGenerationsChanged()
{
    int n = 0;
    // While the user is retyping the count, the text may be empty or out of range for a moment;
    // the rows then keep their state until a valid number appears.
    if (!m_bInitialising && ParseGenerations(n))
        EnableRows(n);
}

// The male and female fields and the uniform field are enabled in opposition. The state comes from
// the control, so a click takes effect before anything is saved.
void CGenSizesAndStylesCtrls::UpdateGenderColourButtons()
{
    if (!m_pDialog)
        return;
    const BOOL coded = m_pDialog->IsDlgButtonChecked(IDC_GSS_GENDER_CODED) != 0;
    EnableColourField(IDC_GSS_MALE_COLOUR, coded);
    EnableColourField(IDC_GSS_FEMALE_COLOUR, coded);
    EnableColourField(IDC_GSS_UNIFORM_COLOUR, !coded);
}

void CGenSizesAndStylesCtrls::UpdateGenerationLabelButtons()
{
    if (!m_pDialog)
        return;
    const BOOL shown = m_pDialog->IsDlgButtonChecked(IDC_GSS_SHOW_TITLES) != 0;
    EnableColourField(IDC_GSS_TITLE_BACK, shown);
    EnableColourField(IDC_GSS_TITLE_TEXT, shown);
}

void CGenSizesAndStylesCtrls::RefreshRow(int row)
{
    CEllipsisTextButton& text = m_styleTexts[size_t(row)];
    if (!text.GetSafeHwnd())
        return;
    // A caption supplied by the dialog takes precedence; an empty one falls back to the
    // description of the working style.
    const CString own = m_rowCaption ? m_rowCaption(row) : CString();
    text.SetWindowText(own.IsEmpty() ? DescribeGenStyle(m_rowStyles[size_t(row)]) : own);
    text.Invalidate();
}

// Replaces the working styles of all rows, whatever the generation count, outside an exchange. The
// next saving exchange then stores them for the generations in use.
void CGenSizesAndStylesCtrls::ShowStyles(const CGenSizesAndStylesData& data)
{
    for (int j = 0; j < m_rows; ++j) {
        m_rowStyles[size_t(j)] = data.m_styles[size_t(j)];
        RefreshRow(j);
    }
}

// Widths have no working copy here, so they are written straight into the edits, stopping at the
// generation count.
void CGenSizesAndStylesCtrls::ShowWidths(const CGenSizesAndStylesData& data)
{
    for (int j = 0; j < m_rows && j < data.m_nGenerations; ++j)
        if (CWnd* edit = m_pDialog ? m_pDialog->GetDlgItem(WidthId(j)) : nullptr)
            edit->SetWindowText(data.m_widths[size_t(j)].ToString());
}

// TRUE means the notification was dealt with here. The gender and title boxes are claimed only if
// their flag is set, so otherwise the dialog can handle those ids itself.
BOOL CGenSizesAndStylesCtrls::OnCommand(UINT id, UINT code)
{
    if (id == IDC_GSS_GENERATIONS && code == EN_CHANGE) {
        OnGenerationsChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return FALSE;
    if ((m_flags & GSS_GENDER) && (id == IDC_GSS_GENDER_CODED || id == IDC_GSS_GENDER_CODED_RADIO)) {
        UpdateGenderColourButtons();
        return TRUE;
    }
    if ((m_flags & GSS_TITLES) && id == IDC_GSS_SHOW_TITLES) {
        UpdateGenerationLabelButtons();
        return TRUE;
    }
    for (int j = 0; j < m_rows; ++j)
        if (int(id) == ChangeId(j)) {
            // The dialog's own handler goes first; if it returns false, the style editor gets its
            // turn.
            if (m_rowChange && m_rowChange(j))
                return TRUE;
            // The editor changes the working style in place, and the host's data sees it only at
            // the next saving exchange. The click counts as handled even if nothing changed.
            if (EditGenStyle(m_pDialog, m_rowStyles[size_t(j)], -1, RowHint(j)))
                RefreshRow(j);
            return TRUE;
        }
    return FALSE;
}
