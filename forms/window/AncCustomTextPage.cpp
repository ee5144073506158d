#include "forms/window/AncCustomTextPage.h"

#include "platform/window/Wnd.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "ui/MyDialog.h"

CAncCustomTextPage::CAncCustomTextPage(UINT nIDTemplate, CRegDoc* pDoc, const SRows& rows)
    : CMyPropertyPage(nIDTemplate), m_ctrls(rows.gssFlags, rows.lowest, rows.highest, rows.singular, rows.plural),
      m_pDoc(pDoc), m_checks(m_nCustomMask, rows.rows, rows.checkId), m_rows(rows.rows),
      m_firstGenRow(rows.firstGenRow), m_resetSizesId(rows.resetSizesId), m_resetStylesId(rows.resetStylesId)
{
    for (int i = m_firstGenRow; i < m_rows; ++i)
        m_ctrls.AddRowControl(i - m_firstGenRow, rows.checkId(i));
    m_ctrls.m_rowCaption = [this](int row) { return IsCustom(row + m_firstGenRow) ? CString("Custom") : CString(); };
    m_ctrls.m_rowChange = [this](int row) {
        if (!IsCustom(row + m_firstGenRow))
            return FALSE;
        EditCustomText(row + m_firstGenRow);
        return TRUE;
    };
}

BOOL CAncCustomTextPage::OnInitDialog()
{
    m_ctrls.BeginInit(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    m_ctrls.EndInit();
    UpdateAllRows();
    UpdateCommands();
    return result;
}

BOOL CAncCustomTextPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_ctrls.OnCommand(id, code)) {
        if (id == IDC_GSS_GENERATIONS)
            UpdateCommands();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (const int i = m_checks.SlotOfId(id); i >= 0) {
            OnAdvanced(i);
            return TRUE;
        }
        if (int(id) == m_resetSizesId && CanReset()) {
            ResetSizes();
            return TRUE;
        }
        if (int(id) == m_resetStylesId && CanReset()) {
            ResetStyles();
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CAncCustomTextPage::UpdateCommands()
{
    const BOOL on = CanReset();
    for (int id : {m_resetSizesId, m_resetStylesId})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
}

void CAncCustomTextPage::UpdateCustomButton(int i)
{
    RefreshRow(i);
    m_checks.ShowCheck(this, i);
    int n = 0;
    if (m_ctrls.ParseGenerations(n))
        m_ctrls.EnableRows(n);
}

void CAncCustomTextPage::UpdateAllRows()
{
    for (int i = 0; i < m_rows; ++i)
        UpdateCustomButton(i);
}

void CAncCustomTextPage::OnAdvanced(int i)
{
    if (m_checks.OnClicked(this, i))
        StartCustomText(i);
    UpdateCustomButton(i);
}
