/*
 * Runs the window that lists a lookup database's entries by a chosen index and shows the details
 * of the selected one. The owner sets the document and register first; OnInitDialog then fills the
 * Sort box, the list and the details, in that order. Buttons, menu items and a double click all
 * arrive as command ids at OnEntsCommand, which builds a command object for the id and executes
 * it. Commands that change entries report back through AfterChange, while ReloadList only shows
 * the rows again. The document's modified flag tells the owner whether there is anything to keep.
 */
#include "breeding/window/LookupDocEntsDlg.h"

#include "platform/base/Assert.h"

#include "resources/lookup/ids/LookupDialogs.h"
#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "ui/Cmd.h"
#include "ui/controls/ControlDDX.h"

#include "breeding/LookupDoc.h"
#include "breeding/window/LookupWindowServices.h"

#include <algorithm>

namespace {
// Posted to the window to show its explanation once it is open.
constexpr UINT WM_SHOW_EXPLANATION = WM_USER + 0x124;
}  // namespace

BEGIN_MESSAGE_MAP(CLookupDocEntsDlg, CMyDialog)
    ON_CBN_SELCHANGE(IDC_ENTS_SORT, &CLookupDocEntsDlg::OnIndexChanged)
    ON_COMMAND_EX_RANGE(ID_ENTS_FIELD_LIST_FIRST, ID_ENTS_TRANSFER_FIELD, &CLookupDocEntsDlg::OnEntsCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ENTS_FIELD_LIST_FIRST, ID_ENTS_TRANSFER_FIELD,
                               &CLookupDocEntsDlg::OnUpdateEntsCommand)
    ON_MESSAGE(WM_SHOW_EXPLANATION, &CLookupDocEntsDlg::OnShowExplanation)
END_MESSAGE_MAP()

CLookupDocEntsDlg::CLookupDocEntsDlg(UINT nHelpId, UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_nEntHelpId(nHelpId)
{
    // Done in the constructor, before the dialog template creates its controls: Windows cannot
    // create a control whose window class is not registered.
    m_list.RegisterWndClass(IDC_ENTS_LIST);
}

CLookupDocEntsDlg::~CLookupDocEntsDlg() = default;

void CLookupDocEntsDlg::SetExplanationPrompt(LPCTSTR pszKey, LPCTSTR pszText)
{
    // Null pointers become empty strings, and an empty key means that OnInitDialog posts no
    // explanation.
    m_strExplanationKey = pszKey ? pszKey : "";
    m_strExplanationText = pszText ? pszText : "";
}

void CLookupDocEntsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The exchange can run more than once in a dialog's life, so controls that already have a
    // window are not attached a second time.
    if (!m_indexCombo.GetSafeHwnd())
        DDX_MyComboBox(pDX, IDC_ENTS_SORT, m_indexCombo);
    for (auto [id, pButton] : {std::pair<int, CMyButton*>{IDC_ENTS_ADD, &m_addButton},
                               std::pair<int, CMyButton*>{IDC_ENTS_ADVANCED, &m_advancedButton}}) {
        if (!pButton->GetSafeHwnd()) {
            DDX_MyControlWithFont(pDX, id, *pButton);
            pButton->SetToolkitImage(PIC_POPUP_ARROW);
        }
    }
    // The button is attached only if the owner allows field lists and the template contains it,
    // since not every template need have one.
    if (m_bFieldListsAllowed && !m_fieldListsButton.GetSafeHwnd() && GetDlgItem(IDC_ENTS_FIELD_LISTS)) {
        DDX_MyControlWithFont(pDX, IDC_ENTS_FIELD_LISTS, m_fieldListsButton);
        m_fieldListsButton.SetToolkitImage(PIC_POPUP_ARROW);
    }
}

BOOL CLookupDocEntsDlg::OnInitDialog()
{
    // Both pointers are used without further tests below and in the commands.
    PV_ASSERT(m_pDoc != nullptr && m_pReg != nullptr);
    CMyDialog::OnInitDialog();
    AnchorControls();
    ExpandWindowTerms(*this);
    // The order matters from here: the list needs its document before it gets an index, and
    // GetChosenIndex reads the combo box that FillIndexCombo fills.
    m_pDoc->RebuildValueSets();
    m_list.SetLookupDoc(m_pDoc);
    FillIndexCombo();
    m_list.SetIndex(GetChosenIndex(), nullptr);
    m_list.SetFocus();
    RefillDetails();
    // Until this point OnIndexChanged returns at once, so filling the combo box cannot reload a
    // half-prepared list.
    m_bInitialising = FALSE;
    UpdateControlStates();
    if (!m_strExplanationKey.IsEmpty())
        PostMessage(WM_SHOW_EXPLANATION);
    DriveLookupWindow(*this);
    return FALSE;  // the list has the focus
}

