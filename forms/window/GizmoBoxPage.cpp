/*
 * Edits the items of a gizmo box through a list in which one line stands for one item. Loading
 * copies m_pageData into m_listItems and ties each line to its copy through the item data;
 * commands on selected lines work on those copies, and saving rebuilds m_pageData in line order.
 * Scaling and moving save first, change m_pageData and load again. A second dialog sets shared
 * values on several selected items at once. The box's own items change only when ApplyGizmoBoxPage
 * copies the page's data back.
 */
#include "forms/window/GizmoBoxPage.h"

#include "platform/window/Controls.h"
#include "platform/window/Menu.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/window/WindowUtil.h"

#include "registers/Reg.h"

#include "ui/GetPercentageDlg.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"
#include "ui/questions/ListDlg.h"

#include "forms/GizmoDesign.h"
#include "forms/window/FormQuestions.h"
#include "forms/window/GizmoItemDlg.h"
#include "typeset/window/TextAreaDlg.h"

#include <algorithm>

namespace {

CDecimal Inches(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

// ---- the Advanced menu's commands -------------------------------------------------------------
// Their own rules alone: the page is open while the form is designed, when the rest of the
// program's commands are off.

class CGizmoBoxPageCmd : public CCmd<CGizmoBoxPage> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override { return TRUE; }
};

class CGizmoBoxPageScaleCmd : public CGizmoBoxPageCmd {
public:
    using CGizmoBoxPageCmd::CGizmoBoxPageCmd;
    void Execute() override { m_pOwner->ScaleAll(); }
};

class CGizmoBoxPageMoveCmd : public CGizmoBoxPageCmd {
public:
    using CGizmoBoxPageCmd::CGizmoBoxPageCmd;
    void Execute() override { m_pOwner->MoveAll(); }
};

class CGizmoBoxPageCommonPropertiesCmd : public CGizmoBoxPageCmd {
public:
    using CGizmoBoxPageCmd::CGizmoBoxPageCmd;
    // Common values need at least two items to compare, so the command is off for a single line.
    BOOL IsEnabled() override { return m_pOwner->GetSelectedLines().size() >= 2; }
    void Execute() override { m_pOwner->CommonProperties(); }
};

class CGizmoBoxPageSelectAllCmd : public CGizmoBoxPageCmd {
public:
    using CGizmoBoxPageCmd::CGizmoBoxPageCmd;
    void Execute() override { m_pOwner->SelectAll(); }
};

class CGizmoBoxPageTestCmd : public CGizmoBoxPageCmd {
public:
    using CGizmoBoxPageCmd::CGizmoBoxPageCmd;
    void Execute() override { m_pOwner->TestPrintingWindow(); }
};

// Both the greying of the menu and the handling of a chosen id look commands up here, so a new
// menu entry needs a row in this table to work on the page.
const SCmdRow<CGizmoBoxPage> kAdvancedMenu[] = {
    {ID_GIZMO_PAGE_SCALE, &Make<CGizmoBoxPageScaleCmd>},
    {ID_GIZMO_PAGE_MOVE, &Make<CGizmoBoxPageMoveCmd>},
    {ID_GIZMO_PAGE_COMMON_PROPERTIES, &Make<CGizmoBoxPageCommonPropertiesCmd>},
    {ID_GIZMO_PAGE_SELECT_ALL, &Make<CGizmoBoxPageSelectAllCmd>},
    {ID_GIZMO_PAGE_TEST, &Make<CGizmoBoxPageTestCmd>},
};

}  // namespace

CCmdTables<CGizmoBoxPage> GetGizmoBoxPageCmdTables()
{
    static const CCmdTable<CGizmoBoxPage> tables[] = {kAdvancedMenu};
    return tables;
}

// ---- common data -----------------------------------------------------------------------------

CGizmoBoxItemsCommonDataDlg::CGizmoBoxItemsCommonDataDlg(CWnd* pParent) : CMyDialog(IDD_GIZMO_COMMON_DATA, pParent)
{
    m_position.m_bOwnsItems = TRUE;  // with pictures
}

