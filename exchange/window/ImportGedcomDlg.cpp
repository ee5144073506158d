/*
 * Lets the user map tag paths of a GEDCOM file to animal fields and then runs the import. Two
 * lists carry the work: m_current holds the chosen columns in order, and m_available is rebuilt
 * from the register's importable fields without those already chosen. The buttons change m_current
 * and refill the list box from it, so that a position in the box is also an index into the vector.
 * On OK, DoDataExchange checks the columns and writes them as text into m_settings, which OnOK
 * stores for the caller and passes to the import.
 */
#include "exchange/window/ImportGedcomDlg.h"

#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/GedcomDialogs.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/FieldWindowServices.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/Reg.h"

#include "ui/BrowseFile.h"

#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/import/ImportFields.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"
#include "records/RegisterNumbers.h"

#include <algorithm>
#include <memory>

namespace {

// The built-in columns fill these; they are never mapped to a tag path.
bool IsBuiltInField(EField f)
{
    // Asked both for stored columns and for the fields on offer, so a built-in field cannot enter
    // by either way.
    return f == a_str_name || f == x_titledanimal || f == x_sexandstatus || f == a_refanimal_father ||
           f == a_refanimal_mother;
}

// Null for an index out of range, including the -1 a list box returns without a selection, so
// callers may pass that result unchecked. The item stays owned by the vector.
CImportTextItem* At(CImportTextItems& items, int n)
{
    return n >= 0 && n < static_cast<int>(items.size()) ? items[static_cast<size_t>(n)].get() : nullptr;
}

// The tag path under which GEDCOM files usually hold the field's value; empty when there is no
// usual one.
CString UsualGedcomTag(EField field)
{
    // A path names the levels from the outside in, parted by a bar: BIRT|DATE is the DATE line
    // below BIRT.
    switch (field) {
    case a_date_birth:
        return "BIRT|DATE";
    case a_date_death:
        return "DEAT|DATE";
    default:
        return CString();
    }
}

}  // namespace

// Edits the parameters and tag path of a column in the dialog supplied for its field type. The
// item is written only after OK; FALSE means cancelled or no suitable dialog, and the item is then
// unchanged.
BOOL EditGedcomImportItem(CImportTextItem& item, CWnd* pParent)
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    if (!item.m_pPrototype || !pServices)
        return FALSE;
    std::unique_ptr<CDialog> pDialog(pServices->NewImportTextItemDlg(*item.m_pPrototype, pParent, nullptr));
    // The service returns a general CDialog, while the members set below exist only in
    // CImportTextItemDlg. Any other kind is given up without being shown.
    auto* pItemDlg = dynamic_cast<CImportTextItemDlg*>(pDialog.get());
    if (!pItemDlg)
        return FALSE;
    pItemDlg->m_dwFlags = CImportTextItemDlg::flagTag;
    pItemDlg->m_strParams = item.m_strParams;
    pItemDlg->m_strTag = item.m_strTag;
    if (pItemDlg->DoModal() != IDOK)
        return FALSE;
    item.m_strParams = pItemDlg->m_strParams;
    item.m_strTag = pItemDlg->m_strTag;
    return TRUE;
}

IMPLEMENT_DYNAMIC(CImportGedcomOptionsDlg, CTextImportOptionsDlg)

CImportGedcomOptionsDlg::CImportGedcomOptionsDlg(const CImportSettings& settings, CWnd* pParent)
    : CTextImportOptionsDlg(IDD_IMPORT_GEDCOM_OPTIONS, settings, TRUE, pParent)
{}

IMPLEMENT_DYNAMIC(CImportGedcomDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportGedcomDlg, CMyDialog)
    ON_BN_CLICKED(IDC_GEDCOM_ADD, &CImportGedcomDlg::OnAdd)
    ON_BN_CLICKED(IDC_GEDCOM_REMOVE, &CImportGedcomDlg::OnRemove)
    ON_BN_CLICKED(IDC_GEDCOM_UP, &CImportGedcomDlg::OnUp)
    ON_BN_CLICKED(IDC_GEDCOM_DOWN, &CImportGedcomDlg::OnDown)
    ON_BN_CLICKED(IDC_GEDCOM_EDIT, &CImportGedcomDlg::OnEdit)
    ON_LBN_DBLCLK(IDC_GEDCOM_CURRENT, &CImportGedcomDlg::OnEdit)
    ON_BN_CLICKED(IDC_GEDCOM_COMMON_ONLY, &CImportGedcomDlg::OnCommonOnly)
    ON_BN_CLICKED(IDC_GEDCOM_OPTIONS, &CImportGedcomDlg::OnOptions)
END_MESSAGE_MAP()

