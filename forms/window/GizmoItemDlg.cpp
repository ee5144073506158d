/*
 * Runs the dialog that edits one merge-field item on a working copy, which replaces the item only
 * after OK. The chosen source decides which renditions are offered, and source and rendition
 * together decide which page each of the two embedded sheets shows. A change therefore flows one
 * way: source, then the rendition list, then the pages, then the enabled state of the controls.
 * DoDataExchange creates the pages on the first fill, so the methods that touch them do nothing
 * until m_bSheetsMade is set. Busy counters keep OnCommand from reacting while the lists are being
 * filled.
 */
#include "forms/window/GizmoItemDlg.h"

#include "platform/window/Controls.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"
#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "typeset/window/TextAreaDlg.h"

#include <algorithm>

namespace {

// The longest Id accepted, in characters; it is passed as a text length, not compared with a
// number.
constexpr int MAX_ID = 32767;

// One line of the source list before it goes into the combo box. The value packs field code and
// source kind as MakeSourceValue does, so the selection can be read back without looking at the
// text.
struct CSourceEntry {
    CString text;
    DWORD value;
    int picture;
};

// The picture of each source kind in the "Source:" list.
int SourcePicture(int sourceKind)
{
    switch (sourceKind) {
    case GIZMOSRC_ASK_FLAG:
        return PIC_ASK_FLAG;
    case GIZMOSRC_ASK_TEXT:
        return PIC_ASK_TEXT;
    case GIZMOSRC_ASK_DATE:
        return PIC_ASK_DATE;
    case GIZMOSRC_ASK_CURRENCY:
        return PIC_ASK_CURRENCY;
    case GIZMOSRC_ASK_COUNT:
        return PIC_ASK_COUNT;
    case GIZMOSRC_CUSTOM_TEXT:
        return PIC_CUSTOM_TEXT;
    case GIZMOSRC_CUSTOM_FLAG:
        return PIC_CUSTOM_FLAG;
    case GIZMOSRC_FIELD_FLAG:
        return PIC_FIELD_FLAG;
    case GIZMOSRC_FIELD_TEXT_MULTI:
        return PIC_FIELD_MULTILINE;
    case GIZMOSRC_FIELD_DATE:
        return PIC_FIELD_DATE;
    case GIZMOSRC_FIELD_CURRENCY:
        return PIC_FIELD_CURRENCY;
    case GIZMOSRC_FIELD_COUNT:
        return PIC_FIELD_COUNT;
    default:
        // Plain text fields come here, as does any kind without a case of its own.
        return PIC_FIELD_TEXT;
    }
}

// An entry of the list: its text, value and the picture of its source kind.
CSourceEntry SourceEntry(const CString& text, UINT fieldCode, int sourceKind)
{
    return CSourceEntry{text, CGizmoBoxItemDlg::MakeSourceValue(fieldCode, sourceKind), SourcePicture(sourceKind)};
}

// Ignores case, and the stable sort leaves entries with equal text in the order they were added.
void SortEntries(std::vector<CSourceEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CSourceEntry& a, const CSourceEntry& b) { return a.text.CompareNoCase(b.text) < 0; });
}

bool IsMultiLineTextField(const CEntConfig& config, EField field)
{
    return (config.GetFieldFlags(field) & 0x10000) != 0;
}

// A field with 0x800 set is left out unless 0x10000 is set too: flags of 0 or 0x10800 are offered,
// 0x800 alone is not.
bool IsOfferedTextField(const CEntConfig& config, EField field)
{
    return (config.GetFieldFlags(field) & 0x800) == 0 || IsMultiLineTextField(config, field);
}

