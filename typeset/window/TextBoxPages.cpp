/*
 * Moves the contents of two kinds of text box between m_data and the controls of their property
 * pages. DoDataExchange serves both directions: on load it fills the controls from m_data, on save
 * it writes them back. The first page leaves its controls to the shared block m_ctrls, while the
 * second exchanges its own. Both look for a click on a "..." style button in OnCommand before the
 * base class gets the message.
 */
#include "typeset/window/TextBoxPages.h"

#include "platform/window/Controls.h"

#include "resources/typeset/ids/TypesetDialogs.h"

#include "foundation/Preferences.h"

#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

namespace {
constexpr int MAX_TEXT = 32767;

CString PositionLabels()
{
    // Nine labels go with the range 0 to 8 given in DoDataExchange, so both spellings must keep
    // the same count and order.
    return Prefs().m_nAmericanEnglish ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                                      : "Centre,North,South,East,West,North-East,North-West,South-East,South-West";
}
}  // namespace

CTextBoxPage::CTextBoxPage(CRegDoc* pDoc) : CMyPropertyPage(IDD_TEXT_BOX_PAGE)
{
    m_ctrls.m_pDoc = pDoc;
}

BOOL CTextBoxPage::OnInitDialog()
{
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CTextBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.DoDataExchange(pDX, m_data.m_area);
}

BOOL CTextBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_ctrls.OnCommand(this, LOWORD(wParam)))
        return TRUE;
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

CSimpleTextBoxPage::CSimpleTextBoxPage(CRegDoc* pDoc) : CMyPropertyPage(IDD_SIMPLE_TEXT_BOX_PAGE), m_pDoc(pDoc) {}

BOOL CSimpleTextBoxPage::OnInitDialog()
{
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CSimpleTextBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The exchange runs more than once; the edit is attached only while m_text has no window.
    if (!m_text.GetSafeHwnd())
        DDX_Control(pDX, IDC_SIMPLE_TEXT_BOX_TEXT, m_text);
    // Done on load only: a refill on save would put the stored style back over the user's
    // selection before it is read below.
    if (!pDX->m_bSaveAndValidate) {
        SendDlgItemMessage(IDC_SIMPLE_TEXT_BOX_TEXT, EM_LIMITTEXT, MAX_TEXT, 0);
        FillTextStyleCombo(static_cast<CComboBox*>(GetDlgItem(IDC_SIMPLE_TEXT_BOX_STYLE)), m_pDoc, m_data.m_strStyle);
    }
    DDX_Text(pDX, IDC_SIMPLE_TEXT_BOX_TEXT, m_data.m_strText);
    DDX_MyComboBox(pDX, IDC_SIMPLE_TEXT_BOX_JUSTIFY, m_justify);
    DDX_ComboListValue(pDX, IDC_SIMPLE_TEXT_BOX_JUSTIFY, 0, 2, m_data.m_nJustification, GetJustificationLabels());
    DDX_MyComboBox(pDX, IDC_SIMPLE_TEXT_BOX_POSITION, m_position);
    DDX_ComboListValue(pDX, IDC_SIMPLE_TEXT_BOX_POSITION, 0, 8, m_data.m_nPosition, PositionLabels());
    // The third state counts as on and is kept while the box stays ticked.
    int sideways = m_data.m_nSideways ? 1 : 0;
    DDX_Check(pDX, IDC_SIMPLE_TEXT_BOX_SIDEWAYS, sideways);
    if (pDX->m_bSaveAndValidate) {
        // With 2 stored and the box ticked, both tests are false and the 2 stays. Unticking stores
        // 0, and ticking a stored 0 gives 1.
        if (!sideways || !m_data.m_nSideways)
            m_data.m_nSideways = sideways;
        m_data.m_strStyle = GetSelectedTextStyle(static_cast<CComboBox*>(GetDlgItem(IDC_SIMPLE_TEXT_BOX_STYLE)));
    }
}

BOOL CSimpleTextBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SIMPLE_TEXT_BOX_STYLES) {
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_SIMPLE_TEXT_BOX_STYLE));
        CString name = GetSelectedTextStyle(pCombo);
        ChooseTextStyleFromList(m_pDoc, name);
        // Refilled whatever the list window returned, so the combo is rebuilt from the database's
        // present names.
        FillTextStyleCombo(pCombo, m_pDoc, name);
        return TRUE;
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}
