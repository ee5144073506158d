// Map: the lists (loading, saving, the left list), the transfers and edits, the customise
// dialogs and their editor.
#include "forms/window/AdornedOutputFieldCtrls.h"

#include "platform/window/Messages.h"

#include "resources/reports/ids/ReportDialogs.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"

#include "forms/ReportLayout.h"

#include <algorithm>

namespace {

// The controls of the two right-hand lists.
struct SListIds {
    // Control numbers, one set for each right-hand list; a dialog may lack some of them, which Has
    // finds out.
    int list, add, remove, up, down, edit;
};
// Indexed by the list number nList that the methods below take: 0 for the first list, 1 for the
// second.
constexpr SListIds kIds[2] = {
    {IDC_OUTFIELD_RIGHT, IDC_OUTFIELD_ADD, IDC_OUTFIELD_REMOVE, IDC_OUTFIELD_UP, IDC_OUTFIELD_DOWN, IDC_OUTFIELD_EDIT},
    {IDC_OUTFIELD_RIGHT2, IDC_OUTFIELD_ADD2, IDC_OUTFIELD_REMOVE2, IDC_OUTFIELD_UP2, IDC_OUTFIELD_DOWN2,
     IDC_OUTFIELD_EDIT2},
};

CString ListText(CListBox& list, int nIndex)
{
    CString text;
    list.GetText(nIndex, text);
    return text;
}

}  // namespace

// ---- the lists ------------------------------------------------------------------------------

CAdornedOutputFieldCtrls::CAdornedOutputFieldCtrls() : m_pFieldClass(RUNTIME_CLASS(CAdornedOutputField)) {}

// Destroying m_fields deletes the fields; the list boxes hold plain pointers to them and free
// nothing.
CAdornedOutputFieldCtrls::~CAdornedOutputFieldCtrls() = default;

// Must come first: until the dialog is known, Has finds no control and UpdateButtons does nothing.
void CAdornedOutputFieldCtrls::Setup(CDialog* pDlg)
{
    m_pDlg = pDlg;
}

// The dialog's template decides what is possible here. A list with an edit button allows
// customising and custom columns, one without it does not.
BOOL CAdornedOutputFieldCtrls::Has(int nID) const
{
    return m_pDlg && m_pDlg->GetDlgItem(nID) != nullptr;
}

// Creates through the runtime class, so that a dialog can have its lists filled with a derived
// column type. An object of another type is deleted and a plain field takes its place.
CAdornedOutputField* CAdornedOutputFieldCtrls::Make()
{
    CObject* p = m_pFieldClass ? m_pFieldClass->CreateObject() : nullptr;
    auto* pField = dynamic_cast<CAdornedOutputField*>(p);
    if (!pField) {
        delete p;
        pField = new CAdornedOutputField;
    }
    return Keep(pField);
}

// Takes ownership: the field lives until Drop or the end of this object, whichever list shows it.
CAdornedOutputField* CAdornedOutputFieldCtrls::Keep(CAdornedOutputField* pField)
{
    m_fields.emplace_back(pField);
    return pField;
}

// Deletes the field, so its row must be removed as well, or its pointer no longer read. A null
// pointer matches nothing.
void CAdornedOutputFieldCtrls::Drop(CAdornedOutputField* pField)
{
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(), [&](const auto& p) { return p.get() == pField; }),
                   m_fields.end());
}

CAdornedOutputField* CAdornedOutputFieldCtrls::ItemOf(CListBox& list, int nIndex) const
{
    // GetCurSel gives -1 without a selection, which ends here as null, so callers need only test
    // the pointer.
    return nIndex < 0 || nIndex >= list.GetCount() ? nullptr
                                                   : static_cast<CAdornedOutputField*>(list.GetItemDataPtr(nIndex));
}

CString CAdornedOutputFieldCtrls::TextOf(const CAdornedOutputField& field, int nList) const
{
    return nList == 0 ? field.GetListText(*m_pReg) : field.GetListText2(*m_pReg);
}