// Works out which values the edited items share before the base class loads the controls. The
// first item is the reference, and its values are also what the controls show for values that
// differ.
BOOL CGizmoBoxItemsCommonDataDlg::OnInitDialog()
{
    if (!m_editedItems.empty()) {
        const CGizmoBoxItem& first = *m_editedItems[0];
        m_sharedValues.CopyFrom(first);
        // All nine bits start set: 0x1 to 0x20 for the six values with a check box, then 0x40,
        // 0x80 and 0x100 for the three option flags. Any item that differs from the first clears
        // the bit.
        m_commonMask = 0x1FF;
        for (size_t i = 1; i < m_editedItems.size(); ++i) {
            const CGizmoBoxItem& o = *m_editedItems[i];
            if (o.m_x.Compare(first.m_x))
                m_commonMask &= ~0x1u;
            if (o.m_width.Compare(first.m_width))
                m_commonMask &= ~0x2u;
            if (o.m_y.Compare(first.m_y))
                m_commonMask &= ~0x4u;
            if (o.m_height.Compare(first.m_height))
                m_commonMask &= ~0x8u;
            if (o.m_position != first.m_position)
                m_commonMask &= ~0x10u;
            if (o.m_styleName != first.m_styleName)
                m_commonMask &= ~0x20u;
            // Option bit 0 maps to mask bit 0x40, bit 1 to 0x80 and bit 2 to 0x100. Options 5 and
            // 4 differ in bit 0, so 0x40 is cleared and the other two stay.
            for (UINT bit = 0; bit < 3; ++bit)
                if ((o.m_options ^ first.m_options) & (1u << bit))
                    m_commonMask &= ~(0x40u << bit);
        }
    }
    // While this count is above zero OnCommand does not call UpdateControls, so clicks reported
    // during loading do not act on half-filled controls. The one call below then sets the states.
    ++m_filling;
    const BOOL r = CMyDialog::OnInitDialog();
    --m_filling;
    UpdateControls();
    return r;
}

// Loading shows the shared values and the mask; saving reads both back and then writes the ticked
// values into the edited items. There is no later step that applies them.
void CGizmoBoxItemsCommonDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    struct Pair {
        int check, control;
        UINT bit;
        CDecimal* value;
    } measures[] = {{IDC_GIZMO_X_CHECK, IDC_GIZMO_X, 0x1, &m_sharedValues.m_x},
                    {IDC_GIZMO_W_CHECK, IDC_GIZMO_W, 0x2, &m_sharedValues.m_width},
                    {IDC_GIZMO_Y_CHECK, IDC_GIZMO_Y, 0x4, &m_sharedValues.m_y},
                    {IDC_GIZMO_H_CHECK, IDC_GIZMO_H, 0x8, &m_sharedValues.m_height}};
    // The ticks are gathered in a local copy, and the member takes the result after the controls
    // have been exchanged.
    DWORD mask = m_commonMask;
    for (const Pair& p : measures) {
        DDX_CheckBit(pDX, p.check, mask, p.bit);
        DDX_Measurement(pDX, p.control, *p.value, DDXMEAS_STRICT);
    }
    DDX_CheckBit(pDX, IDC_GIZMO_POSN_CHECK, mask, 0x10);
    DDX_MyComboBox(pDX, IDC_GIZMO_POSN, m_position);
    DDX_ComboListValue(pDX, IDC_GIZMO_POSN, 0, 8, m_sharedValues.m_position, GizmoPositionLabels(),
                       GIZMO_POSITION_PICTURES);
    DDX_CheckBit(pDX, IDC_GIZMO_STYLE_CHECK, mask, 0x20);
    CComboBox* style = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_STYLE));
    // With no style selected in the combo, saving keeps the name already held instead of replacing
    // it with an empty one.
    if (!pDX->m_bSaveAndValidate)
        FillTextStyleCombo(style, m_pReg ? m_pReg->GetDoc() : nullptr, m_sharedValues.m_styleName);
    else if (!GetSelectedTextStyle(style).IsEmpty())
        m_sharedValues.m_styleName = GetSelectedTextStyle(style);
    const int flags[3] = {IDC_GIZMO_HIDDEN, IDC_GIZMO_OPAQUE, IDC_GIZMO_FRAMED};
    for (UINT bit = 0; bit < 3; ++bit) {
        const UINT maskBit = 0x40u << bit, option = 1u << bit;
        if (!pDX->m_bSaveAndValidate) {
            // A flag on which the items disagree shows the third state, so it can be told apart
            // from one that is off in all of them.
            const int state = !(mask & maskBit)                     ? BST_INDETERMINATE
                              : (m_sharedValues.m_options & option) ? BST_CHECKED
                                                                    : BST_UNCHECKED;
            CheckDlgButton(flags[bit], state);
        } else {
            // A box left in the third state drops its bit from the mask, so the items keep their
            // own settings. Checked or unchecked sets the bit and makes the flag common to them.
            const int state = IsDlgButtonChecked(flags[bit]);
            if (state == BST_INDETERMINATE)
                mask &= ~maskBit;
            else {
                mask |= maskBit;
                m_sharedValues.m_options =
                    state == BST_CHECKED ? (m_sharedValues.m_options | option) : (m_sharedValues.m_options & ~option);
            }
        }
    }
    m_commonMask = mask;
    if (!pDX->m_bSaveAndValidate)
        return;
    // These are the caller's items, not copies, so the change is in place as soon as the loop
    // ends. Values without their mask bit are left alone item by item.
    for (CGizmoBoxItem* item : m_editedItems) {
        if (mask & 0x1)
            item->SetX(m_sharedValues.m_x);
        if (mask & 0x2)
            item->SetWidth(m_sharedValues.m_width);
        if (mask & 0x4)
            item->SetY(m_sharedValues.m_y);
        if (mask & 0x8)
            item->SetHeight(m_sharedValues.m_height);
        if (mask & 0x10)
            item->m_position = m_sharedValues.m_position;
        if (mask & 0x20)
            item->m_styleName = m_sharedValues.m_styleName;
        // Replaces one option bit and keeps the rest: options 6 with shared options 1 and mask bit
        // 0x40 become (6 & ~1) | 1, which is 7.
        for (UINT bit = 0; bit < 3; ++bit)
            if (mask & (0x40u << bit))
                item->m_options = (item->m_options & ~(1u << bit)) | (m_sharedValues.m_options & (1u << bit));
    }
}

BOOL CGizmoBoxItemsCommonDataDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL r = CMyDialog::OnCommand(wParam, lParam);
    // A click on any button may change which controls apply, so the states are worked out again
    // without asking which button it was.
    if (HIWORD(wParam) == BN_CLICKED && !m_filling)
        UpdateControls();
    return r;
}

void CGizmoBoxItemsCommonDataDlg::UpdateControls()
{
    auto enable = [this](int id, BOOL on) {
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
    };
    // The third state does not count as hidden, so the other fields stay open while the items
    // disagree on it.
    const BOOL hidden = IsDlgButtonChecked(IDC_GIZMO_HIDDEN) == BST_CHECKED;
    for (int id : {IDC_GIZMO_OPAQUE, IDC_GIZMO_FRAMED, IDC_GIZMO_POSN_CHECK, IDC_GIZMO_STYLE_CHECK})
        enable(id, !hidden);
    // The value controls need their own check box ticked as well, since an unticked value is not
    // written to the items.
    enable(IDC_GIZMO_POSN, !hidden && IsDlgButtonChecked(IDC_GIZMO_POSN_CHECK) == BST_CHECKED);
    const BOOL style = !hidden && IsDlgButtonChecked(IDC_GIZMO_STYLE_CHECK) == BST_CHECKED;
    enable(IDC_GIZMO_STYLE, style);
    enable(IDC_GIZMO_STYLE_BUTTON, style);
}

// ---- the page ----------------------------------------------------------------------------------

CGizmoBoxPage::CGizmoBoxPage(CGizmoBox* pBox, CReg* pReg, DWORD entry)
    : CMyPropertyPage(IDD_GIZMO_PAGE), m_pBox(pBox), m_pReg(pReg), m_entry(entry)
{}

BOOL CGizmoBoxPage::OnInitDialog()
{
    const BOOL r = CMyPropertyPage::OnInitDialog();
    // The buttons depend on the list's selection, so they are set after the base class has done
    // its initialisation.
    UpdateButtons();
    return r;
}

// The pointers are borrowed from m_listItems and last only until the item is deleted or the list
// is loaded again. Their order is that of m_listItems, which can differ from the line order after
// moves and insertions.
std::vector<CGizmoBoxItem*> CGizmoBoxPage::ListItemPointers() const
{
    std::vector<CGizmoBoxItem*> items;
    for (const auto& item : m_listItems)
        items.push_back(item.get());
    return items;
}

// The line numbers come out in ascending order; callers rely on this when they take the first or
// last entry or walk backwards. A missing list gives an empty result.
std::vector<int> CGizmoBoxPage::GetSelectedLines() const
{
    std::vector<int> lines;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetSel(i) > 0)
            lines.push_back(i);
    return lines;
}

