/*
 * Runs the rows and reset buttons that the ancestor box pages share. Control notifications go
 * first to the generation controls, then to the row checks, then to the reset buttons; what
 * remains goes to the base page. A changed check alters the mask, may start the row's own text,
 * and then redraws the row. Clicking a reset button and enabling it both pass through OnCmdMsg, so
 * one command object decides both.
 */
#include "forms/window/AncCustomTextPage.h"

#include "platform/window/Wnd.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "ui/Cmd.h"
#include "ui/MyDialog.h"

namespace {

// Reset Sizes and Reset Styles: enabled while the generations edit holds a count the chart
// takes; the button's enabling comes from the same command object.
class CAncCustomTextResetSizesCmd : public CCmd<CAncCustomTextPage> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && m_pOwner->CanReset(); }
    void Execute() override { m_pOwner->ResetSizes(); }
};

class CAncCustomTextResetStylesCmd : public CAncCustomTextResetSizesCmd {
public:
    using CAncCustomTextResetSizesCmd::CAncCustomTextResetSizesCmd;
    void Execute() override { m_pOwner->ResetStyles(); }
};

}  // namespace

CAncCustomTextPage::CAncCustomTextPage(UINT nIDTemplate, CRegDoc* pDoc, const SRows& rows)
    : CMyPropertyPage(nIDTemplate), m_ctrls(rows.gssFlags, rows.lowest, rows.highest, rows.singular, rows.plural),
      m_pDoc(pDoc), m_checks(m_nCustomMask, rows.rows, rows.checkId), m_rows(rows.rows),
      m_firstGenRow(rows.firstGenRow), m_resetSizesId(rows.resetSizesId), m_resetStylesId(rows.resetStylesId)
{
    // Page rows are shifted to the controls' count from 0: with m_firstGenRow 1, page row 1
    // becomes control row 0, and page row 0 gets no row control. The two callbacks below shift
    // back the other way.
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
    // The rows are drawn only after EndInit, when the base initialisation has finished and the
    // mask and controls can be shown together.
    UpdateAllRows();
    UpdateCommands();
    return result;
}

BOOL CAncCustomTextPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_ctrls.OnCommand(id, code)) {
        // Another count in the generations edit can move it into or out of range, so the reset
        // buttons are enabled afresh.
        if (id == IDC_GSS_GENERATIONS)
            UpdateCommands();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (const int i = m_checks.SlotOfId(id); i >= 0) {
            OnAdvanced(i);
            return TRUE;
        }
        if (int(id) == m_resetSizesId || int(id) == m_resetStylesId)
            return OnCmdMsg(id, int(CN_COMMAND), nullptr, nullptr);
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

BOOL CAncCustomTextPage::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // An id of 0 stands for a page without this command; the test keeps a message with id 0 from
    // matching it.
    if (nID != 0 && int(nID) == m_resetSizesId) {
        CAncCustomTextResetSizesCmd cmd(this, nID);
        return RouteCmdObject(&cmd, nCode, pExtra, pHandlerInfo);
    }
    if (nID != 0 && int(nID) == m_resetStylesId) {
        CAncCustomTextResetStylesCmd cmd(this, nID);
        return RouteCmdObject(&cmd, nCode, pExtra, pHandlerInfo);
    }
    return CMyPropertyPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CAncCustomTextPage::UpdateCommands()
{
    for (int id : {m_resetSizesId, m_resetStylesId})
        if (CWnd* w = id ? GetDlgItem(id) : nullptr) {
            CCmdUI ui;
            ui.m_nID = UINT(id);
            ui.m_pOther = w;
            ui.DoUpdate(this, FALSE);
        }
}

void CAncCustomTextPage::UpdateCustomButton(int i)
{
    RefreshRow(i);
    m_checks.ShowCheck(this, i);
    int n = 0;
    // While the generations edit holds no readable count, the rows keep the enabling they had.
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
    // Only a newly set check starts a text. Clearing one just redraws the row in its style.
    if (m_checks.OnClicked(this, i))
        StartCustomText(i);
    UpdateCustomButton(i);
}
