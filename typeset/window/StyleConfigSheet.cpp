/*
 * Edits a details style on a two-page property sheet and ties that sheet to a button on a dialog.
 * Both pages work on the sheet's m_spec: the options page writes its ticks there when it saves,
 * and the advanced page rebuilds its field list from there each time it becomes active. The button
 * keeps its own style, hands the sheet a copy, and takes the copy back only when the sheet ends
 * with IDOK. The exchange functions find the button by its place, directly after the description
 * control, so DDX_StyleConfigButton has to attach it before DDX_StyleSpec can exchange anything.
 */
#include "typeset/window/StyleConfigSheet.h"

#include "resources/typeset/ids/StyleConfigDialogs.h"

#include "foundation/Preferences.h"

#include "ui/MyDialog.h"

#include <algorithm>

namespace {

// The index is the alignment code a field stores, so the order of the table is part of the data:
// code 5 reads "North-East". A code outside 0 to 8 gives an empty label.
CString PositionLabel(int i)
{
    static const char* const british[9] = {"Centre",     "North",      "South",      "East",      "West",
                                           "North-East", "North-West", "South-East", "South-West"};
    if (i < 0 || i > 8)
        return CString();
    return i == 0 && Prefs().m_nAmericanEnglish ? CString("Center") : CString(british[i]);
}

// Option flags that keep an option out of the sheet of each output kind.
UINT ExcludedFlag(int nOutputKind)
{
    switch (nOutputKind) {
    case STYLE_OUTPUT_DOCUMENT:
        return STYLEOPT_NOT_KIND0;
    case STYLE_OUTPUT_TEXT:
        return STYLEOPT_NOT_KIND1;
    case STYLE_OUTPUT_HTML:
        return STYLEOPT_NOT_KIND2;
    // No flag to test: for another output kind IsOffered then holds for every option.
    default:
        return 0;
    }
}

}  // namespace

CString DescribeStyleSpec(const CStyleSpec& spec, CStyleConfigInfo& info)
{
    CString text;
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& o = info.GetOption(i);
        // Options without a label are no printed fields; Rebuild uses the same test, so the
        // description and the advanced list name the same options.
        if (o.label.IsEmpty() || !info.IsOptionSelected(i, spec))
            continue;
        if (!text.IsEmpty())
            text += ", ";
        text += o.name;
    }
    return text.IsEmpty() ? CString("No details") : text;
}

// ---- the sheet --------------------------------------------------------------------------------

CStyleConfigSheet::CStyleConfigSheet(CWnd* pParent, const CStyleSpec& spec, CStyleConfigInfo& info, int nOutputKind,
                                     BOOL bAllowPositions, CRegDoc* pDoc, LPCTSTR caption)
    : CMyPropertySheet(pDoc, caption, pParent), m_spec(spec), m_info(info), m_nOutputKind(nOutputKind),
      m_bAllowPositions(bAllowPositions), m_pDoc(pDoc), m_options(*this), m_advanced(*this)
{
    // The pages are members of the sheet and refer back to it, so they share its working copy and
    // its catalogue.
    AddPage(&m_options);
    AddPage(&m_advanced);
}

// Takes the option's position in the catalogue, not its number.
BOOL CStyleConfigSheet::IsOffered(int i) const
{
    return (m_info.GetOption(i).flags & ExcludedFlag(m_nOutputKind)) == 0;
}

// ---- options ----------------------------------------------------------------------------------

CStyleOptionsPage::CStyleOptionsPage(CStyleConfigSheet& sheet) : CMyPropertyPage(IDD_STYLE_OPTIONS_PAGE), m_sheet(sheet)
{}

CTreeCtrl* CStyleOptionsPage::GetTree() const
{
    return static_cast<CTreeCtrl*>(GetDlgItem(IDC_STYLE_OPTIONS_TREE));
}