const CNamedStringMap* CAdornedOutputFieldCtrls::Offered(BOOL bCommon) const
{
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    if (!pConfig)
        return nullptr;
    // The common choice shows the kind's second, separate table; LoadList is given the full one
    // whichever is chosen.
    return bCommon ? &pConfig->m_secondTokens : &pConfig->m_tokens;
}

void CAdornedOutputFieldCtrls::LoadList(CListBox& list, const CStringArray& texts, int nList, CNamedStringMap& offered,
                                        CNamedStringMap& unlisted)
{
    // The old fields go first, while the rows still lead to them; the rows are then cleared before
    // anything reads their pointers.
    for (int i = list.GetCount() - 1; i >= 0; --i)
        Drop(ItemOf(list, i));
    list.ResetContent();
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CAdornedOutputField* pField = Make();
        CString label;
        // Stored fields the kind no longer offers, or that repeat an earlier one, are dropped.
        // A field the kind's table does not list but whose name still reaches a value (a
        // linked record's value such as "BreederFullName", or a field with parameters) is kept
        // once: the kinds' own default layouts name such values, and opening a layout and
        // pressing OK must not lose its columns.
        bool keep = pField->LoadFromString(texts[i]) != FALSE;
        if (keep && !pField->IsCustom()) {
            // The key includes the parameters, while the check for a known value uses the bare
            // name. So "Date,Short" can be absent from the table and still be kept because "Date"
            // is known.
            const CString key = pField->GetNameWithParameters();
            if (offered.Lookup(key, label))
                offered.RemoveKey(key);
            else if (!unlisted.Lookup(key, label) && IsKnownOutputFieldName(pField->m_strName, *m_pReg))
                unlisted.SetAt(key, key);
            else
                keep = false;
        } else if (keep)
            keep = Has(kIds[nList].edit);
        // Dropped here are texts that do not load, names that reach no value, and custom columns
        // in a list without an edit button.
        if (!keep) {
            Drop(pField);
            continue;
        }
        // AddString returns the row the text really got, which in a sorted list box need not be
        // the last, so the pointer is set on that row.
        list.SetItemDataPtr(list.AddString(TextOf(*pField, nList)), pField);
    }
    if (list.GetCount() > 0)
        list.SetCurSel(0);
}

// Rebuilds the left list from the kind's table less what the right-hand lists hold. It must run
// after those lists have changed, since it reads their rows.
void CAdornedOutputFieldCtrls::FillLeftList()
{
    for (int i = m_left.GetCount() - 1; i >= 0; --i)
        Drop(ItemOf(m_left, i));
    m_left.ResetContent();
    const CNamedStringMap* pOffered = Offered(m_nCommonOnly != 0);
    if (!pOffered || !m_pReg)
        return;
    auto chosen = [&](const CString& name) {
        for (CListBox* pList : {&m_right1, m_bSecondList ? &m_right2 : nullptr}) {
            if (!pList || !pList->GetSafeHwnd())
                continue;
            // Names are compared with their parameters, so a chosen "Date,Short" leaves the plain
            // "Date" on offer.
            for (int i = 0; i < pList->GetCount(); ++i)
                if (CAdornedOutputField* p = ItemOf(*pList, i);
                    p && !p->IsCustom() && p->GetNameWithParameters() == name)
                    return true;
        }
        return false;
    };
    // By their labels, as the user looks for them.
    std::vector<std::pair<CString, CString>> names;
    POSITION pos = pOffered->GetStartPosition();
    while (pos) {
        CString name, label;
        pOffered->GetNextAssoc(pos, name, label);
        if (!name.IsEmpty() && !chosen(name))
            names.emplace_back(name, label);
    }
    // The map gives its entries in no useful order. Labels compare without regard to case, and
    // equal labels are ordered by name so that the result is the same each time.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        const int c = a.second.CompareNoCase(b.second);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    for (const auto& [name, label] : names) {
        CAdornedOutputField* pField = Make();
        pField->m_strName = name;
        m_left.SetItemDataPtr(m_left.AddString(pField->GetDefaultLabel(*m_pReg)), pField);
    }
    // The custom column's entry has no name, which is what makes it custom, and a starting text
    // for the user to replace. It is offered only when the first list has an edit button.
    if (Has(IDC_OUTFIELD_EDIT)) {
        CAdornedOutputField* pCustom = Make();
        pCustom->SetOutputText("ENTER TEXT");
        m_left.SetItemDataPtr(m_left.AddString(pCustom->GetDefaultLabel(*m_pReg)), pCustom);
    }
    if (m_left.GetCount() > 0)
        m_left.SetCurSel(0);
}