LRESULT CLookupDocEntsDlg::OnShowExplanation(WPARAM, LPARAM)
{
    // The text goes in as an argument of "%s", so a percent sign in it is not taken as a format.
    InfoMsgCaption(GetCaption(), m_strExplanationKey, "%s", m_strExplanationText);
    return 0;
}

void CLookupDocEntsDlg::FillIndexCombo()
{
    m_indexCombo.ResetContent();
    int chosen = -1;
    for (int i = 0; i < m_pReg->GetIndexCount(); ++i) {
        CRegIndex* pIndex = m_pReg->GetIndex(i);
        // Only indexes with the lowest flag bit set and a title are offered.
        if (!(pIndex->m_nFlag & 1) || pIndex->GetTitle().IsEmpty())
            continue;
        const int item = m_indexCombo.AddItem(pIndex->GetTitle());
        // Skipped indexes make item numbers differ from index numbers, so the item carries the
        // index pointer itself for GetChosenIndex.
        m_indexCombo.SetItemData(item, reinterpret_cast<DWORD_PTR>(pIndex));
        // The index whose first key is the document's primary index field becomes the initial
        // choice; if several qualify, the last one wins.
        if (pIndex->m_compareData.GetKeyCount() > 0 &&
            pIndex->m_compareData.GetKey(0).GetField() == m_pDoc->GetPrimaryIndexField())
            chosen = item;
    }
    // Without such an index the first item is taken. An empty box keeps -1, and GetChosenIndex
    // then returns null.
    if (chosen < 0 && m_indexCombo.GetCount() > 0)
        chosen = 0;
    m_indexCombo.SetCurSel(chosen);
}

CRegIndex* CLookupDocEntsDlg::GetChosenIndex() const
{
    const int item = m_indexCombo.GetSafeHwnd() ? m_indexCombo.GetCurSel() : -1;
    return item >= 0 ? reinterpret_cast<CRegIndex*>(m_indexCombo.GetItemData(item)) : nullptr;
}

int CLookupDocEntsDlg::GetSelectedEnt() const
{
    return m_list.GetSafeHwnd() ? m_list.GetSelectedEnt() : ENTRY_NONE;
}

CString CLookupDocEntsDlg::GetEntName(int nEntry) const
{
    // Valid entry numbers lie below ENTRY_NONE, so this one test also covers "no entry"; the
    // result is then an empty name.
    CEnt* pEnt = nEntry < ENTRY_NONE ? m_pReg->GetEnt(nEntry) : nullptr;
    return pEnt ? GetLookupFieldText(*pEnt, m_pReg->GetConfig()->m_primaryField) : CString();
}

CString CLookupDocEntsDlg::GetDetailsText() const
{
    const int entry = GetSelectedEnt();
    CEnt* pEnt = entry < ENTRY_NONE ? m_pReg->GetEnt(entry) : nullptr;
    if (!pEnt)
        return CString();
    CStringArray lines;
    const CFieldArray& fields = m_pReg->GetConfig()->m_firstList;
    // Fields without text are left out: of three detail fields with the second empty, two lines
    // remain.
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const CString text = GetLookupFieldText(*pEnt, fields[i]);
        if (!text.IsEmpty())
            lines.Add(m_pReg->GetFieldLongLabel(fields[i]) + ": " + text);
    }
    // A multi-line edit control breaks lines only at a carriage return plus line feed.
    return JoinStrings(lines, "\r\n");
}

void CLookupDocEntsDlg::RefillDetails()
{
    SetDlgItemText(IDC_ENTS_DETAILS, GetDetailsText());
}

void CLookupDocEntsDlg::AfterChange(BOOL bChanged, int nEntry)
{
    if (bChanged)
        m_pDoc->SetModifiedFlag(TRUE);
    // Without an entry to select, the row where the selection stood (the entry there may be gone).
    const int row = m_list.GetSelectedRow();
    // The row was read first because refreshing may move or drop the selection. Example: after
    // deleting row 4 of 5, four rows remain and clamp(4, 0, 3) selects row 3, the new last one.
    m_list.RefreshRows();
    if (nEntry != ENTRY_NONE)
        m_list.SelectEnt(nEntry);
    else if (m_list.GetRowCount() > 0)
        m_list.SelectEnt(m_list.GetRowEnt(std::clamp(row, 0, m_list.GetRowCount() - 1)));
    m_list.InvalidateAll();
    RefillDetails();
    UpdateControlStates();
}