// The tree is filled before the base class runs, because the first exchange happens in there and
// sets the ticks on items that must already exist.
BOOL CStyleOptionsPage::OnInitDialog()
{
    CTreeCtrl* tree = GetTree();
    CStyleConfigInfo& info = m_sheet.m_info;
    HTREEITEM group = TVI_ROOT;
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& o = info.GetOption(i);
        // A heading is inserted even when the option that carries it is not offered, since later
        // options of the group still need it as their parent. Options ahead of the first heading
        // go to the root.
        if (!o.heading.IsEmpty()) {
            group = tree->InsertItem(o.heading, TVI_ROOT);
            // Headings carry -1 and options their catalogue index; the sign is how the other
            // methods tell them apart.
            tree->SetItemData(group, DWORD_PTR(-1));
        }
        if (!m_sheet.IsOffered(i))
            continue;
        HTREEITEM item = tree->InsertItem(o.name, group);
        tree->SetItemData(item, DWORD_PTR(i));
    }
    for (HTREEITEM g = tree->GetRootItem(); g; g = tree->GetNextSiblingItem(g))
        tree->Expand(g, TVE_EXPAND);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

// Turns the option number into its catalogue index, then looks through the two levels the tree can
// have: root items and their children.
HTREEITEM CStyleOptionsPage::FindItem(int nOption) const
{
    CTreeCtrl* tree = GetTree();
    const int index = m_sheet.m_info.FindOption(nOption);
    for (HTREEITEM g = tree->GetRootItem(); g; g = tree->GetNextSiblingItem(g)) {
        if (int(tree->GetItemData(g)) == index)
            return g;
        for (HTREEITEM c = tree->GetChildItem(g); c; c = tree->GetNextSiblingItem(c)) {
            if (int(tree->GetItemData(c)) == index)
                return c;
        }
    }
    return nullptr;
}

void CStyleOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    CTreeCtrl* tree = GetTree();
    CStyleConfigInfo& info = m_sheet.m_info;
    CStyleSpec& spec = m_sheet.m_spec;
    // Visits options only. A root item counts when its data is not negative, which is the case for
    // an option that came before any heading.
    auto forEachOption = [&](auto&& f) {
        for (HTREEITEM g = tree->GetRootItem(); g; g = tree->GetNextSiblingItem(g)) {
            if (int(tree->GetItemData(g)) >= 0)
                f(g);
            for (HTREEITEM c = tree->GetChildItem(g); c; c = tree->GetNextSiblingItem(c))
                f(c);
        }
    };
    if (!pDX->m_bSaveAndValidate) {
        forEachOption(
            [&](HTREEITEM item) { tree->SetCheck(item, info.IsOptionSelected(int(tree->GetItemData(item)), spec)); });
        return;
    }
    // The state before this exchange shows below which ticks are new.
    const CStyleSpec before = spec;
    // Only options with a tree item are read, so this step leaves the selection of those not
    // offered as it was.
    forEachOption([&](HTREEITEM item) {
        const CStyleOption& o = info.GetOption(int(tree->GetItemData(item)));
        spec.Select(o.number, tree->GetCheck(item) != FALSE);
    });
    // In a set of options that exclude each other the newly ticked one wins, else the first.
    for (int i = 0; i < info.GetCount(); ++i) {
        if (!(info.GetOption(i).flags & STYLEOPT_FIRST_OF_SET))
            continue;
        int last = i;
        // A set runs from its first flag to the next last flag, or to the end of the catalogue
        // when none follows.
        while (last + 1 < info.GetCount() && !(info.GetOption(last).flags & STYLEOPT_LAST_OF_SET))
            ++last;
        int keep = -1;
        for (int k = i; k <= last; ++k) {
            // The first selected option is kept until a newly ticked one replaces it; a new one is
            // not replaced again. With options 4, 5 and 6 in a set and 4 selected before, ticking
            // 6 moves keep from 4 to 6; ticking both 5 and 6 stops at 5. With none selected keep
            // stays -1 and the set stays empty.
            if (info.IsOptionSelected(k, spec) && (keep < 0 || !info.IsOptionSelected(k, before)))
                keep = keep >= 0 && !info.IsOptionSelected(keep, before) ? keep : k;
        }
        for (int k = i; k <= last; ++k) {
            if (k != keep)
                spec.Select(info.GetOption(k).number, false);
        }
        // Goes on behind the set just settled.
        i = last;
    }
}

