/*
 * Edits the style of a details box in one of two modes, held in m_nUseCustomStyle: options chosen
 * in the style sheet, or custom texts. The Change button asks its page for the mode and either
 * opens the texts or falls back to the ordinary style button. Switching the mode or resetting
 * updates m_data, and ShowCustomState brings the button face, the description and the check box
 * into line with it. The box itself changes when ApplyDetailsBoxPage finds the page's copy
 * different.
 */
#include "forms/window/DetailsBoxPage.h"

#include "platform/gdi/GdiTypes.h"

#include "resources/forms/ids/DetailsBoxDialogs.h"

#include "foundation/MsgBox.h"

#include "ui/MyDialog.h"

#include "typeset/StyleConfig.h"
#include "typeset/window/TextAreaDlg.h"

namespace {
// The toolkit's picture strip and the "Change" button's two faces in it.
constexpr int TOOLKIT_STRIP = 1351;
constexpr int FACE_CUSTOM = 0x2000;
constexpr int FACE_OPTIONS = 0x1F00;
}  // namespace

INT_PTR (*CDetailsBoxPage::s_runTextAreaDlg)(CDialog& dlg) = [](CDialog& dlg) { return dlg.DoModal(); };

void CDetailsBoxPageCustomStyleConfigButton::OnConfigure()
{
    // Without a page the button acts as an ordinary style button, so m_pPage must be set for the
    // custom mode to work.
    if (m_pPage && m_pPage->m_data.m_nUseCustomStyle)
        m_pPage->EditCustomTexts();
    else
        CStyleConfigButton::OnConfigure();
}

void CDetailsBoxPageCustomStyleConfigButton::RefreshDescription()
{
    if (m_pPage && m_pPage->m_data.m_nUseCustomStyle) {
        // The description is taken to be the control just before the button in window order, so
        // the dialog template has to keep the two next to each other.
        if (HWND description = GetSafeHwnd() ? ::GetWindow(GetSafeHwnd(), GW_HWNDPREV) : nullptr)
            ::SetWindowText(description, "Custom");
        return;
    }
    CStyleConfigButton::RefreshDescription();
}

// m_pInfo is looked up once from the kind passed in; a later change of m_data.m_nKind would not be
// followed.
CDetailsBoxPage::CDetailsBoxPage(CRegDoc* pDoc, const CDetailsBoxData& data)
    : CMyPropertyPage(IDD_DETAILS_BOX_PAGE), m_data(data), m_pDoc(pDoc),
      m_pInfo(&GetStyleConfigInfoForKind(data.m_nKind))
{}

BOOL CDetailsBoxPage::OnInitDialog()
{
    // Set before the base call, whose first exchange sets up the button and may already ask for
    // its description.
    m_button.m_pPage = this;
    // The kinds whose texts place each field themselves take a position per option.
    const int k = m_data.m_nKind;
    // For example, kinds 3 and 9 allow positions, while 7, 8, 10 and 12 do not.
    m_button.m_bAllowPositions = (k >= 1 && k <= 6) || k == 9 || k == 11 || k == 13;
    m_description.SetTextFormat(DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
    // While this is set OnUseCustomClicked returns at once, so filling the controls is not taken
    // for a choice by the user.
    m_bUpdating = TRUE;
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    ShowCustomState();
    m_bUpdating = FALSE;
    return result;
}

void CDetailsBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!m_description.GetSafeHwnd())
        DDX_Control(pDX, IDC_DETAILS_BOX_DESCRIPTION, m_description);
    DDX_StyleConfigButton(pDX, IDC_DETAILS_BOX_DESCRIPTION, m_button,
                          "These are the details that are shown in the main 'details' box.", *m_pInfo,
                          STYLE_OUTPUT_DOCUMENT, m_pDoc);
    DDX_StyleSpec(pDX, IDC_DETAILS_BOX_DESCRIPTION, m_data.m_style);
    // A third state counts as ticked and is kept while the box stays ticked.
    int custom = m_data.m_nUseCustomStyle ? 1 : 0;
    DDX_Check(pDX, IDC_DETAILS_BOX_USE_CUSTOM, custom);
    // A stored 2 loads as ticked. Saved still ticked, it stays 2; saved unticked, it becomes 0. A
    // stored 0 that is now ticked becomes 1.
    if (pDX->m_bSaveAndValidate && (!custom || !m_data.m_nUseCustomStyle))
        m_data.m_nUseCustomStyle = custom;
}