CImportGedcomDlg::CImportGedcomDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_GEDCOM, pParent), m_doc(doc), m_pReg(doc.GetReg(breg_animals)), m_strStored(storedSettings)
{
    m_settings.FromString(storedSettings);
    // A stored column that no longer maps to an animal field is dropped.
    if (m_pReg)
        for (INT_PTR i = 0; i < m_settings.m_importFields.GetSize(); ++i) {
            // Ignored columns, built-in fields and columns without a tag path are left out too.
            // This affects m_current only; the list in m_settings stays until DoDataExchange
            // rebuilds it.
            auto item = CImportTextItem::Create(m_settings.m_importFields[i], *m_pReg);
            if (item && !item->IsIgnore() && !IsBuiltInField(item->m_field) && !item->m_strTag.IsEmpty())
                m_current.push_back(std::move(item));
        }
    // The main window shows the animals, whom the file is to bring.
    doc.ActivateRegView(breg_animals);
}

INT_PTR CImportGedcomDlg::DoModal()
{
    ShowImportLegalWarningOnce();
    return CMyDialog::DoModal();
}

BOOL CImportGedcomDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Both fills must follow the base call, whose first exchange sets the check box that
    // FillAvailable reads.
    FillCurrent(0);
    FillAvailable();
    return TRUE;
}

void CImportGedcomDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_BrowseFileButton(pDX, IDC_GEDCOM_FILE_NAME, m_browse, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         "Choose the GEDCOM file", "Import GEDCOM", FILEKIND_GEDCOM);
    DDV_FileName(pDX, IDC_GEDCOM_FILE_NAME, m_settings.m_strFileName, FILEKIND_GEDCOM, DDVFN_REQUIRED);
    DDX_Check(pDX, IDC_GEDCOM_COMMON_ONLY, m_bCommonOnly);
    DDX_Check(pDX, IDC_GEDCOM_TITLES, m_settings.m_bNamesIncludeTitles);
    DDX_Radio(pDX, IDC_GEDCOM_AUTOMATIC, m_nMode);
    if (!pDX->m_bSaveAndValidate || !m_pReg)
        return;
    // An empty list is allowed and goes unchecked; the settings then carry no mapped columns.
    if (!m_current.empty()) {
        const CString problem = CheckImportColumns(m_current, *m_pReg);
        if (!problem.IsEmpty()) {
            AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    // Cleared first because OK can be pressed again after a failed import: three columns would
    // otherwise be stored as six. It comes after the check, so a refused list leaves the stored
    // columns as they were.
    m_settings.m_importFields.RemoveAll();
    for (const auto& item : m_current)
        m_settings.m_importFields.Add(item->ToString());
}

int CImportGedcomDlg::CurrentSelection()
{
    return static_cast<int>(SendDlgItemMessage(IDC_GEDCOM_CURRENT, LB_GETCURSEL));
}

// Refills the box from m_current and selects nSelect. The other methods use the box's position as
// an index into m_current, so the box must keep the order in which the lines are added.
void CImportGedcomDlg::FillCurrent(int nSelect)
{
    SendDlgItemMessage(IDC_GEDCOM_CURRENT, LB_RESETCONTENT);
    if (!m_pReg)
        return;
    for (const auto& item : m_current) {
        const CString text = item->Describe(2, *m_pReg, FALSE);
        SendDlgItemMessage(IDC_GEDCOM_CURRENT, LB_ADDSTRING, 0, LPARAM(text.GetString()));
    }
    // An index out of range, such as -1 or 0 for an empty list, leaves nothing selected.
    if (At(m_current, nSelect))
        SendDlgItemMessage(IDC_GEDCOM_CURRENT, LB_SETCURSEL, WPARAM(nSelect));
}

// Rebuilds the offer from scratch, destroying the old items; a pointer into m_available must not
// be used after this call.
void CImportGedcomDlg::FillAvailable()
{
    m_available.clear();
    SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_RESETCONTENT);
    if (!m_pReg)
        return;
    CReg& reg = *m_pReg;
    // Read from the control, since m_bCommonOnly changes only at an exchange and would be out of
    // date just after a click.
    const BOOL bCommon = IsDlgButtonChecked(IDC_GEDCOM_COMMON_ONLY);
    // Field and subfield are compared as a pair: a link field already mapped with one subfield is
    // still offered with its others.
    auto isCurrent = [&](EField field, EField sub) {
        return std::any_of(m_current.begin(), m_current.end(),
                           [&](const auto& item) { return item->m_field == field && item->m_subField == sub; });
    };
    auto offer = [&](EField field, EField sub) {
        if (isCurrent(field, sub))
            return;
        CString text;
        // Written in the form of a stored column, so that Create builds the item as it does for
        // saved ones. Field 12 with subfield 34 gives "+;12;34;1;1;".
        text.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
        auto item = CImportTextItem::Create(text, reg);
        if (!item)
            return;
        item->m_strParams = item->m_pPrototype->GetDefaultImportParams(nullptr);
        m_available.push_back(std::move(item));
    };
    CFieldArray fields;
    GetImportableFields(fields, reg);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const EField f = fields[i];
        if (IsBuiltInField(f))
            continue;
        const BOOL bFieldCommon = GetCommonFields(reg).Contains(f);
        // A link field is not offered by itself but once for each importable field of the register
        // it points to. Fields there that are links again are skipped, which keeps the depth to
        // one level.
        if (IsLinkField(reg, f)) {
            CReg* pTarget = GetLinkTarget(reg, f);
            if (!pTarget || (bCommon && !bFieldCommon))
                continue;
            CFieldArray subs;
            GetImportableFields(subs, *pTarget);
            for (INT_PTR k = 0; k < subs.GetSize(); ++k) {
                if (IsLinkField(*pTarget, subs[k]))
                    continue;
                // With common fields only, a linked column passes two tests: the link must be
                // common in this register, and the subfield must be in the target's second list.
                if (bCommon && !pTarget->GetConfig()->m_secondList.Contains(subs[k]))
                    continue;
                offer(f, subs[k]);
            }
            continue;
        }
        if (bCommon && !bFieldCommon)
            continue;
        offer(f, FIELD_NONE);
    }
    for (const auto& item : m_available) {
        const CString text = item->Describe(0, reg, TRUE);
        SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_ADDSTRING, 0, LPARAM(text.GetString()));
    }
    // Selecting the first line lets Add work at once.
    if (!m_available.empty())
        SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL, 0);
}

