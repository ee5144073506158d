#include "registers/window/UserDefinedFieldNamesSheet.h"

#include "resources/storage/ids/RecordDialogs.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"

#include <algorithm>

namespace {
// Line n of a five-line definition, empty when it has fewer lines.
CString DefinitionLine(const CString& definition, int n)
{
    CStringArray lines;
    SplitString(definition, lines, '\n');
    return n < lines.GetSize() ? lines[n] : CString();
}

int RowControl(int nRow, int nColumn)
{
    return IDC_UFN_ROW_FIRST + 4 * nRow + nColumn;
}

enum { colLabel = 0, colName = 1, colColumn = 2, colCode = 3 };

void CopyNamedStrings(CNamedStringMap& to, const CMapStringToString& from)
{
    to.RemoveAll();
    for (POSITION pos = from.GetStartPosition(); pos;) {
        CString key, value;
        from.GetNextAssoc(pos, key, value);
        to.SetAt(key, value);
    }
}
}  // namespace

std::function<void(CReg*)>& StyleConfigMapsReset()
{
    static std::function<void(CReg*)> reset;
    return reset;
}

// ---- Page ------------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CUserDefinedFieldNamesPage, CMyPropertyPage)

CUserDefinedFieldNamesPage::CUserDefinedFieldNamesPage(UINT nIDCaption, CReg* pReg, CNamedStringMap* pDefaults,
                                                       CNamedStringMap* pNames)
    : CMyPropertyPage(IDD_USER_FIELD_NAMES_PAGE, nIDCaption), m_pReg(pReg), m_pDefaults(pDefaults), m_pNames(pNames)
{}

void CUserDefinedFieldNamesPage::LoadNames()
{
    m_labels.RemoveAll();
    m_longLabels.RemoveAll();
    m_shortLabels.RemoveAll();
    m_internalNames.RemoveAll();
    for (INT_PTR i = 0; i < m_fields.GetSize(); ++i) {
        const CString key = GetFieldKey(m_fields[i]);
        CString definition, changed;
        m_pDefaults->Lookup(key, definition);
        m_labels.Add(ExpandTerms(DefinitionLine(definition, 0)));
        m_longLabels.Add(ExpandTerms(DefinitionLine(definition, 1)));
        m_shortLabels.Add(ExpandTerms(DefinitionLine(definition, 2)));
        m_internalNames.Add(ExpandTerms(DefinitionLine(definition, 3)));
        if (m_pNames->Lookup(key, changed)) {
            m_longLabels[i] = ExpandTerms(DefinitionLine(changed, 1));
            m_shortLabels[i] = ExpandTerms(DefinitionLine(changed, 2));
        }
    }
}

void CUserDefinedFieldNamesPage::StoreNames()
{
    for (INT_PTR i = 0; i < m_fields.GetSize(); ++i)
        m_pNames->SetAt(GetFieldKey(m_fields[i]), m_labels[i] + "\n" + m_longLabels[i] + "\n" + m_shortLabels[i] +
                                                      "\n" + m_internalNames[i] + "\n0");
}

BOOL CUserDefinedFieldNamesPage::OnInitDialog()
{
    const BOOL bResult = CMyPropertyPage::OnInitDialog();
    if (CFont* pFont = GetToolkitHeadingFont())
        for (int id : {IDC_UFN_HEADING_FIELD, IDC_UFN_HEADING_NAME, IDC_UFN_HEADING_COLUMN, IDC_UFN_HEADING_CODE})
            if (CWnd* pHeading = GetDlgItem(id))
                pHeading->SetFont(pFont);
    CString kind = m_pReg && m_pReg->GetConfig() ? ExpandTerms(m_pReg->GetConfig()->m_strSingularName) : CString();
    CString text;
    text.Format("Use this page to change the names of the fields that appear on the 'User Fields' tab of the %s "
                "Details window. When changing a field name, you should set both the 'Name' and the 'Column Label'. "
                "The column label is only used in the record list. Its OK to have them both the same.",
                ToTitleCase(kind).GetString());
    SetDlgItemText(IDC_UFN_EXPLANATION, text);
    return bResult;
}

void CUserDefinedFieldNamesPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    const int nFields = static_cast<int>(std::min<INT_PTR>(m_fields.GetSize(), ROWS));
    if (!pDX->m_bSaveAndValidate) {
        for (int row = 0; row < ROWS; ++row) {
            if (row < nFields) {
                SetDlgItemText(RowControl(row, colLabel), m_labels[row] + ":");
                SetDlgItemText(RowControl(row, colCode), "<" + m_internalNames[row] + ">");
                continue;
            }
            for (int column = colLabel; column <= colCode; ++column)
                if (CWnd* pControl = GetDlgItem(RowControl(row, column)))
                    pControl->ShowWindow(SW_HIDE);
        }
    }
    for (int row = 0; row < nFields; ++row) {
        DDV_TextLength(pDX, RowControl(row, colName), m_longLabels[row], 0, 32767);
        DDV_MinTextLength(pDX, m_longLabels[row], 1);
    }
    for (int row = 0; row < nFields; ++row) {
        DDV_TextLength(pDX, RowControl(row, colColumn), m_shortLabels[row], 0, 32767);
        DDV_MinTextLength(pDX, m_shortLabels[row], 1);
    }
}

// ---- Sheet -------------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CUserDefinedFieldNamesSheet, CMyPropertySheet)

CUserDefinedFieldNamesSheet::CUserDefinedFieldNamesSheet(CReg* pReg, CWnd* pParent)
    : CMyPropertySheet(pReg, "Configure User Defined Field Names", pParent), m_pReg(pReg)
{
    for (UINT caption : {IDS_UFN_TEXT_FIELDS, IDS_UFN_DATE_FIELDS, IDS_UFN_FLAG_FIELDS, IDS_UFN_CURRENCY_FIELDS,
                         IDS_UFN_COUNT_FIELDS}) {
        m_pages.push_back(std::make_unique<CUserDefinedFieldNamesPage>(caption, pReg, &m_defaults, &m_names));
        AddPage(m_pages.back().get());
    }
}

CUserDefinedFieldNamesSheet::~CUserDefinedFieldNamesSheet() = default;

INT_PTR CUserDefinedFieldNamesSheet::DoModal()
{
    enum { pageText = 0, pageDate = 1, pageFlag = 2, pageCurrency = 3, pageCount = 4 };
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    for (auto& pPage : m_pages)
        pPage->m_fields.RemoveAll();
    for (INT_PTR i = 0; pConfig && i < m_fields.GetSize(); ++i) {
        const EField field = m_fields[i];
        int page = -1;
        if (pConfig->m_textFields.Contains(field))
            page = pageText;
        else if (pConfig->m_boolFields.Contains(field))
            page = pageFlag;
        else if (pConfig->m_dateFields.Contains(field))
            page = pageDate;
        else if (pConfig->m_countFields.Contains(field))
            page = pageCount;
        else if (pConfig->m_currencyFields.Contains(field))
            page = pageCurrency;
        if (page >= 0)
            m_pages[static_cast<size_t>(page)]->m_fields.AddField(field);
    }
    for (auto& pPage : m_pages)
        pPage->LoadNames();
    const INT_PTR nResult = CMyPropertySheet::DoModal();
    if (nResult == IDOK) {
        m_names.RemoveAll();
        for (auto& pPage : m_pages)
            pPage->StoreNames();
    }
    return nResult;
}

BOOL RenameUserDefinedFields(CReg* pReg, CWnd* pParent)
{
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    if (!pConfig)
        return FALSE;
    CUserDefinedFieldNamesSheet sheet(pReg, pParent);
    sheet.m_fields.Copy(pConfig->m_userDefined);
    CopyNamedStrings(sheet.m_defaults, pConfig->m_descriptions);
    CopyNamedStrings(sheet.m_names, pReg->m_namedStrings);
    if (sheet.DoModal() != IDOK || NamedMapsEqual<CNamedStringMap, CString>(sheet.m_names, pReg->m_namedStrings))
        return FALSE;
    CopyNamedStrings(pReg->m_namedStrings, sheet.m_names);
    if (pReg->GetDoc())
        pReg->GetDoc()->SetModifiedFlag(TRUE);
    if (StyleConfigMapsReset())
        StyleConfigMapsReset()(pReg);
    return TRUE;
}