BOOL CDetailsBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_DETAILS_BOX_USE_CUSTOM:
            OnUseCustomClicked();
            return TRUE;
        case IDC_DETAILS_BOX_RESET:
            OnResetClicked();
            return TRUE;
        default:
            break;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CDetailsBoxPage::OnUseCustomClicked()
{
    if (m_bUpdating)
        return;
    const int checked = IsDlgButtonChecked(IDC_DETAILS_BOX_USE_CUSTOM) ? 1 : 0;
    // Both sides are reduced to 0 or 1, so a stored 2 with the box ticked counts as no change and
    // the custom texts are not rebuilt over the user's own.
    if (checked != (m_data.m_nUseCustomStyle ? 1 : 0)) {
        m_data.m_nUseCustomStyle = checked;
        if (checked) {
            // Custom editing starts from what the options give now.
            BuildDefaultDetailsTexts(m_data.m_customTexts, m_data.m_nKind, m_button.GetStyleSpec());
        } else {
            m_data.m_style = m_button.GetStyleSpec();
            m_button.SetStyleSpec(m_data.m_style);
        }
    }
    ShowCustomState();
}

void CDetailsBoxPage::OnResetClicked()
{
    // The flag is cleared first, since the button's description reads "Custom" as long as it is
    // set. The custom texts are left alone; ticking the box again rebuilds them.
    m_data.m_nUseCustomStyle = 0;
    ShowCustomState();
    InitStyleConfigForKind(m_data.m_nKind, DefaultStyleCode(), m_data.m_style);
    m_button.SetStyleSpec(m_data.m_style);
}

void CDetailsBoxPage::EditCustomTexts()
{
    for (;;) {
        // Each round starts again from the stored texts, so after the warning the user sees those
        // and not the emptied ones. Cancel leaves them unchanged.
        CTextAreaDlg dlg(m_pDoc, this);
        dlg.m_area = m_data.m_customTexts;
        if (s_runTextAreaDlg(dlg) != IDOK)
            return;
        if (!dlg.m_area.IsEmpty()) {
            m_data.m_customTexts = dlg.m_area;
            return;
        }
        WarningMsg(nullptr, 0, "%s", "You have not entered any custom data.\n\nThis does not make sense!");
    }
}

void CDetailsBoxPage::ShowCustomState()
{
    const BOOL custom = m_data.m_nUseCustomStyle != 0;
    if (m_button.GetSafeHwnd()) {
        const int face = custom ? FACE_CUSTOM : FACE_OPTIONS;
        m_button.SetImage(TOOLKIT_STRIP, 0xff00ff, 16, 15, face, face);
        m_button.RefreshDescription();
    }
    // OnInitDialog calls this with the flag already set, so the earlier value is put back; plain
    // FALSE would end that guard too soon.
    const BOOL updating = m_bUpdating;
    m_bUpdating = TRUE;
    CheckDlgButton(IDC_DETAILS_BOX_USE_CUSTOM, custom ? BST_CHECKED : BST_UNCHECKED);
    m_bUpdating = updating;
}

BOOL ApplyDetailsBoxPage(CDetailsBox& box, const CDetailsBoxPage& page)
{
    if (box.m_details.IsEqual(page.m_data))
        return FALSE;
    box.m_details = page.m_data;
    return TRUE;
}