// The entries of one list of fields, reached directly (link 0) or through a link field.
void AddFieldEntries(std::vector<CSourceEntry>& entries, CReg* pFormReg, CReg* pFieldReg, const CFieldArray& fields,
                     int sourceKind, UINT link)
{
    // A register without a configuration adds nothing, so callers need not check first.
    if (!pFieldReg || !pFieldReg->GetConfig())
        return;
    // The flags, hidden list and link list are those of the register that holds the fields.
    // Through a link that is the target register, while the path text is still built from the
    // form's register.
    const CEntConfig& config = *pFieldReg->GetConfig();
    for (int i = 0; i < int(fields.GetSize()); ++i) {
        const EField field = fields[i];
        if (config.m_hidden.Find(field) >= 0)
            continue;
        // A copy for each field, so that turning one field into multi-line text does not carry
        // over to the next.
        int kind = sourceKind;
        // Link fields are listed as text too, but they skip the flag checks and keep the plain
        // text kind.
        if (kind == GIZMOSRC_FIELD_TEXT && config.m_linkFields.Find(field) < 0) {
            if (!IsOfferedTextField(config, field))
                continue;
            if (IsMultiLineTextField(config, field))
                kind = GIZMOSRC_FIELD_TEXT_MULTI;
        }
        entries.push_back(SourceEntry(CGizmoBoxItem::GetFieldPathText(pFormReg, UINT(field), link),
                                      MakeItemFieldCode(UINT(field), link), kind));
    }
}

}  // namespace

// The order is fixed: the labels pair with the entries of GIZMO_POSITION_PICTURES and with the
// position values 0 to 8 in DoDataExchange. Only the first label depends on the spelling
// preference.
CString GizmoPositionLabels()
{
    return Prefs().m_nAmericanEnglish ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
                                      : "Centre,North,South,East,West,North-East,North-West,South-East,South-West";
}

CGizmoBoxItemDlg::CGizmoBoxItemDlg(CWnd* pParent) : CMyDialog(IDD_GIZMO_ITEM, pParent)
{
    // Both lists show a picture per entry; thirty sources show at once.
    m_source.m_bOwnsItems = TRUE;
    m_source.m_nDropDownItemCount = 30;
    m_position.m_bOwnsItems = TRUE;
}

BOOL CGizmoBoxItemDlg::EditItem(CGizmoBoxItem& item, CReg* pReg, const std::vector<CGizmoBoxItem*>& boxItems,
                                CWnd* pParent)
{
    CGizmoBoxItemDlg dlg(pParent);
    dlg.m_pReg = pReg;
    dlg.m_boxItems = boxItems;
    // Kept apart from the working copy, whose Id changes as the user's entry is saved, so that
    // DoDataExchange can tell whether the Id was really changed.
    dlg.m_initialId = item.m_id;
    dlg.m_workItem.CopyFrom(item);
    // After Cancel the caller's item has not been touched, because the dialog and its pages work
    // on m_workItem.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    item.CopyFrom(dlg.m_workItem);
    return TRUE;
}

BOOL CGizmoBoxItemDlg::OnInitDialog()
{
    // While these counters are above zero, OnCommand ignores source and hidden notifications,
    // which would otherwise rebuild renditions and pages from a half-filled dialog.
    ++m_sourceBusy;
    ++m_hiddenBusy;
    CMyDialog::OnInitDialog();
    // Must follow the base call, whose data exchange attaches m_source to its control.
    FillSourceList();
    // If the item's source is no longer on offer, for instance because its field is now hidden,
    // the first entry, Ask-Text, is selected instead.
    if (m_source.SelectItem(-1, MakeSourceValue(m_workItem.m_fieldCode, m_workItem.m_sourceKind)) < 0)
        m_source.SetCurSel(0);
    --m_sourceBusy;
    --m_hiddenBusy;
    // FALSE keeps the item's own rendition. The list has to be filled before ShowPages, which
    // reads the selected rendition from it.
    FillRenditionList(FALSE);
    ShowPages();
    if (CEdit* id = static_cast<CEdit*>(GetDlgItem(IDC_GIZMO_ID))) {
        id->SetSel(0, -1);
        id->SetFocus();
    }
    // FALSE tells the framework that the focus has already been set, here to the Id with its text
    // selected.
    return FALSE;
}

