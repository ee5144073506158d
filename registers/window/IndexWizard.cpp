/*
 * Lets the user change, delete or create an index of a register through a wizard whose two menu
 * pages choose the path. InitIndexWizard copies the index's sort order, conditions and columns
 * into the sheet, the pages edit those copies, and the register is touched only when
 * ApplyIndexWizard runs after OK. That method tells what to do from the last menu and option
 * taken. RunIndexWizard keeps the needed order: load, show, apply.
 */
#include "registers/window/IndexWizard.h"

#include "platform/window/Dialog.h"

#include "resources/registers/ids/IndexWizard.h"

#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

namespace {
constexpr int kMaxIndexName = 50;

// A name the user must type, of at most 50 characters.
void ExchangeRequiredName(CDataExchange* pDX, int nIDC, CString& value)
{
    DDX_Text(pDX, nIDC, value);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimmed before the test, so a name of spaces alone counts as empty, and the caller's string
    // keeps the trimmed form.
    value.Trim();
    if (value.IsEmpty()) {
        WarningMsg(nullptr, 0, "Please type a name for the index.");
        pDX->PrepareEditCtrl(nIDC);
        // Fail leaves by an exception, so neither the length check below nor the rest of the
        // page's exchange runs.
        pDX->Fail();
    }
    DDV_MaxChars(pDX, value, kMaxIndexName);
}
}  // namespace

namespace {
// A function of its own because the caption is needed as an argument for the base class, before
// any member of the sheet exists.
CString WizardCaption()
{
    CString caption;
    caption.LoadString(IDS_INDEX_WIZARD_CAPTION);
    return caption;
}
}  // namespace

namespace {
// The register reads a search without conditions as "no record" in restrictive mode; an index
// the user leaves without conditions is meant to list every record.
void MatchEveryRecordWithoutConditions(CEntMatchData& match)
{
    if (match.GetConditionCount() == 0)
        match.m_nMode = 1;
}
}  // namespace

BOOL IsUserIndexName(const CString& name)
{
    // The empty test comes first, so the first character is read only when there is one.
    // \"#Clients\" is a user's index, \"Clients\" is not.
    return !name.IsEmpty() && name[0] == '#';
}

// ---- Menus -----------------------------------------------------------------------------------

CIndexStartMenuPage::CIndexStartMenuPage(CIndexPropertySheet& sheet) : CIndexMenuPage(sheet, IDD_INDEX_WIZ_START_MENU)
{}

BOOL CIndexStartMenuPage::OnInitDialog()
{
    // Option 2 leads to the delete page, so it is offered only for an index the user made.
    EnableOption(IDC_INDEX_WIZ_OPTION2, m_sheet.m_bDeletable);
    return CIndexMenuPage::OnInitDialog();
}

void CIndexStartMenuPage::DoDataExchange(CDataExchange* pDX)
{
    CIndexMenuPage::DoDataExchange(pDX);
    // Cleared each time data passes through this page. A user who began a new index, went back and
    // chose another path is then no longer treated as creating one by the pages that read the
    // flag.
    m_sheet.m_bCreatingNew = FALSE;
}

CIndexChangeMenuPage::CIndexChangeMenuPage(CIndexPropertySheet& sheet)
    : CIndexMenuPage(sheet, IDD_INDEX_WIZ_CHANGE_MENU)
{}

BOOL CIndexChangeMenuPage::OnInitDialog()
{
    // Option 3 leads to the rename page; the index named \"subset\", in whatever case, keeps its
    // title.
    EnableOption(IDC_INDEX_WIZ_OPTION3, m_sheet.m_strIndexName.CompareNoCase("subset") != 0);
    return CIndexMenuPage::OnInitDialog();
}

// ---- Pages -----------------------------------------------------------------------------------

CIndexNewPage::CIndexNewPage(CIndexPropertySheet& sheet) : CIndexPage(sheet, IDD_INDEX_WIZ_NEW) {}

BOOL CIndexNewPage::OnInitDialog()
{
    // InitIndexWizard filled these from the existing index. They are emptied so that the new index
    // does not start with that one's sort order, conditions and columns.
    m_sheet.m_order.RemoveAll();
    m_sheet.m_match.RemoveAll();
    m_sheet.m_match.m_nMode = 0;
    m_sheet.m_colsPage.m_columns.RemoveAll();
    m_sheet.m_strNewTitle.Empty();
    return CIndexPage::OnInitDialog();
}

void CIndexNewPage::DoDataExchange(CDataExchange* pDX)
{
    CIndexPage::DoDataExchange(pDX);
    ExchangeRequiredName(pDX, IDC_INDEX_WIZ_NEW_NAME, m_sheet.m_strNewTitle);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_sheet.m_pReg && m_sheet.m_pReg->FindIndexByTitleExcept(m_sheet.m_strNewTitle, nullptr)) {
        WarningMsg(nullptr, 0, "There is already an index with this name.\n\nPlease choose a different name.");
        pDX->PrepareEditCtrl(IDC_INDEX_WIZ_NEW_NAME);
        pDX->Fail();
    }
    // Reached only when the name passed both checks, since each failure leaves by an exception.
    m_sheet.m_bCreatingNew = TRUE;
}

