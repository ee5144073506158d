/*
 * Three choosers that load their controls from public members and write the answers back through
 * DoDataExchange. The two list dialogs share AttachList and FillList: the first loading exchange,
 * run by the base OnInitDialog, attaches the list window and fills it, so code that touches the
 * list comes after that call. The measurement dialog has no list and checks each value against its
 * own pair of limits.
 */
#include "ui/questions/ListDlg.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDDX.h"

namespace {

// Fills an empty list with the entries and, unless plain, their item data; the tab stops
// fit the entries.
void FillList(CMyListBox& list, const CStringArray& strings, const CUIntArray& data, BOOL bPlain)
{
    // A loading exchange can run more than once; a list that already has entries is kept as it is
    // instead of being filled twice.
    if (list.GetCount() > 0)
        return;
    CFillItemsDescriptor items;
    items.pStrings = &strings;
    if (!bPlain)
        items.pDataIndexes = &data;
    items.pFont = list.GetFont();
    list.FillItems(items);
    list.AutoSetTabStops();
}

// Attaches the list (owner-stored unless plain) with the toolkit font.
void AttachList(CDataExchange* pDX, int nID, CMyListBox& list, BOOL bPlain)
{
    // Attaching happens once, at the first exchange; later exchanges find the window in place. The
    // font is set here because FillList passes the list's font on with the entries.
    if (!list.GetSafeHwnd()) {
        list.m_bOwnsItems = !bPlain;
        DDX_Control(pDX, nID, list);
        list.SetFont(GetToolkitFont());
    }
}

}  // namespace

// ---- CListDlg ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CListDlg, CMyDialog)
    ON_LBN_DBLCLK(IDC_LIST_LIST, &CListDlg::OnListDblClk)
END_MESSAGE_MAP()

CListDlg::CListDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

BOOL CListDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    if (m_list.GetSafeHwnd())
        m_list.SetFocus();
    // The prompt is optional in the caller's template.
    if (GetDlgItem(IDC_LIST_PROMPT))
        SetDlgItemText(IDC_LIST_PROMPT, m_strPrompt);
    return FALSE;
}

void CListDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    AttachList(pDX, IDC_LIST_LIST, m_list, m_bPlain);
    if (pDX->m_bSaveAndValidate) {
        const int sel = m_list.GetCurSel();
        m_strChosen.Empty();
        // Without a selection the index is negative, and the chosen text stays empty.
        if (sel >= 0)
            m_list.GetText(sel, m_strChosen);
        return;
    }
    FillList(m_list, m_strings, m_dataIndexes, m_bPlain);
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    // The first entry is the fallback: with A, B, C and an initial text of C the selection goes to
    // 0 and then to 2, while an unknown text leaves it at 0.
    if (!m_strInitial.IsEmpty()) {
        const int at = m_list.FindStringExact(-1, m_strInitial);
        if (at >= 0)
            m_list.SetCurSel(at);
    }
}

void CListDlg::OnListDblClk()
{
    // Takes the same way out as the OK button, so the saving exchange reads the entry that the
    // click selected.
    OnOK();
}

// ---- CMultiSelStringDlg ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMultiSelStringDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CMultiSelStringDlg, CMyDialog)
    ON_BN_CLICKED(IDC_MULTI_SEL_SELECT_ALL, &CMultiSelStringDlg::OnSelectAll)
END_MESSAGE_MAP()

CMultiSelStringDlg::CMultiSelStringDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

BOOL CMultiSelStringDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    int first = -1;
    for (INT_PTR i = 0; i < m_selectedStrings.GetSize(); ++i) {
        const int at = m_list.FindStringExact(-1, m_selectedStrings[i]);
        if (at < 0)
            continue;
        m_list.SetSel(at, TRUE);
        // Remembers the first match in the order of m_selectedStrings, which need not be the
        // topmost row. The caret goes there, which also scrolls it into view.
        if (first < 0)
            first = at;
    }
    if (first >= 0)
        m_list.SetCaretIndex(first);
    m_list.SetFocus();
    if (GetDlgItem(IDC_MULTI_SEL_PROMPT))
        SetDlgItemText(IDC_MULTI_SEL_PROMPT, m_strPrompt);
    return FALSE;
}

void CMultiSelStringDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    AttachList(pDX, IDC_MULTI_SEL_LIST, m_list, m_bPlain);
    if (!pDX->m_bSaveAndValidate) {
        FillList(m_list, m_strings, m_dataIndexes, m_bPlain);
        return;
    }
    // The array that brought in the starting selection now takes the result, so the old contents
    // go first. Both result arrays are filled in step.
    m_selectedStrings.RemoveAll();
    m_selectedIndexes.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (m_list.GetSel(i) <= 0)
            continue;
        CString s;
        m_list.GetText(i, s);
        if (s.IsEmpty())
            continue;
        m_selectedStrings.Add(s);
        // The index refers to m_strings, not to the row: with b, a shown sorted, choosing a gives
        // 1 although it stands in row 0.
        m_selectedIndexes.Add(FindStringInArray(m_strings, s, FALSE));
    }
}

void CMultiSelStringDlg::OnSelectAll()
{
    // An empty list would give a range ending at -1.
    if (m_list.GetCount() > 0)
        m_list.SelItemRange(TRUE, 0, m_list.GetCount() - 1);
}

// ---- CXYMeasurementDlg -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CXYMeasurementDlg, CMyDialog)

CXYMeasurementDlg::CXYMeasurementDlg(UINT nIDTemplate, CWnd* pParent, const CDecimal& minimum, const CDecimal& maximum)
    : CMyDialog(nIDTemplate, pParent), m_xMin(minimum), m_xMax(maximum), m_yMin(minimum), m_yMax(maximum)
{}

BOOL CXYMeasurementDlg::OnInitDialog()
{
    const BOOL r = CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_XY_PROMPT, m_strPrompt);
    SetDlgItemText(IDC_XY_X_LABEL, m_strXLabel + ":");
    SetDlgItemText(IDC_XY_Y_LABEL, m_strYLabel + ":");
    return r;
}

void CXYMeasurementDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Measurement(pDX, IDC_XY_X_EDIT, m_x, DDXMEAS_STRICT);
    // Each range check directly follows the exchange of its own field, as MFC expects, since a
    // failed check returns the user to the control exchanged last.
    DDV_MeasurementRange(pDX, m_x, m_xMin, m_xMax);
    DDX_Measurement(pDX, IDC_XY_Y_EDIT, m_y, DDXMEAS_STRICT);
    DDV_MeasurementRange(pDX, m_y, m_yMin, m_yMax);
}