// A position of -1 appends. The line stores a plain pointer, so m_listItems must keep the item
// alive for as long as the line exists.
void CGizmoBoxPage::InsertLine(int at, CGizmoBoxItem* item)
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    const int index = list->InsertString(at, item->Describe(m_pReg));
    list->SetItemDataPtr(index, item);
}

void CGizmoBoxPage::FitTabStops()
{
    // The lines are single texts: nothing to line up beyond the list's own stops.
}

void CGizmoBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    if (!list)
        return;
    if (!pDX->m_bSaveAndValidate) {
        const std::vector<int> selected = GetSelectedLines();
        list->ResetContent();
        // The lines go before the items they point to, so no line is left with a pointer to a
        // freed item.
        m_listItems.clear();
        for (int i = 0; i < m_pageData.GetCount(); ++i) {
            // The list works on copies, so edits reach m_pageData only when the page is saved.
            auto copy = std::make_unique<CGizmoBoxItem>(*m_pageData.GetItem(i));
            copy->ValidateFieldPath(m_pReg);
            m_listItems.push_back(std::move(copy));
            InsertLine(-1, m_listItems.back().get());
        }
        FitTabStops();
        if (!selected.empty() && selected[0] < list->GetCount())
            list->SetSel(selected[0], TRUE);
        else if (list->GetCount() > 0)
            list->SetSel(0, TRUE);
        return;
    }
    // The lines' order is the items' order.
    m_pageData.DeleteAllItems();
    // Each item is copied again, so m_pageData and the list never share an object and the list
    // stays usable after saving.
    for (int i = 0; i < list->GetCount(); ++i)
        m_pageData.AddItem(std::make_unique<CGizmoBoxItem>(*static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(i))));
}

BOOL CGizmoBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_GIZMO_PAGE_LIST:
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        else if (code == LBN_DBLCLK)
            EditSelectedItem();
        return TRUE;
    case IDC_GIZMO_PAGE_ADD:
        AddItem();
        return TRUE;
    case IDC_GIZMO_PAGE_EDIT:
        EditSelectedItem();
        return TRUE;
    case IDC_GIZMO_PAGE_DELETE:
        DeleteSelectedItems();
        return TRUE;
    case IDC_GIZMO_PAGE_UP:
        MoveSelected(-1);
        return TRUE;
    case IDC_GIZMO_PAGE_DOWN:
        MoveSelected(1);
        return TRUE;
    case IDC_GIZMO_PAGE_DUPLICATE:
        DuplicateSelected();
        return TRUE;
    case IDC_GIZMO_PAGE_ADVANCED: {
        CMenu menu;
        if (!menu.LoadMenu(IDR_GIZMO_PAGE_ADVANCED))
            return TRUE;
        // Entries whose id has no command in the table, such as separators, keep the state the
        // menu resource gives them.
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (std::unique_ptr<CCmdBase> pCmd =
                    NewCmdFromTables(GetGizmoBoxPageCmdTables(), this, menu.GetMenuItemID(i)))
                menu.EnableMenuItem(UINT(i), MF_BYPOSITION | (pCmd->IsEnabled() ? MF_ENABLED : MF_GRAYED));
        CRect button;
        GetDlgItem(IDC_GIZMO_PAGE_ADVANCED)->GetWindowRect(&button);
        // With TPM_RETURNCMD the menu returns the chosen id, or 0 when it is dismissed. The id is
        // then sent as WM_COMMAND and comes back to this method's default branch.
        const UINT chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, button.right, button.top, this);
        if (chosen)
            SendMessage(WM_COMMAND, chosen);
        return TRUE;
    }
    default:
        // ExecuteIfEnabled tests the command's own rule again, so it also holds for an id that did
        // not come through the menu.
        if (std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables(GetGizmoBoxPageCmdTables(), this, id)) {
            pCmd->ExecuteIfEnabled();
            return TRUE;
        }
        break;
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CGizmoBoxPage::UpdateButtons()
{
    const size_t selected = GetSelectedLines().size();
    auto enable = [this](int id, BOOL on) {
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
    };
    enable(IDC_GIZMO_PAGE_DUPLICATE, selected >= 1);
    // Editing takes exactly one line, while the other buttons work on the whole selection.
    enable(IDC_GIZMO_PAGE_EDIT, selected == 1);
    enable(IDC_GIZMO_PAGE_DELETE, selected >= 1);
    enable(IDC_GIZMO_PAGE_UP, selected >= 1);
    enable(IDC_GIZMO_PAGE_DOWN, selected >= 1);
}

