/*
 * Edits how a text file is read: fixed-width or delimited, its delimiter and quote, and the
 * ordered columns mapped to register fields. The constructor turns the stored column strings into
 * items in m_current, and m_available holds what can still be added. The button handlers change
 * m_current and refill the list boxes, whose row numbers serve as indexes into these vectors.
 * DoDataExchange checks the result on OK and writes the items back as strings. The caller's layout
 * changes only when EditImportTextFileLayout sees OK.
 */
#include "exchange/window/ImportTextFileLayoutDlg.h"

#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "database/EntConfig.h"
#include "fields/FieldWindowServices.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/Reg.h"

#include "exchange/import/ImportFields.h"

#include <algorithm>
#include <memory>

// FALSE means only that the user cancelled. When there is nothing to ask, or no dialog to ask it
// with, the result is TRUE and the item stays as it is, so the callers carry on with it.
BOOL EditImportTextItem(CImportTextItem& item, BOOL bFixedWidth, CWnd* pParent)
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    if (!item.m_pPrototype || !pServices)
        return TRUE;
    std::unique_ptr<CDialog> pDialog(pServices->NewImportTextItemDlg(*item.m_pPrototype, pParent, nullptr));
    // pDialog keeps ownership; pItemDlg is the same object seen as a column dialog, and null when
    // the service made none or one of another type.
    auto* pItemDlg = dynamic_cast<CImportTextItemDlg*>(pDialog.get());
    if (!pItemDlg)
        return TRUE;
    // A plain column dialog has nothing to ask unless the column and width are wanted.
    const BOOL bKindSpecific = typeid(*pItemDlg) != typeid(CImportTextItemDlg);
    // typeid compares the exact class, so a class derived from CImportTextItemDlg counts as
    // kind-specific and is shown even for a delimited file.
    if (!bFixedWidth && !bKindSpecific)
        return TRUE;
    pItemDlg->m_dwFlags = bFixedWidth ? static_cast<DWORD>(CImportTextItemDlg::flagColumns) : 0;
    // Column and width start at 1 at the least: a stored 0 is offered as 1, and OK writes that
    // back.
    pItemDlg->m_nColumn = item.m_nColumn > 0 ? item.m_nColumn : 1;
    pItemDlg->m_nWidth = item.m_nWidth > 0 ? item.m_nWidth : 1;
    pItemDlg->m_strParams = item.m_strParams;
    pItemDlg->m_strTag = item.m_strTag;
    if (pItemDlg->DoModal() != IDOK)
        return FALSE;
    // Copied back only after OK, so that cancelling leaves the item untouched.
    item.m_nColumn = pItemDlg->m_nColumn;
    item.m_nWidth = pItemDlg->m_nWidth;
    item.m_strParams = pItemDlg->m_strParams;
    item.m_strTag = pItemDlg->m_strTag;
    return TRUE;
}

IMPLEMENT_DYNAMIC(CImportTextFileLayoutDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportTextFileLayoutDlg, CMyDialog)
    ON_BN_CLICKED(IDC_LAYOUT_ADD, &CImportTextFileLayoutDlg::OnAdd)
    ON_BN_CLICKED(IDC_LAYOUT_REMOVE, &CImportTextFileLayoutDlg::OnRemove)
    ON_BN_CLICKED(IDC_LAYOUT_UP, &CImportTextFileLayoutDlg::OnUp)
    ON_BN_CLICKED(IDC_LAYOUT_DOWN, &CImportTextFileLayoutDlg::OnDown)
    ON_BN_CLICKED(IDC_LAYOUT_EDIT, &CImportTextFileLayoutDlg::OnEdit)
    ON_LBN_DBLCLK(IDC_LAYOUT_CURRENT, &CImportTextFileLayoutDlg::OnEdit)
    ON_BN_CLICKED(IDC_LAYOUT_FIXED, &CImportTextFileLayoutDlg::OnShape)
    ON_BN_CLICKED(IDC_LAYOUT_DELIMITED, &CImportTextFileLayoutDlg::OnShape)
    ON_BN_CLICKED(IDC_LAYOUT_COMMON_ONLY, &CImportTextFileLayoutDlg::OnCommonOnly)
    ON_BN_CLICKED(IDC_LAYOUT_DELIM_TAB, &CImportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_LAYOUT_DELIM_COMMA, &CImportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_LAYOUT_DELIM_OTHER, &CImportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_LAYOUT_QUOTE_NONE, &CImportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_LAYOUT_QUOTE_SINGLE, &CImportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_LAYOUT_QUOTE_DOUBLE, &CImportTextFileLayoutDlg::OnEnabling)
    ON_BN_CLICKED(IDC_LAYOUT_QUOTE_OTHER, &CImportTextFileLayoutDlg::OnEnabling)
