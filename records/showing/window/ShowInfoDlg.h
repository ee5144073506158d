// Show Info (dialog 1011): a show's name, dates, kind, location, status and its three contacts,
// edited on a copy that the data entry tool reads back after OK; the dialog writes no records
// itself. Class Info (ClassInfoDlg.h) shares the base: the contact link groups with the role a
// contact made new from them receives, the name combos with their list buttons, and the edits
// that complete the database's words.
#pragma once

#include "fields/FieldVal.h"
#include "registers/window/RefCtrls.h"
#include "registers/window/SelectRefDlg.h"

#include "ui/DateButton.h"
#include "ui/controls/MyEdit.h"

#include "records/showing/ShowingShows.h"
#include "records/showing/window/ShowingEntSheet.h"

#include <array>

class CPvDoc;

class CShowingInfoDlgBase : public CRefCtrlsBaseDlg {
    DECLARE_DYNAMIC(CShowingInfoDlgBase)
public:
    CShowingInfoDlgBase(UINT nIDTemplate, CWnd* pParent, CReg* pContacts);

protected:
    // A contact link group choosing from all contacts or the role's narrower list.
    void SetUpContactLink(CRefCtrls& group, int nIDC, LPCTSTR pszRoleIndex, DWORD dwRole, LPCTSTR pszTip);
    // The list's names in the combo, once.
    void FillNameCombo(int nIDC, EShowingList list);
    // The list's window with the combo's name chosen; the name chosen there goes into the combo.
    void EditNameList(int nIDC, EShowingList list);
    // An edit that completes the database's words, subclassed on the first exchange.
    void ExchangeWordEdit(CDataExchange* pDX, int nIDC, CMyEdit& edit, CString& text, int nMin);
    void LayOutLinks();

    CReg* m_pContacts;
    CPvDoc* m_pDoc;

private:
    std::array<CFieldValArray, 3> m_rolePresets;  // one per link group, kept while the groups live
    int m_nPresets = 0;
};

class CShowInfoDlg : public CShowingInfoDlgBase {
    DECLARE_DYNAMIC(CShowInfoDlg)
public:
    CShowInfoDlg(CWnd* pParent, CReg* pContacts);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnKinds();
    void OnStatuses();

    CShowInfo m_show;  // empty for a new show

protected:
    DECLARE_MESSAGE_MAP()

private:
    CRefCtrls m_manager, m_body, m_bisJudge;
    CDateButton m_dateButton, m_closingButton;
    CMyEdit m_name, m_location;
};