void CImportGedcomDlg::OnAdd()
{
    // The chosen item belongs to m_available, which is emptied by the refill at the end; hence the
    // copy that is edited and added.
    const CImportTextItem* pChosen =
        At(m_available, static_cast<int>(SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_GETCURSEL)));
    if (!pChosen)
        return;
    // Cancel in the column dialog leaves both lists as they were.
    auto item = std::make_unique<CImportTextItem>(*pChosen);
    // The usual path is proposed only for a field of the animal itself. A birth date starts with
    // BIRT|DATE, while a subfield of a linked record keeps the path it has.
    if (item->m_strTag.IsEmpty() && item->m_subField == FIELD_NONE)
        item->m_strTag = UsualGedcomTag(item->m_field);
    if (!EditGedcomImportItem(*item, this))
        return;
    m_current.push_back(std::move(item));
    FillCurrent(static_cast<int>(m_current.size()) - 1);
    FillAvailable();
}

void CImportGedcomDlg::OnRemove()
{
    const int n = CurrentSelection();
    if (!At(m_current, n))
        return;
    m_current.erase(m_current.begin() + n);
    // The selection stays at the same place or moves to the new last line: removing index 2 of
    // three columns selects 1, and removing the only column gives -1, no selection.
    FillCurrent(std::min(n, static_cast<int>(m_current.size()) - 1));
    // The removed field can now be offered again.
    FillAvailable();
}

void CImportGedcomDlg::OnUp()
{
    const int n = CurrentSelection();
    // Covers no selection (-1) and the first line (0), which has nothing above it.
    if (n <= 0 || !At(m_current, n))
        return;
    std::swap(m_current[static_cast<size_t>(n)], m_current[static_cast<size_t>(n - 1)]);
    FillCurrent(n - 1);
}

void CImportGedcomDlg::OnDown()
{
    const int n = CurrentSelection();
    // The second test stops at the last line, which has no neighbour below. Moving changes the
    // order but not the set of columns, so the available list needs no refill.
    if (!At(m_current, n) || !At(m_current, n + 1))
        return;
    std::swap(m_current[static_cast<size_t>(n)], m_current[static_cast<size_t>(n + 1)]);
    FillCurrent(n + 1);
}

void CImportGedcomDlg::OnEdit()
{
    const int n = CurrentSelection();
    CImportTextItem* pItem = At(m_current, n);
    if (!pItem)
        return;
    CImportTextItem copy(*pItem);
    if (!EditGedcomImportItem(copy, this))
        return;
    *pItem = copy;
    // Only the parameters and the tag path can have changed, not the field, so the available list
    // still holds.
    FillCurrent(n);
}

void CImportGedcomDlg::OnCommonOnly()
{
    FillAvailable();
}

void CImportGedcomDlg::OnOptions()
{
    // The options edit a copy of the common settings; the columns and the titles flag stay.
    CImportGedcomOptionsDlg dlg(m_settings, this);
    if (dlg.DoModal() == IDOK)
        m_settings.CopyFrom(dlg.m_settings);
}

void CImportGedcomDlg::OnOK()
{
    // This also checks the columns and rewrites them into m_settings, so it must come before
    // ToString.
    if (!UpdateData(TRUE))
        return;
    // The settings are kept even when the import then fails, so that a second try starts from them.
    m_strStored = m_settings.ToString();
    SetDlgItemText(IDCANCEL, "&Close");

    const auto run = [this](const CImportContext& context, const BYTE* pData, size_t nSize) {
        return RunGedcomImport(context, m_settings, pData, nSize);
    };
    // The columns reach the import through m_settings, not through m_current. After a failure the
    // dialog stays open with both lists intact.
    if (RunFileImportFromDialog(*this, m_doc, m_settings.m_strFileName, m_nMode, m_strLastReport, run))
        EndDialog(IDOK);
}

// TRUE only after a successful import, the one case in which OnOK closes the dialog. The caller's
// string may have changed even when this returns FALSE.
BOOL RunImportGedcomDlg(CRegDoc& doc, CString& storedSettings, CWnd* pParent)
{
    CImportGedcomDlg dlg(doc, storedSettings, pParent);
    return dlg.DoModal() == IDOK;
}