END_MESSAGE_MAP()

CImportTextFileLayoutDlg::CImportTextFileLayoutDlg(CReg& reg, const CImportTextFileLayout& layout,
                                                   const CString& caption, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_LAYOUT, pParent), m_layout(layout), m_reg(reg), m_strCaption(caption)
{
    // A stored column the register no longer imports is dropped here, and from the layout
    // once it is saved.
    for (INT_PTR i = 0; i < m_layout.m_columns.GetSize(); ++i)
        if (auto item = CImportTextItem::Create(m_layout.m_columns[i], reg))
            m_current.push_back(std::move(item));
    // m_nShape is the index of the radio button: 0 fixed width, 1 delimited.
    m_nShape = m_layout.m_bDelimited ? 1 : 0;
}

BOOL CImportTextFileLayoutDlg::OnInitDialog()
{
    // While this is set, OnShape and OnEnabling return at once, so they don't act on controls and
    // lists that are only half set up.
    m_bInitialising = TRUE;
    CMyDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetCaption(m_strCaption);
    // Must follow the base call, whose data exchange sets the radio buttons and the check box that
    // the two fill methods read.
    FillCurrent(0);
    FillAvailable();
    m_bInitialising = FALSE;
    // Called directly, as calls made during the setup had no effect.
    OnEnabling();
    return TRUE;
}

BOOL CImportTextFileLayoutDlg::IsFixedWidth()
{
    // Reads the button rather than m_nShape, which is only brought up to date by a data exchange.
    return IsDlgButtonChecked(IDC_LAYOUT_FIXED);
}

void CImportTextFileLayoutDlg::FillCurrent(int nSelect)
{
    SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_RESETCONTENT);
    const UINT flags = IsFixedWidth() ? 1 : 0;
    // Rows are added in the order of m_current and the handlers use the row number as an index, so
    // this list box must not sort.
    for (const auto& item : m_current) {
        const CString text = item->Describe(flags, m_reg, FALSE);
        SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_ADDSTRING, 0, LPARAM(text.GetString()));
    }
    // An index outside the list leaves nothing selected, as with the -1 that OnRemove passes after
    // removing the last remaining column.
    if (nSelect >= 0 && nSelect < static_cast<int>(m_current.size()))
        SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_SETCURSEL, WPARAM(nSelect));
}

void CImportTextFileLayoutDlg::FillAvailable()
{
    // The entry at the place chosen before stays chosen (the first at the start), so that Add
    // takes the entry that looks chosen without a click on it first.
    const int nWas = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_GETCURSEL));
    m_available.clear();
    const BOOL bCommon = IsDlgButtonChecked(IDC_LAYOUT_COMMON_ONLY);
    // A field reached through a link counts as used only for the same pair of link and subfield,
    // so other fields of the linked record stay on offer.
    auto isCurrent = [&](EField field, EField sub) {
        for (const auto& item : m_current)
            if (item->m_field == field && item->m_subField == sub)
                return true;
        return false;
    };
    auto offer = [&](EField field, EField sub) {
        if (isCurrent(field, sub))
            return;
        CString text;
        // Builds the item from the text form in which columns are stored, so a pair that Create
        // refuses for a saved layout is not offered either.
        text.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
        auto item = CImportTextItem::Create(text, m_reg);
        if (!item)
            return;
        item->m_strParams = item->m_pPrototype->GetDefaultImportParams(nullptr);
        m_available.push_back(std::move(item));
    };
    CFieldArray fields;
    GetImportableFields(fields, m_reg);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const EField f = fields[i];
        // A link field is not offered itself but through the importable fields of the register it
        // points to. Links found there are skipped, so the mapping goes one level deep and can't
        // run in circles.
        if (IsLinkField(m_reg, f)) {
            CReg* pTarget = GetLinkTarget(m_reg, f);
            // With common fields only, both ends must qualify: the link among this register's
            // common fields, and the subfield in the target's m_secondList.
            if (!pTarget || (bCommon && !GetCommonFields(m_reg).Contains(f)))
                continue;
            CFieldArray subs;
            GetImportableFields(subs, *pTarget);
            for (INT_PTR k = 0; k < subs.GetSize(); ++k) {
                if (IsLinkField(*pTarget, subs[k]))
                    continue;
                if (bCommon && !pTarget->GetConfig()->m_secondList.Contains(subs[k]))
                    continue;
                offer(f, subs[k]);
            }
            continue;
        }
        if (bCommon && !GetCommonFields(m_reg).Contains(f))
            continue;
        offer(f, FIELD_NONE);
    }
    // Added without the isCurrent test, so this entry stays on offer however often it has been
    // added to the current columns.
    m_available.push_back(CImportTextItem::Create("+;1;0;1;1;", m_reg));
    SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_RESETCONTENT);
    for (const auto& item : m_available) {
        const CString text = item->Describe(0, m_reg, TRUE);
        SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_ADDSTRING, 0, LPARAM(text.GetString()));
    }
    // If the last of eight entries was added, place 7 no longer exists and is clamped to 6. No
    // selection gives -1, which becomes 0.
    const int n = static_cast<int>(m_available.size());
    if (n > 0)
        SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_SETCURSEL, WPARAM(std::clamp(nWas, 0, n - 1)));
}

