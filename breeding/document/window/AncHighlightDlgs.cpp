/*
 * Runs the chain of dialogs that edits a database's custom ancestor highlights: the list, one
 * highlight, one of its items and one generation range of an item. EditAncUserHighlights clones
 * the highlights into a list object, hands it to the installed runner and writes it back to the
 * document on OK. The framework's list dialog deals in names and definition strings, so the edit
 * object returns a placeholder text and passes the real highlight through the list's
 * m_editHighlight. Each level edits a copy and hands it up on OK, so Cancel leaves the level above
 * unchanged.
 */
#include "breeding/document/window/AncHighlightDlgs.h"

#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"

#include "database/EntConfig.h"
#include "fields/window/FieldCombo.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include <algorithm>
#include <vector>

// ---- The list ---------------------------------------------------------------------------------

void CPvRectAncUserHighlightsList::SetHighlights(const CObArray& highlights)
{
    // Cloned, so editing the list leaves the caller's highlights alone. From here on, m_names and
    // m_highlights run in parallel: entry i of one belongs to entry i of the other, and each
    // method below has to keep it so.
    m_highlights.CloneFrom(highlights);
    m_names.RemoveAll();
    for (INT_PTR i = 0; i < m_highlights.GetSize(); ++i)
        m_names.Add(GetHighlight(static_cast<int>(i))->m_strName);
}

// Gives the list dialog its names. Every entry gets the same placeholder and kind, because the
// highlights themselves stay in this object.
void CPvRectAncUserHighlightsList::FillMaps(CNamedStringMap& definitions, CNamedIntMap& kinds) const
{
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i) {
        definitions.SetAt(m_names[i], PLACEHOLDER_DEFINITION);
        kinds.SetAt(m_names[i], EDIT_KIND);
    }
}

// Index of the first entry with exactly this name, or -1. The names are searched instead of
// m_strName, which can be out of date until ApplyNames runs.
int CPvRectAncUserHighlightsList::FindName(const CString& name) const
{
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i] == name)
            return static_cast<int>(i);
    return -1;
}

void CPvRectAncUserHighlightsList::DeleteByName(const CString& name)
{
    const int at = FindName(name);
    if (at < 0)
        return;
    // Both arrays lose the same index; removing from one alone would pair every later name with
    // the wrong highlight.
    m_names.RemoveAt(at);
    m_highlights.RemoveAndDeleteAt(at);
}

void CPvRectAncUserHighlightsList::AddByName(const CString& name)
{
    m_names.Add(name);
    // The new entry is a copy of the edit highlight, so that must hold the wanted content before
    // the call. The clone's own m_strName is brought into line by ApplyNames.
    m_highlights.Add(m_editHighlight.Clone());
}

// Puts the edit highlight into the named entry; LoadByName goes the other way. An unknown name is
// ignored in both.
void CPvRectAncUserHighlightsList::StoreByName(const CString& name)
{
    const int at = FindName(name);
    if (at >= 0)
        GetHighlight(at)->CopyFrom(m_editHighlight);
}

void CPvRectAncUserHighlightsList::Rename(const CString& oldName, const CString& newName)
{
    const int at = FindName(oldName);
    // Changes the name array alone; the highlight gets its new name in ApplyNames.
    if (at >= 0)
        m_names[at] = newName;
}

void CPvRectAncUserHighlightsList::LoadByName(const CString& name)
{
    const int at = FindName(name);
    if (at >= 0)
        m_editHighlight.CopyFrom(*GetHighlight(at));
}

// Writes the names back into the highlights. It has to run before the highlights leave this
// object, or renames would be lost.
void CPvRectAncUserHighlightsList::ApplyNames()
{
    for (INT_PTR i = 0; i < m_highlights.GetSize() && i < m_names.GetSize(); ++i)
        GetHighlight(static_cast<int>(i))->m_strName = m_names[i];
}

// The framework creates its edit objects by class name.
IMPLEMENT_DYNCREATE(CPvRectAncUserHighlightsDlgEditObj, CObject)

CConfigObject* CPvRectAncUserHighlightsDlgEditObj::Clone() const
{
    auto* pCopy = new CPvRectAncUserHighlightsDlgEditObj;
    pCopy->m_nKind = m_nKind;
    // The owner is shared by pointer, so original and copy exchange highlights through the same
    // list object.
    pCopy->m_pOwner = m_pOwner;
    pCopy->m_highlight.CopyFrom(m_highlight);
    return pCopy;
}

