// Map: the tag symbol and its window; the definitions dialog; the selection dialog; the
// helpers that run them for a register.
#include "registers/window/RegTagDlgs.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/WindowDC.h"

#include "resources/registers/ids/TagDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "registers/Reg.h"
#include "registers/RegConfigObjectMapMgr.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include <algorithm>

namespace {
// The check box of tag k in a selection, and the controls of row k of the definitions.
int CheckId(int k)
{
    return IDC_REG_TAG_CHECK + k;
}
int LabelId(int k)
{
    return IDC_REG_TAG_LABEL + 3 * k;
}
int ColourId(int k)
{
    return IDC_REG_TAG_COLOUR + k;
}
int ColourButtonId(int k)
{
    return IDC_REG_TAG_COLOUR_BUTTON + 3 * k;
}
int ShapeId(int k)
{
    return IDC_REG_TAG_SHAPE + 3 * k;
}
constexpr UINT IDC_REG_TAG_PREVIEW = 0x7E00;  // + k: the symbols the dialogs add
}  // namespace

// ---- The symbol -----------------------------------------------------------------------------

void DrawTagSymbol(CDC* pDC, const CRect& rect, COLORREF colour, BYTE shape)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    if (shape == rts_square) {
        pDC->FillSolidRect(&rect, colour);
        return;
    }
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    if (shape == rts_circle)
        pDC->Ellipse(&rect);
    else {
        const POINT points[3] = {
            {(rect.left + rect.right) / 2, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
        pDC->Polygon(points, 3);
    }
    if (pOldPen)
        pDC->SelectObject(static_cast<CPen*>(pOldPen));
    pDC->SelectObject(pOldBrush);
}

IMPLEMENT_DYNAMIC(CRegTagWnd, CWnd)

BEGIN_MESSAGE_MAP(CRegTagWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CRegTagWnd::Create(CWnd* pParent, const CRect& rect, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

void CRegTagWnd::SetSymbol(COLORREF colour, BYTE shape)
{
    m_colour = colour;
    m_shape = shape;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CRegTagWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetToolkitSysColor(COLOR_BTNFACE));
    DrawTagSymbol(&dc, client, m_colour, m_shape);
}

void CRegTagDefsDlgColourButton::OnPopupAccepted(WPARAM wParam, LPARAM lParam)
{
    CColourButton::OnPopupAccepted(wParam, lParam);
    if (m_pPreview)
        m_pPreview->SetSymbol(GetColour(), m_pPreview->GetShape());
}

// ---- The definitions ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegTagDefsDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CRegTagDefsDlg, CMyDialog)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_REG_TAG_SHAPE, IDC_REG_TAG_SHAPE + 3 * (REG_TAG_COUNT - 1),
                     &CRegTagDefsDlg::OnShapeChange)
END_MESSAGE_MAP()

CRegTagDefsDlg::CRegTagDefsDlg(CWnd* pParent) : CMyDialog(IDD_REG_TAG_DEFS, pParent) {}

void CRegTagDefsDlg::CreatePreviews()
{
    CWnd* pHelp = GetDlgItem(IDC_DIALOG_HELP);
    for (int k = 0; k < REG_TAG_COUNT; ++k) {
        CWnd* pButton = GetDlgItem(ColourButtonId(k));
        if (!pButton || !pHelp || m_previews[k].GetSafeHwnd())
            continue;
        // A square as tall as the colour button, on its line, ending where the Help button ends.
        const CRect button = GetWindowRectInParent(pButton);
        const int right = GetWindowRectInParent(pHelp).right;
        m_previews[k].Create(this, CRect(right - button.Height(), button.top, right, button.bottom),
                             IDC_REG_TAG_PREVIEW + k);
        m_colourButtons[k].m_pPreview = &m_previews[k];
    }
}

BYTE CRegTagDefsDlg::ShapeOfRow(int k)
{
    if (!m_shapeCombos[k].GetSafeHwnd())
        return m_defs[k].m_shape;
    const int sel = m_shapeCombos[k].GetCurSel();
    return BYTE(std::clamp(sel, 0, int(rts_triangle)));
}

void CRegTagDefsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    for (int k = 0; k < REG_TAG_COUNT; ++k) {
        CRegTagDef& def = m_defs[k];
        DDX_Text(pDX, LabelId(k), def.m_strLabel);
        if (!pDX->m_bSaveAndValidate)
            if (CWnd* pEdit = GetDlgItem(LabelId(k)))
                pEdit->EnableWindow(!def.m_bSystem);
        DDX_ColourButton(pDX, ColourId(k), m_colourButtons[k], "Tag ~colour~", nullptr);
        DDX_Colour(pDX, ColourId(k), def.m_colour);
        DDX_MyComboBox(pDX, ShapeId(k), m_shapeCombos[k]);
        int shape = def.m_shape;
        DDX_ComboListValue(pDX, ShapeId(k), rts_square, rts_triangle, shape, "Square,Circle,Triangle");
        if (pDX->m_bSaveAndValidate)
            def.m_shape = BYTE(std::clamp(shape, 0, int(rts_triangle)));
    }
    if (!pDX->m_bSaveAndValidate) {
        CreatePreviews();
        for (int k = 0; k < REG_TAG_COUNT; ++k)
            m_previews[k].SetSymbol(m_defs[k].m_colour, m_defs[k].m_shape);
        return;
    }
    for (int i = 0; i < REG_TAG_COUNT; ++i)
        for (int j = i + 1; j < REG_TAG_COUNT; ++j)
            if (m_defs[i].m_strLabel == m_defs[j].m_strLabel) {
                WarningMsgRaw(nullptr, 0,
                              "The tag labels must all be different. You have at least one duplicate label.");
                pDX->PrepareEditCtrl(LabelId(j));
                pDX->Fail();
            }
    for (int i = 0; i < REG_TAG_COUNT; ++i)
        for (int j = i + 1; j < REG_TAG_COUNT; ++j)
            if (m_defs[i].m_colour == m_defs[j].m_colour && m_defs[i].m_shape == m_defs[j].m_shape) {
                WarningMsgRaw(nullptr, 0,
                              "The tag symbols (shape + ~colour~) must all be different. You have at least one "
                              "duplicate symbol.");
                pDX->PrepareCtrl(ShapeId(j));
                pDX->Fail();
            }
}