// Builds three groups that stay in this order: the fixed sources, the form register's own fields,
// and the fields reached through its links. The last two are sorted separately, so linked fields
// never mix with own ones. Without a register or its configuration only the fixed group is listed.
void CGizmoBoxItemDlg::FillSourceList()
{
    std::vector<CSourceEntry> fixed = {
        SourceEntry("Ask-Text", 0, GIZMOSRC_ASK_TEXT),      SourceEntry("Ask-Flag", 0, GIZMOSRC_ASK_FLAG),
        SourceEntry("Ask-Date", 0, GIZMOSRC_ASK_DATE),      SourceEntry("Ask-Currency", 0, GIZMOSRC_ASK_CURRENCY),
        SourceEntry("Ask-Count", 0, GIZMOSRC_ASK_COUNT),    SourceEntry("Custom-Text", 0, GIZMOSRC_CUSTOM_TEXT),
        SourceEntry("Custom-Flag", 0, GIZMOSRC_CUSTOM_FLAG)};
    std::vector<CSourceEntry> own, linked;
    if (m_pReg && m_pReg->GetConfig()) {
        const CEntConfig& config = *m_pReg->GetConfig();
        // Field code 0 with a field kind is an entry in its own right; only the kind tells it from
        // the Ask and Custom entries, which also use code 0.
        own.push_back(SourceEntry(CGizmoBoxItem::GetFieldPathText(m_pReg, 0, 0), 0, GIZMOSRC_FIELD_TEXT));
        AddFieldEntries(own, m_pReg, m_pReg, config.m_boolFields, GIZMOSRC_FIELD_FLAG, 0);
        AddFieldEntries(own, m_pReg, m_pReg, config.m_textFields, GIZMOSRC_FIELD_TEXT, 0);
        AddFieldEntries(own, m_pReg, m_pReg, config.m_dateFields, GIZMOSRC_FIELD_DATE, 0);
        AddFieldEntries(own, m_pReg, m_pReg, config.m_currencyFields, GIZMOSRC_FIELD_CURRENCY, 0);
        AddFieldEntries(own, m_pReg, m_pReg, config.m_countFields, GIZMOSRC_FIELD_COUNT, 0);
        SortEntries(own);
        for (int i = 0; i < int(config.m_linkFields.GetSize()); ++i) {
            const EField h = config.m_linkFields[i];
            if (config.m_hidden.Find(h) >= 0)
                continue;
            // The link field itself is offered before its target is looked up, so it stays in the
            // list even when there is no target register to take fields from.
            linked.push_back(SourceEntry(CGizmoBoxItem::GetFieldPathText(m_pReg, UINT(h), 0),
                                         MakeItemFieldCode(UINT(h), 0), GIZMOSRC_FIELD_TEXT));
            CReg* pTarget = m_pReg->GetLinkedReg(h);
            if (!pTarget || !pTarget->GetConfig())
                continue;
            const CEntConfig& target = *pTarget->GetConfig();
            AddFieldEntries(linked, m_pReg, pTarget, target.m_boolFields, GIZMOSRC_FIELD_FLAG, UINT(h));
            AddFieldEntries(linked, m_pReg, pTarget, target.m_textFields, GIZMOSRC_FIELD_TEXT, UINT(h));
            AddFieldEntries(linked, m_pReg, pTarget, target.m_dateFields, GIZMOSRC_FIELD_DATE, UINT(h));
            AddFieldEntries(linked, m_pReg, pTarget, target.m_currencyFields, GIZMOSRC_FIELD_CURRENCY, UINT(h));
            AddFieldEntries(linked, m_pReg, pTarget, target.m_countFields, GIZMOSRC_FIELD_COUNT, UINT(h));
            // Links of the target are listed as plain text entries and not followed further, so
            // paths stop after one link and registers that link to each other cannot cause endless
            // nesting.
            AddFieldEntries(linked, m_pReg, pTarget, target.m_linkFields, GIZMOSRC_FIELD_TEXT, UINT(h));
        }
        SortEntries(linked);
    }
    m_source.ResetContent();
    for (const auto* list : {&fixed, &own, &linked})
        for (const CSourceEntry& e : *list)
            m_source.AddItemWithData(e.text, e.picture, e.value);
}

// The low four bits hold the kind, which must therefore stay below 16. Field code 5 with kind 3 is
// stored as 83: 83 & 15 gives 3 here, and 83 / 16 gives 5 in SelectedFieldCode. With nothing
// selected the answer is Ask-Text.
int CGizmoBoxItemDlg::SelectedSourceKind()
{
    return int(m_source.GetCurSelData(MakeSourceValue(0, GIZMOSRC_ASK_TEXT)) & 15);
}