BOOL CPvRectAncUserHighlightsDlgEditObj::IsEqual(const CCloneableObject& other) const
{
    // An object of another class gives a null pointer here and so counts as different.
    const auto* pOther = dynamic_cast<const CPvRectAncUserHighlightsDlgEditObj*>(&other);
    return pOther && pOther->m_nKind == m_nKind && pOther->m_pOwner == m_pOwner &&
           m_highlight.IsEqual(pOther->m_highlight);
}

// The returned text is the same for every highlight; the content travels by the side effect of
// copying it into the owner's m_editHighlight. Whoever stores the text must also take that
// highlight, for example with StoreByName or AddByName, before another one is saved over it.
CString CPvRectAncUserHighlightsDlgEditObj::SaveToString() const
{
    if (m_pOwner)
        m_pOwner->m_editHighlight.CopyFrom(m_highlight);
    return CPvRectAncUserHighlightsList::PLACEHOLDER_DEFINITION;
}

// The counterpart of SaveToString: the text is ignored and the highlight comes from the owner's
// m_editHighlight, which must be set beforehand, as LoadByName does. Without an owner the object
// stays reset.
BOOL CPvRectAncUserHighlightsDlgEditObj::LoadFromString(const CString&)
{
    Reset();
    if (m_pOwner)
        m_highlight.CopyFrom(m_pOwner->m_editHighlight);
    return TRUE;
}

BOOL CPvRectAncUserHighlightsDlgEditObj::EditProperties(CWnd* pParent, const CString&, BOOL, void*, LPARAM)
{
    CPvRectAncUserHighlightDlg dlg(m_pOwner ? m_pOwner->m_pReg : nullptr, pParent);
    // The dialog gets its own copy, so m_highlight changes on OK only.
    dlg.m_highlight.CopyFrom(m_highlight);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    m_highlight.CopyFrom(dlg.m_highlight);
    return TRUE;
}

namespace {
constexpr UINT HELP_ANC_HIGHLIGHTS = 1030;
// The number the command hands to the list dialog.
constexpr LPARAM ANC_HIGHLIGHTS_LIST_USER = 20;

// Opens the list dialog for EditAncUserHighlights; null until SetAncHighlightListRunner is called.
AncHighlightListRunner g_listRunner = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CPvRectAncUserHighlightsDlg, CConfigObjectsDlg)

CPvRectAncUserHighlightsDlg::CPvRectAncUserHighlightsDlg(CPvRectAncUserHighlightsList& list, CWnd* pParent,
                                                         LPARAM lUser)
    : CConfigObjectsDlg(nullptr, IDD_ANC_HIGHLIGHTS, pParent, lUser), m_highlights(list)
{
    m_nHelpId = HELP_ANC_HIGHLIGHTS;
    // The class the edit object is made from. OnEditObjectCreated casts to it without a check, so
    // the two must name the same class.
    m_pObjectClass = RUNTIME_CLASS(CPvRectAncUserHighlightsDlgEditObj);
    m_strKindName = "Custom Ancestor Highlight";
    m_strPluralName = "Custom Ancestor Highlights";
    m_strButtonNoun = "Highlight";
    m_bPlainList = TRUE;
}

void CPvRectAncUserHighlightsDlg::OnEditObjectCreated()
{
    // Ties the new edit object to the list. Without the owner, SaveToString and LoadFromString
    // would have nowhere to exchange the highlight.
    auto* pObj = static_cast<CPvRectAncUserHighlightsDlgEditObj*>(m_pEditObject.get());
    pObj->m_pOwner = &m_highlights;
    pObj->m_nKind = CPvRectAncUserHighlightsList::EDIT_KIND;
}

void CPvRectAncUserHighlightsDlg::OnNameDuplicated(const CString&, const CString& newName)
{
    // The duplicate is the edit highlight as its dialog left it.
    m_highlights.AddByName(newName);
}

INT_PTR RunAncHighlightList(CPvRectAncUserHighlightsList& list, CWnd* pParent)
{
    CPvRectAncUserHighlightsDlg dlg(list, pParent, ANC_HIGHLIGHTS_LIST_USER);
    // The working maps must be filled before DoModal, since the dialog shows its entries from
    // them.
    list.FillMaps(dlg.m_workingDefinitions, dlg.m_workingIds);
    return dlg.DoModal();
}