void CRegTagDefsDlg::OnShapeChange(UINT nID)
{
    const int offset = int(nID) - IDC_REG_TAG_SHAPE;
    if (offset < 0 || offset % 3 != 0)
        return;
    const int k = offset / 3;
    if (k < REG_TAG_COUNT && m_previews[k].GetSafeHwnd())
        m_previews[k].SetSymbol(m_previews[k].GetColour(), ShapeOfRow(k));
}

// ---- The selection --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRegTagSelectDlg, CMyDialog)

CRegTagSelectDlg::CRegTagSelectDlg(CWnd* pParent, UINT nIDTemplate) : CMyDialog(nIDTemplate, pParent) {}

BOOL CRegTagSelectDlg::OnInitDialog()
{
    m_dwAvailable = 0;
    const BOOL result = CMyDialog::OnInitDialog();
    for (int k = 0; k < REG_TAG_COUNT; ++k) {
        CWnd* pCheck = GetDlgItem(CheckId(k));
        if (!pCheck)
            continue;
        m_dwAvailable |= m_defs[k].m_dwMask;
        pCheck->SetWindowText(m_defs[k].m_strLabel);
        // The symbol: a square of the box's height, 4 pixels to its right.
        const CRect box = GetWindowRectInParent(pCheck);
        const int side = box.Height();
        m_previews[k].Create(this, CRect(box.right + 4, box.top, box.right + 4 + side, box.bottom),
                             IDC_REG_TAG_PREVIEW + k);
        m_previews[k].SetSymbol(m_defs[k].m_colour, m_defs[k].m_shape);
    }
    if (!m_strPrompt.IsEmpty() && GetDlgItem(IDC_REG_TAG_PROMPT))
        SetDlgItemText(IDC_REG_TAG_PROMPT, m_strPrompt);
    return result;
}

void CRegTagSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    for (int k = 0; k < REG_TAG_COUNT; ++k)
        if (GetDlgItem(CheckId(k)))
            DDX_CheckBit(pDX, CheckId(k), m_dwSelected, m_defs[k].m_dwMask);
    if (GetDlgItem(IDC_REG_TAG_RESTRICTIVE)) {
        int radio = m_nMode == 0 ? 0 : 1;
        DDX_Radio(pDX, IDC_REG_TAG_RESTRICTIVE, radio);
        if (pDX->m_bSaveAndValidate)
            m_nMode = radio == 0 ? 0 : 1;
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    m_dwSelected &= m_dwAvailable;
    if (m_dwSelected == 0) {
        WarningMsgRaw(nullptr, 0, "At least one tag should be selected.");
        for (int k = 0; k < REG_TAG_COUNT; ++k)
            if (GetDlgItem(CheckId(k))) {
                pDX->PrepareCtrl(CheckId(k));
                break;
            }
        pDX->Fail();
    }
}

// ---- Running them for a register ------------------------------------------------------------

BOOL EditRegTagDefs(CReg& reg, CWnd* pParent)
{
    CRegTagDefsDlg dlg(pParent);
    dlg.m_defs = reg.m_tagDefs;
    if (dlg.DoModal() != IDOK || dlg.m_defs == reg.m_tagDefs)
        return FALSE;
    reg.m_tagDefs = dlg.m_defs;
    MarkRegConfigChanged(&reg);
    return TRUE;
}

BOOL ChooseRegActiveTags(CReg& reg, DWORD& dwActive, CWnd* pParent)
{
    CRegTagSelectDlg dlg(pParent, IDD_REG_TAG_ACTIVE);
    dlg.m_defs = reg.m_tagDefs;
    dlg.m_dwSelected = dwActive;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (dlg.m_dwSelected != dwActive)
        MarkRegConfigChanged(&reg);
    dwActive = dlg.m_dwSelected;
    return TRUE;
}

void InstallRegTagDialogs()
{
    SetRegActiveTagsChooser([](CReg& reg, DWORD& dwActive) { return ChooseRegActiveTags(reg, dwActive, nullptr); });
}