BOOL CStyleOptionsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IDC_STYLE_OPTIONS_TREE && hdr->code == TVN_SELCHANGED) {
        ShowHint(GetTree()->GetSelectedItem());
        return TRUE;
    }
    return CMyPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CStyleOptionsPage::ShowHint(HTREEITEM hItem)
{
    // No selection and a heading both give -1, which clears the hint.
    const int i = hItem ? int(GetTree()->GetItemData(hItem)) : -1;
    SetDlgItemText(IDC_STYLE_OPTIONS_HINT, i >= 0 ? m_sheet.m_info.GetOption(i).description : CString());
}

// ---- advanced ---------------------------------------------------------------------------------

CStyleAdvancedPage::CStyleAdvancedPage(CStyleConfigSheet& sheet)
    : CMyPropertyPage(IDD_STYLE_ADVANCED_PAGE), m_sheet(sheet)
{}

BOOL CStyleAdvancedPage::OnInitDialog()
{
    auto* align = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_ADVANCED_ALIGN));
    // ShowField and StoreField use the list index itself as the alignment code, so the labels have
    // to stand in code order.
    for (int i = 0; i < 9; ++i)
        align->AddString(PositionLabel(i));
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    Rebuild();
    return result;
}

BOOL CStyleAdvancedPage::OnSetActive()
{
    const BOOL result = CMyPropertyPage::OnSetActive();
    // Until the page has been active, DoDataExchange stores nothing from it, and the
    // customisations stay as they came.
    m_bVisited = TRUE;
    Rebuild();
    return result;
}

// Replaces m_fields and reloads the controls, so edits have to be exchanged into the style before
// this runs. Only selected options with a label become fields.
void CStyleAdvancedPage::Rebuild()
{
    CStyleConfigInfo& info = m_sheet.m_info;
    const CStyleSpec& spec = m_sheet.m_spec;
    std::vector<CField> fields;
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& o = info.GetOption(i);
        if (o.label.IsEmpty() || !info.IsOptionSelected(i, spec))
            continue;
        // The style's default alignment is set first, before the stored customisation is looked
        // up.
        CStyleFieldCustomisation c(spec.m_nDefaultAlign);
        info.GetCustomisation(i, spec.m_customisations, c);
        fields.push_back(CField{o.number, o.name, c});
    }
    // The user's order first, then the catalogue's.
    m_fields.clear();
    // The stored entries give the order: with options 1, 2 and 3 selected and entries for 3 and
    // then 1, the list reads 3, 1, 2. An entry that cannot be parsed, or whose option is not
    // selected, adds no field.
    for (INT_PTR k = 0; k < spec.m_customisations.GetSize(); ++k) {
        CStyleFieldCustomisation c;
        if (!c.FromString(spec.m_customisations[k]))
            continue;
        auto it = std::find_if(fields.begin(), fields.end(), [&](const CField& f) { return f.option == c.m_nOption; });
        if (it != fields.end()) {
            m_fields.push_back(*it);
            // Taking the field out keeps a second entry for the same option from listing it twice,
            // and leaves just the fields without an entry for the end.
            fields.erase(it);
        }
    }
    m_fields.insert(m_fields.end(), fields.begin(), fields.end());

    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_STYLE_ADVANCED_LIST));
    list->ResetContent();
    for (const CField& f : m_fields)
        list->AddString(f.name);
    m_nShown = -1;
    list->SetCurSel(m_fields.empty() ? -1 : 0);
    ShowField(m_fields.empty() ? -1 : 0);
}