// Returns the runner that was set before, so a caller can put it back afterwards.
AncHighlightListRunner SetAncHighlightListRunner(AncHighlightListRunner runner)
{
    const AncHighlightListRunner before = g_listRunner;
    g_listRunner = runner;
    return before;
}

void EditAncUserHighlights(CPvDoc& doc)
{
    // The database's list windows install the runner at start (the start checks it).
    if (!g_listRunner)
        return;
    CPvRectAncUserHighlightsList list;
    list.m_pReg = doc.GetReg(breg_animals);
    // Borrows the document's pointers: a CObArray does not delete its elements, and SetHighlights
    // clones them. On Cancel the clones go away with the list and the document is untouched.
    CObArray highlights;
    for (int i = 0; i < doc.GetHighlightCount(); ++i)
        highlights.Add(doc.GetHighlight(i));
    list.SetHighlights(highlights);
    if (g_listRunner(list, AfxGetMainWnd()) != IDOK)
        return;
    // The names go into the highlights first, because the document is given the highlights without
    // the name array.
    list.ApplyNames();
    doc.SetHighlights(list.m_highlights);
    doc.SetModifiedFlag(TRUE);
    doc.UpdateAllViews(0);
}

// ---- The highlight ---------------------------------------------------------------------------

namespace {
// A message private to the highlight dialog, which PostPreviewUpdate posts to delay the refresh of
// the preview.
constexpr UINT WM_ANCHL_PREVIEW = WM_USER + 34;

// The position in this array is the method number, so the order must follow the highlight's method
// values.
const int kMethodIds[] = {IDC_ANCHL_METHOD_FIELD, IDC_ANCHL_METHOD_OUTPUT, IDC_ANCHL_METHOD_ITEMS};
}  // namespace

IMPLEMENT_DYNAMIC(CPvRectAncUserHighlightDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CPvRectAncUserHighlightDlg, CMyDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ANCHL_METHOD_FIELD, IDC_ANCHL_METHOD_ITEMS,
                     &CPvRectAncUserHighlightDlg::OnMethodClicked)
    ON_BN_CLICKED(IDC_ANCHL_ADD, &CPvRectAncUserHighlightDlg::OnAdd)
    ON_BN_CLICKED(IDC_ANCHL_DUPLICATE, &CPvRectAncUserHighlightDlg::OnDuplicate)
    ON_LBN_SELCHANGE(IDC_ANCHL_ITEMS, &CPvRectAncUserHighlightDlg::OnItemsSelChange)
    ON_MESSAGE(WM_ANCHL_PREVIEW, &CPvRectAncUserHighlightDlg::OnPreviewUpdate)
END_MESSAGE_MAP()

CPvRectAncUserHighlightDlg::CPvRectAncUserHighlightDlg(CReg* pReg, CWnd* pParent)
    : CMyDialog(IDD_ANC_HIGHLIGHT, pParent), m_pReg(pReg)
{}

CFieldArray CPvRectAncUserHighlightDlg::GetOfferedFields() const
{
    // The animals' searchable fields; the highlight's field always among them.
    CFieldArray fields;
    // Without a register or its configuration, the highlight's own field is the one choice left.
    if (m_pReg && m_pReg->GetConfig())
        fields.Copy(m_pReg->GetConfig()->m_visibleSearchable);
    if (!fields.Contains(m_highlight.m_field))
        fields.Add(m_highlight.m_field);
    return fields;
}