UINT CGizmoBoxItemDlg::SelectedFieldCode()
{
    return UINT(m_source.GetCurSelData(0) / 16);
}

// Reads the kind stored with the entry, since list positions change with the source. Falls back to
// text when nothing is selected.
int CGizmoBoxItemDlg::SelectedRenditionKind()
{
    CComboBox* showAs = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_SHOW_AS));
    const int sel = showAs ? showAs->GetCurSel() : -1;
    return sel < 0 ? GIZMOREN_TEXT : int(showAs->GetItemData(sel));
}

// Offers just the renditions the selected source allows. With chooseFirst, used after the source
// changes, the working copy takes the first allowed kind; otherwise its present kind is looked
// for.
void CGizmoBoxItemDlg::FillRenditionList(BOOL chooseFirst)
{
    ++m_renditionBusy;
    CComboBox* showAs = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_SHOW_AS));
    showAs->ResetContent();
    CArray<int, int> kinds;
    CGizmoBoxItem::GetAllowedRenditions(SelectedSourceKind(), kinds);
    for (int i = 0; i < int(kinds.GetSize()); ++i) {
        // The kind is attached at the index AddString returns, so it stays with its name even if
        // the combo box sorts its entries.
        const int at = showAs->AddString(CGizmoBoxItem::GetRenditionKindName(kinds[i]));
        showAs->SetItemData(at, DWORD_PTR(kinds[i]));
    }
    if (chooseFirst && kinds.GetSize() > 0)
        m_workItem.m_renditionKind = kinds[0];
    // Stays 0 when the item's kind is not among those allowed, so the first entry is then
    // selected.
    int pick = 0;
    for (int i = 0; i < showAs->GetCount(); ++i)
        if (int(showAs->GetItemData(i)) == m_workItem.m_renditionKind)
            pick = i;
    showAs->SetCurSel(pick);
    --m_renditionBusy;
}

// Brings both sheets into line with the current selections. It reads them from the controls
// because m_workItem receives source and field only when the dialog is saved.
void CGizmoBoxItemDlg::ShowPages()
{
    if (!m_bSheetsMade)
        return;
    const int source = SelectedSourceKind();
    const UINT code = SelectedFieldCode();
    const int rendition = SelectedRenditionKind();
    // The page left is saved into its element without the strict checks.
    auto leave = [](CMyPropertySheetControl& sheet) {
        if (auto* page = dynamic_cast<CGizmoBoxItemDlgPage*>(sheet.GetActivePage()))
            page->m_bStrictCheck = FALSE;
    };
    // Goes through all pages rather than the active one, because after ShowPage the page that was
    // relaxed may no longer be active.
    auto restore = [](CMyPropertySheetControl& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CGizmoBoxItemDlgPage*>(sheet.GetPage(i)))
                page->m_bStrictCheck = TRUE;
    };
    leave(m_renditionSheet);
    // The rendition kind doubles as page index, which holds because DoDataExchange adds one page
    // per kind, counting up from 0.
    m_renditionSheet.ShowPage(rendition);
    restore(m_renditionSheet);
    leave(m_dataSheet);
    const int dataIndex = CGizmoBoxItem::GetDataEltIndex(source, rendition);
    m_dataSheet.ShowPage(dataIndex);
    restore(m_dataSheet);
    SetDlgItemText(IDC_GIZMO_SOURCE_LABEL, CGizmoBoxItem::GetSourceKindName(source));
    UINT field = 0, link = 0;
    SplitFieldCode(code, field, link);
    // Different fields can share one data page, so the page is told the field, link and register
    // on each call, even if it was already showing.
    m_dataPages[size_t(dataIndex)]->SetSourceField(field, link, m_pReg);
    UpdateHiddenState();
}

