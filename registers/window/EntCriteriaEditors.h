// The editors of a sort order and of a record search: the left list offers the kind's fields,
// each as a ready criterion; the right list holds the current criteria in order; Add opens the
// criterion's own dialog on a copy, Change edits a chosen one. They serve as dialogs (the
// index sort order and match conditions) and as pages (of a search's results sheet).
#pragma once

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"

#include "ui/MyDialog.h"
#include "ui/MyListBoxPair.h"
#include "ui/MyPropertySheet.h"

#include <memory>
#include <type_traits>
#include <vector>

class CReg;

// The two lists of criteria of one kind (sort keys or conditions).
template <class TCriterion> class CEntCriteriaCtrls : public CMyListBoxPair {
public:
    // The dialog or page that holds the controls, the register, and the commands of the
    // common-fields check box and of "Change...".
    void Bind(CWnd* pDlg, CReg* pReg, UINT nIDChange);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The right list's criteria, in order (copies for the caller).
    std::vector<TCriterion*> CloneChosen() const;
    int GetChosenCount() const { return m_right.GetSafeHwnd() ? m_right.GetCount() : 0; }
    // Replaces the right list by copies of the criteria.
    void SetChosen(const std::vector<const TCriterion*>& criteria);

    BOOL m_bCommonOnly = FALSE;
    CReg* m_pReg = nullptr;
    // OK refuses an empty list; off on the pages of an index or a lookup list, where no
    // condition lists every record and no sort key keeps the records' own order.
    BOOL m_bRefuseEmpty = TRUE;

protected:
    virtual void OnChosenChanged() {}
    CString ChosenText(const TCriterion& c) const;
    void FillLeft(CListBox& left);
    void EditSelected();

    CWnd* m_pDlg = nullptr;
    UINT m_nIDChange = 0;
    std::vector<std::unique_ptr<TCriterion>> m_offered;
    std::vector<std::unique_ptr<TCriterion>> m_chosen;  // item data of the right list points here
    std::vector<std::unique_ptr<TCriterion>> m_doomed;  // removed, deleted once their items are gone

private:
    class CToRight;
    class CToLeft;
    std::unique_ptr<CMyListBoxPairTransferHandler> m_pToRight, m_pToLeft;
};

class CEntCompareCtrls : public CEntCriteriaCtrls<CFieldCompareData> {
public:
    void Bind(CWnd* pDlg, CReg* pReg, CEntCompareData* pOrder);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void DoDataExchange(CDataExchange* pDX);
    CEntCompareData* m_pOrder = nullptr;
    // The search whose records are sorted (an index's match data), when there is one: "Set
    // Defaults" then sorts first by the fields the search leaves open.
    const CEntMatchData* m_pMatch = nullptr;
};

class CEntMatchCtrls : public CEntCriteriaCtrls<CFieldMatchData> {
public:
    void Bind(CWnd* pDlg, CReg* pReg, CEntMatchData* pMatch);
    void DoDataExchange(CDataExchange* pDX);
    CEntMatchData* m_pMatch = nullptr;
    // Whether OK may keep a search without conditions (relaxed, after a question), and whether
    // that question names the records it would match.
    BOOL m_bAllowEmpty = FALSE;
    BOOL m_bNameRecords = TRUE;

protected:
    // Restrictive or relaxed matching means something with two conditions or more.
    void OnChosenChanged() override;
};

// The editors as dialogs and as pages; each edits the order or search it is given, on OK.
template <class TBase, class TCtrls, class TData> class CEntCriteriaHost : public TBase {
public:
    template <class... A>
    CEntCriteriaHost(CReg* pReg, TData& data, A&&... args) : TBase(args...), m_pReg(pReg), m_data(data)
    {
        m_ctrls.m_bRefuseEmpty = !std::is_base_of_v<CPropertyPage, TBase>;
    }
    BOOL OnInitDialog() override
    {
        m_ctrls.Bind(this, m_pReg, &m_data);
        return TBase::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        m_ctrls.DoDataExchange(pDX);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        return m_ctrls.OnCommand(wParam, lParam) || TBase::OnCommand(wParam, lParam);
    }
    TCtrls m_ctrls;

protected:
    CReg* m_pReg;
    TData& m_data;
};

class CEntCompareDlg : public CEntCriteriaHost<CMyDialog, CEntCompareCtrls, CEntCompareData> {
public:
    CEntCompareDlg(CReg* pReg, CEntCompareData& order, CWnd* pParent = nullptr);
};
class CEntMatchDlg : public CEntCriteriaHost<CMyDialog, CEntMatchCtrls, CEntMatchData> {
public:
    // The template: the index's match conditions unless another holding the same controls
    // (such as Search And Tag's) is given.
    CEntMatchDlg(CReg* pReg, CEntMatchData& match, CWnd* pParent = nullptr, UINT nIDTemplate = 0);
};
class CEntComparePage : public CEntCriteriaHost<CMyPropertyPage, CEntCompareCtrls, CEntCompareData> {
public:
    CEntComparePage(CReg* pReg, CEntCompareData& order, const CString& title);
};
class CEntMatchPage : public CEntCriteriaHost<CMyPropertyPage, CEntMatchCtrls, CEntMatchData> {
public:
    CEntMatchPage(CReg* pReg, CEntMatchData& match, const CString& title);
};

// The search results sheet takes its match and sort pages from these editors (app start-up).
void InstallEntCriteriaPages();

// The fields the register's simple search looks in: its own text fields, and text fields of
// the records its links lead to. OK stores the choice in the register.
class CRegSimpleSearchFieldPairsDlg : public CMyDialog {
public:
    CRegSimpleSearchFieldPairsDlg(CReg& reg, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // A pair: the field in the high word, the linked record's field in the low word (0: none).
    CString PairText(DWORD pair) const;
    BOOL m_bCommonOnly = FALSE;
    CMyListBoxPair m_pair;

private:
    void FillLeft(CListBox& left);
    BOOL IsCommonPair(DWORD pair) const;
    CReg* LinkedReg(EField field) const;
    CReg& m_reg;
    class CToLeft;
    std::unique_ptr<CMyListBoxPairTransferHandler> m_pToLeft;
};