// Loading fills the list with clones of the highlight's items, and saving clones them back. The
// list entries and m_highlight therefore never share an item, and each side can delete its own.
void CPvRectAncUserHighlightDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANCHL_ITEMS, m_items);
    DDX_MyControl(pDX, IDC_ANCHL_UP, m_up);
    DDX_MyControl(pDX, IDC_ANCHL_DOWN, m_down);
    DDX_MyControl(pDX, IDC_ANCHL_EDIT, m_edit);
    DDX_MyControl(pDX, IDC_ANCHL_DELETE, m_delete);

    DDX_Radio(pDX, IDC_ANCHL_METHOD_FIELD, m_highlight.m_nMethod);
    DDX_FieldCombo(pDX, IDC_ANCHL_FIELD, m_highlight.m_field, GetOfferedFields(), m_pReg);
    DDX_Text(pDX, IDC_ANCHL_OUTPUT_TEXT, m_highlight.m_strOutputText);
    // The text is required only for the method that uses it. DDX_Radio has to come before this, so
    // that on saving m_nMethod is the method just chosen.
    DDV_TextLength(pDX, IDC_ANCHL_OUTPUT_TEXT, m_highlight.m_strOutputText,
                   m_highlight.m_nMethod == CPvRectAncUserHighlight::methodOutputInCommon ? 1 : 0,
                   CPvRectAncUserHighlight::MAX_OUTPUT_TEXT);

    if (pDX->m_bSaveAndValidate) {
        // The list's order is the items' order (Up and Down reorder them).
        m_highlight.m_items.RemoveAndDeleteAll();
        for (int i = 0; i < m_items.GetCount(); ++i)
            m_highlight.AddItem(static_cast<CPvRectAncUserHighlightItem*>(
                reinterpret_cast<CPvRectAncUserHighlightItem*>(m_items.GetItemData(i))->Clone()));
        return;
    }
    // The first selected row is remembered before the list is emptied, so that a refill can select
    // it again.
    CArray<int, int> selected;
    m_items.GetSelectedItems(selected);
    const int keep = selected.GetSize() > 0 ? selected[0] : -1;
    // The entries hold plain pointers to the items in m_ownedItems, so they are removed before the
    // items are deleted.
    m_items.ResetContent();
    m_ownedItems.RemoveAndDeleteAll();
    for (int i = 0; i < m_highlight.GetItemCount(); ++i)
        InsertItemEntry(-1, static_cast<CPvRectAncUserHighlightItem*>(m_highlight.GetItem(i)->Clone()));
    if (keep >= 0 && keep < m_items.GetCount())
        SelectOnly(keep);
    else if (m_items.GetCount() > 0)
        SelectOnly(0);
}

BOOL CPvRectAncUserHighlightDlg::OnInitDialog()
{
    m_preview.CreateOverControl(this, IDC_ANCHL_APPEARANCE, "Appearance");
    CMyDialog::OnInitDialog();
    // The flag makes OnMethod do nothing while the base class sets the controls up. It is cleared
    // before OnMethod is called below, which then sets the enabled state once for all controls.
    m_bInitialising = FALSE;
    const UINT selected = DEPRULE_ONE_SELECTED | DEPRULE_MANY_SELECTED;
    // Bound after the base class call, whose data exchange attaches m_items and the buttons to
    // their windows. Up and Down have an extra rule about the first or last row, as an item there
    // cannot move further.
    m_up.SetListBoxHandler(&m_items, &m_upHandler, selected | DEPRULE_NOT_FIRST, 2);
    m_down.SetListBoxHandler(&m_items, &m_downHandler, selected | DEPRULE_NOT_LAST, 2);
    m_edit.SetListBoxHandler(&m_items, &m_editHandler, selected, 1);
    m_delete.SetListBoxHandler(&m_items, &m_deleteHandler, selected, 1);
    // A double click runs the same handler as the Edit button.
    m_items.m_pDblClkHandler = &m_editHandler;
    OnMethod();
    return TRUE;
}

void CPvRectAncUserHighlightDlg::OnMethodClicked(UINT)
{
    OnMethod();
}

// Translates the checked button's ID into its position in kMethodIds: the second button gives 1.
// If none is checked, the field method is assumed.
int CPvRectAncUserHighlightDlg::GetCheckedMethod() const
{
    const int checked = GetCheckedRadioButton(IDC_ANCHL_METHOD_FIELD, IDC_ANCHL_METHOD_ITEMS);
    for (int m = 0; m < 3; ++m)
        if (kMethodIds[m] == checked)
            return m;
    return CPvRectAncUserHighlight::methodFieldInCommon;
}

void CPvRectAncUserHighlightDlg::OnMethod()
{
    if (m_bInitialising)
        return;
    const int m = GetCheckedMethod();
    auto enable = [this](int nID, BOOL bEnable) {
        if (CWnd* w = GetDlgItem(nID))
            w->EnableWindow(bEnable);
    };
    // Each method has one control of its own, and the other two are disabled. They keep their
    // contents, so switching back and forth loses nothing.
    enable(IDC_ANCHL_FIELD, m == CPvRectAncUserHighlight::methodFieldInCommon);
    enable(IDC_ANCHL_OUTPUT_TEXT, m == CPvRectAncUserHighlight::methodOutputInCommon);
    enable(IDC_ANCHL_ITEMS, m == CPvRectAncUserHighlight::methodConditions);
    UpdateButtons();
    PostPreviewUpdate();
}