void CImportTextFileLayoutDlg::OnAdd()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_GETCURSEL));
    if (n < 0 || n >= static_cast<int>(m_available.size()))
        return;
    // Works on a copy, so the dialog can't alter the entry on offer and a cancelled edit is simply
    // dropped.
    auto item = std::make_unique<CImportTextItem>(*m_available[static_cast<size_t>(n)]);
    if (!EditImportTextItem(*item, IsFixedWidth(), this))
        return;
    m_current.push_back(std::move(item));
    FillCurrent(static_cast<int>(m_current.size()) - 1);
    // The current columns have changed, so the available list is rebuilt to leave out the field
    // just added.
    FillAvailable();
}

void CImportTextFileLayoutDlg::OnRemove()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_GETCURSEL));
    if (n < 0 || n >= static_cast<int>(m_current.size()))
        return;
    m_current.erase(m_current.begin() + n);
    // Selects the column that moved into the gap, or the new last one: after row 3 of rows 0 to 3
    // is removed, row 2 is selected.
    FillCurrent(std::min(n, static_cast<int>(m_current.size()) - 1));
    // Puts the removed field back on offer, if the common-only filter lets it through.
    FillAvailable();
}

void CImportTextFileLayoutDlg::OnUp()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_GETCURSEL));
    // Stops at the top row, and also when nothing is selected, where LB_GETCURSEL gives -1.
    if (n <= 0 || n >= static_cast<int>(m_current.size()))
        return;
    std::swap(m_current[static_cast<size_t>(n)], m_current[static_cast<size_t>(n - 1)]);
    FillCurrent(n - 1);
}

void CImportTextFileLayoutDlg::OnDown()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_GETCURSEL));
    // The last row has no neighbour below to swap with.
    if (n < 0 || n + 1 >= static_cast<int>(m_current.size()))
        return;
    std::swap(m_current[static_cast<size_t>(n)], m_current[static_cast<size_t>(n + 1)]);
    FillCurrent(n + 1);
}

void CImportTextFileLayoutDlg::OnEdit()
{
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_GETCURSEL));
    if (n < 0 || n >= static_cast<int>(m_current.size()))
        return;
    // The column is replaced only once the edit is accepted; until then the changes live in this
    // copy.
    CImportTextItem copy(*m_current[static_cast<size_t>(n)]);
    if (!EditImportTextItem(copy, IsFixedWidth(), this))
        return;
    *m_current[static_cast<size_t>(n)] = copy;
    FillCurrent(n);
}

void CImportTextFileLayoutDlg::OnShape()
{
    if (m_bInitialising)
        return;
    // The descriptions depend on the shape, so the list is filled again, with the selection read
    // first because the refill clears it.
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_GETCURSEL));
    FillCurrent(n);
    OnEnabling();
}

void CImportTextFileLayoutDlg::OnCommonOnly()
{
    FillAvailable();
}