// Runs in both directions, for the dialog's data exchange: loading fills the lists from m_chosen1
// and m_chosen2, saving writes their rows back as packed strings.
void CAdornedOutputFieldCtrls::ExchangeData(CDataExchange* pDX, BOOL bValidate)
{
    if (!m_pReg)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // The controls are attached on the first load only. The flag also tells OnCommand and
        // UpdateButtons that the lists can be used.
        if (!m_bAttached) {
            DDX_Control(pDX, IDC_OUTFIELD_LEFT, m_left);
            DDX_Control(pDX, IDC_OUTFIELD_RIGHT, m_right1);
            if (m_bSecondList && Has(IDC_OUTFIELD_RIGHT2))
                DDX_Control(pDX, IDC_OUTFIELD_RIGHT2, m_right2);
            if (Has(IDC_OUTFIELD_COMMON_ONLY))
                DDX_Control(pDX, IDC_OUTFIELD_COMMON_ONLY, m_commonOnly);
            m_bAttached = TRUE;
        }
        if (m_commonOnly.GetSafeHwnd())
            m_commonOnly.SetCheck(m_nCommonOnly ? 1 : 0);
        // LoadList removes names from the map it is given, so it works on a copy and the kind's
        // own table stays whole.
        CNamedStringMap offered, unlisted;
        if (const CNamedStringMap* pAll = Offered(FALSE))
            CopyNamedMap(offered, *pAll);
        LoadList(m_right1, m_chosen1, 0, offered, unlisted);
        if (m_bSecondList && m_right2.GetSafeHwnd())
            LoadList(m_right2, m_chosen2, 1, offered, unlisted);
        // Comes after both right-hand lists, whose fields it leaves out, and before the buttons,
        // which depend on its selection.
        FillLeftList();
        UpdateButtons();
        return;
    }
    CStringArray texts[2];
    for (int n = 0; n < (m_bSecondList && m_right2.GetSafeHwnd() ? 2 : 1); ++n) {
        CListBox& list = n == 0 ? m_right1 : m_right2;
        // The rows are saved from top to bottom, so their order on screen is the stored column
        // order.
        for (int i = 0; i < list.GetCount(); ++i)
            if (CAdornedOutputField* p = ItemOf(list, i))
                texts[n].Add(p->SaveToString());
        // With bValidate false an empty list is accepted whatever its setting.
        const BOOL bMayBeEmpty = n == 0 ? m_bList1MayBeEmpty : m_bList2MayBeEmpty;
        if (texts[n].GetSize() == 0 && !bMayBeEmpty && bValidate) {
            CString message;
            message.Format("You must set up at least one field in the %s list",
                           (n == 0 ? m_strList1Name : m_strList2Name).GetString());
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    // The members change only after both lists were read: in MFC Fail throws, so a refused list
    // leaves the earlier choice as it was. Without a second list m_chosen2 becomes empty.
    m_chosen1.Copy(texts[0]);
    m_chosen2.Copy(texts[1]);
}

// Must run after each change of rows or selection, because nothing else keeps the buttons in step.
// Buttons the dialog lacks are skipped.
void CAdornedOutputFieldCtrls::UpdateButtons()
{
    if (!m_pDlg || !m_bAttached)
        return;
    auto enable = [&](int nID, BOOL b) {
        if (CWnd* p = m_pDlg->GetDlgItem(nID))
            p->EnableWindow(b);
    };
    for (int n = 0; n < 2; ++n) {
        CListBox& list = n == 0 ? m_right1 : m_right2;
        if (!list.GetSafeHwnd())
            continue;
        const int sel = list.GetCurSel();
        // Adding depends on the left list's selection, the other buttons on that of their own
        // list.
        enable(kIds[n].add, m_left.GetCurSel() >= 0);
        enable(kIds[n].remove, sel >= 0);
        enable(kIds[n].up, sel > 0);
        // The first test is needed because a missing selection is -1, and -1 + 1 would pass the
        // second test in any list with rows.
        enable(kIds[n].down, sel >= 0 && sel + 1 < list.GetCount());
        enable(kIds[n].edit, sel >= 0);
    }
}

// Returns TRUE for a notification it has dealt with and FALSE for the rest. Before the first load
// the lists are not attached, so everything is passed on.
BOOL CAdornedOutputFieldCtrls::OnCommand(WPARAM wParam, LPARAM)
{
    if (!m_bAttached || !m_pReg)
        return FALSE;
    const int nID = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (nID == IDC_OUTFIELD_COMMON_ONLY && code == BN_CLICKED) {
        m_nCommonOnly = m_commonOnly.GetCheck() ? 1 : 0;
        FillLeftList();
        UpdateButtons();
        return TRUE;
    }
    if (nID == IDC_OUTFIELD_LEFT) {
        // A double click adds to the first list, even where there are two; the second is filled by
        // its own button.
        if (code == LBN_DBLCLK)
            Add(0);
        UpdateButtons();
        return TRUE;
    }
    for (int n = 0; n < (m_bSecondList ? 2 : 1); ++n) {
        const SListIds& ids = kIds[n];
        if (nID == ids.list) {
            // A double click on a chosen field customises it, if the list has an edit button.
            if (code == LBN_DBLCLK && Has(ids.edit))
                Edit(n);
            UpdateButtons();
            return TRUE;
        }
        // The list's notifications were handled above; what is left are button clicks, and other
        // codes are not ours.
        if (code != BN_CLICKED)
            continue;
        if (nID == ids.add)
            Add(n);
        else if (nID == ids.remove)
            Remove(n);
        else if (nID == ids.up)
            Move(n, -1);
        else if (nID == ids.down)
            Move(n, +1);
        else if (nID == ids.edit)
            Edit(n);
        else
            continue;
        UpdateButtons();
        return TRUE;
    }
    return FALSE;
}

// Moves the selected left field to a right-hand list, through the editor when that list has an
// edit button.
void CAdornedOutputFieldCtrls::Add(int nList)
{
    CListBox& target = nList == 0 ? m_right1 : m_right2;
    const int sel = m_left.GetCurSel();
    CAdornedOutputField* pField = ItemOf(m_left, sel);
    if (!pField || !target.GetSafeHwnd())
        return;
    // Without an edit button the object itself changes lists, and m_fields goes on owning it.
    CAdornedOutputField* pMoved = pField;
    if (Has(kIds[nList].edit)) {
        // The copy is customised first; Cancel leaves the field where it was.
        std::unique_ptr<CAdornedOutputField> pCopy(static_cast<CAdornedOutputField*>(pField->Clone()));
        if (!pCopy || !pCopy->Edit(*m_pReg, m_pDlg, nList))
            return;
        // The confirmed copy passes from the smart pointer to m_fields. On the return above it is
        // still the smart pointer's, which deletes it.
        pMoved = Keep(pCopy.release());
        // The custom column's template stays on the left for the next one.
        if (!pField->IsCustom()) {
            // The customised copy replaces the named field, so the original leaves the list and is
            // deleted.
            m_left.DeleteString(sel);
            Drop(pField);
        }
    } else
        m_left.DeleteString(sel);
    const int at = target.AddString(TextOf(*pMoved, nList));
    target.SetItemDataPtr(at, pMoved);
    target.SetCurSel(at);
    // Selects the row that moved up into the gap, or the new last row, so that several fields can
    // be added one after another.
    if (m_left.GetCount() > 0)
        m_left.SetCurSel(std::min(sel, m_left.GetCount() - 1));
}

void CAdornedOutputFieldCtrls::Remove(int nList)
{
    CListBox& source = nList == 0 ? m_right1 : m_right2;
    const int sel = source.GetCurSel();
    CAdornedOutputField* pField = ItemOf(source, sel);
    if (!pField)
        return;
    // The row goes before its field is deleted, so that no row is left with a dead pointer.
    source.DeleteString(sel);
    if (source.GetCount() > 0)
        source.SetCurSel(std::min(sel, source.GetCount() - 1));
    // A named field the left list shows goes back there as a plain field; a custom column, or
    // a field the left list does not show now, is gone.
    Drop(pField);
    // Comes last: a field still in its right-hand row would count as chosen and not return to the
    // left. The fresh entry has no alternative label or parameters.
    FillLeftList();
}

void CAdornedOutputFieldCtrls::Move(int nList, int nDelta)
{
    CListBox& list = nList == 0 ? m_right1 : m_right2;
    const int sel = list.GetCurSel();
    // Moves past either end are ignored, as is a call without a selection.
    const int to = sel + nDelta;
    if (sel < 0 || to < 0 || to >= list.GetCount())
        return;
    // The pointer and the text are taken first, since deleting the row loses both.
    void* pData = list.GetItemDataPtr(sel);
    const CString text = ListText(list, sel);
    list.DeleteString(sel);
    // The target index is right in both directions once the row is out: moving A down in A, B, C
    // leaves B, C, and inserting at 1 gives B, A, C.
    list.InsertString(to, text);
    list.SetItemDataPtr(to, pData);
    list.SetCurSel(to);
}

void CAdornedOutputFieldCtrls::Edit(int nList)
{
    CListBox& list = nList == 0 ? m_right1 : m_right2;
    const int sel = list.GetCurSel();
    CAdornedOutputField* pField = ItemOf(list, sel);
    // The editor changes the field in place only when the user confirms; otherwise the row stays
    // untouched.
    if (!pField || !Has(kIds[nList].edit) || !pField->Edit(*m_pReg, m_pDlg, nList))
        return;
    // A list box cannot change a row's text, so the row is replaced at the same index and given
    // the same field again.
    list.DeleteString(sel);
    list.InsertString(sel, TextOf(*pField, nList));
    list.SetItemDataPtr(sel, pField);
    list.SetCurSel(sel);
}

// ---- customising one field ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CAdornedOutputFieldDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CAdornedOutputFieldDlg, CMyDialog)
    ON_BN_CLICKED(IDC_OUTFIELD_USE_DEFAULT, &CAdornedOutputFieldDlg::OnLabelChoice)
    ON_BN_CLICKED(IDC_OUTFIELD_USE_ALT, &CAdornedOutputFieldDlg::OnLabelChoice)
END_MESSAGE_MAP()

CAdornedOutputFieldDlg::CAdornedOutputFieldDlg(CAdornedOutputField& field, CReg& reg, CWnd* pParent, UINT nIDTemplate)
    : CMyDialog(nIDTemplate ? nIDTemplate : UINT(IDD_CUSTOMISE_OUTPUT_FIELD), pParent), m_field(field), m_reg(reg)
{}

BOOL CAdornedOutputFieldDlg::OnInitDialog()
{
    // The caption of the default choice is the format of the field's default label.
    CString format;
    GetDlgItemText(IDC_OUTFIELD_USE_DEFAULT, format);
    CString caption = format;
    // The caption in the template holds a "%s" for the label; a custom column, having no name,
    // shows "Custom".
    caption.Replace("%s", GetOutputFieldLabel(m_field.m_strName, m_reg));
    SetDlgItemText(IDC_OUTFIELD_USE_DEFAULT, caption);
    // Only a custom column has an output text of its own; a named one is written as its token.
    const BOOL bCustom = m_field.IsCustom();
    for (int nID : {IDC_OUTFIELD_OUTPUT_TEXT, IDC_OUTFIELD_OUTPUT_TEXT_LABEL})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bCustom);
    const BOOL result = CMyDialog::OnInitDialog();
    // Needs the radio buttons set, which the first data exchange inside the base's OnInitDialog
    // does, so it cannot come earlier.
    OnLabelChoice();
    return result;
}