void CPvRectAncUserHighlightDlg::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    const BOOL bItems = GetCheckedMethod() == CPvRectAncUserHighlight::methodConditions;
    // The list's rules decide the buttons bound to it while its method is chosen.
    m_items.Update();
    if (!bItems || m_items.GetCount() == 0)
        for (CMyButton* b : {&m_up, &m_down, &m_edit, &m_delete})
            b->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(IDC_ANCHL_ADD))
        w->EnableWindow(bItems);
    if (CWnd* w = GetDlgItem(IDC_ANCHL_DUPLICATE))
        w->EnableWindow(bItems && m_items.GetSelCount() > 0);
}

// Several requests end in one refresh: while a message is waiting, further calls return at once.
// Posting also delays the refresh until the current handler has finished with the list.
void CPvRectAncUserHighlightDlg::PostPreviewUpdate()
{
    if (m_bPreviewPosted || !GetSafeHwnd())
        return;
    m_bPreviewPosted = TRUE;
    PostMessage(WM_ANCHL_PREVIEW);
}

LRESULT CPvRectAncUserHighlightDlg::OnPreviewUpdate(WPARAM, LPARAM)
{
    // Cleared before the work, so a change from here on can post a new refresh.
    m_bPreviewPosted = FALSE;
    CArray<int, int> selected;
    m_items.GetSelectedItems(selected);
    if (GetCheckedMethod() != CPvRectAncUserHighlight::methodConditions || selected.GetSize() == 0) {
        m_preview.Hide();
        return 0;
    }
    const auto* pItem = reinterpret_cast<const CPvRectAncUserHighlightItem*>(m_items.GetItemData(selected[0]));
    // The preview shows the first selected item: its own fill, then one for each range, so an item
    // with two ranges gives three fills.
    std::vector<CBackgroundHighlight> fills{pItem->m_fill};
    for (int r = 0; r < pItem->GetRangeCount(); ++r)
        fills.push_back(pItem->GetRange(r)->m_fill);
    m_preview.SetHighlights(fills.data(), static_cast<int>(fills.size()));
    return 0;
}

void CPvRectAncUserHighlightDlg::OnItemsSelChange()
{
    UpdateButtons();
    PostPreviewUpdate();
}

// Takes ownership of the item: m_ownedItems deletes it, while the list entry carries just its
// address. Owned items are in order of insertion, not in list order, so they have to be found by
// address. A negative index appends the entry.
int CPvRectAncUserHighlightDlg::InsertItemEntry(int nIndex, CPvRectAncUserHighlightItem* pItem)
{
    m_ownedItems.Add(pItem);
    const CString text = pItem->GetDescription(m_pReg);
    const DWORD_PTR data = reinterpret_cast<DWORD_PTR>(pItem);
    return nIndex < 0 ? m_items.AddItemWithData(text, -1, data) : m_items.InsertItemWithData(nIndex, text, -1, data);
}

void CPvRectAncUserHighlightDlg::SelectOnly(int nIndex)
{
    // Index -1 clears the selection of all rows, which a list with multiple selection needs before
    // one row is selected alone.
    m_items.SetSel(-1, FALSE);
    m_items.SetSel(nIndex, TRUE);
    m_items.SetCaretIndex(nIndex);
}

void CPvRectAncUserHighlightDlg::OnAdd()
{
    if (GetCheckedMethod() != CPvRectAncUserHighlight::methodConditions)
        return;
    CPvRectAncUserHighlightItemDlg dlg(m_pReg, this);
    if (dlg.DoModal() != IDOK)
        return;
    CArray<int, int> selected;
    m_items.GetSelectedItems(selected);
    // The new item goes in front of the first selected one, or to the end without a selection. It
    // is a clone, because dlg.m_item goes away with the dialog.
    const int at = InsertItemEntry(selected.GetSize() > 0 ? selected[0] : -1,
                                   static_cast<CPvRectAncUserHighlightItem*>(dlg.m_item.Clone()));
    SelectOnly(at);
    UpdateButtons();
    PostPreviewUpdate();
}