void CGizmoBoxPage::AddItem()
{
    auto item = std::make_unique<CGizmoBoxItem>();
    // The new item belongs to this function until the user accepts it, so a cancel discards it
    // without touching the list.
    if (!CGizmoBoxItemDlg::EditItem(*item, m_pReg, ListItemPointers(), GetOwningDialogOrFrame(this)))
        return;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    const std::vector<int> selected = GetSelectedLines();
    // The item goes in before the first selected line, or at the end when nothing is selected.
    const int at = selected.empty() ? list->GetCount() : selected[0];
    InsertLine(at, item.get());
    m_listItems.push_back(std::move(item));
    // An index of -1 clears the whole selection, leaving the new line as the only one selected.
    list->SetSel(-1, FALSE);
    list->SetSel(at, TRUE);
    UpdateButtons();
}

void CGizmoBoxPage::EditSelectedItem()
{
    const std::vector<int> selected = GetSelectedLines();
    if (selected.size() != 1)
        return;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    auto* item = static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(selected[0]));
    // The dialog gets the other items without the edited one, so the item is not listed among its
    // own neighbours.
    std::vector<CGizmoBoxItem*> others;
    for (CGizmoBoxItem* p : ListItemPointers())
        if (p != item)
            others.push_back(p);
    if (!CGizmoBoxItemDlg::EditItem(*item, m_pReg, others, GetOwningDialogOrFrame(this)))
        return;
    // A list box cannot change the text of a line, so the line is removed and inserted again with
    // the new description. That loses its selection, which is set again below.
    list->DeleteString(selected[0]);
    InsertLine(selected[0], item);
    list->SetSel(selected[0], TRUE);
}

void CGizmoBoxPage::DeleteSelectedItems()
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    std::vector<int> selected = GetSelectedLines();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        auto* item = static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(*it));
        list->DeleteString(*it);
        // The line is already gone when its item is destroyed here, so the list never holds a
        // dangling pointer.
        m_listItems.erase(std::remove_if(m_listItems.begin(), m_listItems.end(),
                                         [item](const std::unique_ptr<CGizmoBoxItem>& p) { return p.get() == item; }),
                          m_listItems.end());
    }
    UpdateButtons();
}

void CGizmoBoxPage::MoveSelected(int step)
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    std::vector<int> selected = GetSelectedLines();
    if (selected.empty())
        return;
    // The selection moves as a whole or not at all: one selected line at the edge stops the others
    // too.
    if ((step < 0 && selected.front() == 0) || (step > 0 && selected.back() == list->GetCount() - 1))
        return;
    if (step > 0)
        std::reverse(selected.begin(), selected.end());
    for (int line : selected) {
        auto* item = static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(line));
        list->DeleteString(line);
        // Only the line moves; m_listItems keeps its order, since saving reads the items through
        // the lines.
        InsertLine(line + step, item);
        list->SetSel(line + step, TRUE);
    }
}

void CGizmoBoxPage::DuplicateSelected()
{
    const std::vector<int> selected = GetSelectedLines();
    if (selected.empty())
        return;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    // The Ids are made against the items the page holds, in their line order.
    CGizmoBoxData lines;
    for (int i = 0; i < list->GetCount(); ++i)
        lines.AddItem(std::make_unique<CGizmoBoxItem>(*static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(i))));
    int insertAt = selected.back() + 1;
    for (int line : selected) {
        auto copy = std::make_unique<CGizmoBoxItem>(*static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(line)));
        copy->m_id = MakeCopyItemId(copy->m_id, lines);
        // The copy joins the comparison set at once, so the Id of the next copy is made against
        // this one too.
        lines.AddItem(std::make_unique<CGizmoBoxItem>(*copy));
        InsertLine(insertAt++, copy.get());
        m_listItems.push_back(std::move(copy));
    }
    FitTabStops();
}