void CLookupDocEntsDlg::ReloadList()
{
    // Remembered before SetIndex, since the same entry may stand in another row under the new
    // index.
    const int selected = GetSelectedEnt();
    m_list.SetIndex(GetChosenIndex(), nullptr);
    m_list.SelectEnt(selected);
    RefillDetails();
    UpdateControlStates();
}

void CLookupDocEntsDlg::OnIndexChanged()
{
    if (m_bInitialising)
        return;
    ReloadList();
    // A new order makes the last find position meaningless, so Find Next stays off until another
    // search succeeds. The controls are updated again because ReloadList did so with the old flag.
    m_bLastFindOK = FALSE;
    UpdateControlStates();
}

void CLookupDocEntsDlg::OnListSelChange()
{
    RefillDetails();
    UpdateControlStates();
}

void CLookupDocEntsDlg::AnchorControls()
{
    // The list takes the window's growth; the details keep below it and the buttons beside it.
    using R = CResizableControlsMixin;
    const DWORD below = R::RC_TOP_MOVE | R::RC_BOTTOM_MOVE;
    const DWORD belowWide = below | R::RC_RIGHT_MOVE;
    const DWORD beside = R::RC_LEFT_MOVE | R::RC_RIGHT_MOVE;
    // The legend stands either beside the Sort box or under the list.
    DWORD legend = beside;
    CWnd* pLegend = GetDlgItem(IDC_ENTS_LEGEND);
    CWnd* pList = GetDlgItem(IDC_ENTS_LIST);
    if (pLegend && pList) {
        CRect rcLegend, rcList;
        pLegend->GetWindowRect(&rcLegend);
        pList->GetWindowRect(&rcList);
        // Both rectangles are in screen coordinates and so can be compared. With the list's bottom
        // at 300, a legend starting at 310 moves with the lower edge, one starting at 20 with the
        // right edge.
        if (rcLegend.top >= rcList.bottom)
            legend = below;
    }
    for (const auto& [nID, dwFlags] :
         std::initializer_list<std::pair<UINT, DWORD>>{{IDC_ENTS_LEGEND, legend},
                                                       {IDC_ENTS_LIST, R::RC_RIGHT_MOVE | R::RC_BOTTOM_MOVE},
                                                       {IDC_ENTS_DETAILS_GROUP, belowWide},
                                                       {IDC_ENTS_DETAILS, belowWide},
                                                       {IDC_ENTS_ADD, beside},
                                                       {IDC_ENTS_UPDATE, beside},
                                                       {IDC_ENTS_DELETE, beside},
                                                       {IDC_ENTS_FIND, beside},
                                                       {IDC_ENTS_FIND_NEXT, beside},
                                                       {IDC_ENTS_ADVANCED, beside},
                                                       {IDC_ENTS_FIELD_LISTS, beside},
                                                       {IDOK, R::RC_MOVE_WITH_CORNER},
                                                       {IDCANCEL, R::RC_MOVE_WITH_CORNER},
                                                       {IDC_LOOKUP_HELP, R::RC_MOVE_WITH_CORNER}})
        AddControl(nID, dwFlags);
}

BOOL CLookupDocEntsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->idFrom == IDC_ENTS_LIST && pHeader->code == LWN_ACTIVATE) {
        OnListDblClk();
        *pResult = 0;
        return TRUE;
    }
    // Unlike the activation above, a selection change still goes on to the base class.
    if (pHeader->idFrom == IDC_ENTS_LIST && pHeader->code == LWN_SELCHANGE)
        OnListSelChange();
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

void CLookupDocEntsDlg::OnListDblClk()
{
    // Posted, so the list finishes its notification before the modal record dialog opens. The id
    // is the Update button's, so both take the same path.
    PostMessage(WM_COMMAND, IDC_ENTS_UPDATE);
}

BOOL CLookupDocEntsDlg::OnEntsCommand(UINT nID)
{
    std::unique_ptr<CCmdBase> pCmd = CreateLookupDocEntsDlgCmd(this, nID);
    // FALSE tells the command routing that the id was not handled here, so it looks further for a
    // handler.
    if (!pCmd)
        return FALSE;
    pCmd->ExecuteIfEnabled();
    // The command may have run a modal window or changed the selection, so the buttons are brought
    // up to date, provided this window still exists.
    if (GetSafeHwnd())
        UpdateControlStates();
    return TRUE;
}

void CLookupDocEntsDlg::OnUpdateEntsCommand(CCmdUI* pCmdUI)
{
    // A short-lived command object answers the state query, so enabling and executing follow the
    // same IsEnabled rule.
    if (std::unique_ptr<CCmdBase> pCmd = CreateLookupDocEntsDlgCmd(this, pCmdUI->m_nID))
        pCmd->UpdateCmdUI(pCmdUI);
}