void CPvRectAncUserHighlightDlg::OnDuplicate()
{
    CArray<int, int> selected;
    m_items.GetSelectedItems(selected);
    if (GetCheckedMethod() != CPvRectAncUserHighlight::methodConditions || selected.GetSize() == 0)
        return;
    // The copies go below the last selected row, so the selected rows keep their indexes while
    // entries are inserted. With rows 1 and 3 selected, the copies land at 4 and 5.
    int at = selected[selected.GetSize() - 1] + 1;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const auto* pItem = reinterpret_cast<const CPvRectAncUserHighlightItem*>(m_items.GetItemData(selected[i]));
        InsertItemEntry(at++, static_cast<CPvRectAncUserHighlightItem*>(pItem->Clone()));
    }
    UpdateButtons();
    PostPreviewUpdate();
}

UINT CPvRectAncUserHighlightDlg::CEditHandler::HandleItem(int nIndex, const CString&, int, DWORD_PTR data)
{
    auto* pItem = reinterpret_cast<CPvRectAncUserHighlightItem*>(data);
    CPvRectAncUserHighlightItemDlg dlg(m_dlg.m_pReg, &m_dlg);
    dlg.m_item.CopyFrom(*pItem);
    if (dlg.DoModal() != IDOK)
        return LISTACTION_NONE;
    // The item is changed in place, so its address, and with it the entry in m_ownedItems, stays
    // valid.
    pItem->CopyFrom(dlg.m_item);
    // A list box cannot change the text of an entry, so the entry is removed and inserted again at
    // the same index with the same item. The list is then up to date, and LISTACTION_NONE asks for
    // nothing more.
    m_dlg.m_items.DeleteString(nIndex);
    m_dlg.m_items.InsertItemWithData(nIndex, pItem->GetDescription(m_dlg.m_pReg), -1, data);
    m_dlg.SelectOnly(nIndex);
    m_dlg.UpdateButtons();
    m_dlg.PostPreviewUpdate();
    return LISTACTION_NONE;
}

// Deletes the item here and leaves the removal of its entry to the list, through
// LISTACTION_DELETE. Until that is done the entry holds the address of a deleted item, so nothing
// may read its data; the preview refresh is posted, not called, for this reason.
UINT CPvRectAncUserHighlightDlg::CDeleteHandler::HandleItem(int, const CString&, int, DWORD_PTR data)
{
    for (INT_PTR i = 0; i < m_dlg.m_ownedItems.GetSize(); ++i)
        if (reinterpret_cast<DWORD_PTR>(m_dlg.m_ownedItems.GetAt(i)) == data) {
            m_dlg.m_ownedItems.RemoveAndDeleteAt(i);
            break;
        }
    m_dlg.PostPreviewUpdate();
    return LISTACTION_DELETE;
}

// ---- An item ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPvRectAncUserHighlightItemDlg, CBackgroundHighlightDlg)

BEGIN_MESSAGE_MAP(CPvRectAncUserHighlightItemDlg, CBackgroundHighlightDlg)
    ON_LBN_SELCHANGE(IDC_ANCHL_ITEM_RANGES, &CPvRectAncUserHighlightItemDlg::OnRangeSelChange)
    ON_LBN_DBLCLK(IDC_ANCHL_ITEM_RANGES, &CPvRectAncUserHighlightItemDlg::OnEditRange)
    ON_BN_CLICKED(IDC_ANCHL_ITEM_NEW, &CPvRectAncUserHighlightItemDlg::OnNewRange)
    ON_BN_CLICKED(IDC_ANCHL_ITEM_EDIT, &CPvRectAncUserHighlightItemDlg::OnEditRange)
    ON_BN_CLICKED(IDC_ANCHL_ITEM_DELETE, &CPvRectAncUserHighlightItemDlg::OnDeleteRange)
END_MESSAGE_MAP()

CPvRectAncUserHighlightItemDlg::CPvRectAncUserHighlightItemDlg(CReg* pReg, CWnd* pParent)
    : CBackgroundHighlightDlg(IDD_ANC_HIGHLIGHT_ITEM, pParent), m_pReg(pReg)
{
    // An item without conditions highlights nothing; it may be kept while being set up.
    m_conditionCtrls.m_bRefuseEmpty = FALSE;
}