// Loads one field into the controls and remembers it as the one they belong to. An index outside
// the list, such as -1 for no selection, shows default values and disables the controls.
void CStyleAdvancedPage::ShowField(int i)
{
    m_nShown = i;
    const bool any = i >= 0 && i < int(m_fields.size());
    const CStyleFieldCustomisation c = any ? m_fields[size_t(i)].c : CStyleFieldCustomisation();
    CheckDlgButton(IDC_STYLE_ADVANCED_SHOW_EMPTY, c.m_nShowWhenEmpty ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STYLE_ADVANCED_CUSTOM_LABEL, c.m_nUseCustomLabel ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_STYLE_ADVANCED_LABEL, c.m_strLabel);
    static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_ADVANCED_ALIGN))->SetCurSel(any ? c.m_nAlign : -1);
    for (int id : {IDC_STYLE_ADVANCED_SHOW_EMPTY, IDC_STYLE_ADVANCED_CUSTOM_LABEL, IDC_STYLE_ADVANCED_UP,
                   IDC_STYLE_ADVANCED_DOWN})
        GetDlgItem(id)->EnableWindow(any);
    GetDlgItem(IDC_STYLE_ADVANCED_LABEL)->EnableWindow(any && c.m_nUseCustomLabel);
    // Only boxes that place each field themselves take a position per field.
    GetDlgItem(IDC_STYLE_ADVANCED_ALIGN)->EnableWindow(any && m_sheet.m_bAllowPositions);
}

// The counterpart of ShowField: copies the controls into the field. An index outside the list is
// ignored, so callers may pass m_nShown while nothing is shown.
void CStyleAdvancedPage::StoreField(int i)
{
    if (i < 0 || i >= int(m_fields.size()))
        return;
    CStyleFieldCustomisation& c = m_fields[size_t(i)].c;
    c.m_nShowWhenEmpty = IsDlgButtonChecked(IDC_STYLE_ADVANCED_SHOW_EMPTY) ? 1 : 0;
    c.m_nUseCustomLabel = IsDlgButtonChecked(IDC_STYLE_ADVANCED_CUSTOM_LABEL) ? 1 : 0;
    GetDlgItemText(IDC_STYLE_ADVANCED_LABEL, c.m_strLabel);
    // Without a selection in the box the field keeps its alignment.
    const int align = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_ADVANCED_ALIGN))->GetCurSel();
    if (align >= 0)
        c.m_nAlign = align;
}

// Moves the shown field by one place, -1 up and 1 down; at either end of the list nothing happens.
void CStyleAdvancedPage::Move(int delta)
{
    const int i = m_nShown, j = i + delta;
    if (i < 0 || j < 0 || j >= int(m_fields.size()))
        return;
    // The controls still hold the edits of field i. They have to be stored before the swap,
    // because ShowField reloads the controls from m_fields.
    StoreField(i);
    std::swap(m_fields[size_t(i)], m_fields[size_t(j)]);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_STYLE_ADVANCED_LIST));
    list->ResetContent();
    for (const CField& f : m_fields)
        list->AddString(f.name);
    list->SetCurSel(j);
    ShowField(j);
}

BOOL CStyleAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_STYLE_ADVANCED_LIST && code == LBN_SELCHANGE) {
        // The field being left is stored first; m_nShown still names it although the list's
        // selection has already moved on.
        StoreField(m_nShown);
        ShowField(static_cast<CListBox*>(GetDlgItem(IDC_STYLE_ADVANCED_LIST))->GetCurSel());
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_STYLE_ADVANCED_UP:
            Move(-1);
            return TRUE;
        case IDC_STYLE_ADVANCED_DOWN:
            Move(1);
            return TRUE;
        case IDC_STYLE_ADVANCED_CUSTOM_LABEL:
            // Only the label box follows at once; the tick itself reaches the field with the next
            // StoreField.
            GetDlgItem(IDC_STYLE_ADVANCED_LABEL)->EnableWindow(IsDlgButtonChecked(IDC_STYLE_ADVANCED_CUSTOM_LABEL));
            return TRUE;
        default:
            break;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CStyleAdvancedPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // Loading is done by Rebuild, not here.
    if (!pDX->m_bSaveAndValidate || !m_bVisited)
        return;
    // The list's order is the print order: every listed field is stored in it.
    StoreField(m_nShown);
    CStyleSpec& spec = m_sheet.m_spec;
    // The entries are written anew in list order, which is what Rebuild reads back. Entries of
    // options no longer listed are dropped with it.
    spec.m_customisations.RemoveAll();
    for (CField& f : m_fields) {
        // Rebuild matches entries to options by this number, so it is set for every field,
        // customised or not.
        f.c.m_nOption = f.option;
        spec.AddCustomisation(f.c);
    }
}