// Serves both radio buttons, so the label edit is open only while the alternative is chosen.
void CAdornedOutputFieldDlg::OnLabelChoice()
{
    if (CWnd* p = GetDlgItem(IDC_OUTFIELD_ALT_LABEL))
        p->EnableWindow(IsDlgButtonChecked(IDC_OUTFIELD_USE_ALT));
}

// Writes straight into the referenced field. The label is stored before the output text is
// checked, so the caller should pass a copy if a cancelled dialog is to change nothing.
void CAdornedOutputFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // An empty alternative label means the default heading, so no separate flag is stored.
    int nAlternative = m_field.m_strAltLabel.IsEmpty() ? 0 : 1;
    DDX_Radio(pDX, IDC_OUTFIELD_USE_DEFAULT, nAlternative);
    CString alt = m_field.m_strAltLabel;
    const BOOL bSaving = pDX->m_bSaveAndValidate;
    // When saving, nAlternative already holds the user's choice, so at least one character is
    // asked for only with the alternative chosen. On loading the minimum is 0 and an empty label
    // passes.
    DDV_TextLength(pDX, IDC_OUTFIELD_ALT_LABEL, alt, bSaving && nAlternative == 1 ? 1 : 0, 32767);
    // With the default label chosen, a text left in the label edit is not kept.
    if (bSaving)
        m_field.m_strAltLabel = nAlternative == 1 ? alt : CString();
    if (m_field.IsCustom()) {
        CString text = m_field.m_strOutputText;
        // A custom column must have some text when it is saved, as it has no name to write
        // instead.
        DDV_TextLength(pDX, IDC_OUTFIELD_OUTPUT_TEXT, text, bSaving ? 1 : 0, 32767);
        if (bSaving)
            m_field.m_strOutputText = text;
    }
}