// The fill that the controls currently show. Slot -1 stands for the ancestor itself and slot r for
// range r; any slot outside the ranges also gives the item's own fill.
CBackgroundHighlight& CPvRectAncUserHighlightItemDlg::SlotFill()
{
    if (m_nSlot >= 0 && m_nSlot < m_item.GetRangeCount())
        return m_item.GetRange(m_nSlot)->m_fill;
    return m_item.m_fill;
}

void CPvRectAncUserHighlightItemDlg::RebuildRangeList()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ANCHL_ITEM_RANGES));
    if (!pList)
        return;
    // A count rather than a flag, because OnInitDialog has it at 1 already when the data exchange
    // comes here. OnRangeSelChange ignores selection changes while it is not zero.
    ++m_nBusy;
    pList->ResetContent();
    pList->AddString("In the ancestor itself");
    for (int r = 0; r < m_item.GetRangeCount(); ++r)
        pList->AddString(m_item.GetRange(r)->GetLongDescription());
    // Row 0 is the ancestor itself, so range r is in row r + 1. The minimum keeps the row inside
    // the list: with two ranges, slot 5 selects row 2.
    const int row = std::min(m_item.GetRangeCount(), m_nSlot + 1);
    pList->SetCurSel(row);
    --m_nBusy;
    // Row 0 is not a range and can be neither edited nor deleted.
    for (int nID : {IDC_ANCHL_ITEM_EDIT, IDC_ANCHL_ITEM_DELETE})
        if (CWnd* w = GetDlgItem(nID))
            w->EnableWindow(row > 0);
}

// The base dialog knows one fill, m_highlight, so the shown slot is copied into it before loading
// and out of it after saving. The other slots were stored when the user left them.
void CPvRectAncUserHighlightItemDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate) {
        RebuildRangeList();
        m_highlight = SlotFill();
    }
    CBackgroundHighlightDlg::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        SlotFill() = m_highlight;
    m_conditionCtrls.DoDataExchange(pDX);
}

BOOL CPvRectAncUserHighlightItemDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The condition controls see the command first; the base dialog gets it if they did not handle
    // it.
    return m_conditionCtrls.OnCommand(wParam, lParam) || CBackgroundHighlightDlg::OnCommand(wParam, lParam);
}

BOOL CPvRectAncUserHighlightItemDlg::OnInitDialog()
{
    // Bound before the base class call, because the data exchange made during it already uses the
    // condition controls.
    m_conditionCtrls.Bind(this, m_pReg, &m_item.m_conditions);
    m_nBusy = 1;
    const BOOL r = CBackgroundHighlightDlg::OnInitDialog();
    m_nBusy = 0;
    return r;
}

// Writes the controls into the slot they belong to. It must run before m_nSlot changes or the
// ranges move, or the fill would end up in another slot.
void CPvRectAncUserHighlightItemDlg::StoreShownFill()
{
    SlotFill() = ReadControls();
}

void CPvRectAncUserHighlightItemDlg::OnRangeSelChange()
{
    if (m_nBusy)
        return;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ANCHL_ITEM_RANGES));
    const int row = pList ? pList->GetCurSel() : -1;
    if (row < 0)
        return;
    // Store, switch, load, in this order: the controls still show the old slot here. A change to
    // row 2 stores the old fill, sets slot 1 and shows the fill of the second range.
    StoreShownFill();
    m_nSlot = row - 1;
    LoadControls(SlotFill());
    for (int nID : {IDC_ANCHL_ITEM_EDIT, IDC_ANCHL_ITEM_DELETE})
        if (CWnd* w = GetDlgItem(nID))
            w->EnableWindow(row > 0);
}

// Index of the first range that clashes with the given one, or -1. When editing, nSkip is the
// index of the range itself, so it is not compared with its old state; a new range passes -1 to be
// compared with all.
int CPvRectAncUserHighlightItemDlg::FindClash(const CPvRectAncUserHighlightItemAncestryRange& range, int nSkip) const
{
    for (int r = 0; r < m_item.GetRangeCount(); ++r)
        if (r != nSkip && range.ClashesWith(*m_item.GetRange(r)))
            return r;
    return -1;
}