void CGizmoBoxPage::ScaleAll()
{
    CGetPercentageDlg dlg(IDD_GET_PERCENTAGE, GetOwningDialogOrFrame(this));
    dlg.SetCaption("Scale All Fields");
    dlg.SetPrompt("Enter the amount to scale all the fields by:");
    // Starting at 100 % and refusing 0 or less: a scale of 0 would collapse every field.
    dlg.m_value.SetFromDouble(100);
    dlg.SetExclusiveMinimum(CDecimal(CDecimal::PERCENT_PLACES));
    // UpdateData(TRUE) runs only after OK and brings the list's edits and order into m_pageData,
    // which would otherwise be scaled in an outdated state.
    if (dlg.DoModal() != IDOK || !UpdateData(TRUE))
        return;
    // The percentage becomes a factor, so 150 gives 1.5, and the same factor is used in both
    // directions.
    const double f = dlg.m_value.ToDouble() / 100;
    m_pageData.ScaleItems(f, f);
    // Loading again replaces the list's items by copies of the scaled ones, so item pointers taken
    // earlier are no longer valid.
    UpdateData(FALSE);
}

void CGizmoBoxPage::MoveAll()
{
    CXYMeasurementDlg dlg(IDD_XY_MEASUREMENT, GetOwningDialogOrFrame(this), Inches(-10), Inches(10));
    dlg.SetCaption("Move All Fields");
    dlg.m_strPrompt = "Enter the amount to move all the fields by:";
    if (dlg.DoModal() != IDOK || !UpdateData(TRUE))
        return;
    // Saves before and loads after like ScaleAll, because the move also works on m_pageData and
    // not on the list's items.
    m_pageData.MoveItems(dlg.m_x.ToDouble(), dlg.m_y.ToDouble());
    UpdateData(FALSE);
}

void CGizmoBoxPage::CommonProperties()
{
    const std::vector<int> selected = GetSelectedLines();
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    CGizmoBoxItemsCommonDataDlg dlg(GetOwningDialogOrFrame(this));
    dlg.m_pReg = m_pReg;
    // The dialog receives the page's own items and changes them itself on OK; they must not be
    // deleted while it is open.
    for (int line : selected)
        dlg.m_editedItems.push_back(static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(line)));
    if (dlg.DoModal() != IDOK)
        return;
    // The items have changed but the line texts have not, so each line is built again in its
    // place. One line goes out and one comes in, which keeps the other selected numbers right.
    for (int line : selected) {
        auto* item = static_cast<CGizmoBoxItem*>(list->GetItemDataPtr(line));
        list->DeleteString(line);
        InsertLine(line, item);
        list->SetSel(line, TRUE);
    }
}

void CGizmoBoxPage::SelectAll()
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIZMO_PAGE_LIST));
    list->SetSel(-1, TRUE);
    UpdateButtons();
}

void CGizmoBoxPage::TestPrintingWindow()
{
    // Saving first makes the test use what the list shows now; without a box, or when saving
    // fails, nothing happens.
    if (!m_pBox || !UpdateData(TRUE))
        return;
    // The printer's device context joins with the printer configurations; the window's
    // questions do not depend on it.
    ++m_pBox->m_testDepth;
    // The test data may be the very object the page edits, and then there is nothing to copy.
    if (&m_pBox->m_testData != &m_pageData)
        m_pBox->m_testData.CopyFrom(m_pageData);
    const BOOL shown = CollectPrintTimeData(std::vector<CBox*>{m_pBox}, nullptr, m_pReg, m_entry,
                                            GetOwningDialogOrFrame(this), m_pBox->m_data.m_name, TRUE, TRUE);
    // The count is lowered before any message is shown, so it is back at its earlier value when
    // the user answers.
    --m_pBox->m_testDepth;
    if (!shown)
        InfoMsg(nullptr, "There are no merge items that require a printing window");
}

// The page gets its own copy of the box's items, so abandoning it leaves them as they were.
std::unique_ptr<CGizmoBoxPage> MakeGizmoBoxPage(CGizmoBox& box, CReg* pReg, DWORD entry)
{
    auto page = std::make_unique<CGizmoBoxPage>(&box, pReg, entry);
    page->m_pageData.CopyFrom(box.m_itemData);
    return page;
}

// Compares before copying and returns FALSE when nothing differs, so the caller can tell whether
// the box changed. It reads m_pageData, so the page must have saved its list beforehand.
BOOL ApplyGizmoBoxPage(CGizmoBox& box, const CGizmoBoxPage& page)
{
    if (page.m_pageData.IsEqual(box.m_itemData))
        return FALSE;
    box.m_itemData.CopyFrom(page.m_pageData);
    return TRUE;
}