IMPLEMENT_DYNAMIC(CReportLayoutOutputFieldDlg, CAdornedOutputFieldDlg)

CReportLayoutOutputFieldDlg::CReportLayoutOutputFieldDlg(CAdornedOutputField& field, CReg& reg, CWnd* pParent,
                                                         BOOL bGrouping)
    : CAdornedOutputFieldDlg(field, reg, pParent,
                             bGrouping ? IDD_CUSTOMISE_REPORT_GROUPING : IDD_CUSTOMISE_REPORT_COLUMN),
      m_bGrouping(bGrouping)
{}

// The width is exchanged for a report column only; a grouping uses a template and a path without
// it.
void CReportLayoutOutputFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CAdornedOutputFieldDlg::DoDataExchange(pDX);
    auto* pColumn = dynamic_cast<CReportLayoutOutputField*>(&m_field);
    if (!m_bGrouping && pColumn)
        DDX_Measurement(pDX, IDC_OUTFIELD_WIDTH, pColumn->m_width, DDXMEAS_STRICT | DDXMEAS_POSITIVE);
}

void InstallOutputFieldEditor()
{
    // Until this is assigned CAdornedOutputField::Edit does nothing, so it must run before a list
    // dialog is used for customising.
    CAdornedOutputField::InstalledEditor() = [](CAdornedOutputField& field, CReg& reg, CWnd* pParent, int nList) {
        // A copy is edited; OK takes its values over.
        std::unique_ptr<CAdornedOutputField> pCopy(static_cast<CAdornedOutputField*>(field.Clone()));
        if (!pCopy)
            return FALSE;
        std::unique_ptr<CAdornedOutputFieldDlg> pDlg;
        // The dialog follows the copy's real type. For report columns the second list holds the
        // groupings, hence the test for list 1.
        if (dynamic_cast<CReportLayoutOutputField*>(pCopy.get()))
            pDlg = std::make_unique<CReportLayoutOutputFieldDlg>(*pCopy, reg, pParent, nList == 1);
        else
            pDlg = std::make_unique<CAdornedOutputFieldDlg>(*pCopy, reg, pParent);
        if (pDlg->DoModal() != IDOK)
            return FALSE;
        field.CopyFrom(*pCopy);
        // CopyFrom covers only the base members, so the width is taken over here. The cast relies
        // on Clone giving a report column for a report column.
        if (auto* pColumn = dynamic_cast<CReportLayoutOutputField*>(&field))
            pColumn->m_width = static_cast<CReportLayoutOutputField*>(pCopy.get())->m_width;
        return TRUE;
    };
}
