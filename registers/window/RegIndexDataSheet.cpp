/*
 * Edits a search's match conditions, result order and columns in one modal sheet. The first two
 * pages come from makers registered elsewhere in one shared struct, and DoModal gives up with
 * IDCANCEL if either maker is absent. Edits go to local copies, and the members change only after
 * OK.
 */
#include "registers/window/RegIndexDataSheet.h"

#include "platform/window/PropertySheet.h"

#include "foundation/MsgBox.h"

#include "registers/window/RegIndexColsEditors.h"

// The struct is built on the first call, so makers can be installed from any start-up code,
// whatever the initialisation order.
CRegIndexDataPageMakers& RegIndexDataPageMakers()
{
    static CRegIndexDataPageMakers makers;
    return makers;
}

IMPLEMENT_DYNAMIC(CRegIndexDataPropertySheet, CMyPropertySheet)

CRegIndexDataPropertySheet::CRegIndexDataPropertySheet(CReg* pReg, const CString& baseTitle, CWnd* pParent)
    : CMyPropertySheet(pReg, baseTitle, pParent), m_pReg(pReg), m_strBaseTitle(baseTitle)
{
    // Without an Apply button there is no half-way commit to handle.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CRegIndexDataPropertySheet::~CRegIndexDataPropertySheet() = default;

INT_PTR CRegIndexDataPropertySheet::DoModal()
{
    const CRegIndexDataPageMakers& makers = RegIndexDataPageMakers();
    // The criteria pages are installed at start (the start-up checks it).
    if (!m_pReg || !makers.match || !makers.sort)
        return IDCANCEL;
    CEntMatchData match;
    match.CopyFrom(m_match);
    CEntCompareData order;
    order.CopyFrom(m_order);
    m_pages.clear();
    m_pages.emplace_back(makers.match(*m_pReg, match, m_strBaseTitle + " - Match Conditions"));
    m_pages.emplace_back(makers.sort(*m_pReg, order, m_strBaseTitle + " - Results Sort Order"));
    auto pColumns = std::make_unique<CRegIndexDataColsPage>(m_strBaseTitle + " - Results Columns");
    pColumns->m_pColsReg = m_pReg;
    pColumns->m_columns.Copy(m_columns);
    // The columns page points at the same copies the other two pages edit.
    pColumns->m_pSortOrder = &order;
    pColumns->m_pSearch = &match;
    // The move below empties pColumns but leaves the page at its address, so this reference still
    // reads its columns after OK.
    CRegIndexDataColsPage& columns = *pColumns;
    m_pages.push_back(std::move(pColumns));
    for (auto& pPage : m_pages)
        if (pPage)
            AddPage(pPage.get());
    const INT_PTR result = CMyPropertySheet::DoModal();
    if (result == IDOK) {
        m_match.CopyFrom(match);
        m_order.CopyFrom(order);
        m_columns.Copy(columns.m_columns);
    }
    return result;
}