// Greys whatever concerns the printed look of a hidden item. Source, Id, place and size stay
// usable, because they are not in this list.
void CGizmoBoxItemDlg::UpdateHiddenState()
{
    if (!m_bSheetsMade)
        return;
    const BOOL hidden = IsDlgButtonChecked(IDC_GIZMO_HIDDEN) == BST_CHECKED;
    for (int id : {IDC_GIZMO_POSN, IDC_GIZMO_SHOW_AS, IDC_GIZMO_STYLE, IDC_GIZMO_STYLE_BUTTON, IDC_GIZMO_OPAQUE,
                   IDC_GIZMO_FRAMED})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!hidden);
    if (auto* page = dynamic_cast<CGizmoBoxItemDlgPage*>(m_renditionSheet.GetActivePage())) {
        CWnd* child = page->GetWindow(GW_CHILD);
        for (; child; child = child->GetWindow(GW_HWNDNEXT))
            child->EnableWindow(!hidden);
        // The loop above has enabled every child, so the page must then disable again those its
        // own settings rule out. The order matters.
        if (!hidden)
            page->UpdateControls();
    }
    if (auto* page = dynamic_cast<CGizmoBoxItemDlgPage*>(m_dataSheet.GetActivePage()))
        page->UpdateControls();
}

void CGizmoBoxItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_MyComboBox(pDX, IDC_GIZMO_SOURCE, m_source);
    DDV_TextLength(pDX, IDC_GIZMO_ID, m_workItem.m_id, 1, MAX_ID);
    // An Id that differs from the first one only in case skips both checks: "Total" may become
    // "TOTAL". An unchanged Id is thus accepted even if it breaks the rules, and does not clash
    // with the item's own entry, should m_boxItems contain it.
    if (pDX->m_bSaveAndValidate && m_workItem.m_id.CompareNoCase(m_initialId) != 0) {
        if (!CGizmoBoxItem::IsValidItemId(m_workItem.m_id)) {
            pDX->PrepareEditCtrl(IDC_GIZMO_ID);
            WarningMsg(nullptr, 0,
                       "Invalid Id '%s' - may only contain letters, digits and the underscore (_) character. It must "
                       "start with a letter.",
                       m_workItem.m_id);
            // Fail throws, so nothing below it runs; the control to return to has to be prepared
            // and the message shown beforehand.
            pDX->Fail();
        }
        for (const CGizmoBoxItem* other : m_boxItems)
            if (other && other->m_id.CompareNoCase(m_workItem.m_id) == 0) {
                pDX->PrepareEditCtrl(IDC_GIZMO_ID);
                WarningMsg(nullptr, 0, "There is another item with the Id '%s' - please use a different Id",
                           m_workItem.m_id);
                pDX->Fail();
            }
    }
    DDX_Measurement(pDX, IDC_GIZMO_X, m_workItem.m_x, DDXMEAS_STRICT);
    DDX_Measurement(pDX, IDC_GIZMO_Y, m_workItem.m_y, DDXMEAS_STRICT);
    DDX_Measurement(pDX, IDC_GIZMO_W, m_workItem.m_width, DDXMEAS_STRICT);
    DDX_Measurement(pDX, IDC_GIZMO_H, m_workItem.m_height, DDXMEAS_STRICT);
    DDX_MyComboBox(pDX, IDC_GIZMO_POSN, m_position);
    DDX_ComboListValue(pDX, IDC_GIZMO_POSN, 0, 8, m_workItem.m_position, GizmoPositionLabels(),
                       GIZMO_POSITION_PICTURES);
    // The three check boxes share one options word, so it is passed through each exchange in turn
    // and stored back once.
    DWORD options = m_workItem.m_options;
    DDX_CheckBit(pDX, IDC_GIZMO_HIDDEN, options, GIZMOITEM_HIDDEN);
    DDX_CheckBit(pDX, IDC_GIZMO_OPAQUE, options, GIZMOITEM_OPAQUE);
    DDX_CheckBit(pDX, IDC_GIZMO_FRAMED, options, GIZMOITEM_FRAMED);
    m_workItem.m_options = options;
    CComboBox* style = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_STYLE));
    if (!pDX->m_bSaveAndValidate)
        FillTextStyleCombo(style, m_pReg ? m_pReg->GetDoc() : nullptr, m_workItem.m_styleName);
    else {
        const CString chosen = GetSelectedTextStyle(style);
        // With no style selected the item keeps the style name it had.
        if (!chosen.IsEmpty())
            m_workItem.m_styleName = chosen;
        m_workItem.m_sourceKind = SelectedSourceKind();
        m_workItem.m_fieldCode = SelectedFieldCode();
        m_workItem.m_renditionKind = SelectedRenditionKind();
    }
    // Done on the first fill, when the group boxes that hold the sheets exist. The pages are given
    // m_workItem, so they edit the same copy as the dialog. If either sheet cannot be created the
    // flag stays FALSE and the page code is skipped.
    if (!m_bSheetsMade && !pDX->m_bSaveAndValidate) {
        for (int kind = 0; kind < GIZMOREN_COUNT; ++kind) {
            m_renditionPages.push_back(CreateGizmoRenditionPage(m_workItem, kind));
            m_renditionSheet.AddPage(m_renditionPages.back().get());
        }
        for (int i = 0; i < GIZMO_DATA_ELEMENTS; ++i) {
            m_dataPages.push_back(CreateGizmoDataPage(m_workItem, i, m_pReg));
            m_dataSheet.AddPage(m_dataPages.back().get());
        }
        const CRect margins(6, 14, 6, 6);
        m_renditionSheet.SetMargins(margins);
        m_dataSheet.SetMargins(margins);
        m_bSheetsMade = m_renditionSheet.CreateInside(GetDlgItem(IDC_GIZMO_OUTPUT_GROUP), TRUE) &&
                        m_dataSheet.CreateInside(GetDlgItem(IDC_GIZMO_DATA_GROUP), TRUE);
    }
    if (pDX->m_bSaveAndValidate && m_bSheetsMade) {
        // Uses the options stored a few lines above, so it reflects the check box as it stands
        // now, not as it was when the dialog opened.
        const BOOL hidden = (m_workItem.m_options & GIZMOITEM_HIDDEN) != 0;
        // A hidden item prints nothing: its rendition entries are not refused.
        if (auto* page = dynamic_cast<CGizmoBoxItemDlgPage*>(m_renditionSheet.GetActivePage())) {
            page->m_bStrictCheck = !hidden;
            const BOOL ok = page->UpdateData(TRUE);
            // Restored before the result is tested, because Fail throws and would leave the page
            // relaxed for the next attempt.
            page->m_bStrictCheck = TRUE;
            if (!ok)
                pDX->Fail();
        }
        if (CPropertyPage* page = m_dataSheet.GetActivePage())
            if (!page->UpdateData(TRUE))
                pDX->Fail();
    }
}