// ---- the button -------------------------------------------------------------------------------

INT_PTR (*CStyleConfigButton::s_runSheet)
(CStyleConfigSheet& sheet) = [](CStyleConfigSheet& sheet) { return sheet.DoModal(); };

// Keeps pointers to the catalogue and the document, so both have to outlive the button's use of
// them. When the window cannot be subclassed, the members stay unchanged.
BOOL CStyleConfigButton::Attach(HWND hButton, LPCTSTR hint, CStyleConfigInfo* pInfo, int nOutputKind, CRegDoc* pDoc)
{
    if (!hButton || !SubclassWindow(hButton))
        return FALSE;
    m_pInfo = pInfo;
    m_nOutputKind = nOutputKind;
    m_pDoc = pDoc;
    m_strHint = hint ? hint : "";
    m_pClickHandler = this;
    // Needs m_pInfo, so it comes after the members; a style set before attaching is described now.
    RefreshDescription();
    return TRUE;
}

// May be called before Attach: the style is kept, and the description waits until there is a
// window and a catalogue.
void CStyleConfigButton::SetStyleSpec(const CStyleSpec& spec)
{
    m_spec = spec;
    RefreshDescription();
}

void CStyleConfigButton::RefreshDescription()
{
    if (!GetSafeHwnd() || !m_pInfo)
        return;
    // The description control is the window just before the button, the reverse of the step by
    // which the exchange functions find the button.
    if (HWND description = ::GetWindow(GetSafeHwnd(), GW_HWNDPREV))
        ::SetWindowText(description, DescribeStyleSpec(m_spec, *m_pInfo));
}

BOOL CStyleConfigButton::OnClick(CMyButton*)
{
    OnConfigure();
    return TRUE;
}

void CStyleConfigButton::OnConfigure()
{
    if (!m_pInfo)
        return;
    CStyleConfigSheet sheet(GetParent(), m_spec, *m_pInfo, m_nOutputKind, m_bAllowPositions, m_pDoc);
    // A sheet ended in another way leaves the button's style untouched. SetStyleSpec also renews
    // the description.
    if (s_runSheet(sheet) == IDOK)
        SetStyleSpec(sheet.m_spec);
}

void DDX_StyleConfigButton(CDataExchange* pDX, int nIDC, CStyleConfigButton& button, LPCTSTR hint,
                           CStyleConfigInfo& info, int nOutputKind, CRegDoc* pDoc)
{
    // A button that already has a window is left alone, so running this on every exchange
    // subclasses it only once.
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    // The id is that of the description control; the button itself is reached as the next window.
    HWND control = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (HWND next = control ? ::GetWindow(control, GW_HWNDNEXT) : nullptr)
        button.Attach(next, hint, &info, nOutputKind, pDoc);
}

void DDX_StyleSpec(CDataExchange* pDX, int nIDC, CStyleSpec& spec)
{
    if (!pDX || !pDX->m_pDlgWnd)
        return;
    HWND control = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC);
    // The permanent map holds only windows bound to a lasting C++ object, so a button not yet
    // attached is not found and the style stays as it is in either direction.
    auto* button = control
                       ? dynamic_cast<CStyleConfigButton*>(CWnd::FromHandlePermanent(::GetWindow(control, GW_HWNDNEXT)))
                       : nullptr;
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        spec = button->GetStyleSpec();
    else
        button->SetStyleSpec(spec);
}