CIndexRenamePage::CIndexRenamePage(CIndexPropertySheet& sheet) : CIndexPage(sheet, IDD_INDEX_WIZ_RENAME) {}

void CIndexRenamePage::DoDataExchange(CDataExchange* pDX)
{
    CIndexPage::DoDataExchange(pDX);
    ExchangeRequiredName(pDX, IDC_INDEX_WIZ_RENAME, m_sheet.m_strNewTitle);
}

CIndexDeletePage::CIndexDeletePage(CIndexPropertySheet& sheet) : CIndexPage(sheet, IDD_INDEX_WIZ_DELETE) {}

CIndexColsPage::CIndexColsPage(CIndexPropertySheet& sheet) : CRegIndexColsHost<CIndexPage>(sheet, IDD_INDEX_WIZ_COLUMNS)
{
    // No columns of its own: the index shows one column per sort field.
    m_bAllowEmpty = TRUE;
}

void CIndexColsPage::OnInitColumns()
{
    m_pColsReg = m_sheet.m_pReg;
    m_strIndexName = m_sheet.m_bCreatingNew ? CString() : m_sheet.m_strIndexName;
    // Pointers to the sheet's working copies, not to the index, so the columns page sees what the
    // user has just set on the match and sort pages.
    m_pSortOrder = &m_sheet.m_order;
    m_pSearch = &m_sheet.m_match;
}

// The criteria pages are made without a register, which the sheet does not know until
// InitIndexWizard calls SetReg on them. They work directly on the sheet's order and match objects.
CIndexComparePage::CIndexComparePage(CEntCompareData& order)
    : CEntCriteriaHost(nullptr, order, IDD_INDEX_WIZ_SORT_ORDER)
{}

CIndexMatchPage::CIndexMatchPage(CEntMatchData& match) : CEntCriteriaHost(nullptr, match, IDD_INDEX_WIZ_MATCH) {}

// ---- The sheet -------------------------------------------------------------------------------

CIndexPropertySheet::CIndexPropertySheet(CWnd* pParent)
    : CWizMenuSheet(nullptr, WizardCaption(), pParent), m_changeMenu(*this), m_startMenu(*this), m_comparePage(m_order),
      m_matchPage(m_match), m_colsPage(*this), m_deletePage(*this), m_renamePage(*this), m_newPage(*this)
{
    AddPage(&m_changeMenu);
    AddPage(&m_startMenu);
    AddPage(&m_comparePage);
    AddPage(&m_matchPage);
    AddPage(&m_colsPage);
    AddPage(&m_deletePage);
    AddPage(&m_renamePage);
    AddPage(&m_newPage);
    // Each option names the pages it leads to, in order. Both menus use the same option ids, which
    // is why ApplyIndexWizard has to compare the menu as well as the option.
    m_startMenu.AddOption(IDC_INDEX_WIZ_OPTION1, {&m_changeMenu});
    m_startMenu.AddOption(IDC_INDEX_WIZ_OPTION2, {&m_deletePage});
    m_startMenu.AddOption(IDC_INDEX_WIZ_OPTION3, {&m_newPage, &m_matchPage, &m_comparePage, &m_colsPage});
    m_changeMenu.AddOption(IDC_INDEX_WIZ_OPTION1, {&m_colsPage});
    m_changeMenu.AddOption(IDC_INDEX_WIZ_OPTION2, {&m_matchPage, &m_comparePage});
    m_changeMenu.AddOption(IDC_INDEX_WIZ_OPTION3, {&m_renamePage});
}

CIndexPropertySheet::~CIndexPropertySheet() = default;

BOOL CIndexPropertySheet::InitIndexWizard(CReg* pReg, const CString& indexName)
{
    CRegIndex* pIndex = pReg ? pReg->FindIndex(indexName) : nullptr;
    if (!pIndex)
        return FALSE;
    m_pReg = pReg;
    m_strIndexName = pIndex->GetName();
    m_strIndexTitle = pIndex->GetTitle();
    const BOOL bUser = IsUserIndexName(m_strIndexName);
    // An index named \"#Clients\" gets 0 here and can be deleted; a built-in one gets 1 and
    // cannot. A subset index that is not the user's gets 0 and cannot be deleted either, so it is
    // changed without the question.
    m_nStandardFlags = !bUser && !pIndex->IsSubset() ? 1 : 0;
    m_bDeletable = bUser;
    if (pIndex->m_compareData.GetKeyCount() > 0)
        m_order.CopyFrom(pIndex->m_compareData);
    if (pIndex->m_matchData.GetConditionCount() > 0)
        m_match.CopyFrom(pIndex->m_matchData);
    m_colsPage.m_columns.Copy(pIndex->m_columns);
    m_comparePage.SetReg(pReg);
    m_matchPage.SetReg(pReg);
    return TRUE;
}