BOOL CGizmoBoxItemDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_GIZMO_SOURCE && code == CBN_SELCHANGE && !m_sourceBusy) {
        // TRUE because the old rendition may not suit the new source. The list comes first, since
        // ShowPages picks both pages from its selection.
        FillRenditionList(TRUE);
        ShowPages();
        return TRUE;
    }
    if (id == IDC_GIZMO_SHOW_AS && code == CBN_SELCHANGE && !m_renditionBusy) {
        ShowPages();
        return TRUE;
    }
    if (id == IDC_GIZMO_HIDDEN && code == BN_CLICKED && !m_hiddenBusy) {
        UpdateHiddenState();
        return TRUE;
    }
    if (id == IDC_GIZMO_STYLE_BUTTON && code == BN_CLICKED) {
        CString name = GetSelectedTextStyle(static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_STYLE)));
        // Only refills the combo box with the chosen style; the working copy takes the name when
        // the dialog is saved.
        if (ChooseTextStyleFromList(m_pReg ? m_pReg->GetDoc() : nullptr, name))
            FillTextStyleCombo(static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_STYLE)),
                               m_pReg ? m_pReg->GetDoc() : nullptr, name);
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

BOOL CGizmoBoxItemDlg::PreTranslateMessage(MSG* pMsg)
{
    // Tabbing and accelerators work inside the embedded pages.
    if (m_bSheetsMade && (m_renditionSheet.PreTranslateMessage(pMsg) || m_dataSheet.PreTranslateMessage(pMsg)))
        return TRUE;
    return CMyDialog::PreTranslateMessage(pMsg);
}
