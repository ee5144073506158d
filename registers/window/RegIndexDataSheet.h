// The sheet of a search's results: its match conditions, the order of its results and their
// columns, each on a page, edited as copies that OK takes back.
#pragma once

#include "platform/base/String.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"

#include "ui/MyPropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

class CPropertyPage;
class CReg;

// The match-conditions and sort pages come with the criteria and sort editors; each maker
// returns a page (owned by the sheet) that edits the given copy, titled as given.
struct CRegIndexDataPageMakers {
    std::function<CPropertyPage*(CReg& reg, CEntMatchData& match, const CString& title)> match;
    std::function<CPropertyPage*(CReg& reg, CEntCompareData& order, const CString& title)> sort;
};
CRegIndexDataPageMakers& RegIndexDataPageMakers();

class CRegIndexDataPropertySheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CRegIndexDataPropertySheet)
public:
    CRegIndexDataPropertySheet(CReg* pReg, const CString& baseTitle, CWnd* pParent = nullptr);
    ~CRegIndexDataPropertySheet() override;

    // The pages get copies; OK takes them back, anything else keeps the sheet's own. Without
    // the criteria editors the user is told and the result is IDCANCEL.
    INT_PTR DoModal() override;

    CEntMatchData m_match;  // with the restrictive or relaxed choice (its mode)
    CEntCompareData m_order;
    CRegIndexColItemArray m_columns;

private:
    CReg* m_pReg;
    CString m_strBaseTitle;
    std::vector<std::unique_ptr<CPropertyPage>> m_pages;
};