// Sorting can move the range, so it is found again by its generations. The controls are loaded
// without being stored first, as the callers did that before opening their dialog.
void CPvRectAncUserHighlightItemDlg::SortAndSelect(int nMinGen, int nMaxGen)
{
    m_item.SortRanges();
    for (int r = 0; r < m_item.GetRangeCount(); ++r)
        if (m_item.GetRange(r)->m_nMinGen == nMinGen && m_item.GetRange(r)->m_nMaxGen == nMaxGen)
            m_nSlot = r;
    RebuildRangeList();
    LoadControls(SlotFill());
}

void CPvRectAncUserHighlightItemDlg::OnNewRange()
{
    StoreShownFill();
    CPvRectAncUserHighlightItemAncestryRangeDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const int clash = FindClash(dlg.m_range, -1);
    if (clash >= 0) {
        WarningMsg(nullptr, 0, "This clashes with an existing entry (%s).",
                   m_item.GetRange(clash)->GetShortDescription());
        return;
    }
    // A clone is added, because the dialog and its m_range end with this method.
    m_item.AddRange(static_cast<CPvRectAncUserHighlightItemAncestryRange*>(dlg.m_range.Clone()));
    SortAndSelect(dlg.m_range.m_nMinGen, dlg.m_range.m_nMaxGen);
}

void CPvRectAncUserHighlightItemDlg::OnEditRange()
{
    // Stored before the range is copied into the dialog, so the copy that comes back on OK does
    // not bring an outdated fill with it.
    StoreShownFill();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ANCHL_ITEM_RANGES));
    const int row = pList ? pList->GetCurSel() : -1;
    // Also reached by a double click, which the disabled Edit button does not stop, so row 0 has
    // to be refused here.
    if (row <= 0 || row > m_item.GetRangeCount())
        return;
    CPvRectAncUserHighlightItemAncestryRange* pRange = m_item.GetRange(row - 1);
    CPvRectAncUserHighlightItemAncestryRangeDlg dlg(this);
    dlg.m_range.CopyFrom(*pRange);
    if (dlg.DoModal() != IDOK)
        return;
    const int clash = FindClash(dlg.m_range, row - 1);
    if (clash >= 0) {
        WarningMsg(nullptr, 0, "This clashes with an existing entry (%s).",
                   m_item.GetRange(clash)->GetShortDescription());
        return;
    }
    // Copied back only after the clash check, so a refused edit leaves the range as it was.
    pRange->CopyFrom(dlg.m_range);
    SortAndSelect(dlg.m_range.m_nMinGen, dlg.m_range.m_nMaxGen);
}

// The shown fill is not stored first, since it belongs to the range that is being removed.
void CPvRectAncUserHighlightItemDlg::OnDeleteRange()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ANCHL_ITEM_RANGES));
    const int row = pList ? pList->GetCurSel() : -1;
    if (row <= 0 || row > m_item.GetRangeCount())
        return;
    m_item.RemoveRange(row - 1);
    m_nSlot = std::min(row, m_item.GetRangeCount() - 1);
    if (m_item.GetRangeCount() == 0)
        m_nSlot = -1;
    RebuildRangeList();
    LoadControls(SlotFill());
}

// ---- A range ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPvRectAncUserHighlightItemAncestryRangeDlg, CMyDialog)

CPvRectAncUserHighlightItemAncestryRangeDlg::CPvRectAncUserHighlightItemAncestryRangeDlg(CWnd* pParent)
    : CMyDialog(IDD_ANC_HIGHLIGHT_RANGE, pParent)
{}

// Both generations must be given, from 1 to 16. Equal values are allowed: 3 and 3 is a range of
// one generation.
void CPvRectAncUserHighlightItemAncestryRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_IntRange(pDX, IDC_ANCHL_RANGE_MIN, m_range.m_nMinGen, 1, 16, DDXINT_REQUIRED);
    DDX_IntRange(pDX, IDC_ANCHL_RANGE_MAX, m_range.m_nMaxGen, 1, 16, DDXINT_REQUIRED);
    if (pDX->m_bSaveAndValidate && m_range.m_nMaxGen < m_range.m_nMinGen) {
        WarningMsg(nullptr, 0, "%s",
                   "The maximum generation behind may not be less than the minimum generation behind.");
        // Names the edit that gets the focus. Fail throws an exception that ends the exchange and
        // keeps the dialog open, so this has to come before it.
        pDX->PrepareEditCtrl(IDC_ANCHL_RANGE_MAX);
        pDX->Fail();
    }
}