void CIndexPropertySheet::OnPageShown(CPropertyPage* pPage)
{
    // Pages without a name control are passed over. While an index is being created the title just
    // typed is shown, as m_strIndexTitle still belongs to the index the wizard was opened on.
    if (CWnd* pName = pPage->GetDlgItem(IDC_INDEX_WIZ_NAME))
        pName->SetWindowText(m_bCreatingNew ? m_strNewTitle : m_strIndexTitle);
}

BOOL CIndexPropertySheet::ConfirmStandardChange(LPCTSTR pszQuestion) const
{
    // The question is put only for a standard index; for others the left side is already true. The
    // text must hold one %s, which receives the index title.
    return !(m_nStandardFlags & 1) || YesNoMsg(nullptr, 0, pszQuestion, m_strIndexTitle);
}

void CIndexPropertySheet::CreateIndex()
{
    MatchEveryRecordWithoutConditions(m_match);
    CRegIndexDef def;
    def.m_strName = m_pReg->MakeUniqueIndexName();
    def.m_strTitle = m_strNewTitle;
    def.m_pCompareData = &m_order;
    def.m_pMatchData = &m_match;
    def.m_pColumns = &m_colsPage.m_columns;
    // The flags are 0 here, where the temporary index of the records dialog passes 1 | 2 to leave
    // the database unmarked and the index unbuilt.
    m_pReg->AddIndex(new CRegIndex(m_pReg, def), 0);
    m_pReg->SetDocSettingsString(def.m_strName);
    m_pReg->SetIndexesChanged();
}

void CIndexPropertySheet::ApplyIndexWizard()
{
    // Found again by name, so the wizard holds no pointer to the index while its pages are up.
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex(m_strIndexName) : nullptr;
    if (!pIndex)
        return;
    CRegDoc* pDoc = m_pReg->GetDoc();
    const CWizMenuPropertyPage* pMenu = GetLastMenu();
    const UINT option = GetLastOption();
    if (pMenu == &m_startMenu && option == IDC_INDEX_WIZ_OPTION2) {
        if (!m_pReg->RemoveIndex(m_strIndexName, TRUE))
            WarningMsg(nullptr, 0, "Failed to delete index");
        m_pReg->SetDocSettingsString("");
        m_pReg->SetIndexesChanged();
    } else if (pMenu == &m_startMenu && option == IDC_INDEX_WIZ_OPTION3) {
        CreateIndex();
    } else if (pMenu == &m_changeMenu && option == IDC_INDEX_WIZ_OPTION1) {
        pIndex->SetColumns(m_colsPage.m_columns);
        if (pDoc)
            pDoc->SetModifiedFlag(TRUE);
    } else if (pMenu == &m_changeMenu && option == IDC_INDEX_WIZ_OPTION2) {
        // Asked before anything is altered, so a No leaves the index as it was and returns without
        // refreshing the views.
        if (!ConfirmStandardChange(
                "Index '%s' is a standard index that was provided when the database was created.\n\nIn normal use, "
                "you should not modify the sort order or match conditions of this index.\n\nAre you sure you want to "
                "proceed with these changes?"))
            return;
        MatchEveryRecordWithoutConditions(m_match);
        pIndex->SetSortOrder(m_order);
        pIndex->SetSearch(m_match);
        // One rebuild after both the sort order and the search are set, so the entries are
        // selected and sorted by the new rules together.
        pIndex->Rebuild();
        if (pDoc)
            pDoc->SetModifiedFlag(TRUE);
    } else if (pMenu == &m_changeMenu && option == IDC_INDEX_WIZ_OPTION3) {
        if (!ConfirmStandardChange("Index '%s' is a standard index that was provided when the database was created. "
                                   "In normal use, you would not want to rename this index.\n\nAre you sure you want "
                                   "to rename it?"))
            return;
        if (!m_pReg->SetIndexTitle(m_strIndexName, m_strNewTitle))
            WarningMsg(nullptr, 0, "Failed to rename index");
        m_pReg->SetIndexesChanged();
    } else {
        return;
    }
    if (pDoc)
        pDoc->UpdateAllViewsAndHistory(1);
}

BOOL RunIndexWizard(CReg& reg, const CString& indexName, CWnd* pParent)
{
    CIndexPropertySheet sheet(pParent);
    if (!sheet.InitIndexWizard(&reg, indexName))
        return FALSE;
    // The change menu was the first page added, so the start menu has to be made active
    // explicitly.
    sheet.SetActivePage(&sheet.m_startMenu);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // TRUE from here on means that the user finished the wizard, not that the index changed: a No
    // to the question about a standard index ends here too.
    sheet.ApplyIndexWizard();
    return TRUE;
}