void CImportTextFileLayoutDlg::OnEnabling()
{
    if (m_bInitialising)
        return;
    // Delimiter and quote mean nothing for fixed-width files, so all their controls follow this
    // button. The two text boxes also need their "other" choice to be selected.
    const BOOL bDelimited = IsDlgButtonChecked(IDC_LAYOUT_DELIMITED);
    for (int id : {IDC_LAYOUT_DELIM_LABEL, IDC_LAYOUT_DELIM_TAB, IDC_LAYOUT_DELIM_COMMA, IDC_LAYOUT_DELIM_OTHER,
                   IDC_LAYOUT_QUOTE_LABEL, IDC_LAYOUT_QUOTE_NONE, IDC_LAYOUT_QUOTE_SINGLE, IDC_LAYOUT_QUOTE_DOUBLE,
                   IDC_LAYOUT_QUOTE_OTHER})
        GetDlgItem(id)->EnableWindow(bDelimited);
    GetDlgItem(IDC_LAYOUT_DELIM_OTHER_TEXT)->EnableWindow(bDelimited && IsDlgButtonChecked(IDC_LAYOUT_DELIM_OTHER));
    GetDlgItem(IDC_LAYOUT_QUOTE_OTHER_TEXT)->EnableWindow(bDelimited && IsDlgButtonChecked(IDC_LAYOUT_QUOTE_OTHER));
}

void CImportTextFileLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_LAYOUT_FIXED, m_nShape);
    // A stored kind outside 0 to 2 is shown as 1, and below a quote kind outside 0 to 3 as 2. The
    // locals keep m_layout's own kinds unchanged until every check has passed.
    int nDelimiter = m_layout.m_nDelimiterKind >= 0 && m_layout.m_nDelimiterKind <= 2 ? m_layout.m_nDelimiterKind : 1;
    DDX_Radio(pDX, IDC_LAYOUT_DELIM_TAB, nDelimiter);
    DDX_Text(pDX, IDC_LAYOUT_DELIM_OTHER_TEXT, m_layout.m_strOtherDelimiter);
    int nQuote = m_layout.m_nQuoteKind >= 0 && m_layout.m_nQuoteKind <= 3 ? m_layout.m_nQuoteKind : 2;
    DDX_Radio(pDX, IDC_LAYOUT_QUOTE_NONE, nQuote);
    DDX_Text(pDX, IDC_LAYOUT_QUOTE_OTHER_TEXT, m_layout.m_strOtherQuote);
    DDX_Check(pDX, IDC_LAYOUT_IGNORE_HEADER, m_layout.m_bIgnoreHeaderLine);
    DDX_Check(pDX, IDC_LAYOUT_COMMON_ONLY, m_bCommonOnly);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimmed before counting, so a lone space becomes empty and is refused when "other" is
    // chosen.
    m_layout.m_strOtherDelimiter.Trim();
    m_layout.m_strOtherQuote.Trim();
    auto oneCharacter = [&](int nKind, int nOther, const CString& text) {
        // Counts characters, not bytes: "§" takes two bytes in UTF-8 but passes as one. The text
        // is checked only when its "other" choice is selected, 2 for delimiters and 3 for quotes.
        if (nKind == nOther && Utf8CharCount(text.GetString(), text.GetLength()) != 1) {
            AfxMessageBox("Please enter between 1 and 1 characters.", MB_OK | MB_ICONEXCLAMATION);
            // Fail throws, so nothing after it runs and the dialog stays open.
            pDX->Fail();
        }
    };
    oneCharacter(nDelimiter, 2, m_layout.m_strOtherDelimiter);
    oneCharacter(nQuote, 3, m_layout.m_strOtherQuote);
    // The fixed-width check runs only for shape 0 and only when the general check found nothing,
    // so the user sees one problem at a time.
    CString problem = CheckImportColumns(m_current, m_reg);
    if (problem.IsEmpty() && m_nShape == 0)
        problem = CheckFixedWidthColumns(m_current, m_reg);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    m_layout.m_bDelimited = m_nShape;
    m_layout.m_nDelimiterKind = nDelimiter;
    m_layout.m_nQuoteKind = nQuote;
    // Rebuilt from m_current, so the stored order is the order shown in the list.
    m_layout.m_columns.RemoveAll();
    for (const auto& item : m_current)
        m_layout.m_columns.Add(item->ToString());
}

BOOL EditImportTextFileLayout(CImportTextFileLayout& layout, CReg& reg, const CString& caption, CWnd* pParent)
{
    CImportTextFileLayoutDlg dlg(reg, layout, caption, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Taken over as a whole after OK; a cancelled dialog leaves the caller's layout as it was.
    layout = dlg.m_layout;
    return TRUE;
}
